// The weapons and hardpoints windows mark what an included file sets, as the editor
// window marks its boxes: lighter text and the file and line in the tooltip, until the
// user changes it.

#include "lists/WeaponsFixture.h"
#include "support/Controls.h"
#include "support/QtTestApp.h"

#include "lists/MiscEditor.h"
#include "lists/SoundsEditor.h"
#include "lists/ui/HardpointsWindow.h"
#include "lists/ui/WeaponsWindow.h"
#include "techtree/BuildMenuEditor.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace velko;
using namespace velko::test;

namespace {

const QString kFromBase4 = QStringLiteral("from odf/ships/base.odf, line 4");

// Loads one ship that includes a base file, so that each test can compare an entry the ship sets
// itself with one that comes from the base. An empty note means the entry is the ship's own.
class InheritedListItemsTest : public WeaponsFixture {
protected:
    InheritedListItemsTest() {
        qtApp();
        weapon("odf/weapons/gun.odf", "Gun");
        weapon("odf/weapons/torp.odf", "Torpedo");
        write("odf/ships/base.odf", "// base\r\n"
                                    "weapon1 = \"torp\"\r\n"
                                    "weapon2 = \"gun\"\r\n"
                                    "weaponHardpoints2 = \"hp07\"\r\n"
                                    "sensorsTargetHardpoints = \"hp20\"\r\n"
                                    "eventDie = \"base_die\"\r\n"
                                    "buildItem0 = \"fyard\"\r\n"
                                    "speed = 12\r\n");
        // weapon1 is set in both files and the ship's value wins, so that slot carries no note.
        // The other pairs put one own entry beside one inherited entry: engines and sensors
        // hardpoints, eventSelect and eventDie, mass and speed. The build item comes from the base
        // alone.
        loadShip({"#include \"base.odf\"", "weapon1 = \"gun\"",
                  "enginesTargetHardpoints = \"hp03\"", "eventSelect = \"own_select\"",
                  "mass = 50"});
    }
    // The events left over after activation are run here, so the lists and boxes are read only
    // once the window has settled. The result of the wait is ignored: a window that never becomes
    // active does not fail the test at this point.
    template <typename W> void show(W& window) {
        window.show();
        window.activateWindow();
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&window);
        processEvents();
    }
    static QString tip(QListWidget* list, int row) { return list->item(row)->toolTip(); }
    static QString description(QListWidget* list, int row) {
        return list->item(row)->data(Qt::AccessibleDescriptionRole).toString();
    }
};

TEST_F(InheritedListItemsTest, weaponsAndTheirHardpointsFromTheBaseAreMarked) {
    WeaponsWindow window(app, doc);
    show(window);
    auto* weapons = control<QListWidget>(window, "lstWeapons");
    auto* hardpoints = control<QListWidget>(window, "lstHPs");
    ASSERT_EQ(weapons->count(), 2);
    EXPECT_EQ(tip(weapons, 0), "");
    EXPECT_EQ(tip(weapons, 1), "from odf/ships/base.odf, line 3");
    EXPECT_EQ(description(weapons, 1), "from odf/ships/base.odf, line 3");
    EXPECT_EQ(tip(hardpoints, 1), kFromBase4);
    // The colours are compared with each other, not with a fixed value, so the check holds under
    // whatever palette the test runs with.
    EXPECT_NE(weapons->item(1)->foreground().color(), weapons->item(0)->foreground().color());
}

TEST_F(InheritedListItemsTest, aHardpointsFieldFromTheBaseIsMarkedUntilTyped) {
    HardpointsWindow window(app, doc);
    show(window);
    auto* engines = control<QLineEdit>(window, "txtHPEngines");
    auto* sensors = control<QLineEdit>(window, "txtHPSensors");
    const QString note = QStringLiteral("from odf/ships/base.odf, line 5");
    EXPECT_EQ(engines->text(), "hp03");
    EXPECT_EQ(engines->toolTip(), "");
    EXPECT_EQ(sensors->text(), "hp20");
    EXPECT_EQ(sensors->toolTip(), note);
    EXPECT_EQ(sensors->accessibleDescription(), note);
    EXPECT_NE(sensors->palette().color(QPalette::Text), engines->palette().color(QPalette::Text));
    sensors->setFocus();
    // End puts the cursor behind "hp20", so the typed text is appended. A single edit by the user
    // is enough to drop both the note and the lighter colour.
    QTest::keyClick(sensors, Qt::Key_End);
    QTest::keyClicks(sensors, " hp21");
    EXPECT_EQ(sensors->toolTip(), "");
    EXPECT_EQ(sensors->palette().color(QPalette::Text), engines->palette().color(QPalette::Text));
    window.reject();
}

TEST_F(InheritedListItemsTest, soundEventsNameTheirOrigin) {
    SoundsEditor sounds(app, doc);
    sounds.open();
    // The ship's own event comes first, although the include stands above it in the ship's file.
    // The order is asserted because the origins below are matched to the events by position.
    ASSERT_EQ(sounds.eventItems(),
              (std::vector<std::string>{"eventSelect | own_select", "eventDie | base_die"}));
    EXPECT_EQ(sounds.eventOrigins(),
              (std::vector<QString>{QString(), QStringLiteral("from odf/ships/base.odf, line 6")}));
}

TEST_F(InheritedListItemsTest, buildItemsAndOtherKeysNameTheirOrigin) {
    write("odf/stations/fyard.odf", "unitName = \"Yard\"\r\n");
    BuildMenuEditor build(app, doc);
    build.PopulateForm();
    ASSERT_EQ(build.itemTexts().size(), 1u);
    EXPECT_EQ(build.itemOrigins(),
              std::vector<QString>{QStringLiteral("from odf/ships/base.odf, line 7")});

    MiscEditor misc(app, doc);
    misc.PopForm();
    // The ship's key again comes before the base's. Weapons, hardpoints, events and build items
    // are not among these keys, which leaves mass and speed.
    ASSERT_EQ(misc.keys(), (std::vector<std::string>{"mass", "speed"}));
    const QString speedFrom = QStringLiteral("from odf/ships/base.odf, line 8");
    EXPECT_EQ(misc.keyOrigins(), (std::vector<QString>{QString(), speedFrom}));
    // A value changed here is the object's own.
    misc.selectKey(1);
    misc.setValueText("14");
    platform.answers.clear();
    misc.change();
    // Row 1 has lost its note through the change; row 0 never had one.
    EXPECT_EQ(misc.keyOrigins(), (std::vector<QString>{QString(), QString()}));
}

} // namespace
