#pragma once
// The one QApplication of a window test executable, made on first use and kept until the
// process ends (destroying it among the static objects at exit upsets Qt's own). Closing
// the last window must not end anything in a test.

#include <QApplication>

namespace velko::test {

inline QApplication& qtApp() {
    static int argc = 1;
    static char name[] = "velko-window-tests";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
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
