#include "check/CheckCommand.h"

#include "check/CheckReport.h"
#include "check/GameCheck.h"
#include "game/AppState.h"
#include "platform/FileSystem.h"
#include "platform/Registry.h"
#include "platform/WindowlessPlatform.h"
#include "shell/GameRootResolver.h"
#include "shell/SettingsFile.h"

#include "VelkoVersion.h"

#include <optional>

namespace velko {
namespace {

const QString kUsage = QStringLiteral(
    "Usage: velko [--check [GAME ROOT] [--json]] [--help] [--version]\n"
    "\n"
    "Without options velko starts the editor.\n"
    "\n"
    "  --check [GAME ROOT]  check every object and shared file of the game tree at GAME\n"
    "                       ROOT (the editor's chosen game root when none is given) and\n"
    "                       print one line per problem, \"path:line: error: text\", and a\n"
    "                       summary line\n"
    "  --json               with --check: print the problems as one JSON document\n"
    "  --help               show this help and exit\n"
    "  --version            show the version and exit\n"
    "\n"
    "Exit codes of --check: 0 no errors (warnings may be listed), 1 errors found,\n"
    "2 wrong use or no game tree at the root.\n");

/// The platform of the start-up's root resolution run without a window: the registry is
/// read, nothing is asked.
class RootLookupPlatform : public WindowlessPlatform {
public:
    using WindowlessPlatform::WindowlessPlatform;
    std::optional<std::vector<RegistryValue>> registryValues(const QString& key) override {
        return readMachineKey(key);
    }
};

} // namespace

bool wantsCommandLine(const QStringList& arguments) {
    for (const QString& argument : arguments)
        if (argument == QLatin1String("--check") || argument == QLatin1String("--help") ||
            argument == QLatin1String("-h") || argument == QLatin1String("--version") ||
            argument == QLatin1String("--json"))
            return true;
    return false;
}

int runCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err,
                   const std::function<QString()>& chosenRoot) {
    bool check = false;
    bool json = false;
    std::optional<QString> root;
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            out << kUsage;
            return kExitClean;
        }
        if (argument == QLatin1String("--version")) {
            out << QStringLiteral("velko %1.%2.%3\n")
                       .arg(kVersionMajor)
                       .arg(kVersionMinor)
                       .arg(kVersionRevision);
            return kExitClean;
        }
        if (argument == QLatin1String("--check")) {
            check = true;
        } else if (argument == QLatin1String("--json")) {
            json = true;
        } else if (argument.startsWith(u'-') && argument.size() > 1) {
            err << QStringLiteral("velko: unknown option %1\nTry velko --help.\n").arg(argument);
            return kExitUsage;
        } else if (!check || root) {
            err << QStringLiteral("velko: unexpected argument %1\nTry velko --help.\n")
                       .arg(argument);
            return kExitUsage;
        } else {
            root = argument;
        }
    }
    if (!check) {
        err << QStringLiteral("velko: --json goes with --check.\nTry velko --help.\n");
        return kExitUsage;
    }
    if (!root) {
        root = chosenRoot ? chosenRoot() : QString();
        if (root->isEmpty()) {
            err << QStringLiteral("velko: no game root is chosen yet; name one: velko --check "
                                  "GAME ROOT\n");
            return kExitUsage;
        }
    }
    FileSystem disk;
    QString folder = absolutePath(*root);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    const CheckResult result = checkGameTree(disk, folder);
    if (!result.notAGameRoot.isEmpty()) {
        err << QStringLiteral("velko: %1\n").arg(result.notAGameRoot);
        return kExitUsage;
    }
    if (json)
        out << QString::fromUtf8(formatProblemsJson(result));
    else
        out << formatProblemsText(result);
    out.flush();
    return result.count(Severity::Error) > 0 ? kExitErrors : kExitClean;
}

QString chosenGameRoot(const QString& settingsPath) {
    FileSystem disk;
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
