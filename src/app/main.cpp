#include "editor/ui/MdiEditorWindowHolder.h"
#include "platform/ProcessSetup.h"
#include "platform/qt/QtPlatform.h"
#include "shell/SettingsLocation.h"
#include "shell/ui/ChangeRootWindow.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/SplashWindow.h"

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char* argv[]) {
    velko::PrepareProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velko"));
    velko::QtPlatform platform;
    const QString settings = velko::SettingsLocation(
        QApplication::applicationDirPath(),
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    velko::MainWindow frame(platform, settings);
    velko::InstallEditorWindows(frame);
    frame.setSplashFactory([](velko::MainWindow& f) -> std::unique_ptr<QDialog> {
        return std::make_unique<velko::SplashWindow>(f.app(), &f);
    });
    frame.setRootManagerFactory([](velko::MainWindow& f) -> std::unique_ptr<QDialog> {
        return std::make_unique<velko::ChangeRootWindow>(f.app(), &f);
    });
    frame.show();
    return QApplication::exec();
}
