#pragma once
// The program's command line: "velko --check [GAME ROOT] ..." and the other verbs run
// without any window, for scripts, editors and CI; "--help" and "--version" as Qt gives
// them. Without any option the program starts its window. Each verb is one entry of
// commandVerbs(): its option, its own options, its positional arguments and the function
// that runs it; the parsing, the usage and the mistakes are the same for all.

#include "check/ReportPaths.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace velko {

class FileSystem;

/// Exit codes of the command line.
enum CommandExit : int {
    kExitClean = 0,  ///< nothing to complain of (warnings may be listed)
    kExitErrors = 1, ///< the check found errors
    kExitUsage = 2,  ///< wrong use, or a root or file that cannot be used
};

/// Where a command's output goes and what it may ask about its surroundings.
struct CommandEnvironment {
    QIODevice& out;
    QIODevice& err;
    /// The game root the editor would use when no root is named (empty when there is none).
    std::function<QString()> chosenRoot;
    /// The folder the command runs in, absolute.
    QString workingFolder;
    /// The file layer; the system's own when null.
    FileSystem* files = nullptr;
};

/// What a verb's function is given.
struct CommandRun {
    const QCommandLineParser& parser;
    /// The positional arguments, at most as many as the verb has.
    QStringList arguments;
    /// The verb option's value, when it takes one.
    QString value;
    const CommandEnvironment& environment;

    void print(const QByteArray& bytes) const { environment.out.write(bytes); }
    /// Writes "velko: message" and a line end on standard error.
    void tell(const QString& message) const;
    /// Tells the message followed by the usage; gives kExitUsage.
    int usageError(const QString& message) const;
};

struct CommandArgument {
    QString name;
    QString description;
    /// As the usage line shows it, "[GAME ROOT]".
    QString syntax;
};

struct CommandVerb {
    /// The verb's option, "check" for --check.
    QString name;
    /// The name of the option's value ("FILE"), or empty when it takes none.
    QString valueName;
    QString description;
    /// The options that go with this verb only.
    std::vector<QCommandLineOption> options;
    /// Its positional arguments, each optional.
    std::vector<CommandArgument> arguments;
    std::function<int(const CommandRun&)> run;
};

/// The --json option that --check, --refs and --find share.
QCommandLineOption jsonOption();
/// The optional GAME ROOT argument of a verb, described as description.
CommandArgument gameRootArgument(const QString& description);
/// The run's first positional argument, the game root it names, if any.
std::optional<QString> namedRoot(const CommandRun& run);
/// The paths of the report for the game root named or, without one, the editor's chosen
/// root; nothing, once the reason is told, when the root named is empty (a usage error)
/// or none is named or chosen (usage names the verb's own form, "--refs FILE").
std::optional<ReportPaths> reportPathsOf(const std::optional<QString>& named, const QString& usage,
                                         const CommandRun& run);

/// Every verb of the command line.
const std::vector<CommandVerb>& commandVerbs();

/// Whether the arguments (without the program's name) are for the command line rather than
/// the window: any option other than the window toolkit's own ("-platform offscreen").
bool wantsCommandLine(const QStringList& arguments);

/// Runs the command line over the verbs (without the program's name in arguments).
int runCommandLine(const QStringList& arguments, const CommandEnvironment& environment,
                   const std::vector<CommandVerb>& verbs = commandVerbs());

} // namespace velko
