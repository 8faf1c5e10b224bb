// Shows the object editor window on a demo ship inside a small frame and saves a picture
// of the frame, for the documentation:
//   editor_screenshot <game root> <relative odf path> <output.png> [seconds to stay open]
// The game tree is copied to a temporary folder first, so nothing of it is changed.

#include "document/Document.h"
#include "editor/EditorHost.h"
#include "editor/EditorSlot.h"
#include "platform/QtPlatform.h"
#include "shell/AppState.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

class Frame : public QMainWindow, public velko::EditorHost {
public:
    Frame(velko::AppState& app, velko::Document& doc) {
        setWindowTitle(QStringLiteral("Velko"));
        auto* area = new QMdiArea(this);
        setCentralWidget(area);
        menuBar()->addMenu(QStringLiteral("&File"));
        slot = new velko::EditorSlot(*this, *area, app, doc, *this);
    }
    void openEditorWindow() override { slot->open(); }
    void showWizard() override {}
    void closeMainWindow() override { close(); }
    velko::EditorSlot* slot;
};

bool copyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(source, target))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication qtApp(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: editor_screenshot <game root> <odf> <out.png> [seconds]\n");
        return 2;
    }
    QTemporaryDir root;
    if (!copyTree(QString::fromLocal8Bit(argv[1]), root.path()))
        return 1;
    velko::QtPlatform platform;
    velko::AppState app(platform, root.filePath(QStringLiteral("velko.txt")));
    app.GameRoot = root.path() + QLatin1Char('/');
    app.ErrorPrefix = velko::BuildErrorPrefix();
    velko::Document doc;
    doc.OdfPath = QDir::toNativeSeparators(root.filePath(QString::fromLocal8Bit(argv[2])));
    doc.OdfFileName = QFileInfo(doc.OdfPath).fileName();
    doc.OpenGivenFile = true;

    Frame frame(app, doc);
    // A 1366x768 screen less a window manager's title bar.
    frame.resize(1366, 738);
    frame.show();
    const QString out = QString::fromLocal8Bit(argv[3]);
    const int seconds = argc > 4 ? std::atoi(argv[4]) : 0;
    QTimer::singleShot(300, &frame, [&] {
        frame.slot->open();
        QTimer::singleShot(500, &frame, [&] {
            if (!frame.grab().save(out))
                std::fprintf(stderr, "cannot write %s\n", argv[3]);
            QTimer::singleShot(seconds * 1000, &qtApp, &QApplication::quit);
        });
    });
    return qtApp.exec();
}
