/*
 * Turns a check's result into lines for a terminal, a summary sentence and a JSON document. The
 * line form and the JSON form both take a problem's file and line from reportedFile and
 * reportedLine, so they place it alike. They differ in the object: lines append it to the text in
 * brackets, while JSON gives it members of its own. Paths go through the caller's ReportPaths
 * first and through shownText last.
 */
#include "check/CheckReport.h"

#include "check/JsonWriter.h"
#include "platform/FileNames.h"

namespace velko {
namespace {

// Only 1 takes the singular, so zero reads "0 errors".
QString counted(int count, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromLatin1(count == 1 ? one : many));
}

} // namespace

int reportedLine(const CheckProblem& problem) {
    return problem.line > 0 ? problem.line : 1;
}

QString reportedFile(const CheckProblem& problem, const ReportPaths& paths) {
    return shownText(paths.file(problem.file));
}

QString reportedText(const CheckProblem& problem, const ReportPaths& paths) {
    QString text = shownText(paths.text(problem.text));
    // A problem in the object's own ODF needs no brackets, as the line already starts with that
    // path. Further objects bring them back even then: object a.odf with otherObjects 2 gives "
    // [a.odf and 2 other objects]".
    if (!problem.object.isEmpty() && (problem.object != problem.file || problem.otherObjects > 0)) {
        text += QStringLiteral(" [") + shownText(paths.file(problem.object));
        if (problem.otherObjects > 0)
            text += QStringLiteral(" and ") +
                    counted(problem.otherObjects, "other object", "other objects");
        text += u']';
    }
    return text;
}

QString summaryLine(const CheckResult& result) {
    const int errors = result.count(Severity::Error);
    const int warnings = result.count(Severity::Warning);
    const QString files = counted(result.filesChecked, "file", "files");
    QString line;
    if (errors == 0 && warnings == 0)
        line = QStringLiteral("No problems in %1.").arg(files);
    else
        line = QStringLiteral("%1 and %2 in %3.")
                   .arg(counted(errors, "error", "errors"),
                        counted(warnings, "warning", "warnings"), files);
    // A cancelled run can have found nothing so far, so this follows "No problems in 3 files."
    // too.
    if (result.cancelled)
        line += QStringLiteral(" The check was cancelled before its end.");
    return line;
}

QByteArray problemLines(const CheckResult& result, const ReportPaths& paths) {
    QByteArray out;
    // 160 bytes a problem is only an estimate to save reallocations; longer output still grows the
    // buffer.
    out.reserve(static_cast<qsizetype>(result.problems.size()) * 160);
    for (const CheckProblem& p : result.problems) {
        out += reportedFile(p, paths).toUtf8();
        out += ':';
        out += QByteArray::number(reportedLine(p));
        out += p.severity == Severity::Error ? ": error: " : ": warning: ";
        out += reportedText(p, paths).toUtf8();
        out += '\n';
    }
    return out;
}

QString formatProblemsText(const CheckResult& result) {
    return QString::fromUtf8(problemLines(result)) + summaryLine(result) + u'\n';
}

// The members in the order of their names, as QJsonDocument writes them.
QByteArray formatProblemsJson(const CheckResult& result, const ReportPaths& paths) {
    QByteArray out;
    out.reserve(static_cast<qsizetype>(result.problems.size()) * 300 + 200);
    JsonWriter json(out);
    json.beginObject();
    // Members are written by hand in name order, so a new one belongs at its alphabetical place,
    // not at the end.
    json.key("cancelled");
    json.value(result.cancelled);
    json.key("errors");
    json.value(result.count(Severity::Error));
    json.key("filesChecked");
    json.value(result.filesChecked);
    json.key("problems");
    json.beginArray();
    for (const CheckProblem& p : result.problems) {
        json.beginObject();
        json.key("file");
        json.value(reportedFile(p, paths));
        json.key("line");
        json.value(reportedLine(p));
        json.key("object");
        if (p.object.isEmpty())
            json.null();
        else
            json.value(shownText(paths.file(p.object)));
        json.key("otherObjects");
        json.value(p.otherObjects);
        json.key("severity");
        json.value(severityText(p.severity));
        json.key("text");
        // The bare text, not reportedText: the object and the count of others are already members
        // here, and the bracketed form would repeat them.
        json.value(shownText(paths.text(p.text)));
        json.endObject();
    }
    json.endArray();
    json.key("warnings");
    json.value(result.count(Severity::Warning));
    json.endObject();
    json.finish();
    return out;
}

} // namespace velko
