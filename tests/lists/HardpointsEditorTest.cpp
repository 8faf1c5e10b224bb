// The hardpoints editor's rules on a loaded ship: which lines fill the thirteen fields,
// and what OK and Cancel leave in the document and in the saved ODF.

#include "lists/WeaponsFixture.h"

#include "lists/HardpointsEditor.h"

using namespace velko;
using namespace velko::test;

namespace {

// Follows the hardpoints from the ship's lines into the editor's fields and back. open() builds an
// editor on the document and lets PopForm fill the fields; a test then sets texts, calls ok() or
// cancel(), and takes the result over by assigning part() to doc.hardpoints. That assignment has
// to come before save() or the next open(), which start from the document.
class HardpointsEditorTest : public WeaponsFixture {
protected:
    // The editor returned lives only until the next open(), which replaces it, so a test must
    // finish with one reference before it uses the next. The head text is checked before PopForm,
    // the only moment at which it still says that loading is under way.
    HardpointsEditor& open() {
        hardpoints = std::make_unique<HardpointsEditor>(app, doc);
        EXPECT_EQ(hardpoints->headText(), "Loading...");
        hardpoints->PopForm();
        return *hardpoints;
    }
    // Turns a control's name into its position in kHardpointFields, the number that text() and
    // setText() take. An unknown name fails the test but still returns 0, because ASSERT cannot be
    // used in a function that returns a value.
    static size_t field(const char* control) {
        for (size_t i = 0; i < kHardpointFields.size(); ++i)
            if (std::string_view(kHardpointFields[i].control) == control)
                return i;
        ADD_FAILURE() << control;
        return 0;
    }
    std::unique_ptr<HardpointsEditor> hardpoints;
};

TEST_F(HardpointsEditorTest, keysMatchInAnyCaseAndALaterLineWins) {
    // Two lines match the docking field when case is ignored, and the second gives the text: hp_b,
    // not hp_a. The weaponHardpoints1 line fills none of the fields looked at and causes no
    // message.
    loadShip({"enginestargethardpoints = \"hp03 hp04\"", "weaponsTargetHardpoints = \"hp01\"",
              "DOCKINGHARDPOINT = \"hp_a\"", "dockingHardpoint = \"hp_b\"",
              "weaponHardpoints1 = \"hp77\""});
    HardpointsEditor& e = open();
    EXPECT_EQ(e.text(field("txtHPEngines")), "hp03 hp04");
    EXPECT_EQ(e.text(field("txtHPWeaponsT")), "hp01");
    EXPECT_EQ(e.text(field("txtHPDocking")), "hp_b");
    for (const char* other : {"txtHPPod", "txtHPHull", "txtHPBuild"})
        EXPECT_EQ(e.text(field(other)), "") << other;
    EXPECT_EQ(e.headText(), HardpointsEditor::noteText());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(HardpointsEditorTest, okWritesTheFieldsInTheirOrderWithTheirKeysThenTheOtherLines) {
    // The ship's lines stand in another order than the one expected after OK: dockHardpoints comes
    // first here and third in the result. Keys take the editor's spelling, so
    // enginestargethardpoints is written as enginesTargetHardpoints.
    loadShip({"dockHardpoints = \"hp10 hp11\"", "enginestargethardpoints = \"hp03 hp04\"",
              "latinum_spray_hardpoint = \"hp_l\"", "podHardpoints = \"hp_p\"",
              "tractorHardpoints = \"hp_t\""});
    HardpointsEditor& e = open();
    // An emptied field loses its whole line; no key with an empty value stays.
    e.setText(field("txtHPPod"), "");
    // The text is split at every single space, so the two spaces enclose an empty name, which is
    // written as "" between hp_d1 and hp_d2.
    e.setText(field("txtHPDocking"), "hp_d1  hp_d2");
    e.ok();
    doc.hardpoints = e.part();
    EXPECT_TRUE(doc.hardpoints.HasHardpoints);
    EXPECT_EQ(save(),
              saved({{"hardpoints",
                      {"dockingHardpoint = \"hp_d1\" \"\" \"hp_d2\"",
                       "latinum_spray_hardpoint = \"hp_l\"",
                       "enginesTargetHardpoints = \"hp03\" \"hp04\"",
                       "dockHardpoints = \"hp10\" \"hp11\"", "tractorHardpoints = \"hp_t\""}}}));
}

TEST_F(HardpointsEditorTest, anObjectWithoutHardpointLinesStoresWhatIsFilledIn) {
    loadShip({});
    {
        // OK with nothing filled in must not create an empty section. This first opening leaves
        // the document as it was, and the second one starts from it.
        HardpointsEditor& e = open();
        e.ok();
        doc.hardpoints = e.part();
        EXPECT_FALSE(doc.hardpoints.HasHardpoints);
        EXPECT_TRUE(doc.hardpoints.Hardpoints.empty());
    }
    HardpointsEditor& e = open();
    e.setText(field("txtHPRepair"), "hp_r");
    e.setText(field("txtHPBuild"), "hp_b");
    e.ok();
    doc.hardpoints = e.part();
    EXPECT_TRUE(doc.hardpoints.HasHardpoints);
    EXPECT_EQ(save(),
              saved({{"hardpoints", {"repairHardpoint = \"hp_r\"", "buildHardpoint = \"hp_b\""}}}));
}

TEST_F(HardpointsEditorTest, emptyingEveryFieldRemovesTheSection) {
    loadShip({"repairHardpoint = \"hp_r\"", "hullTargetHardpoints = \"hp_h\""});
    HardpointsEditor& e = open();
    e.setText(field("txtHPRepair"), "");
    e.setText(field("txtHPHull"), "");
    e.ok();
    doc.hardpoints = e.part();
    // The flag goes with the last line, and the saved file has no hardpoints section at all, not
    // an empty one.
    EXPECT_FALSE(doc.hardpoints.HasHardpoints);
    EXPECT_EQ(save(), saved({}));
}

TEST_F(HardpointsEditorTest, cancelPutsTheLinesBack) {
    loadShip({"repairHardpoint = \"hp_r\"", "dockHardpoints = \"hp10\""});
    HardpointsEditor& e = open();
    e.setText(field("txtHPRepair"), "");
    e.setText(field("txtHPBuild"), "hp_b");
    // The first opening drops the repair line and adds a build line, so two lines remain with
    // dockHardpoints. The second opening empties the build field and leaves one.
    e.ok();
    doc.hardpoints = e.part();
    ASSERT_EQ(doc.hardpoints.Hardpoints.size(), 2u);
    HardpointsEditor& again = open();
    EXPECT_EQ(again.text(field("txtHPBuild")), "hp_b");
    again.setText(field("txtHPBuild"), "");
    again.ok();
    doc.hardpoints = again.part();
    EXPECT_EQ(doc.hardpoints.Hardpoints.size(), 1u);
    HardpointsEditor& third = open();
    third.setText(field("txtHPHull"), "x");
    third.ok();
    // Cancel takes back the OK of the same opening, so the hull line disappears. It does not reach
    // back to earlier openings: the repair line removed in the first one stays removed, and only
    // dockHardpoints is left.
    third.cancel();
    doc.hardpoints = third.part();
    ASSERT_EQ(doc.hardpoints.Hardpoints.size(), 1u);
    EXPECT_EQ(doc.hardpoints.Hardpoints[0].Key, "dockHardpoints");
}

} // namespace
