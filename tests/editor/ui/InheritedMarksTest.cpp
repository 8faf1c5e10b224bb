// The editor window marks the boxes whose value an included file sets, until the user
// changes them; its Options menu switches the save that keeps the include chain.

#include "editor/ui/EditorTestFrame.h"

#include "editor/ui/ObjectEditorWindow.h"

#include <QMenu>
#include <QPalette>

using namespace velko;
using namespace velko::test;

namespace {

const QString kShip = QStringLiteral("odf/ships/fship.odf");
// Sets maxHealth itself but not shieldRate, so against the hull file one value is overridden and
// the other is inherited.
const std::string kShipFile = "// A ship\r\n"
                              "#include \"hull.odf\"\r\n"
                              "unitName = \"Ship\"\r\n"
                              "maxHealth = 500\r\n";
// shieldRate stands on the third line, counted from 1 with the comment included. The tool tip's
// line number depends on this order.
const std::string kHullFile = "// hull\r\n"
                              "maxHealth = 100\r\n"
                              "shieldRate = 6\r\n";

class InheritedMarksTest : public EditorTest {
protected:
    // The include gives a bare file name while the hull lies in another folder than the ship, so
    // the load has to find it within the game tree. Both files must exist before the window opens,
    // and an empty message list proves that the chain was resolved.
    void openShip() {
        writeGameFile(kShip, kShipFile);
        writeGameFile("odf/base/hull.odf", kHullFile);
        chooseInDialog(kShip);
        openEditor();
        ASSERT_NE(editor(), nullptr);
        ASSERT_TRUE(platform.messages.empty()) << platform.texts().join(" | ").toStdString();
    }
    static QColor textColour(QLineEdit* box) { return box->palette().color(QPalette::Text); }
};

TEST_F(InheritedMarksTest, inheritedBoxesAreMarkedUntilTheUserChangesThem) {
    openShip();
    QLineEdit* rate = box("txtShieldRecharge");
    QLineEdit* health = box("txtShields");
    const QString note = QStringLiteral("from odf/base/hull.odf, line 3");
    EXPECT_EQ(rate->text(), "6");
    EXPECT_EQ(rate->toolTip(), note);
    EXPECT_EQ(rate->accessibleDescription(), note);
    // The own value wins over the hull's, and looks as every own value does.
    EXPECT_EQ(health->text(), "500");
    EXPECT_EQ(health->toolTip(), "");
    EXPECT_EQ(health->accessibleDescription(), "");
    // The colours are compared with each other and not with fixed values, so the test holds under
    // any palette that keeps the two apart.
    EXPECT_NE(textColour(rate), textColour(health));
    EXPECT_EQ(textColour(health), textColour(box("txtClass")));

    rate->setFocus(Qt::TabFocusReason);
    // Entering with Tab selects the whole text. End drops that selection, so the 5 is added to the
    // 6 and gives "65" instead of replacing it.
    press(Qt::Key_End);
    press(Qt::Key_5);
    EXPECT_EQ(rate->text(), "65");
    EXPECT_EQ(rate->toolTip(), "");
    EXPECT_EQ(rate->accessibleDescription(), "");
    EXPECT_EQ(textColour(rate), textColour(health));

    // Back to the inherited value: nothing of it is the object's own.
    press(Qt::Key_Backspace);
    // Deleting the 5 leaves "6", which equals the hull's value again. The mark therefore depends
    // on the value and not on whether the box was ever edited.
    EXPECT_EQ(rate->toolTip(), note);
    EXPECT_NE(textColour(rate), textColour(health));
}

TEST_F(InheritedMarksTest, theOptionsMenuSwitchesTheSaveThatKeepsTheChain) {
    openShip();
    QMenu* options = editor()->optionsMenu();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->title(), "&Options");
    QAction* keep = options->findChild<QAction*>("mnuVKeepIncludes");
    ASSERT_NE(keep, nullptr);
    EXPECT_EQ(keep->text(), "&Keep Include Chain on Save");
    EXPECT_FALSE(keep->isChecked());
    keep->trigger();
    EXPECT_TRUE(app.KeepIncludeChain);
    EXPECT_TRUE(keep->isChecked());
    // The switch is written to the settings file at once, before any object is saved.
    EXPECT_EQ(readFile(app.settingsPath()), "keepincludes=1\r\n");

    QLineEdit* rate = box("txtShieldRecharge");
    rate->setFocus(Qt::TabFocusReason);
    // Selecting first makes the 7 replace the inherited 6; otherwise the box would hold both
    // digits.
    rate->selectAll();
    QTest::keyClicks(rate, "7");
    action("mnuVSave")->trigger();
    settle();
    EXPECT_EQ(platform.texts(), QStringList{"All files successfully saved."});
    // With the chain kept, the ship's own text stays byte for byte, comment and include line too,
    // and the changed value is added as one line at the end. The hull's unchanged maxHealth of 100
    // is not copied into it.
    EXPECT_EQ(readFile(gameFile(kShip)), kShipFile + "shieldRate = 7\r\n");
    EXPECT_EQ(readFile(gameFile("odf/base/hull.odf")), kHullFile);

    // Reloaded: the value is the object's own now.
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(box("txtShieldRecharge")->text(), "7");
    EXPECT_EQ(box("txtShieldRecharge")->toolTip(), "");
    platform.answers.push_back(MsgAnswer::No);
}

} // namespace
