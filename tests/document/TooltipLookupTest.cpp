/*
 * Checks how an identifier in an object's tooltip entries becomes the text shown in its box. The
 * first test hands lines straight to findTooltipText and pins how a line is matched and cut. The
 * others plant an ODF and a strings table in an ObjectReading, run readAndClassify, and then look
 * at the boxes, which hold nothing to compare before that call. Together they show that a missing
 * or blank text is no error, while a malformed matching line throws.
 */
#include "document/TooltipLookup.h"
#include "document/ObjectReading.h"

#include <gtest/gtest.h>

using namespace velko;
using namespace velko::test;

namespace {

struct TableCase {
    const char* name;
    std::vector<std::string> lines;
    std::string identifier;
    std::string expected; // the text found, or the failure as "line N reason"
};

// The rows hold the exact cutting, odd results included: "Text", with its comma gives Text, but
// "Text" without one gives Tex. An empty result stands both for no matching line and for a text of
// spaces, so a caller cannot tell these apart.
TEST(TooltipLookup, textIsCutFromTheFirstLineNamingTheIdentifier) {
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
            result = findTooltipText(c.lines, c.identifier);
        } catch (const TooltipLookupError& e) {
            // The failure goes into the same string as a found text, so one expected column covers
            // both. Another exception type is not caught and fails the whole test.
            result = e.what();
        }
        EXPECT_EQ(result, c.expected) << c.name;
    }
}

// The test below plants the table as Dynamic_Localized_Strings.H and still expects its texts, so
// the lookup must accept that spelling too.
const QString kTable = QStringLiteral("dynamic_localized_strings.h");

TEST(TooltipLookup, foundTextsFillTheBoxesAndRememberTheirIdentifier) {
    ObjectReading h({{"odf/ships/a.odf",
                      "unitName = A\r\ntooltip = \"IDS_TT_A\"\r\nverboseTooltip = IDS_VT_A\r\n"},
                     {"Dynamic_Localized_Strings.H",
                      "\"IDS_TT_A\", \"Destroyer\",\r\n\"IDS_VT_A\", \"A fast destroyer.\",\r\n"}});
    h.readAndClassify("odf/ships/a.odf");
    EXPECT_TRUE(h.messages().isEmpty());
    const MainField& tip = h.box("txtTooltip");
    EXPECT_EQ(tip.text, "Destroyer");
    // Counted from one: unitName is 1 and tooltip 2. The index into OdfProps below counts from
    // zero, so the same entry is 1 there.
    EXPECT_EQ(h.entryNumber("txtTooltip"), 2);
    EXPECT_TRUE(tip.lookedUp);
    EXPECT_EQ(tip.lookedUpText, "Destroyer");
    EXPECT_EQ(tip.identifier, "IDS_TT_A");
    EXPECT_EQ(h.box("txtVerboseTooltip").text, "A fast destroyer.");
    EXPECT_EQ(h.box("txtVerboseTooltip").identifier, "IDS_VT_A");
    // The entry itself keeps the identifier.
    EXPECT_EQ(h.doc.keyLines.OdfProps[1].Value, "IDS_TT_A");
}

TEST(TooltipLookup, identifiersWithoutTextAreShownAsTheyAre) {
    ObjectReading h(
        {{"odf/ships/a.odf", "unitName = A\r\ntooltip = IDS_NONE\r\nverboseTooltip =\r\n"
                             "tooltip = IDS_SPACES\r\n"},
         {kTable, "\"IDS_TT_A\", \"Destroyer\",\r\n\"IDS_SPACES\", \"  \",\r\n"}});
    h.readAndClassify("odf/ships/a.odf");
    // Neither an identifier the table lacks nor one whose text is only spaces is reported to the
    // user.
    EXPECT_TRUE(h.messages().isEmpty());
    EXPECT_EQ(h.box("txtTooltip").text, "IDS_SPACES");
    // Of the two tooltip entries the later one, the fourth, owns the box. The empty verboseTooltip
    // between them still counts as the third.
    EXPECT_EQ(h.entryNumber("txtTooltip"), 4);
    EXPECT_FALSE(h.box("txtTooltip").lookedUp);
    EXPECT_EQ(h.box("txtVerboseTooltip").text, "");
    EXPECT_EQ(h.entryNumber("txtVerboseTooltip"), 3);
}

// Once the second entry takes the box, the flag and identifier left by the first must be cleared
// with its text, or IDS_X would pass for a text found under IDS_TT_A.
TEST(TooltipLookup, laterEntryReplacesAnEarlierFoundText) {
    ObjectReading h(
        {{"odf/ships/a.odf", "unitName = A\r\ntooltip = IDS_TT_A\r\ntooltip = IDS_X\r\n"},
         {kTable, "\"IDS_TT_A\", \"Destroyer\",\r\n"}});
    h.readAndClassify("odf/ships/a.odf");
    EXPECT_EQ(h.box("txtTooltip").text, "IDS_X");
    EXPECT_FALSE(h.box("txtTooltip").lookedUp);
    EXPECT_EQ(h.box("txtTooltip").identifier, "");
}

} // namespace
