// The editor's load of an object whose tooltip cannot be looked up: it is reported and
// the load completes.

#include "LoaderHarness.h"

#include <gtest/gtest.h>

using namespace velko;
using namespace velko::test;

namespace {

const QString kTable = QStringLiteral("dynamic_localized_strings.h");

struct FailedCase {
    const char* name;
    std::optional<std::string> table; // nullopt: no table file
    /// Expected descriptions; {table} stands for the table's path.
    QStringList descriptions;
};

// A failed lookup is reported once; the box shows the identifier and every later key is
// still classified and the load completes.
TEST(TooltipLookup, failedLookupsAreReportedAndClassificationGoesOn) {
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
        EXPECT_EQ(h.messages(), expected) << c.name;
        EXPECT_EQ(h.box("txtTooltip").text, "IDS_TT_A") << c.name;
        EXPECT_FALSE(h.box("txtTooltip").lookedUp) << c.name;
        EXPECT_EQ(h.doc.weapons.Weapons.size(), 1u) << c.name;
        EXPECT_EQ(h.box("txtRace").text, "klingon") << c.name;
        EXPECT_EQ(h.form.caption, "Klingon A") << c.name;
        EXPECT_EQ(h.outcome, LoadOutcome::Loaded) << c.name;
    }
}

} // namespace
