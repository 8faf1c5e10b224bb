// The editor's Show Changes and Restore Last Save, driven through its File menu, and the
// question before a save over another program's change, answered with the keys.

#include "editor/ui/EditorTestFrame.h"

#include "editor/ui/ObjectEditorWindow.h"
#include "editor/ui/ShowChangesWindow.h"
#include "platform/qt/QtPlatform.h"

#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using namespace velko;
using namespace velko::test;

namespace {

const std::string kBird = "unitName = \"Bird of Prey\"\r\n"
                          "race = \"klingon\"\r\n"
                          "maxHealth = 400\r\n";
const QString kBirdPath = QStringLiteral("odf/ships/kbird.odf");

class SafetyNetWindowTest : public EditorTest {
protected:
    // The file is written and the dialog's choice set up before openEditor, which needs both. A
    // failed ASSERT here leaves only this helper, so the calling test would still run on.
    void openBird() {
        writeGameFile(kBirdPath, kBird);
        chooseInDialog(kBirdPath);
        openEditor();
        ASSERT_NE(editor(), nullptr);
    }
    // Selecting all first makes the typed text replace the old value: 400 becomes 555, not 400555.
    // Focus stays in the box afterwards, so callers test an edit that has not been ended by
    // leaving the field.
    void typeShields(const char* text) {
        QLineEdit* shields = box("txtShields");
        shields->setFocus(Qt::TabFocusReason);
        shields->selectAll();
        QTest::keyClicks(shields, text);
    }
};

// Show Changes opens over the editor with the save's files; nothing is written, and the
// edit typed into the focused box is part of what it shows.
TEST_F(SafetyNetWindowTest, showChangesListsTheSavesFilesAndTheirLines) {
    openBird();
    typeShields("555");
    QStringList items;
    QString lines;
    QString title;
    // Queued before the trigger below, because the modal window holds that call until it closes.
    // The lambda then runs inside the window's own event loop and copies what it reads into
    // locals, which are checked once the window is gone.
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<ShowChangesWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        title = window->windowTitle();
        auto* list = window->findChild<QListWidget*>("lstFiles");
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        lines = window->findChild<QPlainTextEdit*>("txtLines")->toPlainText();
        // Closes the window so that trigger() can return; otherwise the test would hang there.
        QTest::keyClick(window, Qt::Key_Escape);
    });
    QAction* show = action("mnuVShowChanges");
    ASSERT_TRUE(show->isEnabled());
    show->trigger();
    EXPECT_EQ(title, "Show Changes");
    EXPECT_EQ(items, QStringList{QDir::toNativeSeparators(kBirdPath) + "   (changed)"});
    EXPECT_TRUE(lines.contains("-     3  maxHealth = 400")) << lines.toStdString();
    EXPECT_TRUE(lines.contains("maxHealth = 555")) << lines.toStdString();
    EXPECT_EQ(readFile(gameFile(kBirdPath)), kBird);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(SafetyNetWindowTest, showChangesSaysWhenNothingWillChange) {
    // Only the names are set, so both entries keep their default contents and count as unchanged.
    // The window is never shown; its widgets are read straight after construction.
    std::vector<FileChange> changes(2);
    changes[0].name = "odf\\ships\\a.odf";
    changes[1].name = "techtree\\t.tt";
    ShowChangesWindow window(app, changes);
    EXPECT_EQ(window.findChild<QLabel*>("lblHead")->text(),
              "Nothing will change: the next save writes every file as it is now.");
    EXPECT_EQ(window.findChild<QPlainTextEdit*>("txtLines")->toPlainText(),
              "The save writes this file as it is now.");
    EXPECT_EQ(window.findChild<QListWidget*>("lstFiles")->item(1)->text(),
              "techtree\\t.tt   (unchanged)");
    EXPECT_EQ(window.findChild<QPlainTextEdit*>("txtLines")->accessibleName(),
              "Lines removed (-) and added (+), with their line numbers:");
}

// After a save the editor's Restore Last Save asks, then gives the window its save
// question, puts the file back and shows the object as it was.
TEST_F(SafetyNetWindowTest, restoreLastSaveFromTheEditorReloadsTheObjectAsItWas) {
    openBird();
    typeShields("555");
    action("mnuVSave")->trigger();
    settle();
    ASSERT_NE(editor(), nullptr);
    ASSERT_EQ(box("txtShields")->text(), "555");
    ASSERT_TRUE(editor()->undoStack().canUndo()) << "the save's reload keeps the stack";
    platform.messages.clear();

    platform.answers = {MsgAnswer::Yes, MsgAnswer::No};
    action("mnuVRestore")->trigger();
    settle();
    ASSERT_EQ(platform.messages.size(), 3u) << platform.texts().join("|").toStdString();
    EXPECT_EQ(platform.messages[0].title, "Restore Last Save");
    EXPECT_TRUE(platform.messages[0].text.contains(QDir::toNativeSeparators(kBirdPath)));
    EXPECT_EQ(platform.messages[1].text, "Save before closing?");
    EXPECT_TRUE(platform.messages[2].text.startsWith("The files are as they were before"));
    EXPECT_EQ(readFile(gameFile(kBirdPath)), kBird);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(box("txtShields")->text(), "400");
    // The object reloaded from the restored file starts a stack of its own.
    EXPECT_FALSE(editor()->undoStack().canUndo());
    EXPECT_FALSE(editor()->undoStack().canRedo());
}

TEST_F(SafetyNetWindowTest, restoreWithoutABackupSaysSo) {
    // Nothing has been saved yet, so there is no backup. The single message means that no question
    // comes before the notice, and the editor stays open.
    openBird();
    action("mnuVRestore")->trigger();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.startsWith("There is no backup of a save to restore"));
    EXPECT_NE(editor(), nullptr);
}

// The question before a save over another program's change, on the desktop: Enter and
// Escape both cancel the save, which writes nothing and keeps the edit; only Overwrite
// writes.
TEST_F(SafetyNetWindowTest, changedOnDiskIsCancelledByEnterAndEscapeAndOverwrittenByItsButton) {
    QtPlatform desktop;
    platform.questionsTo = &desktop;
    openBird();
    typeShields("555");
    const std::string other = kBird + "speed = 9\r\n";
    writeGameFile(kBirdPath, other);

    enum class Press { Enter, Escape, Overwrite };
    for (const Press press : {Press::Enter, Press::Escape, Press::Overwrite}) {
        SCOPED_TRACE(static_cast<int>(press));
        platform.messages.clear();
        bool asked = false;
        QTimer::singleShot(0, [&] {
            auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(question, nullptr);
            asked = true;
            EXPECT_EQ(question->windowTitle(), "Files Changed on Disk");
            EXPECT_TRUE(question->text().contains("Overwrite saves anyway"));
            EXPECT_TRUE(question->text().contains("Cancel cancels the whole save"));
            ASSERT_EQ(question->buttons().size(), 2);
            EXPECT_EQ(question->defaultButton()->text(), "Cancel");
            if (press == Press::Overwrite)
                question->findChild<QPushButton*>("cmdOverwrite")->click();
            else
                QTest::keyClick(question, press == Press::Enter ? Qt::Key_Return : Qt::Key_Escape);
        });
        action("mnuVSave")->trigger();
        settle();
        EXPECT_TRUE(asked);
        ASSERT_NE(editor(), nullptr);
        EXPECT_EQ(box("txtShields")->text(), "555");
        if (press != Press::Overwrite) {
            EXPECT_EQ(platform.texts(), QStringList{platform.messages.at(0).text});
            EXPECT_EQ(readFile(gameFile(kBirdPath)), other);
            continue;
        }
        EXPECT_EQ(platform.texts().last(), "All files successfully saved.");
        EXPECT_NE(readFile(gameFile(kBirdPath)).find("maxHealth = 555"), std::string::npos);
    }
}

// Escape in a save question on the desktop backs out of the command, the question before
// the wizard's as well: the window stays with its edit, nothing is written.
TEST_F(SafetyNetWindowTest, escapeInASaveQuestionBacksOut) {
    QtPlatform desktop;
    platform.questionsTo = &desktop;
    openBird();
    typeShields("555");
    for (const char* command : {"mnuVNew", "mnuVOpen", "mnuVExit"}) {
        SCOPED_TRACE(command);
        platform.messages.clear();
        QTimer::singleShot(0, [] {
            auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(question, nullptr);
            EXPECT_NE(question->button(QMessageBox::Cancel), nullptr);
            QTest::keyClick(question, Qt::Key_Escape);
        });
        action(command)->trigger();
        settle();
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_TRUE(platform.messages[0].text.startsWith("Save before"));
        ASSERT_NE(editor(), nullptr);
        EXPECT_EQ(box("txtShields")->text(), "555");
        EXPECT_EQ(frame->wizardCount, 0);
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(readFile(gameFile(kBirdPath)), kBird);
    }
}

} // namespace
