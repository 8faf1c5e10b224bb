#include "app/SettingsPath.h"
#include "app/Windows.h"
#include "check/CheckCommand.h"
#include "check/CommandLine.h"
#include "platform/FileNames.h"
#include "platform/FileSystem.h"
#include "platform/LoadedLibrary.h"
#include "platform/ProcessSetup.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <stdexcept>

int main(int argc, char* argv[]) {
    velko::prepareProcess();
    // "velko --check": no window, and no display needed. A game root named by bytes that
    // are not UTF-8 keeps them.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
#ifdef Q_OS_UNIX
        arguments << velko::decodeFileName(argv[i]);
#else
        arguments << QString::fromLocal8Bit(argv[i]);
#endif
    if (velko::wantsCommandLine(arguments)) {
        QCoreApplication core(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("velko"));
        // The report goes out in one write.
        QFile out;
        QFile err;
        out.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered);
        err.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
        const velko::CommandEnvironment environment{
            out, err, [] { return velko::chosenGameRoot(velko::settingsPath()); },
            velko::absolutePath(QStringLiteral("."))};
        return velko::runCommandLine(arguments, environment);
    }
#ifdef VELKO_WINDOWS_LIBRARY
    // The windows' library, beside the program in the build folder or where it is
    // installed.
    try {
        const velko::LibraryEntry open = velko::loadLibraryEntry(
            {VELKO_WINDOWS_LIBRARY, VELKO_WINDOWS_INSTALLED "/" VELKO_WINDOWS_LIBRARY},
            "velkoOpenWindows");
        return open(&argc, argv);
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
#else
    return velkoOpenWindows(&argc, argv);
#endif
}
