// frmWeapons and frmEnterHPs driven as a user drives them: clicks and keys on the lists,
// buttons and boxes, the platform double answering the questions; then the object's save
// writes what OK kept.

#include "lists/WeaponsFixture.h"
#include "support/Controls.h"
#include "support/QtTestApp.h"

#include "lists/ui/EnterHPsWindow.h"
#include "lists/ui/WeaponsWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace velko;
using namespace velko::test;

namespace {

/// The real file layer, telling each read to a test.
class WatchedFiles : public FileSystem {
public:
    // While this is empty, reads pass straight through. What a test captures in it has to stay
    // alive until it is cleared.
    std::function<void(const QString&)> onRead;
    std::string readBytes(const QString& path) const override {
        // The callback runs before the read, so a test sees the state of the window at the moment
        // a file is about to be read.
        if (onRead)
            onRead(path);
        return FileSystem::readBytes(path);
    }
};

// Holds the file layer in a base class, because bases are built before members. As a member of the
// test class it would be built only after WeaponsFixture had been given its address.
struct WithWatchedFiles {
    WatchedFiles watched;
};

// The order of the bases matters: WithWatchedFiles comes first, so watched exists before
// WeaponsFixture is built and is destroyed after it. The tests load a ship, open the window on
// doc, work the lists and buttons, and close it before they save.
class WeaponsWindowTest : protected WithWatchedFiles, public WeaponsFixture {
protected:
    WeaponsWindowTest() : WeaponsFixture(&watched) {
        qtApp();
        // The three files lie at different depths and under two folders, while the ships name them
        // only as gun1, torp and cloak.
        weapon("odf/weapons/beams/heavy/gun1.odf", "Gun One");
        weapon("odf/weapons/torp.odf", "Torpedo");
        weapon("odf/special_weapons/cloak.odf", "Cloak");
    }
    /// Shows the window and lets its first activation run.
    void open() {
        // Builds on the current doc, so a second call shows whatever closing the earlier window
        // left there.
        window = std::make_unique<WeaponsWindow>(app, doc);
        window->show();
        window->activateWindow();
        // Whether activation succeeded is not checked; processEvents then runs what is still
        // waiting.
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(window.get());
        processEvents();
    }
    template <typename T> T* get(const char* name) const { return control<T>(*window, name); }
    QListWidget* list(const char* name) const { return get<QListWidget>(name); }
    QPushButton* button(const char* name) const { return get<QPushButton>(name); }
    static QStringList texts(QListWidget* l) {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    static void clickRow(QListWidget* l, int row) {
        // The rectangle is relative to the viewport, which is why the viewport gets the click.
        const QRect r = l->visualItemRect(l->item(row));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
    }
    static void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    /// Clicks cmdChangeHPs and runs steps in frmEnterHPs while it is shown.
    void inEntryWindow(const std::function<void(QDialog&)>& steps) {
        bool ran = false;
        // The click below does not return until the entry window closes, so the steps have to be
        // queued before it. The timer fires inside the modal window's own event loop.
        QTimer::singleShot(0, [&] {
            auto* entry = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // A failed ASSERT leaves only the lambda; ran then stays false and the check after the
            // click fails as well.
            ASSERT_NE(entry, nullptr);
            ASSERT_EQ(entry->objectName(), "frmEnterHPs");
            // Lets the entry window finish its activation before the steps look at focus and text.
            processEvents();
            ran = true;
            steps(*entry);
            // Steps that leave the window open would keep the click from returning, so it is
            // closed here.
            if (entry->isVisible())
                entry->reject();
        });
        click(button("cmdChangeHPs"));
        // Fails when the button opened no window, in which case none of the checks in steps ran.
        EXPECT_TRUE(ran);
    }

    std::unique_ptr<WeaponsWindow> window;
};

TEST_F(WeaponsWindowTest, opensWithEveryControlAndTheWeaponsBesideTheirHardpoints) {
    // The weapon numbers have gaps, and weapon3 has no hardpoints, so a row of lstHPs has to stand
    // for nothing.
    loadShip({"weapon3 = \"cloak\"", "weapon1 = \"gun1\"", "weaponHardpoints1 = \"hp01 hp02\"",
              "weapon12 = \"torp\"", "weaponHardpoints12 = \"hp12\""});
    open();
    EXPECT_EQ(window->objectName(), "frmWeapons");
    EXPECT_EQ(window->windowTitle(), "Weapons");
    EXPECT_EQ(get<QLabel>("lblHead")->text(), "Federation Meridian Class's Weapons ");
    EXPECT_EQ(texts(list("lstWeapons")),
              (QStringList{" Cloak | cloak.odf", " Gun One | gun1.odf", " Torpedo | torp.odf"}));
    // The cloak's missing hardpoints give an empty row, not a missing one. Without it "hp01 hp02"
    // would stand beside the cloak.
    EXPECT_EQ(texts(list("lstHPs")), (QStringList{"", "hp01 hp02", "hp12"}));
    EXPECT_EQ(list("lstWeapons")->accessibleName(), "Weapon Names");
    EXPECT_EQ(list("lstHPs")->accessibleName(), "Hardpoints");
    EXPECT_EQ(get<QLabel>("lblWeapons")->text(), "Weapon Names");
    EXPECT_EQ(get<QLabel>("lblHPs")->text(), "Hardpoints");
    // The two flags are visible, then enabled. Change, Remove and Change Hardpoints wait for a
    // selected row, and Enter is hidden until a weapon is to be picked.
    expectButtons(*window, {{"cmdAddNew", "Add New Weapon", true, true},
                            {"cmdChange", "Change Weapon", true, false},
                            {"cmdRemove", "Remove Weapon", true, false},
                            {"cmdChangeHPs", "Change Hardpoints", true, false},
                            {"cmdEnter", "Enter", false, false},
                            {"cmdOK", "OK", true, true},
                            {"cmdCancel", "Cancel", true, true}});
    EXPECT_FALSE(get<QLabel>("lblEnterNew")->isVisible());
    EXPECT_EQ(get<QLabel>("lblEnterNew")->text(), "Select New Weapon File:");
    auto* box = get<QComboBox>("boxNewWeapon");
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->accessibleName(), "Select New Weapon File:");
    // One entry for each weapon file the fixture wrote, whether or not the ship carries it.
    EXPECT_EQ(box->count(), 3);
    // With no entry chosen, Enter has nothing to take and stays disabled.
    EXPECT_EQ(box->currentIndex(), -1);
    EXPECT_TRUE(platform.messages.empty());

    clickRow(list("lstWeapons"), 1);
    EXPECT_TRUE(button("cmdChange")->isEnabled());
    EXPECT_TRUE(button("cmdRemove")->isEnabled());
    // Row 2 is the torpedo with hp12, so there is text to change.
    clickRow(list("lstHPs"), 2);
    EXPECT_TRUE(button("cmdChangeHPs")->isEnabled());
    clickRow(list("lstHPs"), 0);
    EXPECT_FALSE(button("cmdChangeHPs")->isEnabled()) << "the first weapon has no hardpoints";

    // Row k of both lists is one weapon, side by side, also where a list is empty.
    for (int row = 0; row < 3; ++row) {
        const QRect weapon = list("lstWeapons")->visualItemRect(list("lstWeapons")->item(row));
        const QRect hardpoints = list("lstHPs")->visualItemRect(list("lstHPs")->item(row));
        // Equal tops and heights keep the pairs level; a difference in one row would shift the
        // rows below it.
        EXPECT_EQ(weapon.top(), hardpoints.top()) << row;
        EXPECT_EQ(weapon.height(), hardpoints.height()) << row;
        // The empty row 0 still has to be at least one line of text high.
        EXPECT_GE(hardpoints.height(), list("lstHPs")->fontMetrics().height()) << row;
    }

    // The window fits the laptop screen.
    const QRect screen = window->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window->frameGeometry())) << window->frameGeometry().height();
}

TEST_F(WeaponsWindowTest, eachHeadingIsShownBeforeTheScanItAnnounces) {
    loadShip({"weapon1 = \"gun1\"", "weapon2 = \"torp\""});
    // Built here and not by open, because the callback has to be set after the heading exists and
    // before show starts the reading.
    window = std::make_unique<WeaponsWindow>(app, doc);
    auto* head = get<QLabel>("lblHead");
    EXPECT_EQ(head->text(), "Reading in weapons for Meridian Class...");
    QStringList headings;
    // Called for each file read. A heading is noted only when it differs from the last one, so
    // many reads under one heading count once.
    watched.onRead = [&](const QString&) {
        if (headings.isEmpty() || headings.back() != head->text())
            headings << head->text();
    };
    window->show();
    processEvents();
    // The callback refers to locals of this test, while watched lives on in the fixture, so it is
    // cleared before they go.
    watched.onRead = nullptr;
    // Had a heading been set after its scan, the reads would have been noted under the one before.
    // The final heading is absent because no file is read under it.
    EXPECT_EQ(headings, (QStringList{"Reading in weapons for Meridian Class...",
                                     "Creating list of available weapons..."}));
    EXPECT_EQ(head->text(), "Federation Meridian Class's Weapons ");
}

TEST_F(WeaponsWindowTest, addAWeaponFromTheBoxThenOkAndSave) {
    loadShip({"weapon1 = \"gun1\"", "weaponHardpoints1 = \"hp01 hp02\""});
    open();
    click(button("cmdAddNew"));
    auto* box = get<QComboBox>("boxNewWeapon");
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(get<QLabel>("lblEnterNew")->isVisible());
    EXPECT_TRUE(button("cmdEnter")->isVisible());
    // Enter is shown together with the box but waits until a weapon is chosen.
    EXPECT_FALSE(button("cmdEnter")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->itemText(1), "Torpedo | torp.odf");
    // The box starts at index -1, so the first Down reaches entry 0 and the second entry 1, the
    // torpedo.
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->currentText(), "Torpedo | torp.odf");
    EXPECT_TRUE(button("cmdEnter")->isEnabled());
    click(button("cmdEnter"));

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Weapon added.");
    EXPECT_EQ(platform.messages[0].title, "Success");
    EXPECT_EQ(texts(list("lstWeapons")),
              (QStringList{" Gun One | gun1.odf", " Torpedo | torp.odf"}));
    // The new weapon has hp01 from the start, although nothing was typed for it.
    EXPECT_EQ(texts(list("lstHPs")), (QStringList{"hp01 hp02", "hp01"}));
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(button("cmdEnter")->isVisible());
    // The box that had the focus is hidden again, so the focus has to move to a control that is
    // visible.
    EXPECT_EQ(QApplication::focusWidget(), list("lstWeapons"));

    click(button("cmdOK"));
    EXPECT_EQ(window->result(), QDialog::Accepted);
    // The added weapon takes the next number, 2, and its hardpoints follow it under the same
    // number. The file name is written without .odf, and each hardpoint gets its own quotes.
    EXPECT_EQ(save(), saved({{"weapons",
                              {"weapon1 = \"gun1\"", "weaponHardpoints1 = \"hp01\" \"hp02\"",
                               "weapon2 = \"torp\"", "weaponHardpoints2 = \"hp01\""}}}));
}

TEST_F(WeaponsWindowTest, changeWeaponHoldsTheListsUntilTheNewOneIsEntered) {
    loadShip({"weapon1 = \"gun1\"", "weaponHardpoints1 = \"hp05\""});
    open();
    clickRow(list("lstWeapons"), 0);
    click(button("cmdChange"));
    // The weapon to be replaced is the selected row, so both lists are locked until the new one is
    // entered.
    EXPECT_FALSE(list("lstWeapons")->isEnabled());
    EXPECT_FALSE(list("lstHPs")->isEnabled());
    auto* box = get<QComboBox>("boxNewWeapon");
    EXPECT_EQ(QApplication::focusWidget(), box);
    // From no entry, one Down reaches entry 0, the cloak.
    QTest::keyClick(box, Qt::Key_Down);
    // Enter in the box takes the weapon, as the Enter button does.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(platform.texts(), QStringList{"Weapon modified."});
    // Return was taken by the box and did not reach OK, which would have closed the window.
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(list("lstWeapons")->isEnabled());
    EXPECT_TRUE(list("lstHPs")->isEnabled());
    EXPECT_EQ(texts(list("lstWeapons")), QStringList{" Cloak | cloak.odf"});
    // Only the weapon is replaced; its hardpoints stay in their row.
    EXPECT_EQ(texts(list("lstHPs")), QStringList{"hp05"});
}

TEST_F(WeaponsWindowTest, hardpointsAreTypedInTheEntryWindow) {
    loadShip({"weapon1 = \"gun1\"", "weaponHardpoints1 = \"hp01 hp02\"", "weapon2 = \"torp\"",
              "weaponHardpoints2 = \"hp03\""});
    open();
    // The entry window works on the row selected here, and Change Hardpoints is disabled without
    // one.
    clickRow(list("lstHPs"), 0);
    inEntryWindow([](QDialog& entry) {
        EXPECT_EQ(entry.windowTitle(), "Enter Hardpoints");
        EXPECT_EQ(control<QLabel>(entry, "lblHead")->text(),
                  "Enter the hardpoints for this weapon. Enter a space between each, and do "
                  "not include quotation marks.");
        EXPECT_EQ(control<QLabel>(entry, "lblExample")->text(), "EXAMPLE: hp01 hp05 hp20");
        auto* text = control<QLineEdit>(entry, "txtHP");
        EXPECT_EQ(text->text(), "hp01 hp02");
        // The box has the focus on opening, so the user can type at once.
        EXPECT_EQ(QApplication::focusWidget(), text);
        EXPECT_EQ(text->accessibleName(), control<QLabel>(entry, "lblHead")->text());
        // Typing goes on after the existing text, so the leading space is what separates hp09 from
        // hp02.
        QTest::keyClicks(text, " hp09");
        EXPECT_TRUE(control<QPushButton>(entry, "cmdOK")->isEnabled());
        QTest::mouseClick(control<QPushButton>(entry, "cmdOK"), Qt::LeftButton);
        EXPECT_FALSE(entry.isVisible());
    });
    EXPECT_EQ(texts(list("lstHPs")), (QStringList{"hp01 hp02 hp09", "hp03"}));
    EXPECT_EQ(texts(list("lstWeapons")).size(), 2) << "the lists are not filled again";

    // Cancel and the close box leave the list; Enter in an emptied box empties it.
    inEntryWindow([](QDialog& entry) {
        // Row 0 is still selected from before, because the lists were not filled again; no new
        // click is needed.
        QTest::keyClicks(control<QLineEdit>(entry, "txtHP"), "x");
        QTest::mouseClick(control<QPushButton>(entry, "cmdCancel"), Qt::LeftButton);
    });
    inEntryWindow([](QDialog& entry) {
        QTest::keyClicks(control<QLineEdit>(entry, "txtHP"), "x");
        QTest::keyClick(control<QLineEdit>(entry, "txtHP"), Qt::Key_Escape);
    });
    EXPECT_EQ(texts(list("lstHPs")), (QStringList{"hp01 hp02 hp09", "hp03"}));
    // The next step empties row 1, so that the hardpoints of row 0 can be seen to stay.
    clickRow(list("lstHPs"), 1);
    inEntryWindow([](QDialog& entry) {
        auto* text = control<QLineEdit>(entry, "txtHP");
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(text, Qt::Key_Delete);
        EXPECT_EQ(text->text(), "");
        // OK is disabled for an empty box, but Return is still taken, so Return is the way to
        // clear a weapon's hardpoints.
        EXPECT_FALSE(control<QPushButton>(entry, "cmdOK")->isEnabled());
        QTest::keyClick(text, Qt::Key_Return);
        EXPECT_FALSE(entry.isVisible());
    });
    EXPECT_EQ(texts(list("lstHPs")), (QStringList{"hp01 hp02 hp09", ""}));
    // The selected row is now empty, and the button needs a row with text.
    EXPECT_FALSE(button("cmdChangeHPs")->isEnabled());
    EXPECT_TRUE(platform.messages.empty());

    click(button("cmdOK"));
    // The weapon whose hardpoints were emptied keeps its own line but gets no weaponHardpoints2
    // line.
    EXPECT_EQ(save(),
              saved({{"weapons",
                      {"weapon1 = \"gun1\"", "weaponHardpoints1 = \"hp01\" \"hp02\" \"hp09\"",
                       "weapon2 = \"torp\""}}}));
}

TEST_F(WeaponsWindowTest, removingEveryWeaponSavesTheObjectWithoutWeapons) {
    loadShip({"weapon1 = \"gun1\"", "weaponHardpoints1 = \"hp01\"", "weapon2 = \"torp\"",
              "weaponHardpoints2 = \"hp02\""});
    open();
    // left counts the weapons still listed. Row 0 is clicked each time, because the next weapon
    // moves up into it.
    for (int left = 2; left > 0; --left) {
        clickRow(list("lstWeapons"), 0);
        // The answer has to be waiting before the click, since the question is asked while the
        // button is handled.
        platform.answers.push_back(MsgAnswer::Yes);
        click(button("cmdRemove"));
        EXPECT_EQ(list("lstWeapons")->count(), left - 1);
        EXPECT_EQ(list("lstHPs")->count(), left - 1);
        // Removing leaves no row selected, so one more press cannot remove a weapon nobody chose.
        EXPECT_FALSE(button("cmdRemove")->isEnabled());
    }
    EXPECT_EQ(platform.texts(),
              (QStringList{"Are you sure you want to remove the Gun One | gun1.odf from the "
                           "Meridian Class?",
                           "The weapon was removed.",
                           "Are you sure you want to remove the Torpedo | torp.odf from the "
                           "Meridian Class?",
                           "The weapon was removed."}));
    click(button("cmdOK"));
    // The flag has to fall with the last weapon.
    EXPECT_FALSE(doc.weapons.HasWeapons);
    // With no sections given, the expected file is the main section alone.
    EXPECT_EQ(save(), saved({}));
}

TEST_F(WeaponsWindowTest, escapeAndCancelPutTheWeaponsBack) {
    loadShip({"weapon1 = \"gun1\"", "weaponHardpoints1 = \"hp01\""});
    // The second round can remove its weapon only if Escape has put it back, so the order of the
    // rounds tests the restore as well.
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        open();
        clickRow(list("lstWeapons"), 0);
        platform.answers.push_back(MsgAnswer::Yes);
        click(button("cmdRemove"));
        // The removal has already taken effect in the editor's part here, so closing has to undo
        // it and not just skip a step.
        ASSERT_FALSE(window->editor().part().HasWeapons);
        if (escape)
            QTest::keyClick(list("lstWeapons"), Qt::Key_Escape);
        else
            click(button("cmdCancel"));
        EXPECT_EQ(window->result(), QDialog::Rejected);
        EXPECT_TRUE(doc.weapons.HasWeapons);
        ASSERT_EQ(doc.weapons.Weapons.size(), 1u);
        // Weapons and hardpoints are kept in two lists paired by position, so both have to come
        // back with the same length.
        ASSERT_EQ(doc.weapons.WeaponHardpoints.size(), 1u);
    }
    EXPECT_EQ(save(), saved({{"weapons", {"weapon1 = \"gun1\"", "weaponHardpoints1 = \"hp01\""}}}));
}

TEST_F(WeaponsWindowTest, theEntryOpenerGivesTheTypedTextOrNothing) {
    // showEnterHPs returns only when its window closes, so the typing is queued ahead of the call.
    QTimer::singleShot(0, [] {
        auto* entry = QApplication::activeModalWidget();
        ASSERT_NE(entry, nullptr);
        processEvents();
        // The box already holds hp01 and the text is added after it, which gives "hp01 hp02".
        QTest::keyClicks(control<QLineEdit>(*entry, "txtHP"), " hp02");
        QTest::keyClick(control<QLineEdit>(*entry, "txtHP"), Qt::Key_Enter);
    });
    EXPECT_EQ(showEnterHPs(app, "hp01", nullptr), "hp01 hp02");
    QTimer::singleShot(0, [] {
        auto* entry = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(entry, nullptr);
        entry->reject();
    });
    // No value is different from an empty text: the entry window can also be accepted empty, and
    // that clears the hardpoints.
    EXPECT_EQ(showEnterHPs(app, "hp01", nullptr), std::nullopt);
}

} // namespace
