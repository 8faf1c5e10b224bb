#pragma once
// A small frame for the editor window tests: a main window with an MDI area and menus of
// its own, which holds the editor through an MdiEditorWindowHolder and records what the
// editor asks of it. EditorTest builds a game tree in a temporary folder around it.

#include "document/Document.h"
#include "editor/ui/MdiEditorWindowHolder.h"
#include "game/AppState.h"
#include "shell/ui/FrameCommands.h"
#include "support/FailingFileSystem.h"
#include "support/QtTestApp.h"
#include "support/ScriptedPlatform.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace velko::test {

class TestFrame : public QMainWindow, public FrameCommands {
public:
    TestFrame(AppState& app, Document& doc) {
        setObjectName(QStringLiteral("frmMain"));
        area = new QMdiArea(this);
        setCentralWidget(area);
        QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
        frameOpen = file->addAction(QStringLiteral("&Open Object"));
        frameOpen->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
        QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
        frameOnly = options->addAction(QStringLiteral("Frame only"));
        frameOnly->setShortcut(QKeySequence(QStringLiteral("Ctrl+K")));
        connect(frameOpen, &QAction::triggered, this, [this] { ++frameOpenCount; });
        connect(frameOnly, &QAction::triggered, this, [this] { ++frameOnlyCount; });
        frameMenus = menuBar()->actions();
        holder = std::make_unique<MdiEditorWindowHolder>(*this, *area, app, doc, *this);
        resize(1366, 740);
    }

    void openEditorWindow(const std::optional<QString>& file) override { holder->open(file); }
    void showWizard() override { ++wizardCount; }
    void closeMainWindow() override { close(); }
    void showWhereUsed(const QString& file) override { whereUsedFiles << file; }
    void showFindInGameFiles() override { ++findCount; }

    QMdiArea* area = nullptr;
    std::unique_ptr<MdiEditorWindowHolder> holder;
    QAction* frameOpen = nullptr;
    QAction* frameOnly = nullptr;
    QList<QAction*> frameMenus;
    int frameOpenCount = 0;
    int frameOnlyCount = 0;
    int wizardCount = 0;
    QStringList whereUsedFiles;
    int findCount = 0;
    int frameCloseCount = 0;

protected:
    void closeEvent(QCloseEvent* event) override {
        ++frameCloseCount;
        if (!holder->close()) {
            event->ignore();
            return;
        }
        event->accept();
    }
};

/// A game tree in a temporary folder, the platform double, the application state and the
/// frame, shown and active so that keys and shortcuts reach it.
class EditorTest : public ::testing::Test {
protected:
    EditorTest() {
        qtApp();
        app.GameRoot = dir.path() + QLatin1Char('/');
        app.ErrorPrefix = buildErrorPrefix();
        frame = std::make_unique<TestFrame>(app, doc);
        frame->show();
        frame->activateWindow();
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(frame.get());
    }
    ~EditorTest() override {
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    /// Full path of a file of the game tree.
    QString gameFile(const QString& relative) const { return dir.filePath(relative); }
    void writeGameFile(const QString& relative, const std::string& bytes) {
        writeFile(gameFile(relative), bytes);
    }
    /// The open dialog will choose this file of the game tree.
    void chooseInDialog(const QString& relative) {
        platform.openFiles.push_back(OpenFileChoice{QDir::toNativeSeparators(gameFile(relative)),
                                                    QFileInfo(relative).fileName()});
    }
    void cancelDialog() { platform.openFiles.push_back(std::nullopt); }
    /// Opens an editor window as the frame's Open does.
    void openEditor() { frame->holder->open(std::nullopt); }
    /// Lets windows taken down with deleteLater go.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    ObjectEditorWindow* editor() const { return frame->holder->editor(); }
    QLineEdit* box(const char* name) const {
        return editor() ? editor()->findChild<QLineEdit*>(QString::fromLatin1(name)) : nullptr;
    }
    QAction* action(const char* name) const {
        if (!editor())
            return nullptr;
        for (QMenu* menu : {editor()->fileMenu(), editor()->propertiesMenu()})
            for (QAction* a : menu->actions())
                if (a->objectName() == QLatin1String(name))
                    return a;
        return nullptr;
    }
    /// Presses a key in the widget that has the focus.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }

    QTemporaryDir dir;
    /// The real file layer; a test may make one step fail.
    FailingFileSystem files;
    ScriptedPlatform platform{&files};
    AppState app{platform, dir.filePath(QStringLiteral("velko.txt"))};
    Document doc;
    std::unique_ptr<TestFrame> frame;
};

} // namespace velko::test
