/*
 * Reads small objects from a temporary game tree, classifies them and checks where each entry
 * ended up. The table-driven test compares the whole result as text, so an entry in a wrong table,
 * a missing flag or an extra box fails its case. The other two tests look at single fields,
 * because the text form leaves out an entry's raw value and include level.
 */
#include "document/ClassifiedText.h"
#include "document/ObjectReading.h"

#include <gtest/gtest.h>

using namespace velko;
using namespace velko::test;

namespace {

// One object file and the full text expected from it. Because unitName comes first, every
// expectation starts with the txtClass box at tag 1, and the lines in odf become entries from
// number 2 on.
struct ClassifyCase {
    const char* name;
    std::string odf; // the object's own file; unitName is added as its first line
    std::vector<std::string> expected;
};

// Main keys match in any case and fill boxes, while an entry that matches no other category lands
// in MiscProps. Weapon keys are matched by exact spelling: weapon12 goes to slot 2 and weapon40 to
// slot 0, but Weapon3, weapon41 and weapon03 become misc properties. Hardpoint, build item and
// event keys match in any case, and hardpoint is decided first, so eventHardpoint is no sound.
TEST(Classifier, entriesGoToBoxesAndTables) {
    // Tables keep the order of the file within themselves. A main key given twice keeps both
    // entries, and the box takes the later one: maxHealth = 1 and then 2 shows [2] with tag 3. The
    // craft-names key is in no table; its value and continuation lines show through their own line
    // and flags.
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
        // Each case gets its own tree and document, so no flag or table entry carries over from
        // the case before.
        ObjectReading h({{"odf/ships/a.odf", "unitName = \"Cube\"\r\n" + c.odf}});
        h.readAndClassify("odf/ships/a.odf");
        EXPECT_EQ(classified(h.doc, h.sorted.fields), c.expected) << c.name;
        // Neither reading nor classifying may put a message on the screen for these files.
        EXPECT_TRUE(h.messages().isEmpty()) << c.name << h.messages().join("|").toStdString();
        // Guards the comparison above: a reading that failed or reported a problem, or a file not
        // taken as a game object, fails the case even if the text agrees.
        EXPECT_TRUE(h.readWhole()) << c.name;
    }
}

// RawValue holds the text with its quotes and inner spacing, and Value the text without quotes.
// The two spaces between "a" and "b" must survive in the hardpoint's raw value.
TEST(Classifier, categoryElementsKeepTheValueAsItStood) {
    ObjectReading h(TreeFiles{{"odf/ships/a.odf", "unitName = x\r\nexplosion = \"big\" \"bang\"\r\n"
                                                  "hardpoints = \"a\"  \"b\"\r\n"}});
    h.readAndClassify("odf/ships/a.odf");
    // The size is asserted and not just expected, because indexing an empty table below would be
    // undefined behaviour.
    ASSERT_EQ(h.doc.misc.MiscProps.size(), 1u);
    EXPECT_EQ(h.doc.misc.MiscProps[0].RawValue, "\"big\" \"bang\"");
    EXPECT_EQ(h.doc.misc.MiscProps[0].Value, "big bang");
    ASSERT_EQ(h.doc.hardpoints.Hardpoints.size(), 1u);
    EXPECT_EQ(h.doc.hardpoints.Hardpoints[0].RawValue, "\"a\"  \"b\"");
}

// The object's own lines are taken before those of the included file, although the #include stands
// first. So unitName = A becomes entry 1 and the unitName of base.odf is left out as already
// taken, while maxHealth, which only base.odf has, becomes entry 2 and fills txtShields.
TEST(Classifier, mainPropertiesFromIncludedFilesFillTheirBoxes) {
    ObjectReading h({{"odf/ships/a.odf", "#include base.odf\r\nunitName = A\r\n"},
                     {"odf/ships/base.odf", "maxHealth = 7\r\nunitName = Base\r\n"}});
    h.readAndClassify("odf/ships/a.odf");
    EXPECT_EQ(h.box("txtClass").text, "A");
    EXPECT_EQ(h.entryNumber("txtClass"), 1);
    EXPECT_EQ(h.box("txtShields").text, "7");
    EXPECT_EQ(h.entryNumber("txtShields"), 2);
    // The object's own file is level 1, so an entry from the file it includes carries level 2.
    EXPECT_EQ(h.doc.keyLines.OdfProps[1].Level, 2);
    EXPECT_TRUE(h.doc.keyLines.OdfProps[1].IsMain);
}

} // namespace
