// frmMisc driven as a user drives it: keys selected, values changed with the Change button
// and with Enter in the value box, new keys added; then OK, Cancel or the close box and
// the object's save compared byte for byte.

#include "lists/ui/MiscWindow.h"

#include "support/Controls.h"
#include "support/ListControls.h"
#include "support/ObjectFixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace velko;
using namespace velko::test;

namespace {

// Follows the keys of the misc list from the loaded ODF through a MiscWindow and back to the file.
// A test loads a ship with loadShip, opens the window, edits through the list and the boxes,
// closes it and compares saved() with the expected text. The window edits a part of its own,
// reached by editor().part(), and how it is closed decides whether doc keeps the edits. The line
// here is the main section of each expected file and has to match the unitName that loadShip
// writes.
const std::vector<std::string> kMain = {"unitName = \"Tug\""};

// The control getters look in the current window on each call, so openMisc has to come before
// them.
class MiscWindowTest : public ObjectFixture {
protected:
    void loadShip(const std::string& lines) {
        // Nothing is added after lines, so each line passed in has to carry its own CR LF.
        write("odf/ships/tug.odf", "unitName = \"Tug\"\r\n" + lines);
        load("odf/ships/tug.odf");
    }
    void openMisc() { window = open<MiscWindow>(); }
    template <typename T> T* get(const char* name) const { return control<T>(*window, name); }
    QPushButton* button(const char* name) const { return get<QPushButton>(name); }
    QListWidget* keys() const { return get<QListWidget>("lstKeys"); }
    QLineEdit* box(const char* name) const { return get<QLineEdit>(name); }
    /// Add New Setting, the key and the value typed, Enter.
    void addSetting(const QString& key, const QString& value) {
        // This comes first because the two boxes are hidden until it is pressed. The Enter button
        // stays disabled while either box is empty, so both arguments need some text.
        click(button("cmdAddNew"));
        QTest::keyClicks(box("txtNewKey"), key);
        QTest::keyClicks(box("txtNewValue"), value);
        click(button("cmdEnter"));
    }
    /// Selects a key, replaces the value box's text and presses Enter in it.
    void changeWithEnter(int row, const QString& value) {
        // The click also enables the value box, which is disabled while no key is selected.
        clickRow(keys(), row);
        // With the old value selected, the typed text replaces it instead of being joined to it.
        box("txtValue")->selectAll();
        typeAndEnter(box("txtValue"), value);
    }

    std::unique_ptr<MiscWindow> window;
};

TEST_F(MiscWindowTest, opensWithTheKeysAndEveryControl) {
    loadShip("canTransport = 1\r\nmass = 100\r\n");
    openMisc();
    EXPECT_EQ(window->objectName(), "frmMisc");
    EXPECT_EQ(window->windowTitle(), "Other Options");
    EXPECT_EQ(get<QLabel>("lblHead")->text(), MiscEditor::headText());
    EXPECT_TRUE(MiscEditor::headText().startsWith(
        "This screen contains all the settings an item possesses that don't fit"));
    // unitName is in the file too but belongs to the main section, so it is not listed.
    EXPECT_EQ(texts(keys()), (QStringList{"canTransport", "mass"}));
    EXPECT_EQ(keys()->currentRow(), -1);
    EXPECT_EQ(get<QLabel>("lblValue")->text(), "Key's current value:");
    EXPECT_EQ(box("txtValue")->accessibleName(), "Key's current value:");
    EXPECT_EQ(box("txtNewKey")->accessibleName(), "Enter the new setting name:");
    EXPECT_EQ(box("txtNewValue")->accessibleName(), "Enter the new setting's value:");
    // With no key selected only the box is locked; Change is enabled but has nothing to act on.
    EXPECT_FALSE(box("txtValue")->isEnabled());
    EXPECT_TRUE(button("cmdChange")->isEnabled());
    EXPECT_EQ(button("cmdAddNew")->text(), "Add New Setting");
    for (const char* hidden : {"txtNewKey", "txtNewValue"})
        EXPECT_FALSE(box(hidden)->isVisible()) << hidden;
    EXPECT_FALSE(button("cmdEnter")->isVisible());
    EXPECT_FALSE(button("cmdEnter")->isEnabled());
}

TEST_F(MiscWindowTest, enterInTheValueBoxChangesTheSelectedKey) {
    loadShip("canTransport = 1\r\nmass = 100\r\n");
    openMisc();
    // Before a key is selected, Change does nothing.
    click(button("cmdChange"));
    // An empty message list shows that Change stopped before its "Value updated." message.
    EXPECT_TRUE(platform.messages.empty());

    clickRow(keys(), 0);
    EXPECT_EQ(box("txtValue")->text(), "1");
    EXPECT_TRUE(box("txtValue")->isEnabled());
    changeWithEnter(0, "0");
    EXPECT_TRUE(window->isVisible()) << "Enter in the value box presses no button";
    // Exactly one message means that one Enter made one change.
    EXPECT_EQ(platform.texts(), QStringList{"Value updated."});
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(QApplication::focusWidget(), keys());

    // An emptied value box disables Change.
    clickRow(keys(), 1);
    box("txtValue")->selectAll();
    QTest::keyClick(box("txtValue"), Qt::Key_Delete);
    // The button has to come back once "250" is typed, or the click on it below would do nothing.
    EXPECT_FALSE(button("cmdChange")->isEnabled());
    QTest::keyClicks(box("txtValue"), "250");
    click(button("cmdChange"));
    click(button("cmdOK"));
    // Values that are numbers are written without quotes, whichever way they were entered.
    EXPECT_EQ(saved(), odfText(kMain, {{"misc properties", {"canTransport = 0", "mass = 250"}}}));
}

TEST_F(MiscWindowTest, aKeyAddedTwiceIsWrittenTwice) {
    loadShip("mass = 100\r\n");
    // Counted before the window opens, to compare with the count after the key is added.
    const size_t entries = doc.keyLines.OdfProps.size();
    openMisc();
    click(button("cmdAddNew"));
    EXPECT_TRUE(button("cmdEnter")->isVisible());
    // While a new setting is being entered, the controls for the existing value are locked.
    EXPECT_FALSE(box("txtValue")->isEnabled());
    EXPECT_FALSE(button("cmdChange")->isEnabled());
    QTest::keyClicks(box("txtNewKey"), "mass");
    EXPECT_FALSE(button("cmdEnter")->isEnabled()) << "the value is still empty";
    QTest::keyClicks(box("txtNewValue"), "heavy");
    EXPECT_TRUE(button("cmdEnter")->isEnabled());
    click(button("cmdEnter"));
    EXPECT_EQ(texts(keys()), (QStringList{"mass", "mass"}));
    EXPECT_FALSE(button("cmdEnter")->isVisible());
    EXPECT_TRUE(box("txtValue")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), keys());
    // The added key is already in the editor's part here, before OK is pressed.
    EXPECT_EQ(window->editor().part().MiscProps.size(), 2u);
    EXPECT_EQ(doc.keyLines.OdfProps.size(), entries) << "the misc keys are a part of their own";

    // The added key is changed through its own list position.
    changeWithEnter(1, "light");
    click(button("cmdOK"));
    // Only the second entry changed, from heavy to light, although both have the name mass. Text
    // gets quotes and the number 100 does not.
    EXPECT_EQ(saved(), odfText(kMain, {{"misc properties", {"mass = 100", "mass = \"light\""}}}));
}

TEST_F(MiscWindowTest, aKeyAddedToAnObjectWithoutMiscKeysIsSaved) {
    loadShip("");
    openMisc();
    EXPECT_EQ(keys()->count(), 0);
    // Return in the new setting's boxes enters it once both are filled.
    click(button("cmdAddNew"));
    typeAndEnter(box("txtNewKey"), "canCloak");
    // The value was still empty, so Return added nothing and did not close the window either.
    EXPECT_EQ(keys()->count(), 0);
    EXPECT_TRUE(window->isVisible());
    box("txtNewValue")->setFocus();
    typeAndEnter(box("txtNewValue"), "1");
    EXPECT_EQ(texts(keys()), QStringList{"canCloak"});
    EXPECT_TRUE(window->isVisible());
    // The close box keeps the changes.
    QTest::keyClick(keys(), Qt::Key_Escape);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    // The object was loaded without misc keys, so adding one has to set the flag too.
    EXPECT_TRUE(doc.misc.HasMiscProps);
    EXPECT_EQ(saved(), odfText(kMain, {{"misc properties", {"canCloak = 1"}}}));
}

TEST_F(MiscWindowTest, cancelAfterChangeAndAddPutsTheKeysBack) {
    // The first round undoes a change and an addition, the second an addition to an empty list.
    for (const bool hadKeys : {true, false}) {
        SCOPED_TRACE(hadKeys);
        // The object is replaced before the second load, so nothing of the round with keys carries
        // over.
        doc = Document();
        platform.messages.clear();
        loadShip(hadKeys ? "mass = 100\r\n" : "");
        const std::vector<OdfEntry> before = doc.misc.MiscProps;
        // The reference file is saved before the window opens, so the last comparison covers the
        // whole ODF.
        const std::string unchanged = saved();
        const size_t entries = doc.keyLines.OdfProps.size();
        openMisc();
        if (hadKeys)
            changeWithEnter(0, "5");
        addSetting("canCloak", "1");
        click(button("cmdCancel"));
        EXPECT_EQ(window->result(), QDialog::Rejected);
        EXPECT_EQ(doc.misc.HasMiscProps, hadKeys);
        ASSERT_EQ(doc.misc.MiscProps.size(), before.size());
        // Entry 0 exists only in the round with keys.
        if (hadKeys) {
            EXPECT_EQ(doc.misc.MiscProps[0].Value, "100");
        }
        EXPECT_EQ(doc.keyLines.OdfProps.size(), entries);
        EXPECT_EQ(saved(), unchanged);
    }
}

TEST_F(MiscWindowTest, closedBeforeItsFirstActivationGivesTheKeysBackUnchanged) {
    struct Case {
        const char* button;
        QDialog::DialogCode result;
    };
    // The two buttons differ only in the dialog result; the keys have to survive both.
    for (const Case& c : {Case{"cmdOK", QDialog::Accepted}, Case{"cmdCancel", QDialog::Rejected}}) {
        SCOPED_TRACE(c.button);
        doc = Document();
        loadShip("canTransport = 1\r\nmass = 100\r\n");
        const std::string unchanged = saved();
        // Shown, and closed before the event loop ran the activation that reads the keys.
        MiscWindow early(app, doc);
        early.show();
        // click() on the button runs its handler directly, without an event loop turn, so the
        // activation has not run when the window closes.
        control<QPushButton>(early, c.button)->click();
        EXPECT_EQ(early.result(), c.result);
        // Closing must not put a list that was never filled over the two loaded keys.
        ASSERT_EQ(doc.misc.MiscProps.size(), 2u);
        EXPECT_TRUE(doc.misc.HasMiscProps);
        EXPECT_EQ(saved(), unchanged);
        // Events still waiting run while early exists, since it is destroyed at the end of the
        // round.
        processEvents();
    }
}

} // namespace
