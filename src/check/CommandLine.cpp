/*
 * Decides whether the arguments are for the command line or the window, and runs the command line
 * over a table of verbs. wantsCommandLine only looks at option names; runCommandLine builds one
 * parser from all verbs, answers help and version, insists on exactly one verb and turns down
 * options and arguments that are not its own. The verb's function then gets a CommandRun, and its
 * return value is the exit code. Mistakes of use go through usageError, which writes to the error
 * stream and gives kExitUsage.
 */
#include "check/CommandLine.h"

#include "check/CheckCommand.h"
#include "check/RefsCommand.h"

#include "VelkoVersion.h"

#include <QSet>
#include <algorithm>

namespace velko {
namespace {

const QString kDescription = QStringLiteral(
    "Without options velko starts the editor.\n"
    "\n"
    "Exit codes: 0 no errors (warnings may be listed; with --baseline: no new errors),\n"
    "1 errors found, 2 wrong use or a game root or file that cannot be used.");

/// The window toolkit's own options, in either dash form: these take a value ("-platform
/// offscreen" or "-platform=offscreen")...
const QSet<QString> kWindowOptionsWithValue = {
    QStringLiteral("platform"),
    QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"),
    QStringLiteral("plugin"),
    QStringLiteral("qwindowgeometry"),
    QStringLiteral("qwindowicon"),
    QStringLiteral("qwindowtitle"),
    QStringLiteral("display"),
    QStringLiteral("geometry"),
    QStringLiteral("title"),
    QStringLiteral("name"),
    QStringLiteral("session"),
    QStringLiteral("style"),
    QStringLiteral("stylesheet"),
    QStringLiteral("qmljsdebugger"),
};
/// ...and these take none.
const QSet<QString> kWindowFlags = {
    QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("nograb"),
    QStringLiteral("dograb"),  QStringLiteral("sync"),
};

QString versionText() {
    return QStringLiteral("velko %1.%2.%3\n")
        .arg(kVersionMajor)
        .arg(kVersionMinor)
        .arg(kVersionRevision);
}

/// "--a", "--a or --b", "--a, --b or --c" (or "and").
QString asOptions(const QStringList& names, const QString& conjunction) {
    QStringList dashed;
    for (const QString& name : names)
        dashed << QStringLiteral("--") + name;
    // The last name is taken off first so that the conjunction stands before it alone: a, b, c
    // gives "--a, --b or --c". A single name leaves the list empty and is returned by itself.
    const QString last = dashed.isEmpty() ? QString() : dashed.takeLast();
    return dashed.isEmpty() ? last
                            : dashed.join(QStringLiteral(", ")) + u' ' + conjunction + u' ' + last;
}

} // namespace

QCommandLineOption jsonOption() {
    return QCommandLineOption(QStringLiteral("json"),
                              QStringLiteral("With --check, --refs or --find: print one JSON "
                                             "document."));
}

// Verbs that use this share the name "root", by which runCommandLine lists the argument once in
// the help, with the description of the first such verb.
CommandArgument gameRootArgument(const QString& description) {
    return {QStringLiteral("root"), description, QStringLiteral("[GAME ROOT]")};
}

// An argument typed as "" gives an optional holding an empty string, not nullopt. reportPathsOf
// relies on the difference to refuse it instead of falling back to the chosen root.
std::optional<QString> namedRoot(const CommandRun& run) {
    return run.arguments.isEmpty() ? std::nullopt : std::optional<QString>(run.arguments.front());
}

std::optional<ReportPaths> reportPathsOf(const std::optional<QString>& named, const QString& usage,
                                         const CommandRun& run) {
    if (named) {
        if (named->isEmpty()) {
            run.usageError(QStringLiteral("the game root named is empty."));
            return std::nullopt;
        }
        return ReportPaths(*named, run.environment.workingFolder);
    }
    // chosenRoot may be left unset, and calling an empty std::function throws, hence the test.
    const QString chosen = run.environment.chosenRoot ? run.environment.chosenRoot() : QString();
    if (chosen.isEmpty()) {
        // Told without the usage, since the command itself was well formed. The caller sees
        // nullopt here as for the empty name and has to return the exit code itself.
        run.tell(
            QStringLiteral("no game root is chosen yet; name one: velko %1 GAME ROOT").arg(usage));
        return std::nullopt;
    }
    return ReportPaths(chosen, run.environment.workingFolder, ReportPaths::RootGiven::FromSettings);
}

const std::vector<CommandVerb>& commandVerbs() {
    static const std::vector<CommandVerb> verbs = {checkVerb(), refsVerb(), findVerb()};
    return verbs;
}

void CommandRun::tell(const QString& message) const {
    environment.err.write((QStringLiteral("velko: ") + message + u'\n').toUtf8());
}

int CommandRun::usageError(const QString& message) const {
    tell(message);
    environment.err.write((u'\n' + parser.helpText()).toUtf8());
    return kExitUsage;
}

bool wantsCommandLine(const QStringList& arguments) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Plain words and a lone "-" do not decide: with nothing else given, the window starts.
        if (!argument.startsWith(u'-') || argument.size() < 2)
            continue;
        const QString name = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
        const qsizetype equals = name.indexOf(u'=');
        if (equals >= 0) {
            if (!kWindowOptionsWithValue.contains(name.left(equals)))
                return true;
        } else if (kWindowOptionsWithValue.contains(name)) {
            // The next argument is this option's value, so it is passed over even when it starts
            // with a dash: in "-title --check", "--check" is a title.
            ++i;
        } else if (!kWindowFlags.contains(name)) {
            return true;
        }
    }
    return false;
}

int runCommandLine(const QStringList& arguments, const CommandEnvironment& environment,
                   const std::vector<CommandVerb>& verbs) {
    QCommandLineParser parser;
    parser.setApplicationDescription(kDescription);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    QSet<QString> argumentNames;
    for (const CommandVerb& verb : verbs) {
        QCommandLineOption option(verb.name, verb.description);
        // An empty value name makes the option a plain flag; any other makes the parser demand a
        // value.
        option.setValueName(verb.valueName);
        parser.addOption(option);
    }
    // An option that several verbs share is added once.
    QSet<QString> optionNames;
    for (const CommandVerb& verb : verbs) {
        // The parser refuses a second option of the same name, so the first verb's definition,
        // with its description, serves all verbs that share it.
        for (const QCommandLineOption& option : verb.options)
            if (!optionNames.contains(option.names().constFirst())) {
                optionNames.insert(option.names().constFirst());
                parser.addOption(option);
            }
        for (const CommandArgument& argument : verb.arguments)
            if (!argumentNames.contains(argument.name)) {
                argumentNames.insert(argument.name);
                parser.addPositionalArgument(argument.name, argument.description, argument.syntax);
            }
    }
    // Exists only to report mistakes before a verb is known, so its arguments and value stay
    // empty.
    const CommandRun parsed{parser, {}, {}, environment};
    // The parser takes the first entry for the program's name and skips it; without one, the first
    // real argument would be lost. parse() leaves errors to this code, where process() would end
    // the program itself.
    if (!parser.parse(QStringList{QStringLiteral("velko")} + arguments))
        return parsed.usageError(parser.errorText());
    // Comes before the verb checks, so "--check --help" prints the help and exits with 0. An
    // unknown option has already failed above.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        environment.out.write(parser.helpText().toUtf8());
        return kExitClean;
    }
    if (parser.isSet(version)) {
        environment.out.write(versionText().toUtf8());
        return kExitClean;
    }

    std::vector<const CommandVerb*> chosen;
    for (const CommandVerb& verb : verbs)
        if (parser.isSet(verb.name))
            chosen.push_back(&verb);
    // With three verbs given, the message still names just two, in table order rather than as
    // typed.
    if (chosen.size() > 1)
        return parsed.usageError(
            QStringLiteral("%1 cannot be used together.")
                .arg(asOptions({chosen[0]->name, chosen[1]->name}, QStringLiteral("and"))));
    const QStringList given = parser.optionNames();
    // Help and version have returned by now, so an option found here belongs to at least one verb
    // and owners is not empty. For json shared by three verbs the message ends "goes with --check,
    // --refs or --find."
    if (chosen.empty()) {
        if (!given.isEmpty()) {
            const QString& name = given.constFirst();
            QStringList owners;
            for (const CommandVerb& verb : verbs)
                for (const QCommandLineOption& option : verb.options)
                    if (option.names().contains(name))
                        owners << verb.name;
            return parsed.usageError(QStringLiteral("--%1 goes with %2.")
                                         .arg(name, asOptions(owners, QStringLiteral("or"))));
        }
        if (!parser.positionalArguments().isEmpty())
            return parsed.usageError(QStringLiteral("unexpected argument %1")
                                         .arg(parser.positionalArguments().constFirst()));
        return parsed.usageError(QStringLiteral("nothing to do."));
    }
    const CommandVerb& verb = *chosen.front();
    for (const QString& name : given) {
        if (name == verb.name)
            continue;
        // The parser accepts the options of all verbs together, so only this test keeps another
        // verb's option from being silently ignored. Names come as typed, so they are compared
        // with all of an option's names.
        const bool own = std::any_of(
            verb.options.begin(), verb.options.end(),
            [&](const QCommandLineOption& option) { return option.names().contains(name); });
        if (!own)
            return parsed.usageError(
                QStringLiteral("--%1 does not go with --%2.").arg(name, verb.name));
    }
    const QStringList positional = parser.positionalArguments();
    // The index is the first surplus argument: a verb with one argument, given "a b", complains of
    // b. Past this point a verb can count on at most as many arguments as it declares.
    if (positional.size() > static_cast<qsizetype>(verb.arguments.size()))
        return parsed.usageError(
            QStringLiteral("unexpected argument %1")
                .arg(positional.at(static_cast<qsizetype>(verb.arguments.size()))));
    // If the verb's option is repeated, value() gives the last one. The run refers to the local
    // parser, so a verb must not keep it after returning.
    const CommandRun run{parser, positional,
                         verb.valueName.isEmpty() ? QString() : parser.value(verb.name),
                         environment};
    return verb.run(run);
}

} // namespace velko
