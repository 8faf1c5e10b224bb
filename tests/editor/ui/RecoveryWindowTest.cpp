// The editor window's recovery file: written soon after the user's changes, gone with the
// work (saved, closed without saving, back as loaded, the program's normal end), and the
// work a gone run left brought back in a window marked as changed.

#include "EditorTestFrame.h"

#include "editor/RecoveryStore.h"
#include "editor/RecoveryWriter.h"

#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

using namespace velko;
using namespace velko::test;

namespace {

const QString kShip = QStringLiteral("odf/ships/fscout.odf");
const std::string kScout = "unitName = \"Scout\"\r\nrace = \"federation\"\r\nmaxHealth = 100\r\n";
const QString kSaved = QStringLiteral("All files successfully saved.");

class RecoveryWindowTest : public EditorTest {
protected:
    RecoveryWindowTest() {
        writeGameFile(kShip, kScout);
        frame->holder->keepForRecovery(std::make_unique<RecoveryStore>(files, folder()), {});
    }
    // The frame, with its store's lock, goes before the data folder.
    ~RecoveryWindowTest() override {
        frame.reset();
        settle();
    }

    QString folder() const { return data.filePath(QStringLiteral("recovery")); }
    RecoveryStore& store() const { return *frame->holder->recoveryStore(); }
    void openScout() {
        chooseInDialog(kShip);
        openEditor();
        ASSERT_NE(editor(), nullptr);
    }
    /// The user types text at the end of a box.
    void typeInto(const char* name, const QString& text) {
        QLineEdit* target = box(name);
        target->setFocus(Qt::TabFocusReason);
        target->end(false);
        QTest::keyClicks(target, text);
    }
    /// What the writer has pending is written now, as its timer would.
    void writePending() {
        ASSERT_NE(editor()->recoveryWriter(), nullptr);
        EXPECT_TRUE(editor()->recoveryWriter()->pending());
        editor()->recoveryWriter()->flush();
    }
    bool ownFileThere() const {
        return !store().ownFile().isEmpty() && QFile::exists(store().ownFile());
    }
    QJsonObject ownParts() const {
        return QJsonDocument::fromJson(QByteArray::fromStdString(readFile(store().ownFile())))
            .object()
            .value("parts")
            .toObject();
    }

    QTemporaryDir data;
};

TEST_F(RecoveryWindowTest, typingIsKeptSoonAfterAndBackAtTheLoadedTextTheFileGoes) {
    openScout();
    EXPECT_FALSE(editor()->recoveryWriter()->pending()) << "showing the object is no change";
    typeInto("txtShields", "5");
    writePending();
    ASSERT_TRUE(ownFileThere());
    const QJsonArray boxes = ownParts().value("boxes").toArray();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].toObject().value("control").toString(), "txtShields");
    EXPECT_EQ(boxes[0].toObject().value("typed").toString(), "1005");
    EXPECT_EQ(readFile(gameFile(kShip)), kScout) << "nothing reaches the game tree";

    press(Qt::Key_Backspace);
    writePending();
    EXPECT_FALSE(ownFileThere()) << "back at the text as loaded";
}

// A recovery folder that cannot be made is said once in a run; typing goes on.
TEST_F(RecoveryWindowTest, aFolderThatCannotBeWrittenIsSaidOnce) {
    const QString blocked = data.filePath(QStringLiteral("blocked"));
    writeFile(blocked, "a file where the folder would be");
    frame->holder->keepForRecovery(
        std::make_unique<RecoveryStore>(files, blocked + QStringLiteral("/recovery")), {});
    openScout();
    typeInto("txtShields", "5");
    writePending();
    typeInto("txtShields", "6");
    writePending();
    ASSERT_EQ(platform.messages.size(), 1u) << platform.texts().join("|").toStdString();
    EXPECT_TRUE(platform.messages[0].text.startsWith(
        "Your unsaved changes cannot be kept for recovery after a crash: "));
    EXPECT_TRUE(platform.messages[0].text.endsWith(
        "They stay in the editor window; save them to keep them."));
    EXPECT_EQ(box("txtShields")->text(), "10056");
}

// A dialog's OK gives the object its part: the recovery file keeps the part soon after.
TEST_F(RecoveryWindowTest, aDialogsOkIsKeptAsItsPart) {
    writeGameFile(kShip, kScout + "mass = 12\r\n");
    openScout();
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The dialog, once it has loaded its keys at its activation.
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        auto* keys = dialog ? dialog->findChild<QListWidget*>("lstKeys") : nullptr;
        if (!dialog || !dialog->isVisible() || !keys || keys->count() == 0)
            return;
        poll.stop();
        QTest::mouseClick(keys->viewport(), Qt::LeftButton, {},
                          keys->visualItemRect(keys->item(0)).center());
        auto* value = dialog->findChild<QLineEdit*>("txtValue");
        value->selectAll();
        QTest::keyClicks(value, "99");
        dialog->findChild<QPushButton*>("cmdChange")->click();
        dialog->findChild<QPushButton*>("cmdOK")->click();
    });
    poll.start();
    editor()->findChild<QPushButton*>("cmdMisc")->click();
    EXPECT_EQ(platform.texts(), QStringList{"Value updated."});
    writePending();
    ASSERT_TRUE(ownFileThere());
    const QJsonArray misc = ownParts().value("misc").toObject().value("MiscProps").toArray();
    ASSERT_EQ(misc.size(), 1);
    EXPECT_EQ(misc[0].toArray()[0].toString(), "mass");
    EXPECT_EQ(misc[0].toArray()[1].toString(), "99");
}

TEST_F(RecoveryWindowTest, theFileGoesWithASaveAndWithAnswersThatDropTheWork) {
    openScout();
    // Saved.
    typeInto("txtShields", "5");
    writePending();
    ASSERT_TRUE(ownFileThere());
    press(Qt::Key_S, Qt::ControlModifier);
    settle();
    EXPECT_EQ(platform.texts(), QStringList{kSaved});
    EXPECT_FALSE(ownFileThere());

    // Cancel keeps the window and its file; No closes it without saving.
    platform.messages.clear();
    typeInto("txtShields", "7");
    writePending();
    platform.answers = {MsgAnswer::Cancel, MsgAnswer::No};
    EXPECT_FALSE(frame->holder->close());
    EXPECT_TRUE(ownFileThere());
    EXPECT_TRUE(frame->holder->close());
    settle();
    EXPECT_FALSE(ownFileThere());
    EXPECT_EQ(readFile(gameFile(kShip)).find("10057"), std::string::npos);

    // The program's normal end: the frame closes, the question answered No.
    openScout();
    typeInto("txtShields", "9");
    writePending();
    ASSERT_TRUE(ownFileThere());
    platform.answers = {MsgAnswer::No};
    frame->close();
    settle();
    EXPECT_FALSE(ownFileThere());
}

// A typed text that its line cannot carry (a letter Windows-1252 lacks) comes back as typed,
// for the user to mend, and the save still refuses it.
TEST_F(RecoveryWindowTest, aTypedTextTheFileCannotCarryComesBackAsTyped) {
    {
        RecoveryStore gone(files, folder());
        openScout();
        typeInto("txtStatClass", QStringLiteral("K"));
        // Pasted: the test keyboard has no such key.
        box("txtStatClass")->insert(QStringLiteral("\u0101"));
        writePending();
        gone.write(*editor()->editor().recoveryRecord());
        platform.answers = {MsgAnswer::No};
        ASSERT_TRUE(frame->holder->close());
        settle();
    }
    platform.messages.clear();
    platform.answers = {MsgAnswer::Yes};
    ASSERT_TRUE(frame->holder->offerRecovery());
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(box("txtStatClass")->text(), QStringLiteral("K\u0101"));
    platform.messages.clear();
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.contains("Nothing was saved"));
    EXPECT_EQ(readFile(gameFile(kShip)), kScout);
}

TEST_F(RecoveryWindowTest, leftWorkOpensMarkedAsChangedAndIsSavedOnlyWhenAsked) {
    // A run that is gone left its work: its store released the lock, its file stayed.
    {
        RecoveryStore gone(files, folder());
        openScout();
        typeInto("txtShields", "5");
        writePending();
        gone.write(*editor()->editor().recoveryRecord());
        platform.answers = {MsgAnswer::No};
        ASSERT_TRUE(frame->holder->close());
        settle();
    }
    platform.messages.clear();
    platform.answers = {MsgAnswer::Yes};
    ASSERT_TRUE(frame->holder->offerRecovery());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].buttons, MsgButtons::RecoverDiscard);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(box("txtShields")->text(), "1005");
    EXPECT_TRUE(editor()->isWindowModified());
    EXPECT_EQ(editor()->windowTitle(), "Federation Scout [*]");
    EXPECT_EQ(readFile(gameFile(kShip)), kScout);
    // The work is this run's now: its own file holds it, the left one is gone.
    EXPECT_TRUE(ownFileThere());
    EXPECT_EQ(QDir(folder()).entryList({"*.json"}, QDir::Files),
              QStringList{QFileInfo(store().ownFile()).fileName()});

    press(Qt::Key_S, Qt::ControlModifier);
    settle();
    EXPECT_NE(readFile(gameFile(kShip)).find("maxHealth = 1005"), std::string::npos);
    EXPECT_FALSE(ownFileThere());
    EXPECT_FALSE(editor()->isWindowModified()) << "the reloaded window holds nothing unsaved";
    EXPECT_TRUE(QDir(folder()).entryList({"*.json"}, QDir::Files).isEmpty());
}

// The recovery file follows the undo stack: a dialog's OK and its Redo write it, an Undo
// back to the object as loaded removes it and the title's mark.
TEST_F(RecoveryWindowTest, undoBackToTheLoadedObjectRemovesTheFileAndRedoWritesItAgain) {
    openScout();
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        processEvents();
        dialog->findChild<QPushButton*>("cmdAddNew")->click();
        QTest::keyClicks(dialog->findChild<QLineEdit*>("txtNewKey"), "canCloak");
        QTest::keyClicks(dialog->findChild<QLineEdit*>("txtNewValue"), "1");
        dialog->findChild<QPushButton*>("cmdEnter")->click();
        dialog->findChild<QPushButton*>("cmdOK")->click();
    });
    QTest::mouseClick(editor()->findChild<QPushButton*>("cmdMisc"), Qt::LeftButton);
    writePending();
    ASSERT_TRUE(ownFileThere());
    EXPECT_TRUE(ownParts().contains("misc"));
    EXPECT_EQ(editor()->windowTitle(), "Federation Scout [*]");

    QAction* undo = editor()->editMenu()->actions().at(0);
    QAction* redo = editor()->editMenu()->actions().at(1);
    undo->trigger();
    EXPECT_FALSE(ownFileThere());
    EXPECT_FALSE(editor()->recoveryWriter()->pending());
    EXPECT_EQ(editor()->windowTitle(), "Federation Scout");
    EXPECT_FALSE(editor()->isWindowModified());

    redo->trigger();
    writePending();
    EXPECT_TRUE(ownFileThere());
    EXPECT_TRUE(ownParts().contains("misc"));
    EXPECT_TRUE(editor()->isWindowModified());
    platform.answers = {MsgAnswer::No};
}

} // namespace
