/*
 * Turns the problems of a check into one SARIF document, written key by key through a JsonWriter
 * into a byte array. The distinct problem kinds are gathered first, because the rules stand in the
 * document before the results that refer to them by id. ReportPaths decides how locations read:
 * relative paths hang on a named base folder, absolute ones become file URIs. Every begin call
 * needs its end call in reverse order, or the nesting breaks.
 */
#include "check/SarifReport.h"

#include "check/CheckReport.h"
#include "check/JsonWriter.h"
#include "check/ProblemKinds.h"
#include "platform/FileNames.h"

#include <QStringList>
#include <map>

namespace velko {
namespace {

// Used both as the key under originalUriBaseIds and as the uriBaseId of relative results; a reader
// joins the two by this text, so they must stay equal.
const char* const kSourceRoot = "%SRCROOT%";

/// A path as a URI reference: its bytes on disk, those other than letters, digits, "-._~"
/// and "/" percent-encoded.
QString uriOf(const QString& path) {
    // "odf/my ship#1.odf" becomes "odf/my%20ship%231.odf". The encoded bytes are plain ASCII, so
    // fromLatin1 loses nothing.
    return QString::fromLatin1(encodeFileName(path).toPercentEncoding("/"));
}

QString fileUri(const QString& absolutePath) {
    return QStringLiteral("file://") +
           (absolutePath.startsWith(u'/') ? QString() : QStringLiteral("/")) + uriOf(absolutePath);
}

} // namespace

QByteArray formatProblemsSarif(const CheckResult& result, const ReportPaths& paths,
                               const QString& version) {
    // The rules of the kinds met, by their ids.
    std::map<QString, CheckKind> rules;
    // emplace ignores an id met again, and the map lists the rules sorted by id whatever the order
    // of the problems.
    for (const CheckProblem& p : result.problems)
        rules.emplace(kindId(p.kind), p.kind);

    QByteArray out;
    // An estimate that spares regrowth, not a limit: 3 problems reserve 2500 bytes.
    out.reserve(static_cast<qsizetype>(result.problems.size()) * 500 + 1000);
    JsonWriter json(out);
    json.beginObject();
    json.key("$schema");
    json.value("https://json.schemastore.org/sarif-2.1.0.json");
    json.key("version");
    json.value("2.1.0");
    json.key("runs");
    json.beginArray();
    json.beginObject();
    json.key("tool");
    json.beginObject();
    json.key("driver");
    json.beginObject();
    json.key("name");
    json.value("velko");
    json.key("version");
    json.value(version);
    json.key("rules");
    json.beginArray();
    for (const auto& [id, kind] : rules) {
        json.beginObject();
        json.key("id");
        json.value(id);
        const QString description = kindDescription(kind);
        if (!description.isEmpty()) {
            json.key("shortDescription");
            json.beginObject();
            json.key("text");
            json.value(description);
            json.endObject();
        }
        json.endObject();
    }
    json.endArray();
    json.endObject();
    json.endObject();
    // With an empty working folder the base is left undeclared, though relative results still
    // carry its name.
    if (paths.relative() && !paths.workingFolder().isEmpty()) {
        json.key("originalUriBaseIds");
        json.beginObject();
        json.key(kSourceRoot);
        json.beginObject();
        json.key("uri");
        json.value(fileUri(paths.workingFolder()));
        json.endObject();
        json.endObject();
    }
    json.key("results");
    json.beginArray();
    for (size_t i = 0; i < result.problems.size(); ++i) {
        const CheckProblem& p = result.problems[i];
        const QString file = paths.file(p.file);
        json.beginObject();
        json.key("ruleId");
        // Made by the same kindId call as the rule ids above, so each result has its rule in the
        // list.
        json.value(kindId(p.kind));
        json.key("level");
        json.value(severityText(p.severity));
        json.key("message");
        json.beginObject();
        json.key("text");
        json.value(reportedText(p, paths));
        json.endObject();
        json.key("locations");
        json.beginArray();
        json.beginObject();
        json.key("physicalLocation");
        json.beginObject();
        json.key("artifactLocation");
        json.beginObject();
        json.key("uri");
        if (paths.relative()) {
            json.value(uriOf(file));
            json.key("uriBaseId");
            json.value(kSourceRoot);
        } else {
            json.value(fileUri(file));
        }
        json.endObject();
        json.key("region");
        json.beginObject();
        json.key("startLine");
        json.value(reportedLine(p));
        json.endObject();
        json.endObject();
        json.endObject();
        json.endArray();
        json.endObject();
    }
    json.endArray();
    json.endObject();
    json.endArray();
    json.endObject();
    json.finish();
    return out;
}

} // namespace velko
