// Saving with "Keep Include Chain on Save": only the object's own file is rewritten, where
// the user changed something; its #include line, comments and line order stay, and no
// included file is ever written.

#include "LoaderHarness.h"

#include "document/ObjectWriter.h"
#include "editor/ObjectFileSave.h"
#include "editor/SaveObject.h"
#include "editor/ShowChanges.h"
#include "lists/HardpointsEditor.h"
#include "lists/MiscEditor.h"
#include "platform/FileSystem.h"

#include <functional>
#include <gtest/gtest.h>

using namespace velko;
using namespace velko::test;

namespace {

// The ship names its base as plain "base.odf" although that file lies in another folder, so these
// tests also need the loader's search to find it. The questions expected further down print the
// second path in full and change with it.
const QString kShip = QStringLiteral("odf/ships/a.odf");
const QString kBase = QStringLiteral("odf/base/base.odf");

const std::vector<std::string> kOwnLines = {
    "// Test cruiser.",              // 1
    "#include \"base.odf\"",         // 2
    "",                              // 3
    "unitName = \"A\"",              // 4
    "maxHealth = 500",               // 5
    "weapon1 = \"wa\"",              // 6
    "weaponHardpoints1 = \"h1 h2\"", // 7
    "eventSelect = \"a_select\"",    // 8
    "// end of the ship",            // 9
};
const std::string kBaseFile = "// Base.\r\n"
                              "maxHealth = 100\r\n"
                              "shieldRate = 6\r\n"
                              "weapon2 = \"wb\"\r\n"
                              "weaponHardpoints2 = \"h3\"\r\n"
                              "weaponsTargetHardpoints = \"hp01\"\r\n"
                              "buildItem0 = \"fscout\"\r\n"
                              "speed = 12\r\n"
                              "possibleCraftNames = \"One\" \"Two\"\r\n";

/// The own file with lines replaced from position at (0-based) and lines added.
std::string ownWith(size_t at, size_t removed, const std::vector<std::string>& added) {
    std::vector<std::string> lines = kOwnLines;
    // Erasing first and then inserting at the same position puts the added lines in place of the
    // removed ones: ownWith(5, 2, ...) drops the weapon1 line and its hardpoints and sets the new
    // pair there. The caller keeps at + removed within the list, since erase needs a valid range.
    lines.erase(lines.begin() + static_cast<long>(at),
                lines.begin() + static_cast<long>(at + removed));
    lines.insert(lines.begin() + static_cast<long>(at), added.begin(), added.end());
    return joinLinesCrLf(lines);
}
std::string appended(const std::vector<std::string>& added) {
    // At the position past the last line erase gets an empty range and insert appends, so added
    // lines are expected below "// end of the ship".
    return ownWith(kOwnLines.size(), 0, added);
}

// A ship loaded from two in-memory texts with the setting switched on. The save and the preview go
// by the setting as it stands when they run, which is why some tests clear it after the load and
// then get the flattened form.
struct KeepingHarness : LoaderHarness {
    explicit KeepingHarness(const std::string& own = joinLinesCrLf(kOwnLines),
                            const std::string& base = kBaseFile)
        : LoaderHarness({{kShip, own}, {kBase, base}}) {
        app.KeepIncludeChain = true;
        loadGiven(kShip);
    }
    // The text goes into the box first, because AddToODF is told only which property was edited
    // and not its new value.
    void type(std::string_view control, const std::string& text) {
        FieldState& box = form.field(control);
        box.text = text;
        editor.AddToODF(mainPropertyByControl(control));
    }
    bool save() { return saveObject(app, doc, form); }
    std::string own() const { return tree.snapshot().at(kShip); }
    std::string base() const { return tree.snapshot().at(kBase); }
    // Replaces both lists whole. The new entries carry just Key and Value; OriginFile and
    // OriginLine keep their defaults, so nothing in them tells which file a weapon was read from.
    void setWeapons(const std::vector<std::pair<std::string, std::string>>& weapons,
                    const std::vector<std::pair<std::string, std::string>>& hardpoints) {
        auto table = [](const std::vector<std::pair<std::string, std::string>>& items) {
            std::vector<OdfEntry> out;
            for (const auto& [key, value] : items) {
                OdfEntry e;
                e.Key = key;
                e.Value = value;
                out.push_back(e);
            }
            return out;
        };
        doc.weapons.Weapons = table(weapons);
        doc.weapons.WeaponHardpoints = table(hardpoints);
    }
    // Finds the first entry with exactly this spelling and returns a reference, so a case can
    // assign to it in place. A key the load did not deliver throws, which fails the test at the
    // edit instead of letting it pass on unchanged.
    OdfEntry& entry(std::vector<OdfEntry>& table, const std::string& key) {
        for (OdfEntry& e : table)
            if (e.Key == key)
                return e;
        throw std::out_of_range(key);
    }
};

// The edit runs after the load and before the save, and expected is the whole own file rather than
// the changed line, so a stray change elsewhere in it fails the case too.
struct EditCase {
    const char* name;
    std::function<void(KeepingHarness&)> edit;
    std::string expected;
};

TEST(ChainKeepingSave, writesOnlyWhatChangedIntoTheOwnFile) {
    const std::vector<EditCase> cases = {
        {"noEditLeavesTheFileAsItWas", [](KeepingHarness&) {}, joinLinesCrLf(kOwnLines)},
        {"anOwnValueIsRewrittenOnItsLine", [](KeepingHarness& h) { h.type("txtShields", "600"); },
         ownWith(4, 1, {"maxHealth = 600"})},
        {"anInheritedValueGetsAnOverrideLine",
         [](KeepingHarness& h) { h.type("txtShieldRecharge", "7"); }, appended({"shieldRate = 7"})},
        {"aValueNoFileSetsIsAddedWhenFilledIn",
         [](KeepingHarness& h) {
             // Neither file has a buildTime line, so there is nothing to rewrite or override and
             // the key is added at the end.
             h.type("txtBuildTime", "45");
             h.type("txtStatClass", ""); // visited and left empty: nothing
         },
         appended({"buildTime = 45"})},
        {"aChangedWeaponIsRewrittenOnItsLineAndItsHardpointsStay",
         [](KeepingHarness& h) { h.entry(h.doc.weapons.Weapons, "weapon1").Value = "wc"; },
         ownWith(5, 1, {"weapon1 = \"wc\""})},
        {"aChangedInheritedWeaponOverridesItsKey",
         [](KeepingHarness& h) { h.entry(h.doc.weapons.Weapons, "weapon2").Value = "wc"; },
         appended({"weapon2 = \"wc\""})},
        // As the weapons editor leaves them after the own weapon was removed and another
        // added: the lists numbered again from 1.
        {"aWeaponInPlaceOfTheOwnOneTakesItsLines",
         [](KeepingHarness& h) {
             // The base already gives wb with h3 as weapon2, so that pair needs no line although
             // the list now calls it weapon1. What is left is wd with hp01, and it takes the
             // number and the lines of the removed wa: the list's weapon2 is written as weapon1.
             h.setWeapons({{"weapon1", "wb"}, {"weapon2", "wd"}},
                          {{"weaponHardpoints1", "h3"}, {"weaponHardpoints2", "hp01"}});
         },
         ownWith(5, 2, {"weapon1 = \"wd\"", "weaponHardpoints1 = \"hp01\""})},
        {"hardpointsEditorChange",
         [](KeepingHarness& h) {
             // The editor is filled by PopForm, changed, and confirmed with ok() before part() is
             // read; the assignment then hands the result to the document that is saved.
             HardpointsEditor editor(h.app, h.doc);
             editor.PopForm();
             // setText takes an index, so the field is looked up by its key. The two names typed
             // with a space between them come out as two quoted strings in the file.
             for (size_t i = 0; i < kHardpointFieldCount; ++i)
                 if (std::string_view(kHardpointFields[i].key) == "weaponsTargetHardpoints")
                     editor.setText(i, "hp01 hp02");
             editor.ok();
             h.doc.hardpoints = editor.part();
         },
         appended({"weaponsTargetHardpoints = \"hp01\" \"hp02\""})},
        {"buildItemAdded",
         [](KeepingHarness& h) {
             // The base's buildItem0 stays where it is, so the new item continues the numbering
             // with 1 and is the one line added.
             OdfEntry item;
             item.Key = "buildItem1";
             item.Value = "fdock";
             h.doc.buildMenu.BuildItems.push_back(item);
         },
         appended({"buildItem1 = \"fdock\""})},
        {"soundChangedOnItsLine",
         [](KeepingHarness& h) { h.entry(h.doc.sounds.Sounds, "eventSelect").Value = "b_select"; },
         ownWith(7, 1, {"eventSelect = \"b_select\""})},
        {"miscValueChanged",
         [](KeepingHarness& h) { h.entry(h.doc.misc.MiscProps, "speed").Value = "14"; },
         appended({"speed = 14"})},
        {"miscKeyAddedInTheMiscEditor",
         [](KeepingHarness& h) {
             // enter() takes the typed pair into the list, so part() is read after it.
             MiscEditor editor(h.app, h.doc);
             editor.PopForm();
             editor.addNew();
             editor.setNewKey("canCloak");
             editor.setNewValue("1");
             editor.enter();
             h.doc.misc = editor.part();
         },
         appended({"canCloak = 1"})},
        // The own line would hide the inherited one, which the list still shows: both go
        // into the own file.
        {"aMiscKeyTheBaseSetsIsAddedBesideIt",
         [](KeepingHarness& h) {
             MiscEditor editor(h.app, h.doc);
             editor.PopForm();
             editor.addNew();
             editor.setNewKey("speed");
             editor.setNewValue("20");
             editor.enter();
             h.doc.misc = editor.part();
         },
         appended({"speed = 12", "speed = 20"})},
        {"craftNamesChanged",
         [](KeepingHarness& h) { h.doc.craftNames.CraftNamesValue = "\"One\" \"Three\""; },
         appended({"possibleCraftNames = \"One\" \"Three\" "})},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh harness for each case keeps one case's edit and saved file out of the next.
        KeepingHarness h;
        ASSERT_EQ(h.outcome, LoadOutcome::Loaded);
        c.edit(h);
        // plannedObjectBytes gets the document but not the form, so what was typed has to be
        // copied into the entries first. The plan and the file written afterwards are then held to
        // the same bytes.
        copyFieldsToEntries(h.doc, h.form);
        EXPECT_EQ(plannedObjectBytes(h.app, h.doc), c.expected);
        ASSERT_TRUE(h.save()) << h.messages().join("\n").toStdString();
        EXPECT_EQ(h.own(), c.expected);
        EXPECT_EQ(h.base(), kBaseFile);
    }
}

// The weapons editor numbers an added weapon after the listed ones; where a file of the
// chain uses that number, the line takes a free one, so that it hides no weapon.
TEST(ChainKeepingSave, aNewWeaponTakesANumberNoFileOfTheChainUses) {
    // The own file has no weapon, and the base holds wb as weapon2. The list numbers wd as 2, but
    // a weapon2 line here would hide wb, so wd is expected under the free number 1, together with
    // its hardpoints.
    KeepingHarness h("unitName = \"A\"\r\n#include \"base.odf\"\r\n");
    h.setWeapons({{"weapon1", "wb"}, {"weapon2", "wd"}},
                 {{"weaponHardpoints1", "h3"}, {"weaponHardpoints2", "hp01"}});
    ASSERT_TRUE(h.save()) << h.messages().join("\n").toStdString();
    EXPECT_EQ(h.own(), "unitName = \"A\"\r\n#include \"base.odf\"\r\n"
                       "weapon1 = \"wd\"\r\nweaponHardpoints1 = \"hp01\"\r\n");
}

// The reader tells keys apart by their exact spelling, so an override keeps the spelling
// of the line it replaces, whatever the editor calls the key.
TEST(ChainKeepingSave, anOverrideKeepsTheKeyAsTheIncludedFileSpellsIt) {
    // The second argument replaces the whole base with one line whose key is in lower case. The
    // editor's field is found as enginesTargetHardpoints, yet the override must read
    // enginestargethardpoints, or the reader would see two different keys.
    KeepingHarness h(joinLinesCrLf(kOwnLines), "enginestargethardpoints = hp03\r\n");
    HardpointsEditor editor(h.app, h.doc);
    editor.PopForm();
    for (size_t i = 0; i < kHardpointFieldCount; ++i)
        if (std::string_view(kHardpointFields[i].key) == "enginesTargetHardpoints")
            editor.setText(i, "hp04");
    ASSERT_TRUE(editor.ok());
    h.doc.hardpoints = editor.part();
    ASSERT_TRUE(h.save());
    EXPECT_EQ(h.own(), appended({"enginestargethardpoints = \"hp04\""}));
}

TEST(ChainKeepingSave, overridesGoIntoTheSectionTheLayoutPutsThemIn) {
    // With the section comments present, the new line belongs after unitName and above the blank
    // line that closes the section, not at the end of the file as in the cases without sections.
    const std::string own = "#include base.odf\r\n"
                            "// Begin main properties\r\n\r\nunitName = \"A\"\r\n\r\n"
                            "// End main properties\r\n";
    KeepingHarness h(own);
    h.type("txtShieldRecharge", "7");
    ASSERT_TRUE(h.save());
    EXPECT_EQ(h.own(), "#include base.odf\r\n"
                       "// Begin main properties\r\n\r\nunitName = \"A\"\r\nshieldRate = 7\r\n\r\n"
                       "// End main properties\r\n");
}

TEST(ChainKeepingSave, theFilesOwnLineEndsStayAndALastLineWithoutOneIsEnded) {
    // The base uses CR LF, so the expected LF shows that the line end is taken from the own file.
    // The #include line must be ended first, or shieldRate would run on behind the file name.
    KeepingHarness h("unitName = A\n#include base.odf");
    h.type("txtShieldRecharge", "7");
    ASSERT_TRUE(h.save());
    EXPECT_EQ(h.own(), "unitName = A\n#include base.odf\nshieldRate = 7\n");
}

TEST(ChainKeepingSave, aRemovedInheritedWeaponAsksAndBothAnswersDoWhatTheySay) {
    for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        SCOPED_TRACE(answer == MsgAnswer::Yes ? "flattened" : "cancelled");
        KeepingHarness h;
        // The weapon and its hardpoints are separate lists, so both entries go; each then accounts
        // for one line of the question.
        std::erase_if(h.doc.weapons.Weapons, [](const OdfEntry& e) { return e.Key == "weapon2"; });
        std::erase_if(h.doc.weapons.WeaponHardpoints,
                      [](const OdfEntry& e) { return e.Key == "weaponHardpoints2"; });
        // Messages from the load are dropped so that front() is the question. The answer is queued
        // beforehand because the question comes up inside save().
        h.platform.messages.clear();
        h.platform.answers.push_back(answer);

        EXPECT_EQ(h.save(), answer == MsgAnswer::Yes);
        ASSERT_FALSE(h.platform.messages.empty());
        const RecordedMessage& asked = h.platform.messages.front();
        EXPECT_EQ(asked.buttons, MsgButtons::YesNoDefaultNo);
        EXPECT_EQ(asked.text,
                  "These items were removed, but the files this object includes still set them, "
                  "and the object's own file cannot remove them:\r"
                  "weapon2 = wb (from odf/base/base.odf, line 4)\r"
                  "weaponHardpoints2 = h3 (from odf/base/base.odf, line 5)\r\r"
                  "Save this object as one flattened file instead, without its #include line and "
                  "with every inherited key copied in? No cancels the save.");
        if (answer == MsgAnswer::Yes) {
            // After Yes the file must equal the document written in full, which holds the
            // inherited keys but no longer weapon2.
            EXPECT_EQ(h.own(), joinLinesCrLf(writeOdfLines(h.doc)));
            EXPECT_EQ(h.own().find("#include"), std::string::npos);
        } else {
            EXPECT_EQ(h.own(), joinLinesCrLf(kOwnLines));
        }
        EXPECT_EQ(h.base(), kBaseFile);
    }
}

// Show Changes cannot know the answer: it shows the lines kept in the chain below a note
// that the save asks first and that Yes writes the object flattened instead.
TEST(ChainKeepingSave, showChangesSaysTheSaveAsksAboutItemsThatWouldStay) {
    KeepingHarness h;
    std::erase_if(h.doc.weapons.Weapons, [](const OdfEntry& e) { return e.Key == "weapon2"; });
    std::erase_if(h.doc.weapons.WeaponHardpoints,
                  [](const OdfEntry& e) { return e.Key == "weaponHardpoints2"; });
    // An edit beside the removal gives the diff a line to show, so the note and the kept lines can
    // be checked together.
    h.type("txtShields", "600");
    const std::vector<FileChange> changes = previewSave(h.app, h.doc, h.form);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.front().diff,
              "The save asks first: 2 removed items that the included files still set would "
              "stay. Yes saves the object flattened instead of the lines below; No cancels the "
              "save.\n" +
                  lineDiff(joinLinesCrLf(kOwnLines), ownWith(4, 1, {"maxHealth = 600"})));
    EXPECT_EQ(h.own(), joinLinesCrLf(kOwnLines)) << "a preview writes nothing";
}

TEST(ChainKeepingSave, removingAnOwnItemThatHidesABaseOneAsksToo) {
    // The own speed = 20 hides the base's 12. Dropping the own line would not remove the key but
    // bring 12 back, so the question has to name the hidden base line.
    KeepingHarness h("unitName = A\r\nspeed = 20\r\n#include base.odf\r\n");
    std::erase_if(h.doc.misc.MiscProps, [](const OdfEntry& e) { return e.Key == "speed"; });
    // The flag is a field of its own that erase_if on the list leaves as it was.
    h.doc.misc.HasMiscProps = false;
    h.platform.answers.push_back(MsgAnswer::No);
    EXPECT_FALSE(h.save());
    ASSERT_FALSE(h.platform.messages.empty());
    EXPECT_TRUE(
        h.platform.messages.front().text.contains("speed = 12 (from odf/base/base.odf, line 8)"));
}

// Show Changes shows what the save in the chosen mode writes: one added line here, where
// the flattened file rewrites nearly every line.
TEST(ChainKeepingSave, showChangesShowsTheSmallerDiff) {
    KeepingHarness h;
    h.type("txtShieldRecharge", "7");
    // Holds the harness by reference, so the second call sees the switched setting. The check
    // inside is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns
    // a value.
    auto changedLines = [&h] {
        const std::vector<FileChange> changes = previewSave(h.app, h.doc, h.form);
        EXPECT_FALSE(changes.empty());
        QStringList lines;
        for (const QString& line : changes.front().diff.split(u'\n'))
            if (line.startsWith(u'+') || line.startsWith(u'-'))
                lines << line;
        return lines;
    };
    const QStringList kept = changedLines();
    // A rewritten line would show as a minus and a plus, so a count of one, starting with a plus,
    // means that nothing was replaced.
    ASSERT_EQ(kept.size(), 1) << kept.join("\n").toStdString();
    EXPECT_TRUE(kept[0].startsWith("+")) << kept[0].toStdString();
    EXPECT_TRUE(kept[0].endsWith("shieldRate = 7")) << kept[0].toStdString();
    h.app.KeepIncludeChain = false;
    EXPECT_GT(changedLines().size(), 10);
    EXPECT_EQ(h.own(), joinLinesCrLf(kOwnLines)) << "a preview writes nothing";
}

TEST(ChainKeepingSave, withoutTheSettingTheSaveIsFlattened) {
    KeepingHarness h;
    h.app.KeepIncludeChain = false;
    h.type("txtShieldRecharge", "7");
    ASSERT_TRUE(h.save());
    EXPECT_EQ(h.own(), joinLinesCrLf(writeOdfLines(h.doc)));
    // The file now opens with the layout's section line instead of the ship's own first comment.
    EXPECT_TRUE(h.own().starts_with("// Begin main properties\r\n"));
    EXPECT_NE(h.own().find("shieldRate = 7\r\n"), std::string::npos);
}

} // namespace
