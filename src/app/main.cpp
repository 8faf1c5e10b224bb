#include "app/SettingsPath.h"
#include "app/Windows.h"
#include "check/CheckCommand.h"
#include "check/RefsCommand.h"
#include "platform/FileNames.h"
#include "platform/LoadedLibrary.h"
#include "platform/ProcessSetup.h"

#include <QCoreApplication>
#include <QTextStream>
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
    // "velko --refs FILE" and "velko --find KEY=VALUE": no window either.
    if (!arguments.isEmpty() && (arguments.front() == QLatin1String("--refs") ||
                                 arguments.front() == QLatin1String("--find"))) {
        QCoreApplication core(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("velko"));
        QTextStream out(stdout);
        QTextStream err(stderr);
        return *velko::runRefsCommandLine(
            arguments, out, err, [] { return velko::chosenGameRoot(velko::settingsPath()); });
    }
    if (velko::wantsCommandLine(arguments)) {
        QCoreApplication core(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("velko"));
        QTextStream out(stdout);
        QTextStream err(stderr);
        return velko::runCommandLine(arguments, out, err,
                                     [] { return velko::chosenGameRoot(velko::settingsPath()); });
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
