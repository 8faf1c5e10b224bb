/*
 * Runs the two verbs that search the game tree: each settles the game root, builds a GameIndex for
 * that one run, asks it a question and prints the references. Messages go through run.tell and
 * results through run.print, so the two stay apart. Input that cannot be used ends the run with
 * kExitUsage before anything is printed. The verb functions describe the command line and wrap the
 * runners in lambdas that build the requests.
 */
#include "check/RefsCommand.h"

#include "check/FindInGameFiles.h"
#include "check/GameIndex.h"
#include "check/ReportPaths.h"
#include "check/WhereUsed.h"
#include "platform/FileNames.h"
#include "platform/FileSystem.h"

#include <QDir>

namespace velko {
namespace {

// These names serve both to declare options and to ask whether they are set; kJson must equal the
// name that jsonOption() declares.
const QString kJson = QStringLiteral("json");
const QString kRegex = QStringLiteral("regex");
const QString kAsSeen = QStringLiteral("as-seen");

// The index words its message with the absolute root, which is swapped for the form the user can
// open, such as "../game". The message is copied first because replace() changes the string in
// place.
bool indexed(GameIndex& index, const ReportPaths& paths, const CommandRun& run) {
    if (index.update())
        return true;
    run.tell(QString(index.notAGameRoot())
                 .replace(shownPath(paths.root()), shownText(paths.file(QString()))));
    return false;
}

// An empty result gives kExitErrors even though printing went well, because the exit code tells a
// script whether something was found.
int print(const std::vector<GameFileRef>& refs, const ReportPaths& paths, bool json,
          const CommandRun& run) {
    const ShownPath shown = [&paths](const QString& relative) { return paths.file(relative); };
    run.print(json ? formatRefsJson(refs, shown) : formatRefsText(refs, shown).toUtf8());
    return refs.empty() ? kExitErrors : kExitClean;
}

} // namespace

int runRefs(const RefsRequest& request, const CommandRun& run) {
    const std::optional<ReportPaths> paths =
        reportPathsOf(request.root, QStringLiteral("--refs FILE"), run);
    if (!paths)
        return kExitUsage;
    // A relative name starts from the folder the command ran in, taken from the environment:
    // "odf/a.odf" in "/work" becomes "/work/odf/a.odf".
    const QString file = QDir::isAbsolutePath(request.file)
                             ? QDir::cleanPath(request.file)
                             : QDir::cleanPath(run.environment.workingFolder + u'/' + request.file);
    // Declared outside the choice below so that it outlives the reference disk, which may be bound
    // to it.
    FileSystem system;
    const FileSystem& disk = run.environment.files ? *run.environment.files : system;
    if (!disk.fileExists(file)) {
        run.tell(QStringLiteral("no such file: %1").arg(shownText(request.file)));
        return kExitUsage;
    }
    GameIndex index(paths->root());
    if (!indexed(index, *paths, run))
        return kExitUsage;
    const QString inTree = index.pathInTree(file);
    // The root ends with "/", so a file in "/game2/" does not pass as one in "/game/".
    if (!inTree.startsWith(paths->root())) {
        run.tell(QStringLiteral("%1 is not in the game folder %2")
                     .arg(shownText(request.file), shownText(paths->file(QString()))));
        return kExitUsage;
    }
    return print(whereUsed(index, inTree).usedBy, *paths, request.json, run);
}

int runFind(const FindRequest& request, const CommandRun& run) {
    // The query is parsed before the root is looked at, so a bad pattern is told without reading
    // the tree.
    const ParsedFindQuery parsed = parseFindQuery(request.query, request.regex, request.asSeen);
    if (!parsed.query) {
        run.tell(parsed.error);
        return kExitUsage;
    }
    const std::optional<ReportPaths> paths =
        reportPathsOf(request.root, QStringLiteral("--find KEY=VALUE"), run);
    if (!paths)
        return kExitUsage;
    GameIndex index(paths->root());
    if (!indexed(index, *paths, run))
        return kExitUsage;
    return print(findInGameFiles(index, *parsed.query), *paths, request.json, run);
}

CommandVerb refsVerb() {
    CommandVerb verb;
    verb.name = QStringLiteral("refs");
    verb.valueName = QStringLiteral("FILE");
    verb.description = QStringLiteral(
        "Where Used: print every line of the game tree at GAME ROOT that refers to FILE by "
        "the game's own rules, \"path:line: kind: text\"; exit code 0 when something refers "
        "to it, 1 when nothing does.");
    verb.options = {jsonOption()};
    verb.arguments = {
        gameRootArgument(QStringLiteral("With --check, --refs or --find: the game tree."))};
    verb.run = [](const CommandRun& run) {
        return runRefs({run.value, namedRoot(run), run.parser.isSet(kJson)}, run);
    };
    return verb;
}

CommandVerb findVerb() {
    CommandVerb verb;
    verb.name = QStringLiteral("find");
    verb.valueName = QStringLiteral("KEY=VALUE");
    verb.description = QStringLiteral(
        "Find in Game Files: print the ODF lines whose key and value match (KEY=VALUE, KEY or "
        "=VALUE; * and ? as wildcards, any letter case); exit code 0 when a line matches, 1 "
        "when none does.");
    verb.options = {
        jsonOption(),
        QCommandLineOption(kRegex, QStringLiteral("With --find: KEY and VALUE are regular "
                                                  "expressions, matched with the whole key "
                                                  "and the whole value.")),
        QCommandLineOption(kAsSeen, QStringLiteral("With --find: each object's values as it "
                                                   "sees them through its include chain.")),
    };
    verb.arguments = {
        gameRootArgument(QStringLiteral("With --check, --refs or --find: the game tree."))};
    // The braces fill FindRequest by position: query, root, json, regex, asSeen. The last three
    // are all bool, so two of them swapped would still compile and quietly change the search.
    verb.run = [](const CommandRun& run) {
        return runFind({run.value, namedRoot(run), run.parser.isSet(kJson),
                        run.parser.isSet(kRegex), run.parser.isSet(kAsSeen)},
                       run);
    };
    return verb;
}

} // namespace velko
