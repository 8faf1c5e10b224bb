// A dialog's snapshot restores exactly the parts it kept.

#include "document/Snapshot.h"

#include <gtest/gtest.h>

using namespace velko;

namespace {

// Only key and value are set; the raw value, level and line number keep the defaults of OdfEntry.
OdfEntry entry(const char* key, const char* value) {
    OdfEntry e;
    e.Key = key;
    e.Value = value;
    return e;
}

TEST(Snapshot, restoresTheKeptPartsOnly) {
    Document doc;
    doc.InitStartupVars();
    doc.Weapons = {entry("weapon1", "phaser")};
    doc.WeaponHardpoints = {entry("weaponHardpoints1", "hp01")};
    doc.HasWeapons = true;
    doc.CraftNamesValue = "\"A\"";
    doc.CraftNameLines = {"\t\"B\""};
    doc.HasCraftNamesValue = doc.HasCraftNameLines = true;
    doc.MiscProps = {entry("scale", "1")};

    // Must be taken after the document is filled and before the edits below. MiscProps and
    // OdfProps are left out of the mask on purpose, to show that restoring does not reach them.
    const Snapshot snapshot(doc, DocPart::Weapons | DocPart::CraftNames);
    // Each member of the two kept parts is changed, so a member that restore skipped would show up
    // in the checks.
    doc.Weapons.clear();
    doc.WeaponHardpoints.clear();
    doc.HasWeapons = false;
    doc.CraftNamesValue.clear();
    doc.CraftNameLines = {""};
    doc.HasCraftNamesValue = doc.HasCraftNameLines = false;
    // This flag goes the other way, from false to true, so restoring must also be able to clear a
    // flag.
    doc.HasCraftNamesKey = true;
    doc.MiscProps.push_back(entry("added", "2"));
    doc.OdfProps.push_back(entry("added", "2"));
    snapshot.restore(doc);

    ASSERT_EQ(doc.Weapons.size(), 1u);
    EXPECT_EQ(doc.Weapons[0].Value, "phaser");
    ASSERT_EQ(doc.WeaponHardpoints.size(), 1u);
    EXPECT_TRUE(doc.HasWeapons);
    EXPECT_EQ(doc.CraftNamesValue, "\"A\"");
    EXPECT_EQ(doc.CraftNameLines, std::vector<std::string>{"\t\"B\""});
    EXPECT_TRUE(doc.HasCraftNamesValue);
    EXPECT_TRUE(doc.HasCraftNameLines);
    EXPECT_FALSE(doc.HasCraftNamesKey);
    // Parts not kept stay as the dialog left them.
    EXPECT_EQ(doc.MiscProps.size(), 2u);
    // One entry was there before the push, so 2 means the added one survived.
    EXPECT_EQ(doc.OdfProps.size(), 2u);
}

} // namespace
