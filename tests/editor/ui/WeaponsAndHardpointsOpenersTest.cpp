// The editor window opens the weapons and hardpoints editors from their buttons, their
// Properties menu items and the items' shortcuts, over the object it shows; what they
// confirm is what the next save writes.

#include "editor/ui/EditorTestFrame.h"

#include "editor/ui/ObjectEditorWindow.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <functional>

using namespace velko;
using namespace velko::test;

namespace {

// Drives the editor window from its controls down to the bytes of the saved ship file. Every test
// starts with openScout, which writes a small ship and one weapon to the game folder and opens the
// ship. The editors are modal, so each one is worked through inModal, which queues its steps
// before the call that blocks. One test takes each route to the two editors and cancels them; the
// other confirms a change in both, saves and compares the whole file.
const QString kShip = QStringLiteral("odf/ships/fscout.odf");

class WeaponsAndHardpointsOpenersTest : public EditorTest {
protected:
    void openScout() {
        // The weapon has to exist before the ship is opened: its wpnName is what the weapons list
        // later shows for weapon1.
        writeGameFile("odf/weapons/beams/fbeam.odf", "wpnName = \"Beam\"\r\n");
        QDir().mkpath(gameFile("odf/special_weapons"));
        // One weapon on hp01 and one repair hardpoint: the save test counts on the new weapon
        // becoming number 2 and on hp_r being kept.
        writeGameFile(kShip, "unitName = \"Scout\"\r\nrace = \"federation\"\r\n"
                             "weapon1 = \"fbeam\"\r\nweaponHardpoints1 = \"hp01\"\r\n"
                             "repairHardpoint = \"hp_r\"\r\n");
        chooseInDialog(kShip);
        openEditor();
        ASSERT_NE(editor(), nullptr);
        processEvents();
        ASSERT_TRUE(action("mnuWeapons")->isEnabled());
    }
    /// Runs open, then steps in the modal window it shows; gives that window's name.
    QString inModal(const std::function<void()>& open, const std::function<void(QDialog&)>& steps) {
        QString name;
        // open() returns only once the modal window is closed, so the steps are queued first and
        // run in that window's own event loop. The lambda captures locals by reference and
        // therefore has to fire while open() is still running.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            processEvents();
            // Taken before the steps, which may close the window. If no dialog came up the name
            // stays empty, and a comparison with it fails too.
            name = dialog->objectName();
            steps(*dialog);
            // Steps that clicked OK have already hidden the window. Otherwise it is cancelled
            // here, as open() would never return while it stays up.
            if (dialog->isVisible())
                dialog->reject();
        });
        open();
        return name;
    }
};

TEST_F(WeaponsAndHardpointsOpenersTest, buttonsMenuItemsAndShortcutsOpenTheEditors) {
    openScout();
    // With no steps, inModal cancels each editor, so the next route starts from the main window
    // again.
    auto nothing = [](QDialog&) {};
    EXPECT_EQ(inModal([&] { editor()->findChild<QPushButton*>("cmdWeapons")->click(); }, nothing),
              "frmWeapons");
    EXPECT_EQ(inModal([&] { action("mnuWeapons")->trigger(); }, nothing), "frmWeapons");
    EXPECT_EQ(
        inModal([&] { editor()->findChild<QPushButton*>("cmdHardpoints")->click(); }, nothing),
        "frmHardpoints");
    EXPECT_EQ(inModal([&] { action("mnuHardpoints")->trigger(); }, nothing), "frmHardpoints");
    // The shortcuts, pressed in a box of the window.
    for (const auto& [key, name] :
         {std::pair{Qt::Key_W, "frmWeapons"}, std::pair{Qt::Key_H, "frmHardpoints"}}) {
        // Key presses reach a shortcut only in the active window, and an editor has just been
        // closed over this one.
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        box("txtClass")->setFocus();
        EXPECT_EQ(inModal([key] { press(key, Qt::ControlModifier); }, nothing), name);
    }
    EXPECT_TRUE(platform.messages.empty()) << platform.texts().join("|").toStdString();
}

TEST_F(WeaponsAndHardpointsOpenersTest, whatTheEditorsConfirmIsSaved) {
    openScout();
    inModal([&] { action("mnuWeapons")->trigger(); },
            [](QDialog& weapons) {
                auto* list = weapons.findChild<QListWidget*>("lstWeapons");
                EXPECT_EQ(list->item(0)->text(), " Beam | fbeam.odf");
                weapons.findChild<QPushButton*>("cmdAddNew")->click();
                // The box is filled with the candidates; the first is the beam.
                auto* box = weapons.findChild<QWidget*>("boxNewWeapon");
                QTest::keyClick(box, Qt::Key_Down);
                weapons.findChild<QPushButton*>("cmdEnter")->click();
                weapons.findChild<QPushButton*>("cmdOK")->click();
            });
    inModal([&] { action("mnuHardpoints")->trigger(); },
            [](QDialog& hardpoints) {
                auto* pod = hardpoints.findChild<QLineEdit*>("txtHPPod");
                pod->setFocus();
                QTest::keyClicks(pod, "hp_p1 hp_p2");
                hardpoints.findChild<QPushButton*>("cmdOK")->click();
            });
    // Drops what came before, so that the check below sees only the messages of the save.
    platform.messages.clear();
    action("mnuVSave")->trigger();
    EXPECT_EQ(platform.texts(), QStringList{"All files successfully saved."});
    // The save groups the properties into three commented sections. The added weapon gets number 2
    // and hp01, though no hardpoint was entered for it; the typed "hp_p1 hp_p2" becomes two quoted
    // values, placed ahead of the repairHardpoint that was there before.
    EXPECT_EQ(readFile(gameFile(kShip)),
              "// Begin main properties\r\n\r\nunitName = \"Scout\"\r\nrace = \"federation\"\r\n"
              "\r\n// End main properties\r\n"
              "\r\n// Begin weapons\r\n\r\nweapon1 = \"fbeam\"\r\nweaponHardpoints1 = \"hp01\"\r\n"
              "weapon2 = \"fbeam\"\r\nweaponHardpoints2 = \"hp01\"\r\n\r\n// End weapons\r\n"
              "\r\n// Begin hardpoints\r\n\r\npodHardpoints = \"hp_p1\" \"hp_p2\"\r\n"
              "repairHardpoint = \"hp_r\"\r\n\r\n// End hardpoints\r\n");
}

} // namespace
