// frmBuild driven as a user drives it on a small game tree: the station's items and the
// candidates listed at the first activation, Add New / Change / Enter / Remove with the
// platform double answering, then OK and the object's save compared byte for byte.

#include "techtree/ui/BuildWindow.h"

#include "support/Controls.h"
#include "support/ListControls.h"
#include "support/ObjectFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace velko;
using namespace velko::test;

namespace {

// The lines that a saved yard.odf holds ahead of its build menu section. They go to odfText as its
// first argument, so the expected files differ only in their build items.
const std::vector<std::string> kYardMain = {"unitName = \"Yard\""};

// Writes a small odf tree before each test body runs. A test may add or remove files first, then
// calls load() to read an object into the document and openBuild() to show the window on it. The
// order matters: the candidates are scanned when the window opens, so a file written later is not
// offered. Controls are reached by object name, and answers to questions must be queued in the
// platform double before the click that asks.
class BuildWindowTest : public ObjectFixture {
protected:
    BuildWindowTest() {
        // Candidates: every file directly in odf/ships and odf/stations, whatever its
        // extension; a ship of a subfolder is no candidate.
        write("odf/ships/PATROL.ODF", "// Patrol craft\r\nunitName = \"Patrol\"\r\n");
        // This file and the next three cover the filter on unit names. It minds letter case:
        // "placeholder" is left out while "Placeholder" is offered, so ph1.odf and ph2.odf must
        // keep their different spelling.
        write("odf/ships/hidden.odf", "unitName = \"Hidden Ship\"\r\n");
        write("odf/ships/debug.odf", "unitName = \"debug test\"\r\n");
        write("odf/ships/ph1.odf", "unitName = \"placeholder\"\r\n");
        write("odf/ships/ph2.odf", "unitName = \"Placeholder\"\r\n");
        write("odf/ships/extra/escort.odf", "unitName = \"Escort\"\r\n");
        // One file that gives two candidates. The lines starting with // and # are skipped, while
        // both remaining lines count: the key matches in any letter case, the quotes are optional,
        // and each unitName found makes a row of its own.
        write("odf/stations/depot.txt", "// unitName = \"Commented\"\r\n"
                                        "#unitName = \"Directive\"\r\n"
                                        "unitname=Depot\r\n"
                                        "UNITNAME = \"Depot Mk2\"\r\n");
        // The items are named without an extension and cover three lookups: "patrol" is found as
        // PATROL.ODF despite the letter case, "escort" lies in a subfolder, and "ghost" has no
        // file at all.
        write("odf/stations/yard.odf", "unitName = \"Yard\"\r\n"
                                       "buildItem0 = \"patrol\"\r\n"
                                       "buildItem1 = \"escort\"\r\n"
                                       "buildItem2 = \"ghost\"\r\n");
    }

    // Called again in one test, this opens the new window first and then destroys the old one, so
    // control pointers taken from the old window must not be used afterwards.
    void openBuild() { window = open<BuildWindow>(); }
    // Dereferences the window, so this and the helpers built on it may be used only after
    // openBuild().
    template <typename T> T* get(const char* name) const { return control<T>(*window, name); }
    QPushButton* button(const char* name) const { return get<QPushButton>(name); }
    QListWidget* items() const { return get<QListWidget>("lstBuildItems"); }
    QComboBox* candidates() const { return get<QComboBox>("boxNew"); }
    /// Add New or Change, a candidate, Enter.
    void pick(const char* opener, int candidate) {
        // The order is needed: the opener shows the picker, and Enter is enabled only once a
        // candidate is chosen. For Change, a row must have been selected beforehand, otherwise the
        // picker does not appear.
        click(button(opener));
        choose(candidates(), candidate);
        click(button("cmdEnter"));
    }

    // A member of the derived class, so it is destroyed before the document and the platform
    // double of the base class that the window works with.
    std::unique_ptr<BuildWindow> window;
};

TEST_F(BuildWindowTest, opensWithTheItemsTheCandidatesAndEveryControl) {
    load("odf/stations/yard.odf");
    openBuild();
    EXPECT_EQ(window->objectName(), "frmBuild");
    EXPECT_EQ(window->windowTitle(), "Build Menu Options");
    auto* head = get<QLabel>("lblHead");
    const QString help =
        "These items can be built from or by the Yard. To add an item, select the \"Add New\" "
        "button. To remove an item, select it, then click \"remove\". To change an item, "
        "select it and click \"change\".";
    EXPECT_EQ(head->text(), help);
    EXPECT_FALSE(head->font().bold());
    EXPECT_EQ(head->font().pointSize(), 8);
    EXPECT_EQ(items()->accessibleName(), help);
    // The unit name is taken untrimmed; a missing ODF keeps its item, marked.
    EXPECT_EQ(texts(items()), (QStringList{" Patrol | patrol.odf", " Escort | escort.odf",
                                           "(not found) | ghost.odf"}));
    // Hidden Ship, debug test and placeholder are left out, Placeholder is offered.
    EXPECT_EQ(texts(candidates()),
              (QStringList{"Depot Mk2 | depot.txt", "Depot | depot.txt", "Patrol | PATROL.ODF",
                           "Placeholder | ph2.odf", "Yard | yard.odf"}));
    // Nothing is chosen beforehand, which is why Enter stays disabled until the user picks a
    // candidate.
    EXPECT_EQ(candidates()->currentIndex(), -1);
    // The two flags are visible and enabled. Change and Remove are shown but wait for a selected
    // row, and Enter appears only together with the picker.
    expectButtons(*window, {{"cmdAdd", "Add New", true, true},
                            {"cmdChange", "Change", true, false},
                            {"cmdRemove", "Remove", true, false},
                            {"cmdEnter", "Enter", false, false},
                            {"cmdOK", "OK", true, true},
                            {"cmdCancel", "Cancel", true, true}});
    EXPECT_FALSE(get<QLabel>("lblSelect")->isVisible());
    EXPECT_FALSE(candidates()->isVisible());
    // Neither the missing ghost.odf nor the files left out by the filter are worth a message.
    EXPECT_TRUE(platform.messages.empty()) << platform.texts().join("|").toStdString();
}

TEST_F(BuildWindowTest, addChangeRemoveThenOkRenumbersAndKeepsTheMissingItem) {
    load("odf/stations/yard.odf");
    openBuild();
    click(button("cmdAdd"));
    EXPECT_EQ(get<QLabel>("lblSelect")->text(), "Select a ship or station to add:");
    EXPECT_TRUE(candidates()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), candidates());
    EXPECT_FALSE(button("cmdEnter")->isEnabled());
    // Index 2 is "Patrol | PATROL.ODF" in the candidate list checked by the first test.
    choose(candidates(), 2);
    EXPECT_TRUE(button("cmdEnter")->isEnabled());
    click(button("cmdEnter"));
    EXPECT_FALSE(candidates()->isVisible());
    // The same candidate again, the picker having kept its choice; Return on it enters
    // it and leaves the window open.
    click(button("cmdAdd"));
    EXPECT_EQ(candidates()->currentIndex(), 2);
    QTest::keyClick(candidates(), Qt::Key_Return);
    EXPECT_TRUE(window->isVisible());
    // One message for each of the two additions, the second of which was entered with the Return
    // key.
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].text, "Build option added.");
    EXPECT_EQ(platform.messages[0].title, "Success");
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Information);

    // Change replaces the selected item in place.
    clickRow(items(), 1);
    EXPECT_TRUE(button("cmdChange")->isEnabled());
    EXPECT_TRUE(button("cmdRemove")->isEnabled());
    click(button("cmdChange"));
    EXPECT_EQ(get<QLabel>("lblSelect")->text(), "Select a new ship or station:");
    // Index 4 is "Yard | yard.odf", which takes the place of Escort in row 1. The station may thus
    // list itself.
    choose(candidates(), 4);
    click(button("cmdEnter"));

    clickRow(items(), 0);
    platform.answers = {MsgAnswer::Yes};
    click(button("cmdRemove"));
    // ".odf" comes off in any letter case: the file on disk PATROL.ODF is the item PATROL.
    EXPECT_EQ(texts(items()), (QStringList{" Yard | yard.odf", "(not found) | ghost.odf",
                                           " Patrol | PATROL.odf", " Patrol | PATROL.odf"}));
    // The first two messages belong to the additions. Exactly two more follow, the question and
    // its confirmation, so Change reports nothing.
    EXPECT_EQ(platform.texts().mid(2),
              (QStringList{"Are you sure you want to remove the Patrol | patrol.odf from the "
                           "Yard's build options?",
                           "The option was removed."}));
    EXPECT_EQ(platform.messages[2].icon, MsgIcon::Question);

    click(button("cmdOK"));
    EXPECT_EQ(window->result(), QDialog::Accepted);
    // Traced through: patrol, escort, ghost gains two PATROL at the end, escort becomes yard, and
    // row 0 is removed. The four left are numbered 0 to 3, the duplicate is kept, and ghost is
    // written although it has no file.
    EXPECT_EQ(saved(),
              odfText(kYardMain, {{"build menu",
                                   {"buildItem0 = \"yard\"", "buildItem1 = \"ghost\"",
                                    "buildItem2 = \"PATROL\"", "buildItem3 = \"PATROL\""}}}));
}

TEST_F(BuildWindowTest, focusSelectsNothingWhileTheKeysDo) {
    load("odf/stations/yard.odf");
    openBuild();
    // The list, filled at the first activation, gets the focus back when the window is
    // activated again: it makes its first row current, which is no choice of the user's.
    items()->setFocus();
    // Built by hand because the reason matters: it stands for the window being activated again,
    // not for a click or a Tab. sendEvent delivers it at once and takes no ownership, so it can
    // live on the stack.
    QFocusEvent activated(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(items(), &activated);
    EXPECT_FALSE(button("cmdChange")->isEnabled());
    EXPECT_TRUE(items()->selectedItems().isEmpty());
    QTest::keyClick(items(), Qt::Key_Down);
    QTest::keyClick(items(), Qt::Key_Down);
    EXPECT_TRUE(button("cmdChange")->isEnabled());
    // The editor keeps its own selected index, which must follow the row that the keys made
    // current, or Change and Remove would act on another item.
    EXPECT_EQ(window->editor().selectedItem(), items()->currentRow());
    EXPECT_EQ(items()->selectedItems().size(), 1);
}

TEST_F(BuildWindowTest, aSubfolderShipIsNoCandidateButIsFoundAsAnItem) {
    load("odf/stations/yard.odf");
    openBuild();
    EXPECT_FALSE(texts(candidates()).join("|").contains("Escort"));
    EXPECT_EQ(texts(items())[1], " Escort | escort.odf");
}

TEST_F(BuildWindowTest, removeAsksAndNoKeepsTheItemWhileNothingSelectedDoesNothing) {
    load("odf/stations/yard.odf");
    openBuild();
    clickRow(items(), 0);
    platform.answers = {MsgAnswer::No};
    click(button("cmdRemove"));
    EXPECT_EQ(items()->count(), 3);
    // The row is not clicked again: after a No the selection is still there, so the second Remove
    // acts on the same item.
    platform.answers = {MsgAnswer::Yes};
    click(button("cmdRemove"));
    EXPECT_EQ(items()->count(), 2);
    EXPECT_EQ(items()->currentRow(), -1);
    // The button stays enabled; with nothing selected it asks nothing.
    EXPECT_TRUE(button("cmdRemove")->isEnabled());
    // Counted before the clicks, so that the check below sees any question that either button
    // would ask.
    const size_t shown = platform.messages.size();
    click(button("cmdRemove"));
    click(button("cmdChange"));
    EXPECT_EQ(platform.messages.size(), shown);
    EXPECT_EQ(items()->count(), 2);
    EXPECT_FALSE(candidates()->isVisible());
}

TEST_F(BuildWindowTest, cancelAndOkWithoutChangeKeepEveryItem) {
    load("odf/stations/yard.odf");
    const std::string unchanged = odfText(
        kYardMain,
        {{"build menu",
          {"buildItem0 = \"patrol\"", "buildItem1 = \"escort\"", "buildItem2 = \"ghost\""}}});
    // The first round removes one item and adds another, then cancels. The edits must stay in the
    // window, since the save is made from the document.
    openBuild();
    clickRow(items(), 0);
    platform.answers = {MsgAnswer::Yes};
    click(button("cmdRemove"));
    pick("cmdAdd", 0);
    click(button("cmdCancel"));
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_EQ(saved(), unchanged);

    // The second round opens on the same document: OK without an edit must write the same text,
    // ghost included.
    openBuild();
    click(button("cmdOK"));
    EXPECT_EQ(saved(), unchanged);
}

TEST_F(BuildWindowTest, itemsTheEditorCannotReadStayInTheirPlace) {
    write("odf/ships/nameless.odf", "race = \"federation\"\r\n");
    write("odf/ships/locked.odf", "unitName = \"Locked\"\r\n");
    // Set before the window opens, because the file is read both as an item and during the
    // candidate scan.
    files.refused = "locked.odf";
    write("odf/stations/keys.odf", "unitName = \"Keys\"\r\n"
                                   "buildItem3 = \"patrol\"\r\n"
                                   "specialBuildItem = \"yard\"\r\n"
                                   "BUILDITEM1 = \"nameless\"\r\n"
                                   "buildItem0 = \"locked\"\r\n"
                                   "buildItem5 = \"../outside\"\r\n");
    load("odf/stations/keys.odf");
    openBuild();
    // The rows follow the order of the lines in the file, not the numbers in their keys:
    // buildItem3 comes first and buildItem0 fourth. A name that leads out of the odf folder is
    // shown as not found.
    EXPECT_EQ(texts(items()),
              (QStringList{" Patrol | patrol.odf", " Yard | yard.odf",
                           "(no unitName line) | nameless.odf", "(unreadable) | locked.odf",
                           "(not found) | ../outside.odf"}));
    // The unreadable file is also a candidate file: the scan says it could not read it.
    ASSERT_EQ(platform.messages.size(), 1u) << platform.texts().join("|").toStdString();
    EXPECT_TRUE(platform.messages[0].text.startsWith(kPrefix + "Build / LoadNew Keys\r"));
    EXPECT_TRUE(platform.messages[0].text.contains("locked.odf"));
    click(button("cmdOK"));
    // The numbered keys are numbered again in list order; any other key stays.
    EXPECT_EQ(saved(), odfText({"unitName = \"Keys\""},
                               {{"build menu",
                                 {"buildItem0 = \"patrol\"", "specialBuildItem = \"yard\"",
                                  "buildItem1 = \"nameless\"", "buildItem2 = \"locked\"",
                                  "buildItem3 = \"../outside\""}}}));
}

TEST_F(BuildWindowTest, anItemLinkedOutOfTheGameRootIsNotRead) {
    QTemporaryDir outside;
    writeFile(outside.filePath("secret.odf"), "unitName = \"Secret\"\r\n");
    // The link itself lies in a folder that is searched, while its target lies outside the game
    // root. The name "Secret" must therefore not show up in the list, yet the item survives the
    // save.
    ASSERT_TRUE(QFile::link(outside.filePath("secret.odf"), dir.filePath("odf/ships/secret.odf")));
    write("odf/stations/spy.odf", "unitName = \"Spy\"\r\nbuildItem0 = \"secret\"\r\n");
    load("odf/stations/spy.odf");
    openBuild();
    EXPECT_EQ(texts(items()), QStringList{"(not found) | secret.odf"});
    click(button("cmdOK"));
    EXPECT_EQ(saved(),
              odfText({"unitName = \"Spy\""}, {{"build menu", {"buildItem0 = \"secret\""}}}));
}

TEST_F(BuildWindowTest, aMenuStartedEmptyIsStoredAndAnEmptiedOneIsNotWritten) {
    write("odf/ships/scout.odf", "unitName = \"Scout\"\r\n");
    load("odf/ships/scout.odf");
    openBuild();
    EXPECT_EQ(items()->count(), 0);
    // The five candidates of the fixture and the scout itself.
    EXPECT_EQ(candidates()->count(), 6);
    pick("cmdAdd", 0);
    click(button("cmdOK"));
    EXPECT_TRUE(doc.buildMenu.HasBuildItems);
    // Index 0 is the "Depot Mk2" row. Only ".odf" is taken off a file name, so the item keeps its
    // ".txt".
    EXPECT_EQ(saved(),
              odfText({"unitName = \"Scout\""}, {{"build menu", {"buildItem0 = \"depot.txt\""}}}));

    openBuild();
    clickRow(items(), 0);
    platform.answers = {MsgAnswer::Yes};
    click(button("cmdRemove"));
    click(button("cmdOK"));
    // Removing the last item clears the flag again, and the save then leaves out the whole
    // section, not just its lines.
    EXPECT_FALSE(doc.buildMenu.HasBuildItems);
    EXPECT_EQ(saved(), odfText({"unitName = \"Scout\""}, {}));
}

TEST_F(BuildWindowTest, aCandidateGoneSinceTheScanIsReportedAndNotAdded) {
    load("odf/stations/yard.odf");
    openBuild();
    QFile::remove(dir.filePath("odf/ships/ph2.odf"));
    // Index 3 is "Placeholder | ph2.odf". The row is still offered from the scan, but entering it
    // looks for the file again.
    pick("cmdAdd", 3);
    EXPECT_EQ(items()->count(), 3);
    // The report is the only message, so no "Build option added." follows it, and the picker
    // closes all the same.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              report("Build / CreateList, Mode: ", "AddYard",
                     "File not found in the odf folder or its subfolders: ph2.odf"));
    EXPECT_FALSE(candidates()->isVisible());
}

TEST_F(BuildWindowTest, aMissingShipsFolderIsReportedAndOffersNothing) {
    QDir(dir.filePath("odf/ships")).removeRecursively();
    write("odf/stations/base.odf", "unitName = \"Base\"\r\n");
    load("odf/stations/base.odf");
    openBuild();
    // odf/stations still holds three files, yet none is offered: one missing folder leaves the
    // candidate list empty. The window opens nevertheless, with a single report.
    EXPECT_EQ(candidates()->count(), 0);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.startsWith(kPrefix + "Build / LoadNew Base\r"))
        << platform.messages[0].text.toStdString();
    EXPECT_EQ(window->windowTitle(), "Build Menu Options");
}

} // namespace
