// The editor's Show Changes and Restore Last Save, driven through its File menu.

#include "editor/ui/EditorTestFrame.h"

#include "editor/ui/ObjectEditorWindow.h"
#include "editor/ui/ShowChangesWindow.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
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
    // Drops whatever the save reported, so that the indexes below count from the restore.
    platform.messages.clear();

    // Answers are used in the order of the questions: Yes to the restore, No to saving before
    // closing. The third message is the closing notice and has no answer queued.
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
    // The box held 555 before the restore, so 400 shows that the object was read again from the
    // restored file.
    EXPECT_EQ(box("txtShields")->text(), "400");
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

} // namespace
