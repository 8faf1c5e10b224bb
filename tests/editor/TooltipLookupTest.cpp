/*
 * Checks how a tooltip identifier in an ODF is turned into the text the editor shows. The first
 * test calls FindTooltipText directly on lines in memory; the others put an object, with or
 * without a string table, into a small game tree, load it through LoaderHarness and read back the
 * boxes, entries and messages. Throughout, the entry's identifier and the box's text are separate
 * things: a lookup that yields text changes what the box shows, and one that yields none leaves
 * the identifier visible. Each harness is built afresh, so no case depends on another.
 */
#include "GameTree.h"

#include "document/TooltipLookup.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace velko;
using namespace velko::test;

namespace {

// One call of FindTooltipText. An empty expected string covers both an identifier that no line
// matches and a matching line whose text is only spaces; neither of them throws.
struct TableCase {
    const char* name;
    std::vector<std::string> lines;
    std::string identifier;
    std::string expected; // the text found, or the failure as "line N reason"
};

TEST(TooltipLookup, textIsCutFromTheFirstLineNamingTheIdentifier) {
    // The key must match as a whole and in the same case, so IDS_FOO2 and ids_foo do not answer
    // for IDS_FOO. The text is taken to end in a quote and a comma, which is why "Text" without
    // the comma comes back as Tex. Failures count lines from one and include the lines skipped
    // before the match.
    const std::vector<TableCase> cases = {
        {"quotedIdentifierAndText",
         {"// strings", "\"IDS_FOO\", \"Federation Destroyer\","},
         "IDS_FOO",
         "Federation Destroyer"},
        {"tabsAndSpacesAroundTheKeyField", {"  \t\"IDS_FOO\"\t,\t\"Text\","}, "IDS_FOO", "Text"},
        {"longerIdentifierIsSkipped",
         {"\"IDS_FOO2\", \"Other\",", "\"IDS_FOO\", \"Mine\","},
         "IDS_FOO",
         "Mine"},
        {"identifierInOtherCaseIsSkipped", {"\"ids_foo\", \"lower\","}, "IDS_FOO", ""},
        {"lineWithoutUnderscoreIsSkipped", {"\"FOO\", \"Text\","}, "FOO", ""},
        {"firstMatchingLineWins",
         {"\"IDS_FOO\", \"First\",", "\"IDS_FOO\", \"Second\","},
         "IDS_FOO",
         "First"},
        {"keyFieldIsCutFromItsEndAtItsFirstQuote", {"{ \"IDS_FOO\", \"Text\" },"}, "IDS_FOO", ""},
        {"unquotedKeyFieldNeverMatches", {"IDS_FOO, \"Text\","}, "IDS_FOO", ""},
        {"textWithoutClosingCommaLosesItsLastLetter", {"\"IDS_FOO\", \"Text\""}, "IDS_FOO", "Tex"},
        {"textOfSpacesIsEmpty", {"\"IDS_FOO\", \"  \","}, "IDS_FOO", ""},
        {"innerQuoteStartsTheText",
         {"\"IDS_FOO\", \"A \"big\", fast ship\","},
         "IDS_FOO",
         ", fast ship"},
        {"matchingLineWithoutComma",
         {"x", "\"IDS_FOO\" \"Text\""},
         "IDS_FOO",
         "line 2 names it but has no comma"},
        {"trailingSpacesLeaveNoText",
         {"\"IDS_FOO\", \"Text\",   "},
         "IDS_FOO",
         "line 1 has no text after the identifier"},
        {"veryShortLine", {"_\","}, "_", "line 1 has no text after the identifier"},
    };
    for (const TableCase& c : cases) {
        std::string result;
        try {
            result = FindTooltipText(c.lines, c.identifier);
        } catch (const TooltipLookupError& e) {
            // The failure's message goes into the same string as a found text, so one comparison
            // serves both kinds of row.
            result = e.what();
        }
        EXPECT_EQ(result, c.expected) << c.name;
    }
}

const QString kTable = QStringLiteral("dynamic_localized_strings.h");

TEST(TooltipLookup, foundTextsFillTheBoxesAndRememberTheirIdentifier) {
    // The table's name is in mixed case here, which shows that it is found regardless of case even
    // where the file system tells cases apart. One identifier is quoted in the ODF and the other
    // is not; both must resolve.
    LoaderHarness h({{"odf/ships/a.odf",
                      "unitName = A\r\ntooltip = \"IDS_TT_A\"\r\nverboseTooltip = IDS_VT_A\r\n"},
                     {"Dynamic_Localized_Strings.H",
                      "\"IDS_TT_A\", \"Destroyer\",\r\n\"IDS_VT_A\", \"A fast destroyer.\",\r\n"}});
    h.loadGiven("odf/ships/a.odf");
    EXPECT_TRUE(h.messages().isEmpty());
    const FieldState& tip = h.box("txtTooltip");
    EXPECT_EQ(tip.text, "Destroyer");
    // Entry numbers count from one: the tooltip is the second line of the ODF, the same entry as
    // OdfProps[1].
    EXPECT_EQ(h.entryNumber("txtTooltip"), 2);
    EXPECT_TRUE(tip.lookedUp);
    EXPECT_EQ(tip.lookedUpText, "Destroyer");
    EXPECT_EQ(tip.identifier, "IDS_TT_A");
    EXPECT_EQ(h.box("txtVerboseTooltip").text, "A fast destroyer.");
    EXPECT_EQ(h.box("txtVerboseTooltip").identifier, "IDS_VT_A");
    // The entry itself keeps the identifier.
    EXPECT_EQ(h.doc.OdfProps[1].Value, "IDS_TT_A");
}

TEST(TooltipLookup, identifiersWithoutTextAreShownAsTheyAre) {
    LoaderHarness h(
        {{"odf/ships/a.odf", "unitName = A\r\ntooltip = IDS_NONE\r\nverboseTooltip =\r\n"
                             "tooltip = IDS_SPACES\r\n"},
         {kTable, "\"IDS_TT_A\", \"Destroyer\",\r\n\"IDS_SPACES\", \"  \",\r\n"}});
    h.loadGiven("odf/ships/a.odf");
    EXPECT_TRUE(h.messages().isEmpty());
    EXPECT_EQ(h.box("txtTooltip").text, "IDS_SPACES");
    // The later of the two tooltip lines owns the box.
    EXPECT_EQ(h.entryNumber("txtTooltip"), 4);
    EXPECT_FALSE(h.box("txtTooltip").lookedUp);
    EXPECT_EQ(h.box("txtVerboseTooltip").text, "");
    // A line with an empty value still ties its box to its entry.
    EXPECT_EQ(h.entryNumber("txtVerboseTooltip"), 3);
}

TEST(TooltipLookup, laterEntryReplacesAnEarlierFoundText) {
    // The first tooltip line is found in the table and the second is not, so the second has to
    // undo what the first left in the box.
    LoaderHarness h(
        {{"odf/ships/a.odf", "unitName = A\r\ntooltip = IDS_TT_A\r\ntooltip = IDS_X\r\n"},
         {kTable, "\"IDS_TT_A\", \"Destroyer\",\r\n"}});
    h.loadGiven("odf/ships/a.odf");
    EXPECT_EQ(h.box("txtTooltip").text, "IDS_X");
    EXPECT_FALSE(h.box("txtTooltip").lookedUp);
    // If the old identifier stayed, the box would show IDS_X while still being tied to IDS_TT_A.
    EXPECT_EQ(h.box("txtTooltip").identifier, "");
}

struct FailedCase {
    const char* name;
    std::optional<std::string> table; // nullopt: no table file
    /// Expected descriptions; {table} stands for the table's path.
    QStringList descriptions;
};

// A failed lookup is reported once; the box shows the identifier and every later key is
// still classified and the load completes.
TEST(TooltipLookup, failedLookupsAreReportedAndClassificationGoesOn) {
    // Without a table both lookups fail and each has its own report. In the other rows only the
    // first line is malformed, so IDS_VT_A is still found and a single report is expected.
    const std::vector<FailedCase> cases = {
        {"missingTable",
         std::nullopt,
         {"The tooltip text for IDS_TT_A cannot be looked up. File not found: {table}",
          "The tooltip text for IDS_VT_A cannot be looked up. File not found: {table}"}},
        {"lineWithoutComma",
         "\"IDS_TT_A\" \"Destroyer\"\r\n\"IDS_VT_A\", \"Long text\",\r\n",
         {"The tooltip text for IDS_TT_A cannot be looked up. Line 1 of {table} names it but "
          "has no comma."}},
        {"tooShortText",
         "\"IDS_TT_A\", \"Destroyer\",  \r\n\"IDS_VT_A\", \"Long text\",\r\n",
         {"The tooltip text for IDS_TT_A cannot be looked up. Line 1 of {table} has no text "
          "after the identifier."}},
    };
    for (const FailedCase& c : cases) {
        // The race and weapon lines come after both tooltips, so they are handled only if the load
        // carries on past the failures.
        TreeFiles files = {{"odf/ships/a.odf",
                            "unitName = A\r\ntooltip = IDS_TT_A\r\nverboseTooltip = IDS_VT_A\r\n"
                            "race = klingon\r\nweapon1 = phaser\r\n"}};
        if (c.table)
            files.emplace_back(kTable, *c.table);
        LoaderHarness h(files);
        h.loadGiven("odf/ships/a.odf");
        QStringList expected;
        for (const QString& d : c.descriptions)
            expected << report("ViewODF / PopulateForm", "",
                               QString(d).replace("{table}", h.tree.path(kTable)));
        // The whole list is compared, so a repeated report fails the test just as a missing one
        // does.
        EXPECT_EQ(h.messages(), expected) << c.name;
        EXPECT_EQ(h.box("txtTooltip").text, "IDS_TT_A") << c.name;
        EXPECT_FALSE(h.box("txtTooltip").lookedUp) << c.name;
        EXPECT_EQ(h.doc.Weapons.size(), 1u) << c.name;
        EXPECT_EQ(h.box("txtRace").text, "klingon") << c.name;
        // The caption needs the race, which is read after the failed lookups, as well as the unit
        // name.
        EXPECT_EQ(h.form.caption, "Klingon A") << c.name;
        EXPECT_EQ(h.outcome, LoadOutcome::Loaded) << c.name;
    }
}

} // namespace
