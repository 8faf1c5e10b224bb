/*
 * Defines the check verb of the command line and the lookup of the game root chosen in the editor.
 * runCheck settles the options, the root and the baseline before it checks the tree, then writes a
 * new baseline if asked, filters the known problems and prints the report. Reports go through
 * run.print and the summary to the error stream, and the exit code tells usage failures, errors
 * found and a clean result apart.
 */
#include "check/CheckCommand.h"

#include "check/CheckBaseline.h"
#include "check/CheckReport.h"
#include "check/GameCheck.h"
#include "check/ReportPaths.h"
#include "check/SarifReport.h"
#include "game/AppState.h"
#include "platform/FileNames.h"
#include "platform/FileSystem.h"
#include "platform/Registry.h"
#include "platform/WindowlessPlatform.h"
#include "shell/GameRootResolver.h"
#include "shell/SettingsFile.h"

#include "VelkoVersion.h"

#include <QDir>
#include <optional>

namespace velko {
namespace {

const QString kJson = QStringLiteral("json");
const QString kSarif = QStringLiteral("sarif");
const QString kBaseline = QStringLiteral("baseline");
const QString kWriteBaseline = QStringLiteral("write-baseline");

/// The platform of the start-up's root resolution run without a window: the registry is
/// read, nothing is asked.
class RootLookupPlatform : public WindowlessPlatform {
public:
    using WindowlessPlatform::WindowlessPlatform;
    std::optional<std::vector<RegistryValue>> registryValues(const QString& key) override {
        return readMachineKey(key);
    }
};

QString versionNumber() {
    return QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}

/// A file named on the command line, as the program opens it.
QString inWorkingFolder(const CommandRun& run, const QString& file) {
    if (QDir::isAbsolutePath(file))
        return file;
    // Relative names are resolved against the working folder given in the environment, not against
    // the process's current one.
    return QDir::cleanPath(run.environment.workingFolder + u'/' + file);
}

/// Why the game root cannot be checked, or nothing; lists it for the paths in the texts.
std::optional<QString> readRoot(const FileSystem& disk, ReportPaths& paths) {
    const QString shown = shownText(paths.file(QString()));
    // The root ends with a separator, which is cut off for the kind test. For "/" nothing would
    // remain, so the root itself is asked.
    const QString folder = paths.root().chopped(1);
    switch (disk.targetKind(folder.isEmpty() ? paths.root() : folder)) {
    case EntryKind::Missing:
        return QStringLiteral("%1 does not exist.").arg(shown);
    case EntryKind::Folder:
        break;
    default:
        return QStringLiteral("%1 is no folder.").arg(shown);
    }
    try {
        const FileSystem::FolderContents contents = disk.listContents(paths.root());
        // The entries must be handed over before any report is formatted, since the formatters
        // take their paths from this object.
        paths.setRootEntries(contents.files, contents.subfolders);
    } catch (const FileError& e) {
        return QStringLiteral("%1 cannot be checked: %2").arg(shown, QString::fromUtf8(e.what()));
    }
    return std::nullopt;
}

int runCheck(const CommandRun& run) {
    const QCommandLineParser& options = run.parser;
    if (options.isSet(kJson) && options.isSet(kSarif))
        return run.usageError(QStringLiteral("--json and --sarif cannot be used together."));
    std::optional<ReportPaths> named =
        reportPathsOf(namedRoot(run), QStringLiteral("--check"), run);
    // No message is printed here; the run just ends with the usage code.
    if (!named)
        return kExitUsage;
    ReportPaths& paths = *named;
    FileSystem system;
    // The environment can supply its own file layer; otherwise the local one serves for the whole
    // run.
    FileSystem& disk = run.environment.files ? *run.environment.files : system;
    if (const std::optional<QString> failure = readRoot(disk, paths)) {
        run.tell(*failure);
        return kExitUsage;
    }

    std::optional<Baseline> baseline;
    if (options.isSet(kBaseline)) {
        const QString file = options.value(kBaseline);
        try {
            // Read before the tree is checked, so an unusable baseline ends the run without the
            // work of a check.
            BaselineRead read = parseBaseline(disk.readBytes(inWorkingFolder(run, file)));
            if (!read.baseline) {
                run.tell(QStringLiteral("the baseline %1 cannot be used: %2")
                             .arg(shownPath(file), read.failure));
                return kExitUsage;
            }
            baseline = std::move(read.baseline);
        } catch (const FileError& e) {
            run.tell(
                QStringLiteral("the baseline cannot be read: %1").arg(QString::fromUtf8(e.what())));
            return kExitUsage;
        }
    }

    CheckResult result = checkGameTree(disk, paths.root());
    if (!result.notAGameRoot.isEmpty()) {
        // The text names the root as shownPath writes it; that part is replaced with the form used
        // in the other messages.
        run.tell(QString(result.notAGameRoot)
                     .replace(shownPath(paths.root()), shownText(paths.file(QString()))));
        return kExitUsage;
    }
    // Stands between reading the old baseline and filtering by it. The new file therefore holds
    // all problems found, known ones included, and both options may name the same file: the old
    // content is compared, the new one written.
    if (options.isSet(kWriteBaseline)) {
        const QString file = inWorkingFolder(run, options.value(kWriteBaseline));
        try {
            disk.replaceSafely(file, formatBaseline(result.problems).toStdString(),
                               file + QStringLiteral(".tmp"));
        } catch (const FileError& e) {
            run.tell(QStringLiteral("the baseline cannot be written: %1")
                         .arg(QString::fromUtf8(e.what())));
            return kExitUsage;
        }
    }
    qsizetype known = 0;
    if (baseline) {
        // With 10 problems found and 7 of them in the baseline, fresh holds 3 and known becomes 7.
        // From here on the result holds only the new ones, which the report, the summary and the
        // exit code all use.
        std::vector<CheckProblem> fresh = newProblems(result.problems, *baseline);
        known = static_cast<qsizetype>(result.problems.size() - fresh.size());
        result.problems = std::move(fresh);
    }

    if (options.isSet(kJson))
        run.print(formatProblemsJson(result, paths));
    else if (options.isSet(kSarif))
        run.print(formatProblemsSarif(result, paths, versionNumber()));
    else
        run.print(problemLines(result, paths));
    QString summary = summaryLine(result);
    if (baseline)
        summary += QStringLiteral(" The baseline holds %1 more, not shown.").arg(known);
    // Kept off the report's stream, so that JSON or SARIF output stays one parsable document.
    run.environment.err.write((summary + u'\n').toUtf8());
    // Only errors count, and only those left after the baseline: a tree whose errors are all known
    // ends with kExitClean.
    return result.count(Severity::Error) > 0 ? kExitErrors : kExitClean;
}

} // namespace

CommandVerb checkVerb() {
    CommandVerb verb;
    verb.name = QStringLiteral("check");
    verb.description = QStringLiteral(
        "Check every object and shared file of the game tree at GAME ROOT (the editor's "
        "chosen game root when none is given) and print one line per problem, "
        "\"path:line: error: text\"; the summary goes to standard error.");
    verb.options = {
        jsonOption(),
        QCommandLineOption(kSarif, QStringLiteral("With --check: print the problems as one "
                                                  "SARIF 2.1.0 document, for code scanning.")),
        QCommandLineOption(kBaseline,
                           QStringLiteral("With --check: report only the problems that the "
                                          "baseline FILE does not hold."),
                           QStringLiteral("FILE")),
        QCommandLineOption(kWriteBaseline,
                           QStringLiteral("With --check: write the problems found to the "
                                          "baseline FILE."),
                           QStringLiteral("FILE")),
    };
    verb.arguments = {gameRootArgument(QStringLiteral("With --check: the game tree to check."))};
    // The parser's options are looked up in runCheck by the same name constants that declare them
    // above.
    verb.run = runCheck;
    return verb;
}

// Runs the start-up's root resolution on objects of its own, which are gone when it returns. The
// result is empty when the resolver would end the program or a FileError is met, so callers must
// expect an empty root.
QString chosenGameRoot(const QString& settingsPath) {
    FileSystem disk;
    // The platform uses the disk and the application state uses the platform, so they are declared
    // in this order and destroyed in reverse.
    RootLookupPlatform platform(disk);
    AppState app(platform, settingsPath);
    try {
        GameRootResolver resolver(app);
        if (resolver.ResolveGameRoot() == RootOutcome::EndProgram)
            return {};
    } catch (const FileError&) {
        return {};
    }
    return app.GameRoot;
}

} // namespace velko
