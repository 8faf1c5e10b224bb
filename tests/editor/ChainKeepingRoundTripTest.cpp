// Round trips through the list editors and the boxes, saved keeping the include chain:
// load, edit as the user does, save, load again. The own file gets exactly the lines of
// what changed, nobody is asked about items that were not removed, Show Changes shows the
// same lines, and the object still follows its base: after the base file changes, the
// keys the object did not override show the base's new values.

#include "LoaderHarness.h"

#include "editor/ObjectFileSave.h"
#include "editor/SaveObject.h"
#include "editor/ShowChanges.h"
#include "lists/HardpointsEditor.h"
#include "lists/MiscEditor.h"
#include "lists/WeaponsEditor.h"
#include "platform/FileSystem.h"
#include "techtree/BuildMenuEditor.h"
#include "techtree/CraftNamesEditor.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace velko;
using namespace velko::test;

namespace {

// The ship's include line gives only the file name, though the base lies in another folder, so
// loading must find it by name and not beside the ship.
const QString kShip = QStringLiteral("odf/ships/kestrel.odf");
const QString kBase = QStringLiteral("odf/base/kestrel_ext.odf");

const std::vector<std::string> kOwnLines = {
    "// Kestrel: a cruiser on the base hull.", // 1
    "#include \"kestrel_ext.odf\"",            // 2
    "",                                        // 3
    "unitName = \"Kestrel\"",                  // 4
    "maxHealth = 500",                         // 5
    "weapon1 = \"wa\"",                        // 6
    "weaponHardpoints1 = \"h1 h2\"",           // 7
    "sensorsTargetHardpoints = \"hp01 hp02\"", // 8
    "buildItem0 = \"fscout\"",                 // 9
    "// end of the kestrel",                   // 10
};
// Keys and craft names are split over the two files on purpose of numbering and precedence:
// maxHealth is in both, weapon1 and buildItem0 only in the ship, weapon2 and buildItem1 only here.
// Osprey stands on the key's own line, Gale and Storm on a continuation line, which are inherited
// differently.
const std::vector<std::string> kBaseLines = {
    "// The base hull.",                    // 1
    "maxHealth = 100",                      // 2
    "shieldRate = 6",                       // 3
    "weapon2 = \"wb\"",                     // 4
    "weaponHardpoints2 = \"h3\"",           // 5
    "dockingHardpoint = \"hp10\"",          // 6
    "hullTargetHardpoints = \"hp11 hp12\"", // 7
    "enginesTargetHardpoints = \"hp13\"",   // 8
    "buildItem1 = \"fdock\"",               // 9
    "possibleCraftNames = \"Osprey\"",      // 10
    "\t\"Gale\" \"Storm\"",                 // 11
    "speed = 12",                           // 12
    "turnRate = 3",                         // 13
    "acceleration = 2",                     // 14
    "canCloak = 0",                         // 15
    "sensorRange = 900",                    // 16
    "mass = 40",                            // 17
};

/// The base file changed after the save: each line with a new value.
const std::map<std::string, std::string> kBaseChanges = {
    {"shieldRate = 6", "shieldRate = 9"},
    {"weapon2 = \"wb\"", "weapon2 = \"wz\""},
    {"dockingHardpoint = \"hp10\"", "dockingHardpoint = \"hp20\""},
    {"hullTargetHardpoints = \"hp11 hp12\"", "hullTargetHardpoints = \"hp21\""},
    {"buildItem1 = \"fdock\"", "buildItem1 = \"fport\""},
    {"\t\"Gale\" \"Storm\"", "\t\"Gale\" \"Squall\""},
    {"speed = 12", "speed = 15"},
    {"turnRate = 3", "turnRate = 4"},
};
/// The values the object shows for those keys when it overrides none of them.
const std::map<std::string, std::string> kFollowedValues = {
    {"shieldRate", "9"},
    {"weapon2", "wz"},
    {"dockingHardpoint", "hp20"},
    {"hullTargetHardpoints", "hp21"},
    {"buildItem1", "fport"},
    {"speed", "15"},
    {"turnRate", "4"},
};

std::string ownWith(size_t at, size_t removed, const std::vector<std::string>& added) {
    std::vector<std::string> lines = kOwnLines;
    lines.erase(lines.begin() + static_cast<long>(at),
                lines.begin() + static_cast<long>(at + removed));
    // begin() is taken afresh because erase invalidates iterators from the erased place on. The
    // same index now puts the added lines where the removed ones stood.
    lines.insert(lines.begin() + static_cast<long>(at), added.begin(), added.end());
    return joinLinesCrLf(lines);
}
// New keys are expected after the last line, so they follow even the closing comment of the ship.
std::string appended(const std::vector<std::string>& added) {
    return ownWith(kOwnLines.size(), 0, added);
}

// The name becomes the first half of the label an editor lists, as in "Delta | wd.odf", which the
// cases search for.
std::string weaponFile(const std::string& name) {
    return "wpnName = \"" + name + "\"\r\n";
}
std::string shipFile(const std::string& name) {
    return "unitName = \"" + name + "\"\r\n";
}

// A loaded ship with its base and the files its weapons and build items name. The chain-keeping
// switch is set on the harness's app, so it stays on for the load, the edit, the save and the
// second load. A failed load shows only in outcome, which runRoundTrip checks first.
struct RoundTrip : LoaderHarness {
    RoundTrip()
        : LoaderHarness({{kShip, joinLinesCrLf(kOwnLines)},
                         {kBase, joinLinesCrLf(kBaseLines)},
                         {"odf/weapons/wa.odf", weaponFile("Alpha")},
                         {"odf/weapons/wb.odf", weaponFile("Beta")},
                         {"odf/weapons/wd.odf", weaponFile("Delta")},
                         {"odf/special_weapons/cloak.odf", weaponFile("Cloak")},
                         {"odf/ships/fscout.odf", shipFile("Scout")},
                         {"odf/ships/fdock.odf", shipFile("Dock")},
                         {"odf/ships/fyard.odf", shipFile("Yard")},
                         {"odf/stations/fport.odf", shipFile("Port")}}) {
        app.KeepIncludeChain = true;
        loadGiven(kShip);
    }

    void type(std::string_view control, const std::string& text) {
        form.field(control).text = text;
        // The text must be in the box by now, as this call is given only the property and not the
        // new value.
        editor.AddToODF(mainPropertyByControl(control));
    }
    std::string own() const { return tree.read(kShip); }
    std::string base() const { return tree.read(kBase); }

    /// The value the object shows for a key: its first entry's, as the reader takes the
    /// own file's key first.
    std::string valueOf(const std::string& key) const {
        for (const OdfEntry& e : doc.keyLines.OdfProps)
            if (e.Key.view() == key)
                return std::string(e.Value);
        // A missing key gets a text of its own, so it cannot be mistaken for a key with an empty
        // value.
        return "(no such key)";
    }
    std::vector<std::string> craftNames() {
        CraftNamesEditor names(app, doc);
        names.load();
        return names.names();
    }
    void reloadAfterTheBaseChanged() {
        std::vector<std::string> lines = kBaseLines;
        // Lines are matched whole, tab and quotes included. A key of kBaseChanges that differs
        // from its base line in one character changes nothing here and shows up later as a wrong
        // followed value.
        for (std::string& line : lines)
            if (const auto changed = kBaseChanges.find(line); changed != kBaseChanges.end())
                line = changed->second;
        writeFile(tree.path(kBase), joinLinesCrLf(lines));
        // A new document drops the edited entries and list parts, so what is compared afterwards
        // comes from the files alone.
        doc = Document();
        loadGiven(kShip);
    }
};

// One edit and all that must follow from it: the messages, the own file's bytes and the values
// after the base has changed.
struct RoundTripCase {
    const char* name;
    std::function<void(RoundTrip&)> edit;
    /// The messages of the edit, in order.
    QStringList editMessages;
    // The complete own file, not just the new lines, so a lost comment or a reordered line fails
    // the case as well.
    std::string expected;
    /// The keys of kFollowedValues the edit overrode, with the values they keep.
    std::map<std::string, std::string> overridden;
    // What an edit that leaves the names alone ends with: the base's continuation line comes
    // first, with Storm already changed to Squall, then Osprey from the key line.
    std::vector<std::string> craftNamesAfter = {"Gale", "Squall", "Osprey"};
};

/// One round trip; a fatal failure ends this case only.
void runRoundTrip(const RoundTripCase& c) {
    RoundTrip h;
    ASSERT_EQ(h.outcome, LoadOutcome::Loaded) << h.messages().join("\n").toStdString();
    // Loading must be silent, so that the messages compared after the edit are the edit's own.
    ASSERT_TRUE(h.platform.messages.empty()) << h.messages().join("\n").toStdString();
    // A fatal check inside an edit returns from the lambda only; the steps below still run for
    // that case.
    c.edit(h);
    EXPECT_EQ(h.messages(), c.editMessages);

    // Show Changes shows the lines the save writes.
    const std::vector<FileChange> preview = previewSave(h.app, h.doc, h.form);
    // front() on an empty vector is undefined, so this has to stop the case. The own file's change
    // is expected first.
    ASSERT_FALSE(preview.empty());
    EXPECT_EQ(preview.front().diff, lineDiff(joinLinesCrLf(kOwnLines), c.expected));

    // With the edit's messages gone, a question about inherited items that were not removed would
    // show up as an extra message below.
    h.platform.messages.clear();
    ASSERT_TRUE(saveObject(h.app, h.doc, h.form));
    EXPECT_EQ(h.messages(), QStringList{"All files successfully saved."});
    EXPECT_EQ(h.own(), c.expected);
    // Keeping the chain means the included file stays as it was, byte for byte, whatever was
    // edited.
    EXPECT_EQ(h.base(), joinLinesCrLf(kBaseLines));

    h.reloadAfterTheBaseChanged();
    ASSERT_EQ(h.outcome, LoadOutcome::Loaded);
    for (const auto& [key, followed] : kFollowedValues) {
        const auto kept = c.overridden.find(key);
        // An overridden key keeps its edited value and the others take the base's new one. After
        // the box edit shieldRate must be 7 and not 9, while the other six keys follow the base.
        EXPECT_EQ(h.valueOf(key), kept == c.overridden.end() ? followed : kept->second) << key;
    }
    EXPECT_EQ(h.craftNames(), c.craftNamesAfter);
}

TEST(ChainKeepingRoundTrip, eachEditWritesItsLinesAndTheObjectStillFollowsItsBase) {
    const std::vector<RoundTripCase> cases = {
        {"an inherited box value",
         [](RoundTrip& h) { h.type("txtShieldRecharge", "7"); },
         {},
         appended({"shieldRate = 7"}),
         {{"shieldRate", "7"}}},
        {"a misc value",
         [](RoundTrip& h) {
             MiscEditor misc(h.app, h.doc);
             misc.PopForm();
             const auto& keys = misc.keys();
             // If the key were not listed, find would give the end and the index would be one past
             // the last key.
             misc.selectKey(
                 static_cast<int>(std::find(keys.begin(), keys.end(), "turnRate") - keys.begin()));
             misc.setValueText("5");
             misc.change();
             // The editor's result is handed to the document here, before the preview and the save
             // read it. The other list editors' cases do the same.
             h.doc.misc = misc.part();
         },
         {"Value updated."},
         appended({"turnRate = 5"}),
         {{"turnRate", "5"}}},
        {"a hardpoint key",
         [](RoundTrip& h) {
             HardpointsEditor hardpoints(h.app, h.doc);
             hardpoints.PopForm();
             // setText takes the position in kHardpointFields, so the key is looked up there
             // rather than given as a number. The names are typed with a space between them and
             // each is written in its own quotes.
             for (size_t i = 0; i < kHardpointFieldCount; ++i)
                 if (std::string_view(kHardpointFields[i].key) == "hullTargetHardpoints")
                     hardpoints.setText(i, "hp07 hp08");
             ASSERT_TRUE(hardpoints.ok());
             h.doc.hardpoints = hardpoints.part();
         },
         {},
         appended({"hullTargetHardpoints = \"hp07\" \"hp08\""}),
         {{"hullTargetHardpoints", "hp07 hp08"}}},
        {"a craft name added",
         [](RoundTrip& h) {
             // Osprey is expected again in the own file because the new possibleCraftNames line
             // takes the place of the base's, which held it. Gale and Storm are not copied: the
             // base's continuation line still supplies them, so its change to Squall comes
             // through.
             CraftNamesEditor names(h.app, h.doc);
             names.load();
             names.add();
             names.setNewText("Kite");
             names.enter();
             names.ok();
             h.doc.craftNames = names.part();
         },
         {"Name added."},
         appended({"possibleCraftNames = ", "\t\"Osprey\" \"Kite\"  "}),
         {},
         {"Osprey", "Kite", "Gale", "Squall"}},
        {"the own weapon removed",
         [](RoundTrip& h) {
             WeaponsEditor weapons(h.app, h.doc);
             weapons.activate(false);
             weapons.selectWeapon(0);
             // The answer is queued before remove(), which asks its question during the call. Only
             // the two own lines go; weapon2 in the base keeps its number and is not renumbered to
             // fill the gap.
             h.platform.answers.push_back(MsgAnswer::Yes);
             weapons.remove();
             weapons.ok();
             h.doc.weapons = weapons.part();
         },
         {"Are you sure you want to remove the Alpha | wa.odf from the Kestrel?",
          "The weapon was removed."},
         ownWith(5, 2, {}),
         {}},
        {"a weapon added",
         [](RoundTrip& h) {
             // The new weapon is numbered past the whole chain: weapon1 is the ship's and weapon2
             // the base's, so it becomes weapon3. No hardpoint is chosen here, yet a line with
             // hp01 is expected.
             WeaponsEditor weapons(h.app, h.doc);
             weapons.activate(false);
             weapons.addNew();
             const auto& candidates = weapons.candidateItems();
             weapons.chooseCandidate(static_cast<int>(
                 std::find(candidates.begin(), candidates.end(), "Delta | wd.odf") -
                 candidates.begin()));
             weapons.enter();
             weapons.ok();
             h.doc.weapons = weapons.part();
         },
         {"Weapon added."},
         appended({"weapon3 = \"wd\"", "weaponHardpoints3 = \"hp01\""}),
         {}},
        {"the own build item removed",
         [](RoundTrip& h) {
             BuildMenuEditor build(h.app, h.doc);
             build.PopulateForm();
             build.selectItem(0);
             h.platform.answers.push_back(MsgAnswer::Yes);
             build.remove();
             ASSERT_TRUE(build.ok());
             h.doc.buildMenu = build.part();
         },
         {"Are you sure you want to remove the Scout | fscout.odf from the Kestrel's build "
          "options?",
          "The option was removed."},
         ownWith(8, 1, {}),
         {}},
        {"a build item added",
         [](RoundTrip& h) {
             // As with weapons, inherited numbers count: 0 is taken in the ship and 1 in the base,
             // so Yard is written as buildItem2.
             BuildMenuEditor build(h.app, h.doc);
             build.PopulateForm();
             build.add();
             const auto& candidates = build.candidates();
             build.selectCandidate(static_cast<int>(
                 std::find(candidates.begin(), candidates.end(), "Yard | fyard.odf") -
                 candidates.begin()));
             build.enter();
             ASSERT_TRUE(build.ok());
             h.doc.buildMenu = build.part();
         },
         {"Build option added."},
         appended({"buildItem2 = \"fyard\""}),
         {}},
    };
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(c.name);
        runRoundTrip(c);
    }
}

// A name that an included file's continuation line gives is read again whatever the own
// file says: removing it is asked about, naming that line.
TEST(ChainKeepingRoundTrip, removingANameAnIncludedLineGivesAsks) {
    RoundTrip h;
    CraftNamesEditor names(h.app, h.doc);
    names.load();
    // The continuation line's names come before the key line's, so index 0 below is Gale.
    ASSERT_EQ(names.names(), (std::vector<std::string>{"Gale", "Storm", "Osprey"}));
    names.selectName(0);
    // Yes lets the removal go through, and No then declines the flattened file that the save
    // offers.
    h.platform.answers = {MsgAnswer::Yes, MsgAnswer::No};
    names.remove();
    names.ok();
    h.doc.craftNames = names.part();
    // Cleared after the edit, so the one message counted below is the save's question. It quotes
    // the whole base line, Storm included, though only Gale was removed.
    h.platform.messages.clear();
    EXPECT_FALSE(saveObject(h.app, h.doc, h.form));
    ASSERT_EQ(h.platform.messages.size(), 1u);
    EXPECT_EQ(h.platform.messages[0].text,
              "These items were removed, but the files this object includes still set them, "
              "and the object's own file cannot remove them:\r"
              "\"Gale\" \"Storm\" (from odf/base/kestrel_ext.odf, line 11)\r\r"
              "Save this object as one flattened file instead, without its #include line and "
              "with every inherited key copied in? No cancels the save.");
    // Declining must leave the ship's file untouched, with no part of the edit written.
    EXPECT_EQ(h.own(), joinLinesCrLf(kOwnLines));
}

} // namespace
