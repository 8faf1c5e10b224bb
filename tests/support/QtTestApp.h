#pragma once
// The one QApplication of a window test executable, made on first use and kept until the
// process ends (destroying it among the static objects at exit upsets Qt's own). Closing
// the last window must not end anything in a test.

#include <QApplication>
#include <QDir>
#include <QFile>

namespace velko::test {

/// The screen of the offscreen platform: a 1366x768 laptop screen, the smallest the
/// windows are made for. Gives the platform's configuration file, which is read when the
/// application starts.
inline QString useLaptopScreen() {
    // One file per test process, since test processes run side by side.
    const QString config = QDir::temp().filePath(
        QStringLiteral("velko-laptop-screen-%1.json").arg(QCoreApplication::applicationPid()));
    QFile file(config);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366,
                    "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    return config;
}

inline QApplication& qtApp() {
    static int argc = 1;
    static char name[] = "velko-window-tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        const QString config =
            platform.isEmpty() || platform == "offscreen" ? useLaptopScreen() : QString();
        auto* made = new QApplication(argc, argv);
        if (!config.isEmpty())
            QFile::remove(config);
        return made;
    }();
    QApplication::setQuitOnLastWindowClosed(false);
    return *app;
}

/// Runs what is queued, including deferred deletions.
inline void processEvents() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace velko::test
