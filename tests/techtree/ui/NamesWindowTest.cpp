// frmNames driven as a user drives it: names read from the continuation lines and the
// key's own line, Add New / Change / Enter / Remove with the platform double answering,
// then OK or Cancel and the object's save compared byte for byte.

#include "techtree/ui/NamesWindow.h"

#include "editor/FormState.h"
#include "editor/SaveObject.h"

#include "support/Controls.h"
#include "support/ListControls.h"
#include "support/ObjectFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace velko;
using namespace velko::test;

namespace {

// The main lines expected in the saved file, matching the unitName line that loadShip() writes.
const std::vector<std::string> kMain = {"unitName = \"Wren\""};

// A test loads the ship, opens the window and works its controls, then compares the list, the
// messages or the saved bytes. OK leaves its result in doc, so the window can be opened again or
// the object saved afterwards.
class NamesWindowTest : public ObjectFixture {
protected:
    /// Loads a ship whose ODF holds these lines after its unitName line.
    void loadShip(const std::string& lines) {
        write("odf/ships/wren.odf", "unitName = \"Wren\"\r\n" + lines);
        load("odf/ships/wren.odf");
    }
    // Reopening replaces the previous window, so a control has to be fetched again through the
    // helpers, as the tests do.
    void openNames() { window = open<NamesWindow>(); }
    template <typename T> T* get(const char* name) const { return control<T>(*window, name); }
    QPushButton* button(const char* name) const { return get<QPushButton>(name); }
    QComboBox* names() const { return get<QComboBox>("boxNames"); }
    QLineEdit* newName() const { return get<QLineEdit>("txtNew"); }
    QStringList listed() const { return texts(names()); }
    /// The names section as the writer writes it.
    static std::string withNames(const std::vector<std::string>& lines) {
        return odfText(kMain, {{"ship names", lines}});
    }
    // The name is chosen first because Remove is disabled without a choice. One answer is enough:
    // the notice that follows the question needs no decision.
    void removeName(int index) {
        choose(names(), index);
        platform.answers = {MsgAnswer::Yes};
        click(button("cmdRemove"));
    }

    std::unique_ptr<NamesWindow> window;
};

TEST_F(NamesWindowTest, listsContinuationLinesFirstAndShowsEveryControl) {
    loadShip("possibleCraftNames = \"A\" \"B\"\r\n"
             "\t\"C\" \"D\"\r\n");
    openNames();
    EXPECT_EQ(window->objectName(), "frmNames");
    EXPECT_EQ(window->windowTitle(), "Names");
    EXPECT_EQ(get<QLabel>("lblHead")->text(), "The Wren's Possible Names");
    EXPECT_TRUE(get<QLabel>("lblHead")->font().bold());
    EXPECT_EQ(get<QLabel>("lblSelect")->text(), "Select:");
    EXPECT_EQ(names()->accessibleName(), "Select:");
    EXPECT_EQ(newName()->accessibleName(), "Enter New Name:");
    // The names of the continuation line come before those on the key's own line, although they
    // stand after them in the file.
    EXPECT_EQ(listed(), (QStringList{"C", "D", "A", "B"}));
    EXPECT_EQ(names()->currentIndex(), -1);
    // The two flags are whether the button is visible and whether it is enabled. Change and Remove
    // wait for a chosen name, and Enter stays hidden until a name is to be typed.
    expectButtons(*window, {{"cmdAdd", "Add New", true, true},
                            {"cmdChange", "Change", true, false},
                            {"cmdRemove", "Remove", true, false},
                            {"cmdEnter", "Enter", false, false},
                            {"cmdOK", "OK", true, true},
                            {"cmdCancel", "Cancel", true, true}});
    EXPECT_FALSE(newName()->isVisible());
    EXPECT_FALSE(get<QLabel>("lblEnterNew")->isVisible());
}

TEST_F(NamesWindowTest, cancelAndOkWithoutChangeKeepEveryName) {
    loadShip("possibleCraftNames = \"A\" \"B\"\r\n"
             "\t\"C\" \"D\"\r\n"
             "\"odd\r\n");
    // This is the form of lines nobody edited: the grouping and the unpaired quote stay, the
    // leading tab goes and a space is added at the end.
    const std::string unchanged =
        withNames({"possibleCraftNames = \"A\" \"B\" ", "\"C\" \"D\" ", "\"odd "});
    openNames();
    choose(names(), 0);
    click(button("cmdAdd"));
    typeAndEnter(newName(), "E");
    // With a name added and another removed, Cancel has two changes to discard before the bytes
    // are compared.
    removeName(1);
    click(button("cmdCancel"));
    EXPECT_EQ(saved(), unchanged);

    openNames();
    // OK without an edit must not regroup anything. Rewriting would put all four names on one
    // continuation line, as the next test shows.
    click(button("cmdOK"));
    EXPECT_EQ(saved(), unchanged);
}

TEST_F(NamesWindowTest, addChangeAndRemoveWithTheirMessagesThenOkWritesGroupsOfFour) {
    loadShip("possibleCraftNames = \"A\" \"B\"\r\n"
             "\t\"C\" \"D\"\r\n");
    openNames();
    click(button("cmdAdd"));
    EXPECT_TRUE(newName()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), newName());
    EXPECT_FALSE(button("cmdEnter")->isEnabled());
    QTest::keyClicks(newName(), "E");
    EXPECT_TRUE(button("cmdEnter")->isEnabled());
    click(button("cmdEnter"));
    EXPECT_FALSE(newName()->isVisible());
    EXPECT_TRUE(newName()->text().isEmpty());

    // The list is now C, D, A, B, E, so index 1 is D, which becomes Delta. Removing index 0
    // afterwards takes out C and leaves Delta, A, B, E.
    choose(names(), 1);
    EXPECT_TRUE(button("cmdChange")->isEnabled());
    click(button("cmdChange"));
    typeAndEnter(newName(), "Delta");
    EXPECT_TRUE(window->isVisible()) << "Enter in the box presses no button";

    removeName(0);
    // The removal leaves no name chosen, so both buttons that act on a chosen name are disabled
    // again.
    EXPECT_FALSE(button("cmdRemove")->isEnabled());
    EXPECT_FALSE(button("cmdChange")->isEnabled());
    EXPECT_EQ(listed(), (QStringList{"Delta", "A", "B", "E"}));
    EXPECT_EQ(platform.texts(),
              (QStringList{"Name added.", "Name change successful.",
                           "Are you sure you wish to remove this name?", "The name was removed."}));
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(platform.messages[2].icon, MsgIcon::Question);

    click(button("cmdOK"));
    // The key's own line loses its names, which now stand on the continuation line.
    EXPECT_EQ(saved(), withNames({"possibleCraftNames = ", "\t\"Delta\" \"A\" \"B\" \"E\"  "}));
}

// The drop-down shows the name just added, chosen as if the user had chosen it, so that
// Change and Remove act on it.
TEST_F(NamesWindowTest, theNameJustAddedIsShownAndChosen) {
    loadShip("possibleCraftNames = \"A\" \"B\"\r\n");
    openNames();
    // An older name is chosen first, so the selection has to move from index 0 to the new name at
    // index 2.
    choose(names(), 0);
    QTest::mouseClick(button("cmdAdd"), Qt::LeftButton);
    QTest::keyClicks(newName(), "Echo");
    QTest::keyClick(newName(), Qt::Key_Return);
    EXPECT_EQ(listed(), (QStringList{"A", "B", "Echo"}));
    EXPECT_EQ(names()->currentIndex(), 2);
    EXPECT_EQ(names()->currentText(), "Echo");
    EXPECT_TRUE(button("cmdChange")->isEnabled());
    EXPECT_TRUE(button("cmdRemove")->isEnabled());

    // Change now renames it.
    QTest::mouseClick(button("cmdChange"), Qt::LeftButton);
    QTest::keyClicks(newName(), "Foxtrot");
    QTest::keyClick(newName(), Qt::Key_Return);
    // The typed text replaces the old name as a whole; the entry is not "EchoFoxtrot".
    EXPECT_EQ(listed(), (QStringList{"A", "B", "Foxtrot"}));
    EXPECT_EQ(names()->currentText(), "Foxtrot");
    EXPECT_EQ(platform.texts(), (QStringList{"Name added.", "Name change successful."}));
}

TEST_F(NamesWindowTest, enterInAnEmptyBoxAddsAnEmptyName) {
    loadShip("possibleCraftNames = \"A\"\r\n");
    openNames();
    click(button("cmdAdd"));
    EXPECT_FALSE(button("cmdEnter")->isEnabled());
    // The key works although the Enter button is disabled for an empty box. The empty name is kept
    // in the list and written as a pair of quotes.
    QTest::keyClick(newName(), Qt::Key_Return);
    EXPECT_EQ(listed(), (QStringList{"A", ""}));
    click(button("cmdOK"));
    EXPECT_EQ(saved(), withNames({"possibleCraftNames = ", "\t\"A\" \"\"  "}));
}

// A closing quote ends a name, and text since the previous pair becomes part of it: "A" x "B" tail
// gives A and x B, while the tail has no closing quote and gives nothing. An empty pair alone is
// left out as well.
TEST_F(NamesWindowTest, namesAreSplitAtEachClosingQuote) {
    struct Case {
        const char* name;
        std::string lines;
        QStringList names;
    };
    const std::vector<Case> cases = {
        {"comma", "possibleCraftNames =\r\n\t\"A\", \"B\"\r\n", {"A", ", B"}},
        {"oddQuotes", "possibleCraftNames = \"A\" \"B\" \"C\r\n", {"A", "B"}},
        {"noQuotes", "possibleCraftNames = \"A\"\r\nloose words\r\n", {"A"}},
        {"emptyPair", "possibleCraftNames = \"\" \"B\"\r\n", {"B"}},
        {"textBetweenPairs", "possibleCraftNames = \"A\" x \"B\" tail\r\n", {"A", "x B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh Document for each case keeps the names of the previous one out of the list.
        doc = Document();
        loadShip(c.lines);
        openNames();
        EXPECT_EQ(listed(), c.names);
        window->close();
    }
}

TEST_F(NamesWindowTest, linesWithoutANameAreKeptAfterTheWrittenOnes) {
    loadShip("possibleCraftNames = \"A\"\r\n"
             "\t\"odd\r\n"
             "loose words\r\n"
             "\t\"B\" \"C\r\n");
    openNames();
    EXPECT_EQ(listed(), (QStringList{"B", "A"}));
    click(button("cmdAdd"));
    typeAndEnter(newName(), "D");
    click(button("cmdOK"));
    // Three names fit on one continuation line. The two lines that gave no name follow it in their
    // old order.
    EXPECT_EQ(saved(), withNames({"possibleCraftNames = ", "\t\"B\" \"A\" \"D\"  ", "\"odd ",
                                  "loose words "}));
}

TEST_F(NamesWindowTest, nineNamesGiveThreeLines) {
    loadShip("possibleCraftNames = \"N1\" \"N2\" \"N3\" \"N4\" \"N5\"\r\n"
             "\t\"N6\" \"N7\" \"N8\"\r\n");
    openNames();
    click(button("cmdAdd"));
    typeAndEnter(newName(), "N9");
    click(button("cmdOK"));
    // Groups of four are cut in list order, which starts with the continuation line: N6 N7 N8 N1,
    // then N2 to N5, then N9 alone.
    EXPECT_EQ(saved(), withNames({"possibleCraftNames = ", "\t\"N6\" \"N7\" \"N8\" \"N1\"  ",
                                  "\t\"N2\" \"N3\" \"N4\" \"N5\"  ", "\t\"N9\"  "}));
}

TEST_F(NamesWindowTest, removingTheLastNameClearsTheSection) {
    loadShip("possibleCraftNames = \"A\"\r\n"
             "\t\"B\"\r\n");
    openNames();
    removeName(0);
    EXPECT_TRUE(window->editor().part().HasCraftNamesKey) << "one name is left";
    // The list began as B, A, so A has moved up to index 0 and is the one removed here.
    removeName(0);
    EXPECT_FALSE(window->editor().part().HasCraftNamesKey);
    // With both flags down the save writes no names section at all, not an empty key line.
    EXPECT_FALSE(window->editor().part().HasCraftNameLines);
    click(button("cmdOK"));
    EXPECT_EQ(saved(), odfText(kMain, {}));
}

// Neither the key nor a continuation line exists at the start, so OK has to create both.
TEST_F(NamesWindowTest, namesCanBeGivenToAShipWithout) {
    loadShip("");
    openNames();
    EXPECT_TRUE(listed().isEmpty());
    click(button("cmdAdd"));
    typeAndEnter(newName(), "First");
    click(button("cmdOK"));
    EXPECT_EQ(saved(), withNames({"possibleCraftNames = ", "\t\"First\"  "}));
}

// The names OK wrote are the names the dialog lists when it is opened again before a save
// (no tab from the start of OK's lines, no space around a typed name), and the names the
// saved file gives back, whether it is written flattened or keeping its include chain.
TEST_F(NamesWindowTest, namesStayExactlyAsEnteredThroughReopeningSavingAndLoading) {
    write("odf/base/shipbase.odf", "maxHealth = 300\r\n");
    const QStringList read = {"Gamma", "Delta", "Alpha", "Beta"};
    for (const bool keepChain : {false, true}) {
        SCOPED_TRACE(keepChain ? "keeping the include chain" : "flattened");
        doc = Document();
        // Set before the ship is loaded, so that loading and saving run under the same setting.
        app.KeepIncludeChain = keepChain;
        loadShip("#include \"shipbase.odf\"\r\n"
                 "possibleCraftNames = \"Alpha\" \"Beta\"\r\n"
                 "\t\"Gamma\" \"Delta\"\r\n");
        openNames();
        ASSERT_EQ(listed(), read);
        click(button("cmdAdd"));
        // The spaces are typed on purpose; the reopened list must show "Halcyon" without them.
        typeAndEnter(newName(), " Halcyon ");
        click(button("cmdOK"));

        // Nothing has been saved yet, so this list is read from the lines OK left in doc.
        openNames();
        EXPECT_EQ(listed(), read + QStringList{"Halcyon"});
        click(button("cmdAdd"));
        typeAndEnter(newName(), "Ibis");
        click(button("cmdOK"));

        openNames();
        const QStringList all = read + QStringList{"Halcyon", "Ibis"};
        EXPECT_EQ(listed(), all);
        click(button("cmdCancel"));

        platform.messages.clear();
        ASSERT_TRUE(saveObject(app, doc, FormState()));
        const std::string bytes = readFile(doc.DocPath);
        // Six names give a line of four and a line of two. Only this stretch is searched for,
        // because the rest of the file depends on keepChain.
        EXPECT_NE(bytes.find("\r\n\t\"Gamma\" \"Delta\" \"Alpha\" \"Beta\"  \r\n"
                             "\t\"Halcyon\" \"Ibis\"  \r\n"),
                  std::string::npos)
            << bytes;
        EXPECT_EQ(bytes.find("#include") != std::string::npos, keepChain) << bytes;

        platform.messages.clear();
        // The document is emptied before loading, so the names listed next can only come from the
        // saved file.
        doc = Document();
        load("odf/ships/wren.odf");
        openNames();
        EXPECT_EQ(listed(), all);
        click(button("cmdCancel"));
    }
}

} // namespace
