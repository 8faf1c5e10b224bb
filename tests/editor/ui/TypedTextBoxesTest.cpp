// What is typed is what is saved: every box whose text reaches a file takes the keystrokes,
// and its Enter or OK (for the editor window's boxes, the save) refuses a text the file
// cannot carry back, with a message naming the character and why. One row per typed text
// and box; after each, the object is saved and its file and tree are as they were.

#include "editor/ui/EditorTestFrame.h"

#include "editor/ui/ObjectEditorWindow.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <functional>

using namespace velko;
using namespace velko::test;

namespace {

// These tests type texts a file cannot carry into the editor's boxes and dialogs and check that
// the refusal reaches the user while the files stay byte for byte the same. openScout builds a new
// frame and rewrites the files before each round, so no round depends on what an earlier one left.
// The main test walks a table: a row's Box drives the window through typeInto and inModal, a save
// follows, and the recorded messages are compared in order. The other tests cover OK after a
// refusal, commands that ask for a save first, and texts that were read from the file, not typed.
const QString kShip = QStringLiteral("odf/ships/fscout.odf");
const QString kTree = QStringLiteral("techtree/tech1.tt");
// The weapon, hardpoint, build item, craft name and canCloak lines give the dialogs something to
// list. The bytes are compared whole after a save, CRLF endings included, so a line added here
// must be one that the save writes back in the same form and place.
const std::string kShipBytes = "unitName = \"Scout\"\r\n"
                               "race = \"federation\"\r\n"
                               "buildTime = 40\r\n"
                               "shipClass = \"Scout\"\r\n"
                               "weapon1 = \"fbeam\"\r\n"
                               "weaponHardpoints1 = \"hp01\"\r\n"
                               "repairHardpoint = \"hp_r\"\r\n"
                               "buildItem0 = \"fyard\"\r\n"
                               "possibleCraftNames = \"Alpha\" \"Beta\"\r\n"
                               "canCloak = 1\r\n";
const std::string kTreeBytes = "fscout.odf\t1 fyard.odf\r\n";
// Compared for equality in lists of messages, so one extra message beside it fails a test as
// surely as a missing one.
const QString kSaved = QStringLiteral("All files successfully saved.");

// The steps are lambdas that take the fixture by reference to this class, while each test body is
// a member of a class derived from it. Protected members cannot be reached through a base
// reference from there, which is why the using declarations below make them public.
class TypedTextBoxesTest : public EditorTest {
public:
    // The rows' steps reach the window through these.
    using EditorTest::action;
    using EditorTest::box;
    using EditorTest::frame;

    /// A fresh frame over the scout as the files hold it, saved keeping its include chain,
    /// so that a save without a change writes the file as it was.
    void openScout(const std::string& shipBytes = kShipBytes) {
        platform.messages.clear();
        // The round before may have left its window open with a refused, unsaved edit. Replacing
        // the frame starts without that window, and the check for an empty message list at the end
        // shows that no question was left over from it.
        frame = std::make_unique<TestFrame>(app, doc);
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        // Set before the object is opened and saved. The byte comparisons in the tests below rest
        // on it.
        app.KeepIncludeChain = true;
        writeGameFile(kShip, shipBytes);
        writeGameFile(kTree, kTreeBytes);
        writeGameFile("odf/weapons/fbeam.odf", "wpnName = \"Beam\"\r\n");
        // This file and f#2.odf below are there for the rows that pick a file from a list instead
        // of typing a text. The scout's own lines name neither, so they cannot disturb a save.
        writeGameFile("odf/weapons/ph#aser.odf", "wpnName = \"Hash Beam\"\r\n");
        QDir().mkpath(gameFile("odf/special_weapons"));
        writeGameFile("odf/stations/fyard.odf", "unitName = \"Yard\"\r\n");
        writeGameFile("odf/stations/f#2.odf", "unitName = \"Hash Yard\"\r\n");
        chooseInDialog(kShip);
        openEditor();
        ASSERT_NE(editor(), nullptr);
        processEvents();
        ASSERT_TRUE(platform.messages.empty()) << platform.texts().join("|").toStdString();
    }
    /// Runs open, then steps in the modal window it shows.
    static void inModal(const std::function<void()>& open,
                        const std::function<void(QDialog&)>& steps) {
        // Set only once a dialog was found. Without it, an open that shows no window would skip
        // the steps, and their checks would seem to have passed.
        bool ran = false;
        // Queued before open() because open() blocks in the dialog's own event loop until the
        // dialog closes; the timer fires inside that loop. Calls can be nested: from within steps,
        // a second inModal finds the inner dialog, as that is then the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // Lets events still pending for the new dialog run before the steps touch its
            // controls.
            processEvents();
            ran = true;
            steps(*dialog);
            // A dialog left open would keep open() from returning and hang the test. A failed
            // ASSERT in steps leaves only that lambda, so this line is still reached.
            if (dialog->isVisible())
                dialog->reject();
        });
        open();
        EXPECT_TRUE(ran);
        processEvents();
    }
    /// The text put into a box as the user types it; a tab and letters beyond ASCII as
    /// pasted, since the Tab key moves the focus and the test keyboard has no such keys.
    static void typeInto(QLineEdit* box, const QString& text) {
        ASSERT_NE(box, nullptr);
        box->setFocus(Qt::OtherFocusReason);
        // With the old text selected, both the keystrokes and insert() replace it instead of
        // adding to it.
        box->selectAll();
        // Printable ASCII, 0x20 to 0x7E, goes in key by key. "40#" is typed that way, while
        // "Fast\tScout" (the tab is 0x09) and "Łódź" fail the test and go in through insert().
        const bool typable = std::all_of(text.begin(), text.end(), [](QChar c) {
            return c.unicode() >= 0x20 && c.unicode() < 0x7F;
        });
        if (typable)
            QTest::keyClicks(box, text);
        else
            box->insert(text);
        // A validator or a length limit would drop characters silently, and a later refusal would
        // then concern some other text. This makes sure the box took the text whole. The ASSERT
        // ends typeInto only; the caller goes on.
        ASSERT_EQ(box->text(), text);
    }
    static QPushButton* button(QDialog& dialog, const char* name) {
        return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    static QLineEdit* lineEdit(QDialog& dialog, const char* name) {
        return dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    /// Chooses the combo box's item whose text holds part, as a click would.
    static void chooseItem(QDialog& dialog, const char* box, const QString& part) {
        auto* combo = dialog.findChild<QComboBox*>(QString::fromLatin1(box));
        ASSERT_NE(combo, nullptr);
        // The first item that holds part wins, so part must be distinctive enough to single out
        // one item; findText gives -1 when there is none.
        const int index = combo->findText(part, Qt::MatchContains);
        ASSERT_GE(index, 0) << part.toStdString();
        combo->setCurrentIndex(index);
        // setCurrentIndex does not emit activated(), which Qt sends only for a choice made by the
        // user. It is emitted by hand so that code connected to it runs as after a click.
        emit combo->activated(index);
    }
};

using T = TypedTextBoxesTest;

/// How a box is reached, given its text, and whether its refusal is the save's.
struct Box {
    // Used only in the trace of a failing row; the wording expected in the message stands in the
    // row itself.
    const char* name;
    std::function<void(TypedTextBoxesTest&, const QString&)> enter;
    /// The editor window's own boxes: the save refuses, and the box gets the focus.
    const char* editorBox = nullptr;
};

// The row points to a Box without owning it, so the boxes must be declared before the table and
// outlive it, as the test's locals do.
struct TypedRow {
    const Box* box;
    QString typed;
    /// How the message starts: the box, "cannot hold" and the character.
    QString message;
};

TEST_F(TypedTextBoxesTest, eachBoxRefusesWhatItsFileCannotCarryAndNothingChanges) {
    // The save is triggered with the focus still in the box, so the text being edited must be
    // taken without the box being left. Nothing settles the event loop afterwards: the refusal has
    // to be reported before trigger() returns.
    auto editorBox = [](const char* control) {
        return [control](T& t, const QString& typed) {
            t.typeInto(t.box(control), typed);
            t.action("mnuVSave")->trigger();
        };
    };
    const Box classBox{"Class", editorBox("txtClass"), "txtClass"};
    const Box buildTime{"Build Time", editorBox("txtBuildTime"), "txtBuildTime"};
    const Box statClass{"Statistical Class", editorBox("txtStatClass"), "txtStatClass"};
    // Enter must refuse and leave the text in place for mending, whereas OK must close the dialog
    // without complaining a second time. The row loop allows exactly one refusal before the save's
    // message.
    const Box craftName{"craft name", [](T& t, const QString& typed) {
                            t.inModal([&] { t.action("mnuNames")->trigger(); },
                                      [&](QDialog& d) {
                                          button(d, "cmdAdd")->click();
                                          typeInto(lineEdit(d, "txtNew"), typed);
                                          QTest::keyClick(lineEdit(d, "txtNew"), Qt::Key_Return);
                                          EXPECT_TRUE(lineEdit(d, "txtNew")->isVisible());
                                          EXPECT_EQ(lineEdit(d, "txtNew")->text(), typed);
                                          button(d, "cmdOK")->click();
                                          EXPECT_FALSE(d.isVisible()) << "OK closes the dialog";
                                      });
                        }};
    const Box miscValue{"misc value", [](T& t, const QString& typed) {
                            t.inModal([&] { t.action("mnuMisc")->trigger(); },
                                      [&](QDialog& d) {
                                          auto* keys = d.findChild<QListWidget*>("lstKeys");
                                          keys->setCurrentRow(0);
                                          typeInto(lineEdit(d, "txtValue"), typed);
                                          QTest::keyClick(lineEdit(d, "txtValue"), Qt::Key_Return);
                                          EXPECT_EQ(lineEdit(d, "txtValue")->text(), typed);
                                          button(d, "cmdOK")->click();
                                      });
                        }};
    // Makes the steps for either box of a new setting. The box not under test gets a harmless
    // text, so the refusal can come only from the other: with key true, "can=Cloak" goes in as the
    // name and "1" as the value; with key false, "newKey" is the name and "x\"y" the value.
    auto newSetting = [](bool key) {
        return [key](T& t, const QString& typed) {
            t.inModal([&] { t.action("mnuMisc")->trigger(); },
                      [&](QDialog& d) {
                          button(d, "cmdAddNew")->click();
                          typeInto(lineEdit(d, "txtNewKey"),
                                   key ? typed : QStringLiteral("newKey"));
                          typeInto(lineEdit(d, "txtNewValue"), key ? QStringLiteral("1") : typed);
                          button(d, "cmdEnter")->click();
                          EXPECT_TRUE(lineEdit(d, "txtNewKey")->isVisible());
                          EXPECT_EQ(lineEdit(d, key ? "txtNewKey" : "txtNewValue")->text(), typed);
                          button(d, "cmdOK")->click();
                      });
        };
    };
    const Box miscKey{"new setting's name", newSetting(true)};
    const Box miscNewValue{"new setting's value", newSetting(false)};
    // Unlike the craft name and setting dialogs, OK itself refuses here: the dialog stays open
    // with the focus in the field, and Cancel is needed to leave it.
    const Box hardpoint{"hardpoint field", [](T& t, const QString& typed) {
                            t.inModal([&] { t.action("mnuHardpoints")->trigger(); },
                                      [&](QDialog& d) {
                                          typeInto(lineEdit(d, "txtHPRepair"), typed);
                                          button(d, "cmdOK")->click();
                                          EXPECT_TRUE(d.isVisible()) << "OK refuses";
                                          EXPECT_EQ(d.focusWidget(), lineEdit(d, "txtHPRepair"));
                                          button(d, "cmdCancel")->click();
                                      });
                        }};
    // The list is edited in a second dialog over the weapons dialog, hence one inModal within the
    // other. The inner one has to be cancelled before the outer OK can be clicked, since the click
    // on cmdChangeHPs returns only when the inner dialog closes.
    const Box weaponList{
        "weapon's hardpoint list", [](T& t, const QString& typed) {
            t.inModal([&] { t.action("mnuWeapons")->trigger(); },
                      [&](QDialog& weapons) {
                          weapons.findChild<QListWidget*>("lstHPs")->setCurrentRow(0);
                          inModal([&] { button(weapons, "cmdChangeHPs")->click(); },
                                  [&](QDialog& d) {
                                      typeInto(lineEdit(d, "txtHP"), typed);
                                      QTest::keyClick(lineEdit(d, "txtHP"), Qt::Key_Return);
                                      EXPECT_TRUE(d.isVisible());
                                      EXPECT_EQ(lineEdit(d, "txtHP")->text(), typed);
                                      button(d, "cmdCancel")->click();
                                  });
                          button(weapons, "cmdOK")->click();
                      });
        }};
    const Box prerequisite{
        "prerequisite", [](T& t, const QString& typed) {
            t.inModal([&] { t.action("mnuDependencies")->trigger(); },
                      [&](QDialog& deps) {
                          // Chooses a tree with the keyboard, as a user would, before a
                          // prerequisite is added to it.
                          QTest::keyClick(deps.findChild<QComboBox*>("boxTrees"), Qt::Key_Down);
                          inModal([&] { button(deps, "cmdAddPreReq")->click(); },
                                  [&](QDialog& d) {
                                      typeInto(lineEdit(d, "txtODF"), typed);
                                      QTest::keyClick(lineEdit(d, "txtODF"), Qt::Key_Return);
                                      EXPECT_TRUE(d.isVisible());
                                      button(d, "cmdCancel")->click();
                                  });
                          button(deps, "cmdOK")->click();
                      });
        }};
    // The text comes from the list, not from typing: the file exists on disk, but its name could
    // not be written into the ship's file. The same goes for the build item below.
    const Box weaponFile{"weapon file", [](T& t, const QString& file) {
                             t.inModal([&] { t.action("mnuWeapons")->trigger(); },
                                       [&](QDialog& d) {
                                           button(d, "cmdAddNew")->click();
                                           chooseItem(d, "boxNewWeapon", file);
                                           button(d, "cmdEnter")->click();
                                           button(d, "cmdOK")->click();
                                       });
                         }};
    const Box buildFile{"build item file", [](T& t, const QString& file) {
                            t.inModal([&] { t.action("mnuBuild")->trigger(); },
                                      [&](QDialog& d) {
                                          button(d, "cmdAdd")->click();
                                          chooseItem(d, "boxNew", file);
                                          button(d, "cmdEnter")->click();
                                          button(d, "cmdOK")->click();
                                      });
                        }};

    const QString quote = QStringLiteral(" cannot hold a double quote (\")");
    const QString hash = QStringLiteral(" cannot hold \"#\"");
    const QString polish = QString::fromUtf8("Étoile Łódź €");
    // The message names the first character refused. "É" stands before "Ł" in the typed text and
    // is passed over, so letters beyond ASCII are not refused as such.
    const QString polishShown = QString::fromUtf8(" cannot hold \"Ł\"");
    // The message is the start of the expected text, up to the colon. For a prerequisite it shows
    // the name with its extension: "f\"yard" is typed and "f\"yard.odf" is named. The equals sign
    // appears only in rows for a craft name and a setting name.
    const std::vector<TypedRow> rows = {
        {&classBox, "Big \"Q\" Ship", "The box \"Class\"" + quote},
        {&classBox, "Galaxy #2", "The box \"Class\"" + hash},
        {&classBox, polish, "The box \"Class\"" + polishShown},
        {&buildTime, "40\"", "The box \"Build Time\"" + quote},
        {&buildTime, "40#", "The box \"Build Time\"" + hash},
        {&statClass, "Fast\tScout", "The box \"Statistical Class\" cannot hold a tab"},
        {&craftName, "Big \"Q\" Ship", "A craft name" + quote},
        {&craftName, "Gamma #2", "A craft name" + hash},
        {&craftName, "Gamma=2", "A craft name cannot hold \"=\""},
        {&craftName, polish, "A craft name" + polishShown},
        {&miscValue, "#FF0000", "The value" + hash},
        {&miscValue, "1\t2", "The value cannot hold a tab"},
        {&miscKey, "can=Cloak", "The setting name cannot hold \"=\""},
        {&miscKey, "key#1", "The setting name" + hash},
        {&miscNewValue, "x\"y", "The setting's value" + quote},
        {&hardpoint, "hp_r #2", "The field \"Repair Hardpoint\"" + hash},
        {&hardpoint, "hp_r \"x\"", "The field \"Repair Hardpoint\"" + quote},
        {&weaponList, "hp01 #hp02", "The hardpoint list" + hash},
        {&weaponList, QString::fromUtf8("hp01 hpł"),
         QString::fromUtf8("The hardpoint list cannot hold \"ł\"")},
        {&prerequisite, "f\"yard", "The prerequisite \"f\"yard.odf\"" + quote},
        {&prerequisite, QString::fromUtf8("Łódź"),
         QString::fromUtf8("The prerequisite \"Łódź.odf\" cannot hold \"Ł\"")},
        {&weaponFile, "ph#aser.odf", "The file name \"ph#aser.odf\"" + hash},
        {&buildFile, "f#2.odf", "The file name \"f#2.odf\"" + hash},
    };
    for (const TypedRow& row : rows) {
        SCOPED_TRACE(row.box->name);
        SCOPED_TRACE(row.typed.toStdString());
        openScout();
        platform.messages.clear();
        row.box->enter(*this, row.typed);
        // For an editor box, enter has already triggered the save; a second one here would add a
        // second refusal and break the count below.
        if (!row.box->editorBox) {
            // The dialog took nothing; the save writes what the files held.
            action("mnuVSave")->trigger();
            settle();
        }
        const QStringList texts = platform.texts();
        ASSERT_GE(texts.size(), 1);
        // The reason after the colon is left open, so its wording can change without touching the
        // table.
        EXPECT_TRUE(texts[0].startsWith(row.message + ": ")) << texts[0].toStdString();
        EXPECT_EQ(platform.messages[0].icon, MsgIcon::Critical);
        if (row.box->editorBox) {
            EXPECT_EQ(texts.size(), 1) << texts.join("|").toStdString();
            EXPECT_TRUE(texts[0].endsWith("Nothing was saved. Mend the box, then save again."));
            // The window, its edit and the focus in the refused box stay.
            ASSERT_NE(editor(), nullptr);
            EXPECT_EQ(QApplication::focusWidget(), box(row.box->editorBox));
            EXPECT_EQ(box(row.box->editorBox)->text(), row.typed);
        } else {
            // One refusal, then the save's success and nothing more. A dialog that repeated its
            // refusal on OK, or a save that found the refused text after all, would show up here.
            EXPECT_EQ(texts.mid(1), QStringList{kSaved});
        }
        EXPECT_EQ(readFile(gameFile(kShip)), kShipBytes);
        EXPECT_EQ(readFile(gameFile(kTree)), kTreeBytes);
    }
}

// OK of a list dialog whose entry box still holds a refused text closes the dialog, keeps
// the entries confirmed before and leaves the refused text out.
TEST_F(TypedTextBoxesTest, okKeepsTheConfirmedEntriesAndLeavesTheRefusedTextOut) {
    openScout();
    inModal([&] { action("mnuNames")->trigger(); },
            [&](QDialog& d) {
                button(d, "cmdAdd")->click();
                typeInto(lineEdit(d, "txtNew"), "Halcyon");
                QTest::keyClick(lineEdit(d, "txtNew"), Qt::Key_Return);
                // The accepted Enter ended the first entry, so Add is clicked again to start the
                // second.
                button(d, "cmdAdd")->click();
                typeInto(lineEdit(d, "txtNew"), "Gamma #2");
                QTest::keyClick(lineEdit(d, "txtNew"), Qt::Key_Return);
                button(d, "cmdOK")->click();
                EXPECT_FALSE(d.isVisible());
            });
    inModal([&] { action("mnuMisc")->trigger(); },
            [&](QDialog& d) {
                button(d, "cmdAddNew")->click();
                typeInto(lineEdit(d, "txtNewKey"), "canWarp");
                typeInto(lineEdit(d, "txtNewValue"), "1");
                button(d, "cmdEnter")->click();
                button(d, "cmdAddNew")->click();
                typeInto(lineEdit(d, "txtNewKey"), "can=Fly");
                typeInto(lineEdit(d, "txtNewValue"), "1");
                button(d, "cmdEnter")->click();
                button(d, "cmdOK")->click();
                EXPECT_FALSE(d.isVisible());
            });
    // The two refused entries give one message each; the third comes from a step that was
    // accepted. The list is then cleared so that the save's message can be compared alone.
    EXPECT_EQ(platform.texts().size(), 3) << platform.texts().join("|").toStdString();
    platform.messages.clear();
    action("mnuVSave")->trigger();
    settle();
    EXPECT_EQ(platform.texts(), QStringList{kSaved});
    const std::string saved = readFile(gameFile(kShip));
    // The confirmed name goes after those the file held, whose order is kept.
    EXPECT_NE(saved.find("\"Alpha\" \"Beta\" \"Halcyon\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("canWarp = 1"), std::string::npos) << saved;
    // Searched by a fragment, so that a refused text saved in part or in altered form is found
    // too.
    EXPECT_EQ(saved.find("Gamma"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("Fly"), std::string::npos) << saved;
}

// A refused box stops the save that a close, an exit, an open or the wizard asked for:
// the window stays with its text, the focus in the box, and nothing is written.
TEST_F(TypedTextBoxesTest, aRefusedBoxKeepsTheWindowThatAskedForTheSave) {
    // Each entry leaves the window by a different route, but they must all meet the same save
    // question and the same refusal.
    const std::vector<std::pair<const char*, std::function<void(T&)>>> ways = {
        {"close box", [](T& t) { t.frame->holder->subWindow()->close(); }},
        {"frame closed", [](T& t) { t.frame->close(); }},
        {"mnuVExit", [](T& t) { t.action("mnuVExit")->trigger(); }},
        {"mnuVOpen", [](T& t) { t.action("mnuVOpen")->trigger(); }},
        {"mnuVNew", [](T& t) { t.action("mnuVNew")->trigger(); }},
    };
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        openScout();
        typeInto(box("txtClass"), "Galaxy #2");
        platform.messages.clear();
        // The single Yes answers the save question. What follows must be the refusal, and two
        // messages in all show that the command stopped there.
        platform.answers = {MsgAnswer::Yes};
        leave(*this);
        settle();
        const QStringList texts = platform.texts();
        ASSERT_EQ(texts.size(), 2) << texts.join("|").toStdString();
        // Only the start is compared, so the question may name what it comes before.
        EXPECT_TRUE(texts[0].startsWith("Save before"));
        EXPECT_TRUE(texts[1].startsWith("The box \"Class\" cannot hold \"#\""));
        ASSERT_NE(editor(), nullptr);
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(frame->wizardCount, 0);
        EXPECT_EQ(QApplication::focusWidget(), box("txtClass"));
        EXPECT_EQ(box("txtClass")->text(), "Galaxy #2");
        EXPECT_EQ(readFile(gameFile(kShip)), kShipBytes);
    }
}

// What the files hold is kept as read, also what a typed text could not hold: a tab read
// in a value passes OK and the save unchanged.
TEST_F(TypedTextBoxesTest, valuesReadFromTheFilesAreKeptAsRead) {
    // The tabs stand in three values reached by different ways below: a hardpoint field, the misc
    // dialog's list and a box of the editor window.
    const std::string withTabs = "unitName = \"Scout\"\r\nshipClass = \"Fast\tScout\"\r\n"
                                 "repairHardpoint = \"hp\tr\"\r\nodd = \"a\tb\"\r\n";
    openScout(withTabs);
    inModal([&] { action("mnuHardpoints")->trigger(); },
            [&](QDialog& d) {
                EXPECT_EQ(lineEdit(d, "txtHPRepair")->text(), "hp\tr");
                // In the table test, OK keeps this dialog open over a refused text. Here the field
                // was not touched, so its tab must not stop OK.
                button(d, "cmdOK")->click();
                EXPECT_FALSE(d.isVisible());
            });
    inModal([&] { action("mnuMisc")->trigger(); },
            [&](QDialog& d) {
                d.findChild<QListWidget*>("lstKeys")->setCurrentRow(0);
                // Confirms the value as shown, without typing. This is the step that reports
                // "Value updated."
                button(d, "cmdChange")->click();
                button(d, "cmdOK")->click();
            });
    // The same text is refused in the table test, where the file holds "Scout". Here it equals
    // what the file already holds, so typing it again changes nothing and must pass.
    typeInto(box("txtStatClass"), "Fast\tScout");
    action("mnuVSave")->trigger();
    settle();
    // The whole list is compared, so a refusal from any of the three steps would fail here.
    EXPECT_EQ(platform.texts(), (QStringList{"Value updated.", kSaved}));
    EXPECT_EQ(readFile(gameFile(kShip)), withTabs);
}

} // namespace
