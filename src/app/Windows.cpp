#include "app/Windows.h"

#include "app/SettingsPath.h"
#include "check/CheckCommand.h"
#include "check/ui/CheckWindow.h"
#include "check/ui/GameFileSearchWindows.h"
#include "editor/RecoveryStore.h"
#include "editor/ui/MdiEditorWindowHolder.h"
#include "platform/qt/FontWarmUp.h"
#include "platform/qt/QtPlatform.h"
#include "shell/StartupChecks.h"
#include "shell/ui/ChangeRootWindow.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/SplashWindow.h"
#include "wizard/ui/WizardWindow.h"

#include <QApplication>
#include <QStandardPaths>

int velkoOpenWindows(int* argc, char** argv) {
    // The font configuration is read while the application connects to the display.
    velko::FontWarmUp fonts;
    QApplication app(*argc, argv);
    fonts.wait();
    QApplication::setApplicationName(QStringLiteral("velko"));
    velko::QtPlatform platform;
    velko::MainWindow frame(platform, velko::settingsPath());
    // What a save cut off in the game root in use left is mended before any window or
    // question.
    const QStringList saved =
        velko::mendAtStart(frame.app(), velko::chosenGameRoot(velko::settingsPath()));
    // Unsaved work is kept in the user's data folder, never in the game tree.
    velko::installEditorWindows(
        frame,
        velko::recoveryFolderIn(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)),
        saved);
    frame.setSplashFactory([](velko::MainWindow& f) -> std::unique_ptr<QDialog> {
        return std::make_unique<velko::SplashWindow>(f.app(), &f);
    });
    frame.setWizard([](velko::MainWindow& f) { return velko::showWizard(f.app(), &f); });
    frame.setRootManagerFactory([](velko::MainWindow& f) -> std::unique_ptr<QDialog> {
        return std::make_unique<velko::ChangeRootWindow>(f.app(), &f);
    });
    frame.setGameCheckFactory(velko::makeCheckWindow);
    velko::installGameFileSearches(frame);
    frame.show();
    return QApplication::exec();
}
