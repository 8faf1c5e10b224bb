// The written ODF, compared byte for byte: every section and every line form.

#include "WriterHarness.h"

#include <gtest/gtest.h>

using namespace velko;
using namespace velko::test;

namespace {

// Main, build menu, weapons, hardpoints, sounds, ship names and misc must follow each other in
// that order, whatever the order of the calls. Within a section the lines keep the order they were
// added, except that a weapon's hardpoint line moves up to its weapon. The calls are interleaved
// on purpose: sprite comes first here but is written in the last section.
TEST(WriterLayout, objectWithEverySectionIsWrittenInSectionOrder) {
    WriterDocBuilder b;
    // Lines arrive in file order; the writer sorts them into sections.
    b.misc("sprite", "fgalaxy")
        .main("unitName", "Galaxy Class")
        .weapon("weapon1", "fphaser")
        .sound("eventDie", "fdie")
        .weaponHardpoint("weaponHardpoints1", "hp01 hp02")
        .main("race", "federation")
        .hardpoint("phaserHardpoints", "hp01 hp02 hp03")
        .buildItem("buildItem0", "fconstruct.odf")
        .buildItem("buildItem1", "fmine.odf")
        .main("buildTime", "60")
        .main("attackPower", "0.75")
        .weapon("weapon2", "ftorpedo")
        .weaponHardpoint("weaponHardpoints2", "hp05")
        .craftNames("\"Enterprise\" \"Yamato\"")
        .misc("maxSpeed", "100")
        .misc("resourceScanHandle", "hp10 hp11")
        .sound("EVENTstart", "fstart")
        .hardpoint("torpedoHardpoints", "hp05");
    // Continuation lines carry no key. They have to come out directly below the possibleCraftNames
    // line, in this order, because only their position ties them to it.
    b.craftNameLine("\"Galaxy\"").craftNameLine("\"Odyssey\"");

    // The target file already holds a unitName line with the value old. The byte comparison below
    // therefore also shows that a save replaces the whole file and keeps nothing of its former
    // content.
    const SaveOutcome out = saveInTempFolder(b);
    ASSERT_TRUE(out.ok);
    // The frame is spelled out here instead of being built with layout(). The other tests take
    // their frames from that helper, so this literal text is what ties its begin and end comments
    // and blank lines to the real output.
    EXPECT_EQ(out.bytes, crlf({
                             "// Begin main properties",
                             "",
                             "unitName = \"Galaxy Class\"",
                             "race = \"federation\"",
                             "buildTime = 60",
                             "attackPower = 0.75",
                             "",
                             "// End main properties",
                             "",
                             "// Begin build menu",
                             "",
                             "buildItem0 = \"fconstruct.odf\"",
                             "buildItem1 = \"fmine.odf\"",
                             "",
                             "// End build menu",
                             "",
                             "// Begin weapons",
                             "",
                             "weapon1 = \"fphaser\"",
                             "weaponHardpoints1 = \"hp01\" \"hp02\"",
                             "weapon2 = \"ftorpedo\"",
                             "weaponHardpoints2 = \"hp05\"",
                             "",
                             "// End weapons",
                             "",
                             "// Begin hardpoints",
                             "",
                             "phaserHardpoints = \"hp01\" \"hp02\" \"hp03\"",
                             "torpedoHardpoints = \"hp05\"",
                             "",
                             "// End hardpoints",
                             "",
                             "// Begin sounds",
                             "",
                             "eventDie = \"fdie\"",
                             "EVENTstart = \"fstart\"",
                             "",
                             "// End sounds",
                             "",
                             "// Begin ship names",
                             "",
                             "possibleCraftNames = \"Enterprise\" \"Yamato\" ",
                             "\"Galaxy\" ",
                             "\"Odyssey\" ",
                             "",
                             "// End ship names",
                             "",
                             "// Begin misc properties",
                             "",
                             "sprite = \"fgalaxy\"",
                             "maxSpeed = 100",
                             "resourceScanHandle = \"hp10\" \"hp11\"",
                             "",
                             "// End misc properties",
                         }));
    // A fatal check, because the lines below index the first message and would read past the end
    // of an empty list.
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0].text, "All files successfully saved.");
    EXPECT_EQ(out.messages[0].title, "Success");
    EXPECT_EQ(out.messages[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(out.messages[0].icon, MsgIcon::Information);
    // The folder was new, so any temporary or backup file left behind by the save would show up in
    // this list.
    EXPECT_EQ(out.files, QStringList{"fgalaxy.odf"});
}

// A section without entries leaves out its begin and end comments too, not just its lines. The key
// is written with the spelling it was read with, and UNITNAME still gets the quotes of a text
// property while maxHealth stays bare.
TEST(WriterLayout, objectWithOnlyMainPropertiesHasOnlyTheMainSection) {
    WriterDocBuilder b;
    b.main("UNITNAME", "Scout").main("maxHealth", "500");
    const SaveOutcome out = saveInTempFolder(b);
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(out.bytes, layout({"UNITNAME = \"Scout\"", "maxHealth = 500"}));
}

// Boxes are tied to keys whose names differ from their own: txtClass ends up in unitName and
// txtShields in maxHealth. Properties whose box is not touched, such as hullHitPercent and
// shipClass, are written with the value they were added with.
TEST(WriterLayout, fieldTextsReplaceTheValuesRead) {
    WriterDocBuilder b;
    b.main("unitName", "Scout").main("maxHealth", "500").main("hullHitPercent", "0.2");
    b.main("shipClass", "Frigate");
    b.box("txtShields").text = "750";
    b.box("txtClass").text = "Fast Scout";
    // A main property defined twice: the earlier line keeps its value, the box writes
    // into the later one its tag names.
    b.main("maxHealth", "600");
    // Set once more now that the second maxHealth line exists. The expected file has 500 on the
    // earlier line and 800 on the later one, and the 750 from above appears nowhere.
    b.box("txtShields").text = "800";
    const SaveOutcome out = saveInTempFolder(b);
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(out.bytes,
              layout({"unitName = \"Fast Scout\"", "maxHealth = 500", "hullHitPercent = 0.2",
                      "shipClass = \"Frigate\"", "maxHealth = 800"}));
}

// A visited box creates a line even though the object had none for it. The empty value depends on
// the kind of property: shipClass is text and gets a pair of quotes, while buildTime and
// attackPower end right after the equals sign and its space.
TEST(WriterLayout, visitedButEmptyFieldsAreWrittenEmpty) {
    WriterDocBuilder b;
    b.main("unitName", "Scout").visited("txtStatClass").visited("txtBuildTime");
    b.visited("txtAttackPower");
    const SaveOutcome out = saveInTempFolder(b);
    ASSERT_TRUE(out.ok);
    // An untouched field with no line in the file writes nothing.
    EXPECT_EQ(out.bytes, layout({"unitName = \"Scout\"", "shipClass = \"\"",
                                 "buildTime = ", "attackPower = "}));
}

// With found set, the tooltip is an identifier whose display text was looked up; otherwise the
// identifier itself is the plain value. boxText is what the box holds at the time of saving, and
// written is the whole line expected for it.
struct TooltipCase {
    const char* name;
    bool found;
    const char* boxText;
    const char* written;
};

// The box shows the looked-up text, so writing it back blindly would replace ID_SCOUT_TIP in the
// file with "A fast scout". The identifier is kept only while the box still equals that text; a
// different text, even an empty one, takes its place.
TEST(WriterLayout, tooltipsKeepTheirIdentifierUnlessTheTextWasChanged) {
    const std::vector<TooltipCase> cases = {
        {"foundUnchanged", true, "A fast scout", "tooltip = \"ID_SCOUT_TIP\""},
        {"foundChanged", true, "A faster scout", "tooltip = \"A faster scout\""},
        {"foundEmptied", true, "", "tooltip = \"\""},
        {"notFound", false, "ID_SCOUT_TIP", "tooltip = \"ID_SCOUT_TIP\""},
        {"notFoundChanged", false, "New text", "tooltip = \"New text\""},
    };
    for (const auto& c : cases) {
        WriterDocBuilder b;
        b.main("unitName", "Scout");
        if (c.found)
            b.tooltipFound("tooltip", "ID_SCOUT_TIP", "A fast scout");
        else
            b.main("tooltip", "ID_SCOUT_TIP");
        // Assigned in each case, so foundUnchanged stores the very text that was looked up and
        // must still get its identifier back.
        b.box("txtTooltip").text = c.boxText;
        // This second tooltip is never edited. Its identifier has to survive in each case,
        // including those where the other tooltip's text was changed.
        b.tooltipFound("verboseTooltip", "ID_SCOUT_VTIP", "Scouts far ahead");
        const SaveOutcome out = saveInTempFolder(b);
        // A failed save ends the whole test here, while a mismatch in the bytes below lets the
        // remaining cases run. The case name tells which row is meant.
        ASSERT_TRUE(out.ok) << c.name;
        EXPECT_EQ(out.bytes,
                  layout({"unitName = \"Scout\"", c.written, "verboseTooltip = \"ID_SCOUT_VTIP\""}))
            << c.name;
    }
}

// Both pair lists hold keys and values in the order they are added, and written is the body of the
// weapons section without its frame.
struct WeaponCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> weapons;
    std::vector<std::pair<std::string, std::string>> hardpoints;
    std::vector<std::string> written;
};

TEST(WriterLayout, weaponHardpointLinesFollowTheirWeaponAndAreNeverDropped) {
    const std::vector<WeaponCase> cases = {
        {"paired",
         {{"weapon1", "fphaser"}, {"weapon2", "ftorp"}},
         {{"weaponHardpoints1", "hp1"}, {"weaponHardpoints2", "hp2"}},
         {"weapon1 = \"fphaser\"", "weaponHardpoints1 = \"hp1\"", "weapon2 = \"ftorp\"",
          "weaponHardpoints2 = \"hp2\""}},
        {"onlyForWeapon2",
         {{"weapon1", "fphaser"}, {"weapon2", "ftorp"}},
         {{"weaponHardpoints2", "hp2 hp3"}},
         {"weapon1 = \"fphaser\"", "weapon2 = \"ftorp\"", "weaponHardpoints2 = \"hp2\" \"hp3\""}},
        {"pairedInReverseOrder",
         {{"weapon1", "fphaser"}, {"weapon2", "ftorp"}},
         {{"weaponHardpoints2", "hp2"}, {"weaponHardpoints1", "hp1"}},
         {"weapon1 = \"fphaser\"", "weaponHardpoints1 = \"hp1\"", "weapon2 = \"ftorp\"",
          "weaponHardpoints2 = \"hp2\""}},
        {"unpairedAfterTheWeapons",
         {{"weapon1", "fphaser"}, {"weapon2", "ftorp"}},
         {{"weaponHardpoints7", "hp7"}, {"weaponHardpoints1", "hp1"}, {"weaponHardp", "hpx"}},
         {"weapon1 = \"fphaser\"", "weaponHardpoints1 = \"hp1\"", "weapon2 = \"ftorp\"",
          "weaponHardpoints7 = \"hp7\"", "weaponHardp = \"hpx\""}},
        {"wholeNumbersNotLastDigits",
         {{"weapon2", "fphaser"}, {"weapon12", "ftorp"}},
         {{"weaponHardpoints12", "hp12"}, {"weaponHardpoints2", "hp2"}},
         {"weapon2 = \"fphaser\"", "weaponHardpoints2 = \"hp2\"", "weapon12 = \"ftorp\"",
          "weaponHardpoints12 = \"hp12\""}},
        {"secondLineOfOneSlotAfterTheWeapons",
         {{"weapon1", "fphaser"}, {"weapon3", "ftorp"}},
         {{"weaponHardpoints1", "hpA"}, {"weaponHardpoints1", "hpB"}},
         {"weapon1 = \"fphaser\"", "weaponHardpoints1 = \"hpA\"", "weapon3 = \"ftorp\"",
          "weaponHardpoints1 = \"hpB\""}},
        {"noWeaponHardpoints",
         {{"weapon0", "fphaser"}, {"weapon40", "ftorp"}},
         {},
         {"weapon0 = \"fphaser\"", "weapon40 = \"ftorp\""}},
        {"hardpointsOfAnObjectWithoutWeapons",
         {},
         {{"weaponHardpoints1", "hp1"}, {"weaponHardpoints2", "hp2"}},
         {"weaponHardpoints1 = \"hp1\"", "weaponHardpoints2 = \"hp2\""}},
    };
    for (const auto& c : cases) {
        WriterDocBuilder b;
        b.main("unitName", "Scout");
        // Hardpoint lines are added before the weapons, so pairing cannot depend on a weapon
        // having been seen first.
        for (const auto& [k, v] : c.hardpoints)
            b.weaponHardpoint(k, v);
        for (const auto& [k, v] : c.weapons)
            b.weapon(k, v);
        const SaveOutcome out = saveInTempFolder(b);
        ASSERT_TRUE(out.ok) << c.name;
        // The section is named weapons even for the case that has hardpoint lines and no weapon at
        // all.
        EXPECT_EQ(out.bytes, layout({"unitName = \"Scout\""}, {{"weapons", c.written}})) << c.name;
    }
}

// The value is split at each single space, so two spaces in a row enclose an empty word: "hp01
// hp02" gives three quoted words, the middle one empty. An empty value still counts as one word
// and is written as a pair of quotes.
TEST(WriterLayout, hardpointWordsAreQuotedEachIncludingEmptyOnes) {
    WriterDocBuilder b;
    b.main("unitName", "Scout")
        .hardpoint("hardpoints", "hp01  hp02")
        .hardpoint("phaserHardpoints", "")
        .hardpoint("torpedoHardpoints", "hp09");
    const SaveOutcome out = saveInTempFolder(b);
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(out.bytes, layout({"unitName = \"Scout\""},
                                {{"hardpoints",
                                  {"hardpoints = \"hp01\" \"\" \"hp02\"", "phaserHardpoints = \"\"",
                                   "torpedoHardpoints = \"hp09\""}}}));
}

// The expected lines fit a number test that leaves out the last character of longer values: "12f"
// is tested as "12" and stays bare, "1e5x" as "1e5", and "-10" as "-1", but "-1" leaves only "-"
// and is quoted, as is ".5". A single character counts by itself, so "3" is bare and "x" quoted.
// An empty value is quoted.
TEST(WriterLayout, miscValuesAreQuotedUnlessTheyLookNumeric) {
    WriterDocBuilder b;
    b.main("unitName", "Scout")
        .misc("a", "100")
        .misc("b", "0.5")
        .misc("c", "12f")
        .misc("d", "3")
        .misc("e", "abc")
        .misc("f", "")
        .misc("g", "-1")
        .misc("h", "-10")
        .misc("i", "1e5x")
        .misc("j", ".5")
        .misc("k", "x")
        .misc("l", "1 2"); // tested as "1 ": trailing spaces are allowed
    const SaveOutcome out = saveInTempFolder(b);
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(out.bytes, layout({"unitName = \"Scout\""},
                                {{"misc properties",
                                  {"a = 100", "b = 0.5", "c = 12f", "d = 3", "e = \"abc\"",
                                   "f = \"\"", "g = \"-1\"", "h = -10", "i = 1e5x", "j = \".5\"",
                                   "k = \"x\"", "l = 1 2"}}}));
}

// A value made of several quoted words keeps its original text, spacing included, as long as it is
// unchanged. A single quoted word goes through the usual quoting rule instead, so "100" loses its
// quotes and "two words" keeps them.
TEST(WriterLayout, severalQuotedWordsStayAsTheyStoodUntilChanged) {
    WriterDocBuilder b;
    b.main("unitName", "Scout")
        .miscRaw("targetTypes", "\"ship\" \"station\"")
        .miscRaw("changedTypes", "\"ship\" \"station\"")
        .miscRaw("oneQuoted", "\"100\"")
        .miscRaw("quotedWithSpace", "\"two words\"")
        .miscRaw("resourceScanHandle", "\"hp1\"  \"hp2\"")
        .miscRaw("spacedWords", "\"a\"   \"b\"");
    // Index 1 is changedTypes, the second miscRaw call above; adding an entry before it would
    // shift the edit to another key. The new value is quoted as one string, not word by word.
    b.doc.misc.MiscProps[1].Value = "ship base";
    const SaveOutcome out = saveInTempFolder(b);
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(out.bytes,
              layout({"unitName = \"Scout\""},
                     {{"misc properties",
                       {"targetTypes = \"ship\" \"station\"", "changedTypes = \"ship base\"",
                        "oneQuoted = 100", "quotedWithSpace = \"two words\"",
                        "resourceScanHandle = \"hp1\"  \"hp2\"", "spacedWords = \"a\"   \"b\""}}}));
}

// The key is matched without regard to case but written as it was spelled. Its words are quoted
// even when they look numeric, so 12 gets quotes here, while another key with the same two words
// gets one pair around both.
TEST(WriterLayout, resourceScanHandleIsQuotedWordByWord) {
    WriterDocBuilder b;
    b.main("unitName", "Scout").misc("RESOURCESCANHANDLE", "hp1 hp2").misc("other", "hp1 hp2");
    b.misc("resourcescanhandle", "12");
    const SaveOutcome out = saveInTempFolder(b);
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(out.bytes, layout({"unitName = \"Scout\""},
                                {{"misc properties",
                                  {"RESOURCESCANHANDLE = \"hp1\" \"hp2\"", "other = \"hp1 hp2\"",
                                   "resourcescanhandle = \"12\""}}}));
}

// value stands on the key's own line, lines are the continuation lines below it, and written is
// the body of the ship names section.
struct CraftNamesCase {
    const char* name;
    const char* value;
    std::vector<std::string> lines;
    std::vector<std::string> written;
};

// One space is added to each continuation line without checking for one already there, so "Beta"
// with its own space ends in two and an empty line becomes a single space. An empty value on the
// key line adds none beyond the space after the equals sign.
TEST(WriterLayout, craftNameLinesEndWithASpace) {
    const std::vector<CraftNamesCase> cases = {
        {"keyWithoutValue", "", {}, {"possibleCraftNames = "}},
        {"valueOnly", "\"Alpha\"", {}, {"possibleCraftNames = \"Alpha\" "}},
        {"continuationLines",
         "",
         {"\"Alpha\"", "\"Beta\" ", ""},
         {"possibleCraftNames = ", "\"Alpha\" ", "\"Beta\"  ", " "}},
    };
    for (const auto& c : cases) {
        WriterDocBuilder b;
        b.main("unitName", "Scout").craftNames(c.value);
        for (const auto& l : c.lines)
            b.craftNameLine(l);
        const SaveOutcome out = saveInTempFolder(b);
        ASSERT_TRUE(out.ok) << c.name;
        EXPECT_EQ(out.bytes, layout({"unitName = \"Scout\""}, {{"ship names", c.written}}))
            << c.name;
    }
}

// These bytes do not form valid UTF-8, so passing them through a Unicode conversion on the way to
// the disk could replace them and change the file's text.
TEST(WriterLayout, textOutsideAsciiIsWrittenByteForByte) {
    WriterDocBuilder b;
    // The literal is split because a hex escape takes in every hex digit that follows: without the
    // break, the f of "fiant" would become part of the escape.
    b.main("unitName", "D\xe9"
                       "fiant")
        .misc("note", "\x80\xff");
    const SaveOutcome out = saveInTempFolder(b);
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(out.bytes, layout({"unitName = \"D\xe9"
                                 "fiant\""},
                                {{"misc properties", {"note = \"\x80\xff\""}}}));
}

} // namespace
