/*
 * Loads small object files and checks where each key ends up: in a form box, in a category table,
 * under a section flag or among the miscellaneous properties. Most checks go through one text form
 * of the result: the document and the form are flattened into lines, with the flags last, and
 * compared as a whole vector. The order of the expected lines therefore matters as much as their
 * content. The remaining tests read single fields directly, where the text form leaves something
 * out, such as raw values, include levels and the state after a second load.
 */
#include "GameTree.h"

#include "document/MainProperties.h"

#include <gtest/gtest.h>

using namespace velko;
using namespace velko::test;

namespace {

// The names of the set flags follow the word "flags", so a document with none set gives just
// "flags". A flag that is not in the array goes unnoticed by the comparisons that use this text.
std::string flagsOf(const Document& d) {
    std::string out = "flags";
    const std::pair<bool, const char*> flags[] = {{d.HasWeapons, "HasWeapons"},
                                                  {d.HasHardpoints, "HasHardpoints"},
                                                  {d.HasBuildItems, "HasBuildItems"},
                                                  {d.HasSounds, "HasSounds"},
                                                  {d.HasMiscProps, "HasMiscProps"},
                                                  {d.HasCraftNamesKey, "HasCraftNamesKey"},
                                                  {d.HasCraftNamesValue, "HasCraftNamesValue"},
                                                  {d.HasCraftNameLines, "HasCraftNameLines"}};
    // Names come out in array order, not in the order of the keys in the file, and the expected
    // strings rely on that.
    for (const auto& [set, name] : flags)
        if (set)
            out += std::string(" ") + name;
    return out;
}

// The classified object as text: filled boxes, every entry's classification, the
// category tables and the section flags.
std::vector<std::string> classified(const LoaderHarness& h) {
    std::vector<std::string> out;
    for (int i = 0; i < kMainPropertyCount; ++i) {
        // The form's fields and kMainProperties share one index, which ties a box's state to its
        // control name. Box lines thus come in property order, whatever the order in the file.
        const FieldState& f = h.form.fields[static_cast<size_t>(i)];
        const std::string control(kMainProperties[static_cast<size_t>(i)].control);
        // The entry test keeps a box whose key is present without a value: "race =" gives "box
        // txtRace [] tag 2". Testing the text alone would drop it.
        if (!f.text.empty() || f.entry)
            out.push_back("box " + control + " [" + f.text + "] tag " +
                          (f.entry ? std::to_string(h.entryNumber(control)) : ""));
    }
    for (size_t i = 0; i < h.doc.OdfProps.size(); ++i) {
        const OdfEntry& e = h.doc.OdfProps[i];
        // Counted from 1 to agree with entryNumber, so "tag 2" on a box refers to the line "entry
        // 2".
        std::string line = "entry " + std::to_string(i + 1) + " " + e.Key;
        if (e.IsMain)
            line += " main";
        if (e.QuoteEach)
            line += " each";
        // Entries without a type, such as those that go to MiscProps, end after the key: "entry 5
        // Weapon3".
        if (!e.ValueType.empty())
            line += " " + e.ValueType;
        out.push_back(line);
    }
    // The tables are printed in this fixed order, so WEAPONHARDPOINTS1 is expected before
    // hardpoints although it stands later in its file.
    const std::pair<const std::vector<OdfEntry>*, const char*> tables[] = {
        {&h.doc.Weapons, "Weapons"},       {&h.doc.WeaponHardpoints, "WeaponHardpoints"},
        {&h.doc.Hardpoints, "Hardpoints"}, {&h.doc.BuildItems, "BuildItems"},
        {&h.doc.Sounds, "Sounds"},         {&h.doc.MiscProps, "MiscProps"}};
    // Level is printed for weapons alone, where it is the slot: weapon12 gives "slot 2". The
    // entries in OdfProps use Level differently, see the include test below.
    for (const auto& [table, name] : tables)
        for (const OdfEntry& e : *table)
            out.push_back(std::string(name) + " " + e.Key + "=[" + e.Value + "]" +
                          (table == &h.doc.Weapons ? " slot " + std::to_string(e.Level) : ""));
    if (h.doc.HasCraftNamesValue)
        out.push_back("CraftNamesValue [" + h.doc.CraftNamesValue + "]");
    out.push_back(flagsOf(h.doc));
    return out;
}

// One row of the table. With unitName put in front, a row's own keys start at entry 2, and each
// expected list opens with the txtClass box at tag 1.
struct ClassifyCase {
    const char* name;
    std::string odf; // the object's own file; unitName is added as its first line
    std::vector<std::string> expected;
};

// Main keys match in any case, while weapon keys must be exact: weapon40 is taken, but Weapon3,
// weapon41 and weapon03 go to MiscProps. The slot is the last digit, so weapon40 has slot 0. A
// main key given twice in the object's own file keeps both entries, and the box shows the later
// one.
TEST(Classifier, entriesGoToBoxesAndTables) {
    // A key containing "hardpoint" in any case is a hardpoint even if it starts with event or
    // buildItem, so the order of the tests in the classifier counts. An event key needs the word
    // at its start: EVENTstart is a sound, myevent is not.
    const std::vector<ClassifyCase> cases = {
        {"mainKeysMatchInAnyCaseAndKeepTheirKeyText",
         "MAXHEALTH = 100\r\nshieldrate = 5\r\nattackPower = 0.5\r\n",
         {"box txtClass [Cube] tag 1", "box txtShields [100] tag 2",
          "box txtShieldRecharge [5] tag 3", "box txtAttackPower [0.5] tag 4",
          "entry 1 unitName main String", "entry 2 MAXHEALTH main Int",
          "entry 3 shieldrate main Int", "entry 4 attackPower main Float", "flags"}},
        {"mainKeyDefinedTwiceFillsFromTheLaterLine",
         "maxHealth = 1\r\nmaxHealth = 2\r\n",
         {"box txtClass [Cube] tag 1", "box txtShields [2] tag 3", "entry 1 unitName main String",
          "entry 2 maxHealth main Int", "entry 3 maxHealth main Int", "flags"}},
        {"weaponKeysAreExactAndTakeTheirLastDigit",
         "weapon7 = phaser\r\nweapon12 = torpedo\r\nweapon40 = x\r\nWeapon3 = a\r\n"
         "weapon41 = b\r\nweapon03 = c\r\n",
         {"box txtClass [Cube] tag 1", "entry 1 unitName main String", "entry 2 weapon7 String",
          "entry 3 weapon12 String", "entry 4 weapon40 String", "entry 5 Weapon3",
          "entry 6 weapon41", "entry 7 weapon03", "Weapons weapon7=[phaser] slot 7",
          "Weapons weapon12=[torpedo] slot 2", "Weapons weapon40=[x] slot 0",
          "MiscProps Weapon3=[a]", "MiscProps weapon41=[b]", "MiscProps weapon03=[c]",
          "flags HasWeapons HasMiscProps"}},
        {"hardpointKeysQuoteEachWord",
         "weaponHardpoints3 = \"hp_a\" \"hp_b\"\r\nhardpoints = \"h1\"\r\n"
         "phaserHardpoints = p1 p2\r\nWEAPONHARDPOINTS1 = w\r\n",
         {"box txtClass [Cube] tag 1", "entry 1 unitName main String",
          "entry 2 weaponHardpoints3 each String", "entry 3 hardpoints each String",
          "entry 4 phaserHardpoints each String", "entry 5 WEAPONHARDPOINTS1 each String",
          "WeaponHardpoints weaponHardpoints3=[hp_a hp_b]",
          "WeaponHardpoints WEAPONHARDPOINTS1=[w]", "Hardpoints hardpoints=[h1]",
          "Hardpoints phaserHardpoints=[p1 p2]", "flags HasHardpoints"}},
        {"buildItemsAndSoundEvents",
         "buildItem2 = fdestroy\r\nBUILDITEM0 = fscout\r\neventDie = die\r\nEVENTstart = go\r\n"
         "myevent = no\r\n",
         {"box txtClass [Cube] tag 1", "entry 1 unitName main String", "entry 2 buildItem2 String",
          "entry 3 BUILDITEM0 String", "entry 4 eventDie String", "entry 5 EVENTstart String",
          "entry 6 myevent", "BuildItems buildItem2=[fdestroy]", "BuildItems BUILDITEM0=[fscout]",
          "Sounds eventDie=[die]", "Sounds EVENTstart=[go]", "MiscProps myevent=[no]",
          "flags HasBuildItems HasSounds HasMiscProps"}},
        {"hardpointWinsOverTheLaterTests",
         "eventHardpoint = e\r\nbuildItemHardpoint = b\r\n",
         {"box txtClass [Cube] tag 1", "entry 1 unitName main String",
          "entry 2 eventHardpoint each String", "entry 3 buildItemHardpoint each String",
          "Hardpoints eventHardpoint=[e]", "Hardpoints buildItemHardpoint=[b]",
          "flags HasHardpoints"}},
        {"resourceScanHandleIsMiscWithQuotedWords",
         "resourceScanHandle = \"a\" \"b\"\r\nscale = 2\r\n",
         {"box txtClass [Cube] tag 1", "entry 1 unitName main String",
          "entry 2 resourceScanHandle each", "entry 3 scale", "MiscProps resourceScanHandle=[a b]",
          "MiscProps scale=[2]", "flags HasMiscProps"}},
        {"craftNamesKeyWithoutValue",
         "possibleCraftNames =\r\n",
         {"box txtClass [Cube] tag 1", "entry 1 unitName main String", "entry 2 possibleCraftNames",
          "flags HasCraftNamesKey"}},
        {"craftNamesKeyWithValueAndContinuationLines",
         "possibleCraftNames = \"Enterprise\"\r\n\t\"Excelsior\"\r\n",
         {"box txtClass [Cube] tag 1", "entry 1 unitName main String", "entry 2 possibleCraftNames",
          "CraftNamesValue [\"Enterprise\"]",
          "flags HasCraftNamesKey HasCraftNamesValue HasCraftNameLines"}},
        {"emptyMainValueStillGetsItsTag",
         "race =\r\n",
         {"box txtClass [Cube] tag 1", "box txtRace [] tag 2", "entry 1 unitName main String",
          "entry 2 race main String", "flags"}},
    };
    for (const ClassifyCase& c : cases) {
        // A new harness for each row keeps one row's entries and flags out of the next.
        LoaderHarness h({{"odf/ships/a.odf", "unitName = \"Cube\"\r\n" + c.odf}});
        h.loadGiven("odf/ships/a.odf");
        // EXPECT lets the remaining rows run after a mismatch, and the name tells which row it
        // was.
        EXPECT_EQ(classified(h), c.expected) << c.name;
        EXPECT_TRUE(h.messages().isEmpty()) << c.name << h.messages().join("|").toStdString();
        EXPECT_EQ(h.outcome, LoadOutcome::Loaded) << c.name;
    }
}

TEST(Classifier, categoryElementsKeepTheValueAsItStood) {
    LoaderHarness h(TreeFiles{{"odf/ships/a.odf", "unitName = x\r\nexplosion = \"big\" \"bang\"\r\n"
                                                  "hardpoints = \"a\"  \"b\"\r\n"}});
    h.loadGiven("odf/ships/a.odf");
    // Asserted because the next lines index the table. Only explosion lands here: unitName is a
    // main property and hardpoints has its own table.
    ASSERT_EQ(h.doc.MiscProps.size(), 1u);
    EXPECT_EQ(h.doc.MiscProps[0].RawValue, "\"big\" \"bang\"");
    EXPECT_EQ(h.doc.MiscProps[0].Value, "big bang");
    ASSERT_EQ(h.doc.Hardpoints.size(), 1u);
    // RawValue keeps the quotes and both blanks between the words, whereas Value holds the words
    // without quotes.
    EXPECT_EQ(h.doc.Hardpoints[0].RawValue, "\"a\"  \"b\"");
}

// The include stands above unitName, yet the object's own entries come first: unitName is entry 1
// and maxHealth from the base file entry 2. The base file's unitName is hidden by the object's
// own, so the box shows A.
TEST(Classifier, mainPropertiesFromIncludedFilesFillTheirBoxes) {
    LoaderHarness h({{"odf/ships/a.odf", "#include base.odf\r\nunitName = A\r\n"},
                     {"odf/ships/base.odf", "maxHealth = 7\r\nunitName = Base\r\n"}});
    h.loadGiven("odf/ships/a.odf");
    EXPECT_EQ(h.box("txtClass").text, "A");
    EXPECT_EQ(h.entryNumber("txtClass"), 1);
    EXPECT_EQ(h.box("txtShields").text, "7");
    EXPECT_EQ(h.entryNumber("txtShields"), 2);
    // Level 2 marks an entry that came from a file included by the object itself.
    EXPECT_EQ(h.doc.OdfProps[1].Level, 2);
    EXPECT_TRUE(h.doc.OdfProps[1].IsMain);
}

TEST(Classifier, secondLoadLeavesNothingOfTheFirst) {
    // This first file sets all eight flags and fills the race box, so a leftover of any section
    // would show in the comparison.
    LoaderHarness h({{"odf/ships/a.odf",
                      "unitName = A\r\nrace = borg\r\nweapon1 = w\r\nhardpoints = h\r\n"
                      "buildItem0 = b\r\neventDie = d\r\nfoo = 1\r\npossibleCraftNames = \"n\"\r\n"
                      "\tname\r\n"},
                     {"odf/ships/b.odf", "unitName = B\r\n"}});
    h.loadGiven("odf/ships/a.odf");
    h.loadGiven("odf/ships/b.odf");
    // The expected state comes from a harness that has loaded nothing but b, so it need not be
    // written out here.
    LoaderHarness only(TreeFiles{{"odf/ships/b.odf", "unitName = B\r\n"}});
    only.loadGiven("odf/ships/b.odf");
    EXPECT_EQ(classified(h), classified(only));
    // The text form shows only a flag for the continuation lines, so the lines are checked here.
    // Their cleared state is one empty string, not an empty vector.
    EXPECT_EQ(h.doc.CraftNameLines, std::vector<std::string>{""});
    // The text form leaves out whether a box is enabled, the officers label and the icon, so these
    // need checks of their own.
    EXPECT_TRUE(h.box("txtCostBiomatter").enabled);
    EXPECT_EQ(h.form.officersLabel, "(Officers)");
    EXPECT_EQ(h.form.iconId, 0);
    // The race name of the first object survives: b names no race.
    EXPECT_EQ(h.form.caption, "Borg B");
}

} // namespace
