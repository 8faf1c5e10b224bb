// frmHardpoints driven as a user drives it: its thirteen fields filled from the object,
// typed into, then OK, Cancel or Escape, and the object's save.

#include "lists/WeaponsFixture.h"
#include "support/Controls.h"
#include "support/QtTestApp.h"

#include "lists/ui/HardpointsWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace velko;
using namespace velko::test;

namespace {

// Checks that the hardpoint fields, the object and the saved ODF agree, using real key and mouse
// events. Each test loads a ship first, then open builds a HardpointsWindow over the same doc, and
// retype edits fields by control name. Closing the window decides whether the edits reach doc, and
// save then writes doc, so a test has to close the window before it compares the file. Since doc
// outlives each window, a test can open several in a row on one loaded ship.
class HardpointsWindowTest : public WeaponsFixture {
protected:
    // Qt needs a QApplication before the first widget is built, so this comes ahead of any call to
    // open.
    HardpointsWindowTest() { qtApp(); }
    void open() {
        // On a second call the new window is built before the assignment destroys the earlier one.
        window = std::make_unique<HardpointsWindow>(app, doc);
        // This has to be read before show: once the window has been activated the heading holds
        // its final text.
        EXPECT_EQ(get<QLabel>("lblHead")->text(), "Loading...");
        window->show();
        window->activateWindow();
        // The result is not checked, so a desktop that refuses activation does not fail the test
        // at this point.
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(window.get());
        processEvents();
    }
    template <typename T> T* get(const char* name) const { return control<T>(*window, name); }
    QLineEdit* field(const char* name) const { return get<QLineEdit>(name); }
    /// Replaces a field's text as a user does: select all, then type.
    static void retype(QLineEdit* box, const QString& text) {
        box->setFocus();
        // Delete after Ctrl+A empties the box even when text is empty, so retype(box, "") leaves a
        // blank field.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }

    // Being a member of the derived class, the window is destroyed before the fixture's app and
    // doc that it was built with.
    std::unique_ptr<HardpointsWindow> window;
};

TEST_F(HardpointsWindowTest, thirteenLabelledFieldsFilledFromTheObject) {
    // Key names match in any letter case: the lower-case engines key still fills txtHPEngines. The
    // last two keys belong to no field here, so txtHPDocking stays empty although dockHardpoints
    // is hp10.
    loadShip({"enginestargethardpoints = \"hp03 hp04\"", "WeaponsTargetHardpoints = \"hp01\"",
              "weaponHardpoints1 = \"hp77\"", "dockHardpoints = \"hp10\""});
    open();
    EXPECT_EQ(window->objectName(), "frmHardpoints");
    EXPECT_EQ(window->windowTitle(), "Hardpoints");
    struct Row {
        const char* field;
        const char* label;
        const char* caption;
        const char* text;
    };
    // The order of the rows is part of the test, since the loop compares each field with the one
    // before it.
    const std::vector<Row> rows = {
        {"txtHPDocking", "lblHPDocking", "Docking Hardpoint", ""},
        {"txtHPPod", "Label1", "Pod Hardpoints", ""},
        {"txtHPLatSpray", "lblHPLatSpray", "Latinum Spray Hardpoint (freighters)", ""},
        {"txtHPRepair", "lblHPRepair", "Repair Hardpoint", ""},
        {"txtHPBuild", "lblHPBuild", "Build Hardpoint", ""},
        {"txtHPWorkerBee", "lblHPWorkerBee", "Worker Bee Hardpoints", ""},
        {"txtHPWeaponsT", "lblHPWeaponsT", "Weapon Systems Target Hardpoints", "hp01"},
        {"txtHPSensors", "lblHPSensors", "Sensors Target Hardpoints", ""},
        {"txtHPCritical", "lblHPCritical", "Critical (Crew Loss) Target Hardpoints", ""},
        {"txtHPHull", "lblHPHull", "Hull Target Hardpoints", ""},
        {"txtHPShields", "lblHPShields", "Shield Generator Target Hardpoints", ""},
        {"txtHPLifeSupport", "lblHPLifeSupport", "Life Support Target Hardpoints", ""},
        {"txtHPEngines", "lblHPEngines", "Engines Target Hardpoints", "hp03 hp04"},
    };
    QWidget* previous = nullptr;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.field);
        EXPECT_EQ(get<QLabel>(r.label)->text(), r.caption);
        EXPECT_EQ(field(r.field)->accessibleName(), r.caption);
        EXPECT_EQ(field(r.field)->text(), r.text);
        // The fields come in the table's order, down the window and by Tab.
        if (previous) {
            EXPECT_GT(field(r.field)->y(), previous->y());
            // Focus is set on the earlier field so that one Tab has to land on the current one.
            previous->setFocus();
            QTest::keyClick(previous, Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), field(r.field));
        }
        previous = field(r.field);
    }
    auto* head = get<QLabel>("lblHead");
    EXPECT_EQ(head->text(),
              "If you don't know what a hardpoint is, there's no real reason to mess with "
              "these unless you're working on a new SOD of your own.\n\nMake sure to leave a "
              "space between each hardpoint.\n\nWeapon hardpoints have been moved to the "
              "weapons screen in this version.");
    EXPECT_EQ(head->font().pointSize(), 8);
    EXPECT_FALSE(head->font().bold());
    EXPECT_TRUE(platform.messages.empty());
    const QRect screen = window->screen()->availableGeometry();
    // The frame geometry includes the title bar and borders, so the window has to fit with them.
    EXPECT_TRUE(screen.contains(window->frameGeometry()));
}

TEST_F(HardpointsWindowTest, typedFieldsAreSavedInTheTablesOrderAndOtherKeysKept) {
    // The keys are given out of table order and one in capitals, to show that the save sets both
    // order and spelling.
    loadShip({"hullTargetHardpoints = \"hp_h\"", "dockHardpoints = \"hp10 hp11\"",
              "ENGINESTARGETHARDPOINTS = \"hp03\"", "podHardpoints = \"hp_p\""});
    open();
    // An emptied field loses its line: podHardpoints is absent from the saved section.
    retype(field("txtHPPod"), "");
    retype(field("txtHPRepair"), "hp_r1 hp_r2");
    retype(field("txtHPEngines"), "hp03 hp04");
    QTest::mouseClick(get<QPushButton>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    // Loaded as hull, dock, engines, pod, the section comes out as repair, hull, engines and then
    // dock. The dock key has no field, yet it is kept, after the ones that do. Each name between
    // spaces gets quotes of its own.
    EXPECT_EQ(save(),
              saved({{"hardpoints",
                      {"repairHardpoint = \"hp_r1\" \"hp_r2\"", "hullTargetHardpoints = \"hp_h\"",
                       "enginesTargetHardpoints = \"hp03\" \"hp04\"",
                       "dockHardpoints = \"hp10\" \"hp11\""}}}));
}

TEST_F(HardpointsWindowTest, aShipWithoutHardpointsGetsWhatIsFilledIn) {
    loadShip({});
    open();
    retype(field("txtHPBuild"), "hp_b");
    // Enter in a field is OK.
    QTest::keyClick(field("txtHPBuild"), Qt::Key_Return);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    // The ship was loaded with no hardpoint key, so OK has to set this flag.
    EXPECT_TRUE(doc.hardpoints.HasHardpoints);
    // The twelve fields left empty write no line.
    EXPECT_EQ(save(), saved({{"hardpoints", {"buildHardpoint = \"hp_b\""}}}));
}

TEST_F(HardpointsWindowTest, escapeAndCancelLeaveTheHardpointsAsTheyWere) {
    loadShip({"repairHardpoint = \"hp_r\""});
    // Both rounds share one loaded object and the save comes after them, so an edit that slipped
    // through in either round would show in the file.
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        open();
        retype(field("txtHPRepair"), "");
        retype(field("txtHPHull"), "hp_h");
        if (escape)
            QTest::keyClick(field("txtHPHull"), Qt::Key_Escape);
        else
            QTest::mouseClick(get<QPushButton>("cmdCancel"), Qt::LeftButton);
        EXPECT_EQ(window->result(), QDialog::Rejected);
    }
    EXPECT_EQ(save(), saved({{"hardpoints", {"repairHardpoint = \"hp_r\""}}}));
}

} // namespace
