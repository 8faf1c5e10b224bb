// A bare Qt main window: what the editor's cold start to its first window is compared with.
// With --menus it has what every frame with menus lays out before it is shown: a menu bar
// of two menus and a status bar line of text.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    if (QApplication::arguments().contains(QStringLiteral("--menus"))) {
        QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
        for (const char* command : {"&New", "&Open", "E&xit"})
            file->addAction(QString::fromLatin1(command));
        window.menuBar()->addMenu(QStringLiteral("&Options"))->addAction(QStringLiteral("&Check"));
        window.statusBar()->addWidget(new QLabel(QStringLiteral("A line of text")), 1);
    }
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
