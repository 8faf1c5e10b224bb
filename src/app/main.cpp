#include "platform/QtPlatform.h"
#include "shell/MainWindow.h"
#include "shell/SettingsLocation.h"

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velko"));
    velko::QtPlatform platform;
    const QString settings = velko::SettingsLocation(
        QApplication::applicationDirPath(),
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    velko::MainWindow frame(platform, settings);
    frame.show();
    return QApplication::exec();
}
