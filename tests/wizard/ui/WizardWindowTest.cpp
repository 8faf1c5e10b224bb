// frmWizard driven as a user drives it: keys typed into its boxes, Tab and clicks, with the
// platform double answering its messages, on a 1366x768 screen.

#include "wizard/WizardFixture.h"

#include "support/Controls.h"
#include "support/QtTestApp.h"
#include "wizard/ui/WizardWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <algorithm>

using namespace velko;
using namespace velko::test;

namespace {

// These messages are compared whole with what the wizard raises, so a change of a single character
// in its wording must be made here as well.
const QString kSpaces = QStringLiteral("Spaces are not allowed in filenames.");
const QString kSeparators =
    QStringLiteral("Filenames cannot contain \"\\\", \"/\" or \"..\": the new object's files "
                   "must stay in their own game folders.");
// The narrow literal reaches fromUtf8 as bytes and is decoded there into the one character the
// message quotes. The refusal table types the same character, so the two must change together.
const QString kCodePage = QString::fromUtf8(
    "A filename cannot hold \"\u8239\": the game's files are Windows-1252 text, which has no "
    "such character; it would be saved as \"?\".");
const QString kHash = QStringLiteral("A filename cannot hold \"#\": the game's reader takes a "
                                     "line holding \"#\" for a directive or a comment, so the "
                                     "whole line would be lost.");
// The arrow is appended by its code point, U+00BB, so the caption does not depend on how the
// source file is encoded. Step 4 replaces this caption with "Finish".
const QString kNext = QStringLiteral("Next ") + QChar(0xBB);

/// The value boxes of step 4 in tab order: class, the wireframe rows, the reference, the
/// build button and its reference.
std::vector<const char*> step4Boxes() {
    // The loop starts at kClassBox, so boxes with a lower index are left out. The vector holds the
    // pointers wizardBoxName returns, not copies of the text.
    std::vector<const char*> names;
    for (int box = kClassBox; box < kWizardBoxCount; ++box)
        names.push_back(wizardBoxName(box));
    return names;
}

// GoogleTest builds a new fixture for each test, so each one starts with its own window on step 1.
// The helpers reach later steps through the buttons, not by setting the step, so the wizard's own
// checks run on the way.
class WizardWindowTest : public WizardTree {
protected:
    WizardWindowTest() {
        // Qt needs its application object before the first widget is built, so this call must stay
        // ahead of the window.
        qtApp();
        window = std::make_unique<WizardWindow>(app);
        window->show();
        window->activateWindow();
        // Focus and key handling depend on an active window: without one,
        // QApplication::focusWidget() can be null and press() has no target. EXPECT is used
        // because GoogleTest's ASSERT macros return from the function, which a constructor does
        // not allow.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        processEvents();
    }

    // A call without a type argument means a line edit; labels, lists and buttons need their type
    // named.
    template <typename T = QLineEdit> T* find(const char* name) const {
        return control<T>(*window, name);
    }
    QPushButton* button(const char* name) const { return find<QPushButton>(name); }
    // The step is read from the wizard behind the window, so a test can compare it with what the
    // widgets show.
    int step() const { return window->wizard().step(); }

    /// Clicks a control as the mouse does, then lets queued work run.
    void click(QWidget* widget) {
        QTest::mouseClick(widget, Qt::LeftButton);
        processEvents();
    }
    void clickNext() { click(button("cmdNext")); }
    void clickBack() { click(button("cmdPrev")); }
    /// Puts the focus into a box, empties it and types text there.
    void type(const char* name, const QString& text) {
        QLineEdit* box = find(name);
        // Taking the focus also takes it off the box typed into before, which sets off that box's
        // own leaving work. The box filled here has not been left when type() returns, so a test
        // that wants its check or clean-up must follow with Tab or a click.
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        // Keys type what a keyboard has; other characters (and a tab, whose key moves the
        // focus) come as a paste does.
        if (std::all_of(text.begin(), text.end(),
                        [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; }))
            QTest::keyClicks(box, text);
        else
            box->insert(text);
    }
    // The key goes to whatever has the focus at that moment, so the caller must have put it in the
    // right place. For example, Return sent from a name box presses Next.
    static void press(Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        processEvents();
    }
    /// Chooses an entry of a drop-down list as a click on it does.
    void choose(const char* list, const QString& entry) {
        auto* box = find<QComboBox>(list);
        const int index = box->findText(entry);
        // An entry that is not in the list gives -1. The failed assertion leaves only this helper,
        // and the test itself runs on.
        ASSERT_GE(index, 0) << entry.toStdString();
        box->setCurrentIndex(index);
        // setCurrentIndex sends currentIndexChanged but not activated, which Qt keeps for a choice
        // made by the user, so that signal is sent by hand.
        emit box->activated(index);
        processEvents();
    }
    // Expects the wizard on step 1. As in the other helpers, a failed ASSERT here returns to the
    // calling test without ending it.
    void toStep2() {
        clickNext();
        ASSERT_EQ(step(), 2);
    }
    // Needs step 2 on screen. The closing Tab leaves the last box, so all three names have been
    // through their leaving check and Next is enabled when this returns.
    void fillNames(const QString& odf = "galaxy") {
        type("txtFNODF", odf);
        type("txtFNTGAWireframe", "wf_gal");
        type("txtFNTGABuild", "bb_gal");
        press(Qt::Key_Tab);
    }
    // Ends on step 4 with the names galaxy, wf_gal and bb_gal entered, on which later expectations
    // such as "galaxyw1" and "galaxy.odf" rest.
    void toStep4() {
        toStep2();
        fillNames();
        clickNext();
        clickNext();
        ASSERT_EQ(step(), 4);
    }
    // Puts "1" into the text boxes of step 4 only. Race and ship type stay unchosen, so a test has
    // to choose them itself before Finish can be enabled.
    void fillValues() {
        for (const char* name : step4Boxes())
            type(name, "1");
        press(Qt::Key_Tab);
    }

    // A member of the derived class is destroyed before the members of its base, so the window is
    // gone before anything WizardTree owns.
    std::unique_ptr<WizardWindow> window;
};

// One window is walked from step 1 to step 4 and back to step 1. Texts, captions, focus and button
// states are compared at each stop, and the last line shows that plain walking raises no message.
TEST_F(WizardWindowTest, theStepsShowTheirTextsAndCaptions) {
    EXPECT_EQ(window->objectName(), "frmWizard");
    EXPECT_EQ(window->windowTitle(), "Create New Object Wizard");
    EXPECT_EQ(button("cmdPrev")->text(), QChar(0xAB) + QStringLiteral(" Back"));
    EXPECT_EQ(button("cmdNext")->text(), kNext);
    EXPECT_EQ(button("cmdCancel")->text(), "Exit");
    EXPECT_FALSE(button("cmdPrev")->isEnabled());
    EXPECT_TRUE(button("cmdNext")->isEnabled());
    EXPECT_EQ(find<QLabel>("lblHead")->text(),
              "This wizard will walk you through the steps involved in creating your own new "
              "object for Corvane 2.\n\n\nThis wizard assumes that:\n\n1. The SOD for the new "
              "object will be in the SOD directory.\n2. The Targa to wrap around the object "
              "will be in the Textures\\RGB directory.\n3. The Targa for the build button will "
              "be in the Textures\\RGB directory.\n4. The Targa for the wireframe will be in the "
              "Textures\\RGB directory.\n5. The picture for the Admiral's Log will be in the "
              "bitmaps\\AdmiralsLog\\ShipImages directory.");
    EXPECT_TRUE(find<QLabel>("lblHead")->isVisible());

    toStep2();
    // isVisible is also false when a parent is hidden, so this holds whether a step hides its
    // controls one by one or as a group.
    EXPECT_FALSE(find<QLabel>("lblHead")->isVisible());
    EXPECT_EQ(find<QLabel>("lblStep2")->text(),
              "This step gathers filenames to link all the parts of your object together. It "
              "is important that you enter them correctly.");
    EXPECT_EQ(find("txtFNODF")->accessibleName(), "ODF");
    EXPECT_EQ(find("txtFNTGAWireframe")->accessibleName(), "Wireframe Targa");
    EXPECT_EQ(find("txtFNTGABuild")->accessibleName(), "Build button Targa");
    EXPECT_EQ(find<QLabel>("Label1")->text(), ".odf");
    EXPECT_EQ(QApplication::focusWidget(), find("txtFNODF"));
    EXPECT_TRUE(button("cmdPrev")->isEnabled());
    // Next waits on step 2 until all three names are filled; fillNames below supplies them.
    EXPECT_FALSE(button("cmdNext")->isEnabled());

    fillNames();
    clickNext();
    EXPECT_EQ(step(), 3);
    EXPECT_FALSE(find("txtFNODF")->isVisible());
    EXPECT_EQ(find<QLabel>("lblStep3")->text(),
              "The next step will set up the user interface for the object and provide the "
              "base data for you to get started editing it.\n\nYou need to know the size in "
              "pixels of your wireframe and buildbutton Targas as well as the coordinates to be "
              "placed in the sprite tables.\n\n(Most modders opt to go with just one wireframe "
              "instead of the detailed wireframes included in the game. If that's what you did, "
              "just fill in all five lines with the same information.)\n\nIf you don't "
              "understand a word of this, consult a modding forum.");

    clickNext();
    EXPECT_EQ(step(), 4);
    EXPECT_EQ(find<QLabel>("lblStep4")->text(),
              "Enter the values for the user interface settings below.\n\nThis is the final "
              "step. Clicking the Finish button will save all the necessary data and then open "
              "your new object in the editor.");
    EXPECT_EQ(button("cmdNext")->text(), "Finish");
    EXPECT_FALSE(button("cmdNext")->isEnabled());
    EXPECT_TRUE(find<QWidget>("fra4")->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), find<QComboBox>("boxRaces"));
    // Collects the entries in list order, so the comparisons below fix the order as well as the
    // texts. The ship types are not alphabetical: "Troop Carrier" comes before "Battleship".
    auto items = [this](const char* name) {
        QStringList texts;
        auto* list = find<QComboBox>(name);
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
        return texts;
    };
    EXPECT_EQ(items("boxRaces"), QStringList({"Borg", "Cardassian", "Federation", "Klingon",
                                              "Romulan", "Species 8472"}));
    EXPECT_EQ(items("boxTypes"),
              QStringList({"Troop Carrier", "Battleship", "Cargo", "Colony", "Construction",
                           "Light Cruiser", "Bomber", "Heavy Cruiser", "Destroyer", "Freighter",
                           "Frigate", "Repair", "Scout", "Special", "Super"}));
    EXPECT_EQ(find<QComboBox>("boxRaces")->accessibleName(), "Race");
    EXPECT_EQ(find<QComboBox>("boxTypes")->accessibleName(), "Type of ship");
    EXPECT_EQ(find("txtRefW")->accessibleName(),
              "Texture size in pixels (@reference value) for wireframes:");
    EXPECT_EQ(find("txtRefB")->accessibleName(),
              "Texture size in pixels (@reference value) for build button:");
    // The two digits give the row and the place within U/V/W/H: 23 is row 2, third value, which is
    // W. In the same way txtW54 is the fourth value of row 5.
    EXPECT_EQ(find("txtW23")->accessibleName(), "Wireframe 2 W");
    EXPECT_EQ(find<QLabel>("lblUVWH2")->text(), "U/V/W/H Values");

    clickBack();
    EXPECT_EQ(step(), 3);
    // Going back has to undo what step 4 did to the button: the caption returns to Next, and it is
    // enabled again although step 4's values are still empty.
    EXPECT_EQ(button("cmdNext")->text(), kNext);
    EXPECT_TRUE(button("cmdNext")->isEnabled());
    EXPECT_FALSE(find<QWidget>("fra4")->isVisible());
    clickBack();
    EXPECT_EQ(step(), 2);
    EXPECT_EQ(QApplication::focusWidget(), find("txtFNODF"));
    clickBack();
    EXPECT_EQ(step(), 1);
    EXPECT_FALSE(button("cmdPrev")->isEnabled());
    // Back is disabled on step 1 and cannot keep the focus, so it is expected on Next.
    EXPECT_EQ(QApplication::focusWidget(), button("cmdNext"));
    EXPECT_TRUE(platform.messages.empty());
}

// One name typed into one box, and the text that should remain once the focus has left it.
struct ExtensionCase {
    const char* box;
    const char* typed;
    const char* kept;
};

TEST_F(WizardWindowTest, leavingANameBoxRemovesItsExtensionOnlyInLowerCase) {
    toStep2();
    // Each box drops only its own extension: .odf in the object box, .tga in the two Targa boxes.
    // So "galaxy.tga" stays whole in the first and "bb.odf" in the last, and capitals such as
    // ".ODF" are kept.
    const std::vector<ExtensionCase> cases = {
        {"txtFNODF", "galaxy.odf", "galaxy"},
        {"txtFNODF", "galaxy.ODF", "galaxy.ODF"},
        {"txtFNODF", "galaxy.tga", "galaxy.tga"},
        {"txtFNTGAWireframe", "wf_gal.tga", "wf_gal"},
        {"txtFNTGAWireframe", "wf_gal.TGA", "wf_gal.TGA"},
        {"txtFNTGABuild", "bb_gal.tga", "bb_gal"},
        {"txtFNTGABuild", "bb.odf", "bb.odf"},
    };
    for (const ExtensionCase& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        type(c.box, c.typed);
        press(Qt::Key_Tab);
        EXPECT_EQ(find(c.box)->text(), c.kept);
        // The focus has moved on, so a name with a foreign or capital extension is accepted as it
        // stands and not refused.
        EXPECT_NE(QApplication::focusWidget(), find(c.box));
    }
    EXPECT_TRUE(platform.messages.empty());

    // A name that was nothing but its extension leaves the box empty, and Next waits.
    type("txtFNODF", ".odf");
    // The other two boxes still hold "wf_gal.TGA" and "bb.odf" from the loop, so only this box
    // decides. While being typed ".odf" counts as filled; leaving the box strips it to nothing,
    // and Next is disabled again.
    EXPECT_TRUE(button("cmdNext")->isEnabled());
    press(Qt::Key_Tab);
    EXPECT_EQ(find("txtFNODF")->text(), "");
    EXPECT_FALSE(button("cmdNext")->isEnabled());
}

// A name that must be refused and the exact message it must raise.
struct RefusalCase {
    QString typed;
    QString message;
};

TEST_F(WizardWindowTest, aRefusedNameKeepsTheFocusAndNextRunsTheCheckFirst) {
    toStep2();
    // With all three boxes filled Next stays enabled, so it is the name check that holds the
    // wizard on step 2 and not a disabled button.
    fillNames();
    // A lone space is refused as a space and not taken for an empty box, an extension does not
    // excuse "my ship.odf", and ".." is refused even inside a word, as in "gal..axy".
    const std::vector<RefusalCase> cases = {
        {"my ship", kSpaces},          {"my ship.odf", kSpaces},    {" ", kSpaces},
        {"ships/galaxy", kSeparators}, {"..\\galaxy", kSeparators}, {"gal..axy", kSeparators},
        {"\u8239", kCodePage},         {"galaxy#2", kHash},
    };
    for (const char* box : {"txtFNODF", "txtFNTGAWireframe", "txtFNTGABuild"}) {
        for (const RefusalCase& c : cases) {
            SCOPED_TRACE(std::string(box) + " '" + c.typed.toStdString() + "'");
            // The counts below run from zero for each case: Tab makes one message, Next two, Enter
            // three and Back four.
            platform.messages.clear();
            type(box, c.typed);
            press(Qt::Key_Tab);
            // This must be an ASSERT, because the next line reads the first message and would run
            // past the end of an empty list.
            ASSERT_EQ(platform.texts(), QStringList{c.message});
            EXPECT_EQ(platform.messages[0].icon, MsgIcon::Critical);
            EXPECT_EQ(QApplication::focusWidget(), find(box)) << "the focus stays";

            // Next with the focus still in the box checks first, once, and stays.
            clickNext();
            // Exactly one more message: a check run both for the lost focus and for the click
            // would show the text three times here.
            EXPECT_EQ(platform.texts(), QStringList({c.message, c.message}));
            EXPECT_EQ(step(), 2);
            EXPECT_EQ(QApplication::focusWidget(), find(box));
            // Enter presses Next from the box: the same.
            press(Qt::Key_Return);
            EXPECT_EQ(platform.messages.size(), 3u);
            EXPECT_EQ(step(), 2);
            // Back is held by the same check as Next, so a refused name cannot be left behind by
            // going to step 1.
            clickBack();
            EXPECT_EQ(platform.messages.size(), 4u);
            EXPECT_EQ(step(), 2);
        }
        // The box needs a good name before the loop moves on. Otherwise focusing the next box
        // would leave a refused one and raise its message in the middle of the following case.
        type(box, "good");
    }

    // Mended, the name lets the user go on.
    platform.messages.clear();
    type("txtFNODF", "galaxy.odf");
    // No Tab comes before this click, so Next itself has to strip the extension: "galaxy.odf" is
    // in the draft as "galaxy".
    clickNext();
    EXPECT_EQ(step(), 3);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(window->wizard().draft().odfName(), "galaxy");
}

// The name is one that Tab, Next and Back refuse. Exit must get past it without a message, close
// as rejected, offer no new object and leave the files as they were.
TEST_F(WizardWindowTest, exitLeavesARefusedNameWithoutAWordAndWritesNothing) {
    const auto before = snapshot();
    toStep2();
    type("txtFNODF", "my ship");
    click(button("cmdCancel"));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_FALSE(window->newObject());
    EXPECT_EQ(snapshot(), before);
}

TEST_F(WizardWindowTest, finishWaitsForEveryValueTheRaceAndAShipType) {
    toStep4();
    // Ship is chosen when step 4 first shows; its type list is enabled.
    EXPECT_TRUE(find<QRadioButton>("optShip")->isChecked());
    EXPECT_TRUE(find<QComboBox>("boxTypes")->isEnabled());
    fillValues();
    choose("boxRaces", "Klingon");
    EXPECT_FALSE(button("cmdNext")->isEnabled()) << "no ship type yet";

    // Choosing a station turns the type list off and takes the type out of the conditions, so
    // Finish is enabled with race and values alone.
    click(find<QRadioButton>("optStation"));
    EXPECT_FALSE(find<QComboBox>("boxTypes")->isEnabled());
    EXPECT_TRUE(button("cmdNext")->isEnabled()) << "a station needs no type";

    // Back on ship, the missing type counts again, so Finish is disabled until "Frigate" is
    // chosen.
    click(find<QRadioButton>("optShip"));
    EXPECT_TRUE(find<QComboBox>("boxTypes")->isEnabled());
    EXPECT_FALSE(button("cmdNext")->isEnabled());
    choose("boxTypes", "Frigate");
    EXPECT_TRUE(button("cmdNext")->isEnabled());

    // Every box counts, and a box of spaces counts as filled.
    for (const char* name : step4Boxes()) {
        SCOPED_TRACE(name);
        // An empty text only clears the box. The space typed afterwards fills it again, so each
        // pass tests one empty box while all the others are filled.
        type(name, "");
        EXPECT_FALSE(button("cmdNext")->isEnabled());
        type(name, " ");
        EXPECT_TRUE(button("cmdNext")->isEnabled());
    }
    EXPECT_TRUE(platform.messages.empty());
}

// The race is left to the end, so choosing it has to refresh the button by itself, with no later
// keystroke or change of focus to help.
TEST_F(WizardWindowTest, theRaceChosenLastEnablesFinishAtOnce) {
    toStep4();
    choose("boxTypes", "Destroyer");
    fillValues();
    EXPECT_FALSE(button("cmdNext")->isEnabled());
    // The keyboard chooses as a click does.
    find<QComboBox>("boxRaces")->setFocus();
    // Down leads from no choice to the first entry, "Borg". Had the list started with its first
    // entry chosen, the key would have moved on to "Cardassian".
    press(Qt::Key_Down);
    EXPECT_EQ(find<QComboBox>("boxRaces")->currentText(), "Borg");
    EXPECT_TRUE(button("cmdNext")->isEnabled());
}

TEST_F(WizardWindowTest, namesChangedOnStep2ShowOnStep4) {
    toStep4();
    // The labels are built from the object name: row n shows the name, "w" and n, and the build
    // button shows "b_" before the name. So galaxy gives galaxyw1 to galaxyw5 and b_galaxy.
    EXPECT_EQ(find<QLabel>("lbl4ODF")->text(), "galaxyw1");
    EXPECT_EQ(find<QLabel>("lbl4ODF5")->text(), "galaxyw5");
    EXPECT_EQ(find<QLabel>("lbl4Wireframe3")->text(), "wf_gal");
    EXPECT_EQ(find<QLabel>("lblBuildODF")->text(), "b_galaxy");
    EXPECT_EQ(find<QLabel>("lblBuildButton")->text(), "bb_gal");
    // Filled before going back, so that the end of the test can tell whether step 4 keeps its
    // values while the names change.
    fillValues();
    choose("boxRaces", "Romulan");

    clickBack();
    clickBack();
    ASSERT_EQ(step(), 2);
    // Typed with its extension on purpose: the labels must use the stripped name and read
    // "novaw1", not "nova.odfw1".
    type("txtFNODF", "nova.odf");
    type("txtFNTGAWireframe", "wf_nova");
    type("txtFNTGABuild", "bb_nova");
    clickNext();
    clickNext();
    ASSERT_EQ(step(), 4);
    // The first row's label carries no digit, so the names are listed by hand; index n stands for
    // row n + 1.
    const char* rows[] = {"lbl4ODF", "lbl4ODF2", "lbl4ODF3", "lbl4ODF4", "lbl4ODF5"};
    const char* targas[] = {"lbl4Wireframe", "lbl4Wireframe2", "lbl4Wireframe3", "lbl4Wireframe4",
                            "lbl4Wireframe5"};
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(find<QLabel>(rows[n])->text(), QStringLiteral("novaw%1").arg(n + 1));
        EXPECT_EQ(find<QLabel>(targas[n])->text(), "wf_nova");
    }
    EXPECT_EQ(find<QLabel>("lblBuildODF")->text(), "b_nova");
    EXPECT_EQ(find<QLabel>("lblBuildButton")->text(), "bb_nova");
    // What step 4 held is still there.
    EXPECT_EQ(find("txtW54")->text(), "1");
    EXPECT_EQ(find<QComboBox>("boxRaces")->currentText(), "Romulan");
}

// Step 3 has nothing to enter: the focus is on Next, shown there, whether the step is
// reached by Enter from step 2 or by Back from step 4.
TEST_F(WizardWindowTest, stepThreeHasTheFocusOnNext) {
    toStep2();
    fillNames();
    // The focus is put back into a name box so that Return is pressed there and not on a button.
    find("txtFNODF")->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    ASSERT_EQ(step(), 3);
    EXPECT_EQ(QApplication::focusWidget(), button("cmdNext"));
    EXPECT_TRUE(button("cmdNext")->isVisible());

    press(Qt::Key_Return);
    ASSERT_EQ(step(), 4);
    clickBack();
    ASSERT_EQ(step(), 3);
    EXPECT_EQ(QApplication::focusWidget(), button("cmdNext"));
    press(Qt::Key_Return);
    EXPECT_EQ(step(), 4);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(WizardWindowTest, backOnStep3NextLeadsToStep4AndNotToFinish) {
    toStep4();
    fillValues();
    choose("boxRaces", "Borg");
    choose("boxTypes", "Cargo");
    // Everything Finish needs is in place. If Next on step 3 were taken for Finish, an object
    // would be created and the comparison of the files below would fail.
    ASSERT_TRUE(button("cmdNext")->isEnabled());
    const auto before = snapshot();
    clickBack();
    ASSERT_EQ(step(), 3);
    clickNext();
    EXPECT_EQ(step(), 4);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(snapshot(), before) << "nothing created from step 3";
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(WizardWindowTest, finishCreatesTheObjectAndClosesWithIt) {
    toStep4();
    fillValues();
    choose("boxRaces", "Federation");
    choose("boxTypes", "Light Cruiser");
    clickNext();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    // Checked with ASSERT because the next line dereferences the result.
    ASSERT_TRUE(window->newObject());
    EXPECT_EQ(*window->newObject(), path("odf/ships/galaxy.odf"));
    // The unit name is the "1" that fillValues typed, the race comes from the list, and choosing
    // Light Cruiser leads to the include of cruise1.odf. Lines end in CR LF, so the comparison
    // covers the line ends too.
    EXPECT_EQ(read("odf/ships/galaxy.odf"),
              "#include \"cruise1.odf\"\r\n\r\nunitname=\"1\"\r\nrace=\"Federation\"\r\n");
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Information);
}

// Finish refuses a class or a sprite value that its file cannot carry: the message names
// the character, the focus goes to the box, the wizard stays on step 4 and nothing is
// written.
TEST_F(WizardWindowTest, finishRefusesATypedValueTheFilesCannotCarry) {
    struct Row {
        const char* box;
        QString typed;
        QString message;
    };
    // Only the start of each message is given. In the third row "É", "ó" and "€" exist in
    // Windows-1252 but "Ł" and "ź" do not, and the message names the first that fails, "Ł".
    const std::vector<Row> rows = {
        {"txtClass", "Galaxy #2", "The class cannot hold \"#\": "},
        {"txtClass", "The \"Q\" Ship", "The class cannot hold a double quote (\"): "},
        {"txtClass", QString::fromUtf8("Étoile Łódź €"),
         QString::fromUtf8("The class cannot hold \"Ł\": ")},
        {"txtW23", "6\t4", "A sprite value cannot hold a tab: "},
        {"txtRefB", "128#", "A sprite value cannot hold \"#\": "},
    };
    const auto before = snapshot();
    toStep4();
    fillValues();
    choose("boxRaces", "Federation");
    choose("boxTypes", "Light Cruiser");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed.toStdString());
        platform.messages.clear();
        type(row.box, row.typed);
        // These values are not checked while typing. Finish is enabled and does the refusing, and
        // the text stays in the box as typed for the user to mend.
        clickNext();
        ASSERT_EQ(platform.messages.size(), 1u) << platform.texts().join("|").toStdString();
        EXPECT_TRUE(platform.texts()[0].startsWith(row.message))
            << platform.texts()[0].toStdString();
        EXPECT_EQ(platform.messages[0].icon, MsgIcon::Critical);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(step(), 4);
        EXPECT_EQ(QApplication::focusWidget(), find(row.box));
        EXPECT_EQ(find(row.box)->text(), row.typed);
        EXPECT_EQ(snapshot(), before);
        // Restores an acceptable value, so that the next row has a single fault and its message
        // cannot come from this box.
        type(row.box, "1");
    }
    platform.messages.clear();
    // With the last value mended the same window finishes normally, so the refusals have not
    // spoiled its state.
    clickNext();
    EXPECT_TRUE(window->newObject());
}

TEST_F(WizardWindowTest, anObjectThatExistsKeepsTheWizardOnStep4) {
    // The file stands where a ship named galaxy would be written, and its content "old" shows at
    // the end that it was not replaced.
    write("odf/ships/galaxy.odf", "old");
    const auto before = snapshot();
    toStep4();
    fillValues();
    choose("boxRaces", "Federation");
    choose("boxTypes", "Scout");
    clickNext();
    EXPECT_EQ(platform.texts(), QStringList{"This object already exists!"});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(step(), 4);
    EXPECT_FALSE(window->newObject());
    EXPECT_EQ(snapshot(), before);

    // Another name on step 2 makes it.
    clickBack();
    clickBack();
    type("txtFNODF", "galaxy2");
    // Three clicks: step 2 to 3, 3 to 4, then Finish. Nothing is entered again on step 4, because
    // its values, race and type have been kept.
    clickNext();
    clickNext();
    clickNext();
    ASSERT_TRUE(window->newObject());
    EXPECT_EQ(*window->newObject(), path("odf/ships/galaxy2.odf"));
    EXPECT_EQ(read("odf/ships/galaxy.odf"), "old");
}

TEST_F(WizardWindowTest, theWindowAndItsButtonsFitTheScreen) {
    toStep4();
    const QRect screen = window->screen()->availableGeometry();
    // The checks below mean something only on a screen of this size, so the test stops here on any
    // other.
    ASSERT_EQ(screen.size(), QSize(1366, 768));
    // frameGeometry includes the title bar and borders, which have to fit as well as the contents.
    EXPECT_TRUE(screen.contains(window->frameGeometry())) << window->frameGeometry().height();
    for (const char* name : {"cmdPrev", "cmdNext", "cmdCancel", "txtRefB", "txtB4"}) {
        QWidget* widget = find<QWidget>(name);
        // A widget's position is relative to its parent, so its corner is mapped to screen
        // coordinates before the comparison.
        const QRect onScreen(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        EXPECT_TRUE(screen.contains(onScreen)) << name;
    }
    // The steps share one size: going back does not change the window.
    const QSize size = window->size();
    clickBack();
    clickBack();
    // The size was taken on step 4 and is compared on step 2, after two steps back.
    EXPECT_EQ(window->size(), size);
}

} // namespace
