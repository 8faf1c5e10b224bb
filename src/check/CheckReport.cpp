#include "check/CheckReport.h"

#include "platform/FileNames.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace velko {
namespace {

QString counted(int count, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromLatin1(count == 1 ? one : many));
}

} // namespace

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
    if (result.cancelled)
        line += QStringLiteral(" The check was cancelled before its end.");
    return line;
}

QString formatProblemsText(const CheckResult& result) {
    QString out;
    for (const CheckProblem& p : result.problems) {
        out += shownText(p.file);
        if (p.line > 0)
            out += QStringLiteral(":%1").arg(p.line);
        out += QStringLiteral(": %1: %2").arg(severityText(p.severity), shownText(p.text));
        if (!p.object.isEmpty() && (p.object != p.file || p.otherObjects > 0)) {
            out += QStringLiteral(" [%1").arg(shownText(p.object));
            if (p.otherObjects > 0)
                out += QStringLiteral(" and %1").arg(
                    counted(p.otherObjects, "other object", "other objects"));
            out += u']';
        }
        out += u'\n';
    }
    out += summaryLine(result) + u'\n';
    return out;
}

QByteArray formatProblemsJson(const CheckResult& result) {
    QJsonArray problems;
    for (const CheckProblem& p : result.problems) {
        QJsonObject problem;
        problem.insert(QStringLiteral("severity"), severityText(p.severity));
        problem.insert(QStringLiteral("file"), shownText(p.file));
        problem.insert(QStringLiteral("line"), p.line > 0 ? QJsonValue(p.line) : QJsonValue());
        problem.insert(QStringLiteral("object"),
                       p.object.isEmpty() ? QJsonValue() : QJsonValue(shownText(p.object)));
        problem.insert(QStringLiteral("otherObjects"), p.otherObjects);
        problem.insert(QStringLiteral("text"), shownText(p.text));
        problems.append(problem);
    }
    QJsonObject document;
    document.insert(QStringLiteral("filesChecked"), result.filesChecked);
    document.insert(QStringLiteral("errors"), result.count(Severity::Error));
    document.insert(QStringLiteral("warnings"), result.count(Severity::Warning));
    document.insert(QStringLiteral("cancelled"), result.cancelled);
    document.insert(QStringLiteral("problems"), problems);
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

} // namespace velko
