// Undo and Redo over the open object, driven as a user drives them: a dialog's OK or a
// box's typed text, taken back and done again with the Edit menu and its keys, the object
// saved in between; each time the next save writes what it wrote before the edit, or what
// it wrote with it.

#include "editor/ui/EditorTestFrame.h"

#include "editor/ui/ObjectEditorWindow.h"
#include "support/ListControls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <functional>

using namespace velko;
using namespace velko::test;

namespace {

const QString kShip = QStringLiteral("odf/ships/tug.odf");
const std::string kTug = "unitName = \"Tug\"\r\n"
                         "race = \"federation\"\r\n"
                         "maxHealth = 100\r\n"
                         "crewCost = 20\r\n"
                         "weapon1 = \"fbeam\"\r\n"
                         "weaponHardpoints1 = \"hp01\"\r\n"
                         "weapon2 = \"fbeam\"\r\n"
                         "weaponHardpoints2 = \"hp02\"\r\n"
                         "repairHardpoint = \"hp_r\"\r\n"
                         "buildItem0 = \"tug\"\r\n"
                         "buildItem1 = \"scout\"\r\n"
                         "possibleCraftNames = \"Hauler\" \"Mule\"\r\n"
                         "canTransport = 1\r\n"
                         "eventAttack = \"ev_attack\"\r\n";
const std::string kTree = "tug.odf\t1 scout.odf\r\n";
const std::string kTable = "ev_attack{\r\n"
                           "\tSound <federation> \"two.wav\"\r\n"
                           "\tSound <federation> \"three.wav\"\r\n"
                           "}\r\n";

class UndoRedoTest : public EditorTest {
protected:
    UndoRedoTest() {
        writeGameFile("odf/weapons/beams/fbeam.odf", "wpnName = \"Beam\"\r\n");
        writeGameFile("odf/ships/scout.odf", "unitName = \"Scout\"\r\n");
        QDir(dir.path()).mkpath("odf/special_weapons");
        QDir(dir.path()).mkpath("odf/stations");
        writeGameFile("techtree/tech1.tt", kTree);
        writeGameFile("events.dat", kTable);
    }

    /// Writes the ship, opens it and saves it at once: gives what a save of the unchanged
    /// object writes.
    std::string openShip(const std::string& bytes = kTug) {
        writeGameFile(kShip, bytes);
        chooseInDialog(kShip);
        openEditor();
        EXPECT_NE(editor(), nullptr);
        processEvents();
        return save();
    }
    /// Save in the File menu; gives the files it may write: the object's, its tech tree
    /// and the sound-event table.
    std::string save() {
        const size_t said = platform.messages.size();
        action("mnuVSave")->trigger();
        settle();
        // Nothing else is asked: no file counts as changed by another program.
        EXPECT_EQ(platform.messages.size(), said + 1) << platform.texts().join("|").toStdString();
        EXPECT_EQ(platform.texts().last(), "All files successfully saved.");
        return readFile(gameFile(kShip)) + "\n--\n" + readFile(gameFile("techtree/tech1.tt")) +
               "\n--\n" + readFile(gameFile("events.dat"));
    }
    void closeShip() {
        platform.answers.push_back(MsgAnswer::No);
        frame->holder->close();
        settle();
        platform.messages.clear();
    }
    QAction* editItem(const char* name) const {
        for (QAction* a : editor()->editMenu()->actions())
            if (a->objectName() == QLatin1String(name))
                return a;
        return nullptr;
    }
    QString undoText() const { return editItem("mnuVUndo")->text(); }
    QString redoText() const { return editItem("mnuVRedo")->text(); }
    bool marked() const { return editor()->windowTitle().endsWith(" [*]"); }
    /// A key pressed in the active window with the focus on a button, where no box is
    /// being edited.
    void pressOnWindow(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        frame->activateWindow();
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(frame.get());
        auto* button = editor()->findChild<QPushButton*>("cmdWeapons");
        button->setFocus();
        QTest::keyClick(button, key, modifiers);
    }
    /// Opens the dialog with its button, runs steps in it once it is loaded and presses OK.
    void confirmInDialog(const char* button, const std::function<void(QDialog&)>& steps) {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            processEvents();
            steps(*dialog);
            if (dialog->isVisible())
                click(dialog->findChild<QPushButton*>("cmdOK"));
        });
        QTest::mouseClick(editor()->findChild<QPushButton*>(button), Qt::LeftButton);
        processEvents();
    }
    /// Replaces a box's text as the user does, and leaves it for the race box (which,
    /// having a line, adds none when it is left in turn).
    void retypeBox(const char* name, const QString& text) {
        QLineEdit* target = box(name);
        target->setFocus(Qt::TabFocusReason);
        target->selectAll();
        QTest::keyClicks(target, text);
        box("txtRace")->setFocus(Qt::TabFocusReason);
    }
};

template <typename T> T* in(QDialog& dialog, const char* name) {
    T* control = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

TEST_F(UndoRedoTest, eachDialogsOkIsOneStepTakenBackAndDoneAgainAcrossSaves) {
    struct Case {
        const char* button;
        QString step;
        std::function<void(QDialog&)> edit;
        /// A text the save writes only with the edit (or, with gone, only without it).
        std::string mark;
        bool gone;
    };
    auto removeFirst = [this](const char* list) {
        return [this, list](QDialog& d) {
            clickRow(in<QListWidget>(d, list), 0);
            platform.answers.push_back(MsgAnswer::Yes);
            click(in<QPushButton>(d, "cmdRemove"));
        };
    };
    const std::vector<Case> cases = {
        {"cmdWeapons", "Weapons", removeFirst("lstWeapons"), "hp01", true},
        {"cmdHardpoints", "Hardpoints",
         [](QDialog& d) {
             QLineEdit* repair = in<QLineEdit>(d, "txtHPRepair");
             repair->setFocus();
             repair->selectAll();
             QTest::keyClicks(repair, "hp_x");
         },
         "hp_x", false},
        {"cmdBuild", "Build Menu Options", removeFirst("lstBuildItems"), "\"tug\"", true},
        {"cmdNames", "Names",
         [this](QDialog& d) {
             choose(in<QComboBox>(d, "boxNames"), 0);
             platform.answers.push_back(MsgAnswer::Yes);
             click(in<QPushButton>(d, "cmdRemove"));
         },
         "Hauler", true},
        {"cmdMisc", "Other Options",
         [](QDialog& d) {
             click(in<QPushButton>(d, "cmdAddNew"));
             QTest::keyClicks(in<QLineEdit>(d, "txtNewKey"), "canCloak");
             QTest::keyClicks(in<QLineEdit>(d, "txtNewValue"), "1");
             click(in<QPushButton>(d, "cmdEnter"));
         },
         "canCloak", false},
        {"cmdSounds", "Sounds",
         [this](QDialog& d) {
             clickRow(in<QListWidget>(d, "lstEvents"), 0);
             clickRow(in<QListWidget>(d, "lstSounds"), 0);
             platform.answers.push_back(MsgAnswer::Yes);
             click(in<QPushButton>(d, "cmdRemSound"));
         },
         "two.wav", true},
        {"cmdTechTree", "Dependencies",
         [this](QDialog& d) {
             auto* trees = in<QComboBox>(d, "boxTrees");
             trees->setFocus();
             QTest::keyClick(trees, Qt::Key_Down);
             platform.answers.push_back(MsgAnswer::Yes);
             QTest::mouseClick(in<QAbstractButton>(d, "optNegOne"), Qt::LeftButton);
         },
         "tug.odf\t-1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const std::string unchanged = openShip();
        ASSERT_NE(editor(), nullptr);
        EXPECT_EQ(undoText(), "&Undo");
        EXPECT_FALSE(editItem("mnuVUndo")->isEnabled());
        EXPECT_FALSE(marked());

        confirmInDialog(c.button, c.edit);
        EXPECT_EQ(undoText(), "&Undo " + c.step);
        EXPECT_TRUE(marked());

        // Undo in the menu: the object as loaded, unmarked; the save writes it as before.
        editItem("mnuVUndo")->trigger();
        EXPECT_FALSE(marked());
        EXPECT_EQ(redoText(), "&Redo " + c.step);
        EXPECT_EQ(save(), unchanged);

        // The stack outlives the save's reload: Ctrl+Y does the step again.
        EXPECT_EQ(redoText(), "&Redo " + c.step);
        pressOnWindow(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_TRUE(marked());
        const std::string edited = save();
        EXPECT_NE(edited, unchanged);
        EXPECT_EQ(edited.find(c.mark) == std::string::npos, c.gone) << edited;

        // Undo past the save makes the object changed again; its save writes it as before.
        EXPECT_FALSE(marked());
        pressOnWindow(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(marked());
        EXPECT_EQ(save(), unchanged);
        closeShip();
    }
}

TEST_F(UndoRedoTest, eachBoxsTypedTextIsOneStepAlsoInTheChainKeepingSave) {
    struct Case {
        const char* box;
        QString step;
        QString typed;
        bool keepChain;
        /// The box's line with the loaded text.
        std::string line;
        /// The object has no line for the box: leaving it gave it one.
        bool noLine = false;
    };
    const std::string base = "crewCost = 20\r\nmaxHealth = 100\r\n";
    const std::string chained = "unitName = \"Tug\"\r\n"
                                "#include \"base.odf\"\r\n"
                                "// the tug\r\n"
                                "race = \"federation\"\r\n";
    for (const Case& c : {Case{"txtShields", "Shield Strength", "250", false, "maxHealth = 100"},
                          Case{"txtClass", "Class", "Barge", false, "unitName = \"Tug\""},
                          Case{"txtCostCrew", "Crew", "35", false, "crewCost = 20"},
                          Case{"txtBuildTime", "Build Time", "50", false, "buildTime = ", true},
                          Case{"txtShields", "Shield Strength", "250", true, "maxHealth = 100"},
                          Case{"txtClass", "Class", "Barge", true, "unitName = \"Tug\""}}) {
        SCOPED_TRACE(std::string(c.box) + (c.keepChain ? " keeping the chain" : ""));
        app.KeepIncludeChain = c.keepChain;
        writeGameFile("odf/ships/base.odf", base);
        const std::string unchanged = openShip(c.keepChain ? chained : kTug);
        ASSERT_NE(editor(), nullptr);
        const QString loaded = box(c.box)->text();

        retypeBox(c.box, c.typed);
        EXPECT_EQ(undoText(), "&Undo " + c.step);
        EXPECT_TRUE(marked());
        pressOnWindow(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box(c.box)->text(), loaded);
        EXPECT_FALSE(marked());
        EXPECT_EQ(save(), unchanged);

        // Redo after the save: the typed text again, saved with it.
        editItem("mnuVRedo")->trigger();
        EXPECT_EQ(box(c.box)->text(), c.typed);
        const std::string edited = save();
        EXPECT_NE(edited.find(c.typed.toStdString()), std::string::npos) << edited;
        EXPECT_EQ(box(c.box)->text(), c.typed);

        // Undone past that save, the old text is typed back and saved as typed text is: the
        // whole object as before, or, keeping the chain, in the line that holds the box's
        // value now, the object's own; a box whose line the save wrote keeps it, empty.
        pressOnWindow(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box(c.box)->text(), loaded);
        EXPECT_TRUE(marked());
        const std::string again = save();
        if (c.keepChain || c.noLine)
            EXPECT_NE(again.find(c.line + "\r\n"), std::string::npos) << again;
        else
            EXPECT_EQ(again, unchanged);
        EXPECT_EQ(readFile(gameFile("odf/ships/base.odf")), base);
        closeShip();
    }
}

TEST_F(UndoRedoTest, theKeysInABoxBeingEditedAreTheBoxsOwn) {
    openShip();
    ASSERT_NE(editor(), nullptr);
    QLineEdit* shields = box("txtShields");
    // Being edited: Ctrl+Z takes back the box's own typing, and no step is made.
    shields->setFocus(Qt::TabFocusReason);
    shields->end(false);
    QTest::keyClicks(shields, "5");
    EXPECT_EQ(shields->text(), "1005");
    QTest::keyClick(shields, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shields->text(), "100");
    QTest::keyClick(shields, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(shields->text(), "1005");
    EXPECT_FALSE(editor()->undoStack().canUndo());

    // Left, it is a step; back in the box, not being edited, Ctrl+Z is the menu's.
    QTest::keyClick(shields, Qt::Key_Tab);
    EXPECT_EQ(undoText(), "&Undo Shield Strength");
    shields->setFocus(Qt::BacktabFocusReason);
    QTest::keyClick(shields, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shields->text(), "100");
    EXPECT_EQ(redoText(), "&Redo Shield Strength");
    QTest::keyClick(shields, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(shields->text(), "1005");

    // The menu item commits the box being edited first (merged into the box's step, the
    // last one), then takes the step back.
    shields->end(false);
    QTest::keyClicks(shields, "7");
    editItem("mnuVUndo")->trigger();
    EXPECT_EQ(shields->text(), "100");
    EXPECT_EQ(redoText(), "&Redo Shield Strength");

    // The menu opened from the keyboard, Alt+E, then R for Redo.
    QTest::keyClick(shields, Qt::Key_E, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_EQ(menu, editor()->editMenu());
    QTest::keyClick(menu, Qt::Key_R);
    EXPECT_EQ(shields->text(), "10057");
    EXPECT_EQ(undoText(), "&Undo Shield Strength");
    closeShip();
}

TEST_F(UndoRedoTest, editsOfOneBoxMergeUntilAnotherStepComesBetween) {
    openShip();
    ASSERT_NE(editor(), nullptr);
    auto appendTo = [this](const char* name, const QString& text) {
        QLineEdit* target = box(name);
        target->setFocus(Qt::TabFocusReason);
        target->end(false);
        QTest::keyClicks(target, text);
        QTest::keyClick(target, Qt::Key_Tab);
    };
    appendTo("txtShields", "5");
    appendTo("txtShields", "6");
    EXPECT_EQ(editor()->undoStack().count(), 1);
    appendTo("txtClass", "s");
    appendTo("txtShields", "7");
    EXPECT_EQ(editor()->undoStack().count(), 3);
    pressOnWindow(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box("txtShields")->text(), "10056");
    pressOnWindow(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box("txtClass")->text(), "Tug");
    pressOnWindow(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box("txtShields")->text(), "100");
    EXPECT_FALSE(marked());
    EXPECT_FALSE(editItem("mnuVUndo")->isEnabled());

    // Typed back to what it held, a box leaves no step.
    retypeBox("txtShields", "9");
    retypeBox("txtShields", "100");
    EXPECT_FALSE(editor()->undoStack().canUndo());
    EXPECT_FALSE(marked());
    closeShip();
}

TEST_F(UndoRedoTest, aCancelledDialogOrAnOkWithoutChangesIsNoStep) {
    openShip();
    ASSERT_NE(editor(), nullptr);
    confirmInDialog("cmdMisc", [](QDialog&) {});
    confirmInDialog("cmdWeapons", [](QDialog& d) { d.reject(); });
    EXPECT_FALSE(editor()->undoStack().canUndo());
    EXPECT_FALSE(marked());
    closeShip();
}

TEST_F(UndoRedoTest, theFramesEditMenuIsTheOpenEditorsWhileOneIsOpen) {
    openShip();
    ASSERT_NE(editor(), nullptr);
    QMenu* lent = nullptr;
    for (QAction* a : frame->menuBar()->actions())
        if (a->menu() && a->menu()->objectName() == "mnuVEdit")
            lent = a->menu();
    EXPECT_EQ(lent, editor()->editMenu());
    EXPECT_EQ(editItem("mnuVUndo")->shortcut(), QKeySequence("Ctrl+Z"));
    EXPECT_EQ(editItem("mnuVRedo")->shortcuts(),
              (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
    closeShip();
    EXPECT_EQ(frame->menuBar()->actions(), frame->frameMenus);
}

} // namespace
