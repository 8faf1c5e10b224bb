#include "check/CheckCommand.h"
#include "check/ui/CheckWindow.h"
#include "editor/ui/MdiEditorWindowHolder.h"
#include "platform/FileNames.h"
#include "platform/ProcessSetup.h"
#include "platform/qt/FontWarmUp.h"
#include "platform/qt/QtPlatform.h"
#include "shell/SettingsLocation.h"
#include "shell/StartupChecks.h"
#include "shell/ui/ChangeRootWindow.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/SplashWindow.h"
#include "wizard/ui/WizardWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStandardPaths>
#include <QTextStream>
#include <cstdio>

namespace {

QString settingsPath() {
    return velko::settingsLocation(
        QCoreApplication::applicationDirPath(),
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

} // namespace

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
        QTextStream out(stdout);
        QTextStream err(stderr);
        return velko::runCommandLine(arguments, out, err,
                                     [] { return velko::chosenGameRoot(settingsPath()); });
    }
    // The font configuration is read while the application connects to the display.
    velko::FontWarmUp fonts;
    QApplication app(argc, argv);
    fonts.wait();
    QApplication::setApplicationName(QStringLiteral("velko"));
    velko::QtPlatform platform;
    velko::MainWindow frame(platform, settingsPath());
    // What a save cut off in the game root in use left is mended before any window or
    // question.
    velko::mendAtStart(frame.app(), velko::chosenGameRoot(settingsPath()));
    velko::installEditorWindows(frame);
    frame.setSplashFactory([](velko::MainWindow& f) -> std::unique_ptr<QDialog> {
        return std::make_unique<velko::SplashWindow>(f.app(), &f);
    });
    frame.setWizard([](velko::MainWindow& f) { return velko::showWizard(f.app(), &f); });
    frame.setRootManagerFactory([](velko::MainWindow& f) -> std::unique_ptr<QDialog> {
        return std::make_unique<velko::ChangeRootWindow>(f.app(), &f);
    });
    frame.setGameCheckFactory(velko::makeCheckWindow);
    frame.show();
    return QApplication::exec();
}
