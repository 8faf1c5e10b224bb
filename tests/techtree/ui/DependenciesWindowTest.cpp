// frmDependencies and frmSelectDep driven as a user does, on the offscreen platform.

#include "techtree/ui/DependenciesWindow.h"
#include "platform/qt/QtPlatform.h"
#include "support/Controls.h"
#include "support/QtTestApp.h"
#include "techtree/TechTreeFiles.h"
#include "techtree/TreeFixture.h"
#include "techtree/ui/SelectDepWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

using namespace velko;
using namespace velko::test;

// GoogleTest finds this overload through the namespace of QSize, the global one, so it has to
// stand outside the unnamed namespace below. A failed size comparison then prints as 1366x768
// instead of as raw bytes.
void PrintTo(const QSize& size, std::ostream* os) {
    *os << size.width() << 'x' << size.height();
}

namespace {

// A test writes its tree files first and calls openWindow() after that. It then works the controls
// by object name and checks three places: the controls themselves, the edited state in
// window->editor(), and doc or the saved bytes. Answers to questions are queued in
// platform.answers before the click or key that asks, and the texts asked are read back with
// platform.texts().
class DependenciesWindowTest : public TreeFixture {
protected:
    DependenciesWindowTest() {
        // Comes before anything else because Qt lets no widget be built until the application
        // object exists.
        qtApp();
        write("odf/ships/yard.odf", "unitName = \"Yard\"\r\n");
        write("odf/stations/lab.odf", "unitName = \"Lab\"\r\n");
    }

    /// Shows the window and lets its first activation run.
    void openWindow() {
        // A second call in one test replaces the window and destroys the previous one with its
        // controls, so pointers taken from get() before the call have to be fetched again.
        window = std::make_unique<DependenciesWindow>(app, doc);
        window->show();
        window->activateWindow();
        // The wait runs the event loop until the window is active or the time is up. Its result is
        // dropped, so a timeout fails nothing here; the focus checks in the tests would show it.
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(window.get());
        processEvents();
    }
    // Dereferences window, so openWindow() must have run before this and every helper built on it.
    template <typename T> T* get(const char* name) const { return control<T>(*window, name); }
    QRadioButton* option(const char* name) const { return get<QRadioButton>(name); }
    // Collects the checked buttons among all radio buttons of the window, not just the first one
    // found. Comparing the result with a single name therefore also proves that no second option
    // is checked, and an empty list means that no option is chosen.
    QStringList checkedOptions() const {
        QStringList names;
        for (auto* o : window->findChildren<QRadioButton*>())
            if (o->isChecked())
                names << o->objectName();
        return names;
    }
    // Joins text, order and tick into one comparable value: a ticked yard.odf becomes
    // "yard.odf[x]", and any other check state gives "[ ]".
    QStringList listed() const {
        QStringList items;
        auto* list = get<QListWidget>("lstPreReqs");
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text() +
                         (list->item(i)->checkState() == Qt::Checked ? "[x]" : "[ ]");
        return items;
    }
    /// Runs what is to be done in frmSelectDep while cmdAddPreReq's click shows it.
    void addThroughSelectDep(const std::function<void(QDialog&)>& steps) {
        bool ran = false;
        // The click below does not return until the modal dialog has closed, so the steps must be
        // queued before it; the zero timer then fires inside the dialog's own event loop. For the
        // same reason steps has to end by closing the dialog, or the click would wait on.
        // Capturing by reference works because the lambda runs while this function is still
        // waiting.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // ASSERT_NE leaves just the lambda, not the test. ran stays false in that case, so the
            // expectation after the click fails as well.
            ASSERT_NE(dialog, nullptr);
            ran = true;
            steps(*dialog);
        });
        QTest::mouseClick(get<QPushButton>("cmdAddPreReq"), Qt::LeftButton);
        EXPECT_TRUE(ran);
        processEvents();
    }
    /// Unticks entry row of the list with the space bar.
    void untick(int row) {
        auto* list = get<QListWidget>("lstPreReqs");
        list->setFocus();
        // Space toggles the current item, so the row has to be made current before the key is
        // sent. A question that the unticking raises is answered from platform.answers, which the
        // caller fills beforehand.
        list->setCurrentRow(row);
        QTest::keyClick(list, Qt::Key_Space);
        processEvents();
    }

    /// The window and its OK and Cancel lie inside the available part of its screen, and
    /// every label shown has the height its wrapped text needs.
    void expectWholeOnScreen() const {
        // The available geometry leaves out what the desktop reserves, such as a task bar, and
        // frameGeometry() below includes the title bar and borders. Comparing rect() instead would
        // miss a title bar pushed off the screen.
        const QRect screen = window->screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(window->frameGeometry()));
        for (const char* name : {"cmdOK", "cmdCancel"}) {
            auto* button = get<QPushButton>(name);
            // geometry() is relative to the parent, so the corner is mapped to global coordinates
            // before it is compared with the screen. The check against window->rect() uses
            // geometry() unmapped, which holds as long as the buttons are direct children of the
            // window.
            const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
            EXPECT_TRUE(button->isVisible()) << name;
            EXPECT_TRUE(window->rect().contains(button->geometry())) << name;
            EXPECT_TRUE(screen.contains(onScreen)) << name;
        }
        for (auto* label : window->findChildren<QLabel*>()) {
            // heightForWidth() gives the height the text needs when wrapped at the label's present
            // width; a lower label would cut off its last lines. Hidden labels are passed over
            // because the layout need not have given them a size.
            if (label->isVisible() && label->wordWrap()) {
                EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                    << label->objectName().toStdString();
            }
        }
    }

    /// The tallest stretch of the window, from its top to its bottom, that no shown
    /// control covers.
    int largestEmptyBand() const {
        std::vector<std::pair<int, int>> covered;
        // Only direct children count, since their geometry is in the window's coordinates. The
        // geometry of a deeper widget is relative to its own parent and would land at the wrong
        // height in the sweep.
        for (auto* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisible())
                covered.emplace_back(child->geometry().top(), child->geometry().bottom() + 1);
        // Pairs sort by top first. The sweep needs this order: once the tops rise, a gap can only
        // lie between the lowest edge reached so far and the next top.
        std::sort(covered.begin(), covered.end());
        int largest = 0;
        int reached = 0;
        // For controls at 10-30, 20-50 and 70-90 in a window 100 high, the gaps are 10, then -10
        // for the overlap, which max() ignores, then 20. The stretch below the last control is 10,
        // so the result is 20.
        for (const auto& [top, bottom] : covered) {
            largest = std::max(largest, top - reached);
            // Takes the maximum because a tall control can end below one that starts after it;
            // storing bottom directly would move the edge back up and report a gap that is
            // covered.
            reached = std::max(reached, bottom);
        }
        // Adds the stretch under the lowest control. With no visible child reached is still 0, and
        // the whole height of the window comes back.
        return std::max(largest, window->height() - reached);
    }

    // Null until openWindow() runs. It owns the window, and through Qt's parent links the controls
    // that get() hands out.
    std::unique_ptr<DependenciesWindow> window;
};

// The window takes the height of the step it shows: whole on a laptop screen at every
// step, and without an empty band where a hidden step would be.
TEST_F(DependenciesWindowTest, fitsALaptopScreenAtEveryStepWithoutAnEmptyBand) {
    // The number after an object's name counts the prerequisites that follow it. ship.odf has an
    // entry with two of them here and none in fulltech.tt, which the box lists first, so the first
    // Down reaches a tree without an entry and the second one a tree with it.
    treeFile("tech1.tt", "// standard\r\nship.odf 2 yard.odf lab.odf\r\n");
    treeFile("fulltech.tt", "z.odf 0\n");
    openWindow();
    // Guards the premise of the test: on a larger screen the window could fit without saying
    // anything about a laptop.
    ASSERT_EQ(window->screen()->availableGeometry().size(), QSize(1366, 768));
    // The height of one control is the yardstick for a gap: ordinary spacing stays below it, while
    // the room of a hidden step would exceed it.
    const int row = get<QComboBox>("boxTrees")->height();
    const auto expectFitted = [&](const char* step) {
        // Names the step in every failure reported below, including those from
        // expectWholeOnScreen(), whose own lines are the same for all steps.
        SCOPED_TRACE(step);
        expectWholeOnScreen();
        EXPECT_LE(largestEmptyBand(), row);
    };
    expectFitted("no tree chosen");

    // The first tree, where the object has no entry: the options appear.
    auto* trees = get<QComboBox>("boxTrees");
    trees->setFocus();
    // The box starts with no tree chosen, at index -1, so the first Down lands on index 0.
    QTest::keyClick(trees, Qt::Key_Down);
    ASSERT_EQ(trees->currentIndex(), 0);
    EXPECT_TRUE(option("optBuildable")->isVisible());
    expectFitted("the options");
    // Kept as the reference for both directions: showing step 3 must exceed this height, and
    // hiding it again must come back to exactly this value.
    const int withoutStep3 = window->height();

    // Buildable with prerequisites: step 3 appears, and the window grows to show it.
    QTest::mouseClick(option("optBuildable"), Qt::LeftButton);
    EXPECT_TRUE(get<QListWidget>("lstPreReqs")->isVisible());
    expectFitted("step 3");
    EXPECT_GT(window->height(), withoutStep3);

    // The second tree, with its two prerequisites.
    trees->setFocus();
    QTest::keyClick(trees, Qt::Key_Down);
    ASSERT_EQ(trees->currentIndex(), 1);
    EXPECT_EQ(checkedOptions(), QStringList{"optBuildable"});
    EXPECT_EQ(listed(), (QStringList{"yard.odf[x]", "lab.odf[x]"}));
    expectFitted("step 3 with prerequisites");

    // Back to a state without prerequisites: step 3 goes, and its room with it.
    platform.answers = {MsgAnswer::Yes};
    // Leaving optBuildable would drop the two prerequisites, so this click asks first, and the
    // queued Yes lets it through.
    QTest::mouseClick(option("optNegOne"), Qt::LeftButton);
    EXPECT_FALSE(get<QListWidget>("lstPreReqs")->isVisible());
    expectFitted("step 3 hidden again");
    EXPECT_EQ(window->height(), withoutStep3);
    // The list covers the whole test. One entry therefore also proves that the earlier click on
    // optBuildable, in the tree without an entry, asked nothing.
    EXPECT_EQ(platform.texts(), QStringList{"Remove all dependencies?"});
}

// Follows Enter to three places: Cancel, Add, and the tree box, which is no button and so falls
// through to OK. Both Key_Return and Key_Enter, the key of the number pad, are used on the way.
TEST_F(DependenciesWindowTest, enterPressesTheFocusedButtonElseOk) {
    treeFile("tech1.tt", "ship.odf 1 yard.odf\r\n");
    openWindow();
    auto* trees = get<QComboBox>("boxTrees");
    trees->setFocus();
    QTest::keyClick(trees, Qt::Key_Down);
    platform.answers = {MsgAnswer::Yes};
    QTest::mouseClick(option("optNegOne"), Qt::LeftButton);
    // Makes sure there is a change to lose. Without it, finding State 1 in doc after Cancel would
    // prove nothing.
    ASSERT_EQ(window->editor().part().TechTrees.at(0).State, kStateNegOne);

    // Enter on Cancel cancels: the tree is as it was read.
    auto* cancel = get<QPushButton>("cmdCancel");
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_EQ(doc.trees.TechTrees.at(0).State, 1);

    // Enter on Add opens Enter ODF; its Escape adds nothing.
    openWindow();
    // Fetched again, because reopening destroyed the first window and the box this pointer
    // belonged to.
    trees = get<QComboBox>("boxTrees");
    trees->setFocus();
    QTest::keyClick(trees, Qt::Key_Down);
    auto* add = get<QPushButton>("cmdAddPreReq");
    add->setFocus();
    bool asked = false;
    // Queued before the key press for the same reason as in addThroughSelectDep(), which cannot
    // serve here because it opens the dialog with the mouse.
    QTimer::singleShot(0, [&] {
        auto* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), "frmSelectDep");
        asked = true;
        // The text would be accepted as lab.odf if it were confirmed, so an unchanged list
        // afterwards shows that Escape threw it away.
        QTest::keyClicks(dialog->focusWidget(), "lab");
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QTest::keyClick(add, Qt::Key_Enter);
    processEvents();
    EXPECT_TRUE(asked);
    EXPECT_EQ(listed(), QStringList{"yard.odf[x]"});

    // Enter anywhere else is OK.
    trees->setFocus();
    QTest::keyClick(trees, Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    // The one question comes from the first window. Cancelling, escaping from Enter ODF and
    // accepting with Enter added none.
    EXPECT_EQ(platform.texts(), QStringList{"Remove all dependencies?"});
}

// Every case gets a fresh window with "yard" typed into it and differs only in the keys that end
// it. The expected name also settles the expected result code: a name means Accepted, nullopt
// means Rejected.
TEST_F(DependenciesWindowTest, enterOdfKeysGiveOrKeepThePrerequisite) {
    struct Case {
        const char* name;
        std::function<void(SelectDepWindow&)> keys;
        std::optional<std::string> chosen;
    };
    const std::vector<Case> cases = {
        {"Enter in the box",
         [](SelectDepWindow& w) {
             QTest::keyClick(w.findChild<QLineEdit*>("txtODF"), Qt::Key_Return);
         },
         "yard.odf"},
        {"Enter on OK",
         [](SelectDepWindow& w) {
             auto* ok = w.findChild<QPushButton*>("cmdOK");
             ok->setFocus();
             QTest::keyClick(ok, Qt::Key_Return);
         },
         "yard.odf"},
        {"Enter on Cancel",
         [](SelectDepWindow& w) {
             auto* cancel = w.findChild<QPushButton*>("cmdCancel");
             cancel->setFocus();
             QTest::keyClick(cancel, Qt::Key_Enter);
         },
         std::nullopt},
        {"Escape", [](SelectDepWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectDepWindow enter(app);
        // show() returns at once, unlike exec(), so the keys can be sent straight from the test
        // without a timer.
        enter.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&enter));
        // Typed without its extension, while the accepting cases expect "yard.odf": the window
        // completes the name.
        QTest::keyClicks(enter.findChild<QLineEdit*>("txtODF"), "yard");
        c.keys(enter);
        EXPECT_FALSE(enter.isVisible());
        EXPECT_EQ(enter.result(), c.chosen ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(enter.chosen(), c.chosen);
    }
}

// One session from opening to the saved bytes. The steps build on each other, so the counts and
// indexes they rely on are checked with ASSERT, which stops the test before later steps act on the
// wrong tree.
TEST_F(DependenciesWindowTest, walkThroughTheDialogAndSave) {
    treeFile("tech1.tt", "// standard\r\nship.odf 1 yard.odf\r\n");
    treeFile("fulltech.tt", "z.odf 0\n");
    openWindow();
    EXPECT_EQ(window->windowTitle(), "Dependencies");

    auto* note = get<QLabel>("lblNote");
    // Only the beginning is compared, so the rest of the note is not pinned by this test.
    EXPECT_TRUE(note->text().startsWith("A Note About Tech Trees:\n\nMost of the trees"));
    EXPECT_FALSE(note->font().bold());
    EXPECT_EQ(note->font().pointSize(), 8);
    // Captions and questions use the object's display name, while the tree files refer to it as
    // ship.odf.
    EXPECT_EQ(get<QLabel>("lblPreReqState")->text(), "Select the Falcon Class's buildable status:");
    auto* trees = get<QComboBox>("boxTrees");
    ASSERT_EQ(trees->count(), 2);
    EXPECT_EQ(trees->itemText(0), "Full Tech (Basic Tree)");
    EXPECT_EQ(trees->itemText(1), "Standard Tech");
    EXPECT_EQ(trees->currentIndex(), -1);
    EXPECT_FALSE(option("optBuildable")->isVisible());

    // Step 1: the Full Tech tree, which has no entry for the object.
    trees->setFocus();
    QTest::keyClick(trees, Qt::Key_Down);
    ASSERT_EQ(trees->currentIndex(), 0);
    for (const char* name : {"optBuildable", "optBuildableFree", "optNegTwo", "optNegOne"})
        EXPECT_TRUE(option(name)->isVisible()) << name;
    // A tree without an entry must not preselect a state, since a checked option would look like
    // something read from the file.
    EXPECT_TRUE(checkedOptions().isEmpty());
    EXPECT_FALSE(get<QListWidget>("lstPreReqs")->isVisible());

    // Step 2: states switched with the mouse and the keyboard; nothing is asked in a tree
    // without an entry.
    QTest::mouseClick(option("optNegOne"), Qt::LeftButton);
    EXPECT_EQ(checkedOptions(), QStringList{"optNegOne"});
    // An exclusive group of radio buttons in Qt normally checks the button an arrow key reaches.
    // Here the arrow moves the focus alone, and the choice waits for Space.
    QTest::keyClick(option("optNegOne"), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), option("optNegTwo"));
    EXPECT_EQ(checkedOptions(), QStringList{"optNegOne"});
    QTest::keyClick(option("optNegTwo"), Qt::Key_Space);
    EXPECT_EQ(checkedOptions(), QStringList{"optNegTwo"});
    QTest::mouseClick(option("optBuildable"), Qt::LeftButton);
    EXPECT_EQ(checkedOptions(), QStringList{"optBuildable"});
    EXPECT_TRUE(platform.messages.empty());

    // Step 3 shows; with no prerequisites the focus goes on to Add.
    EXPECT_TRUE(get<QLabel>("lblStep3")->isVisible());
    EXPECT_EQ(get<QLabel>("lblAdd")->text(),
              "Click \"Add\" to add a prerequisite for the Falcon Class in the Full Tech (Basic "
              "Tree) Tree.");
    auto* add = get<QPushButton>("cmdAddPreReq");
    EXPECT_TRUE(add->isVisible());
    EXPECT_TRUE(add->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), add);

    // Two prerequisites: one typed and ended with Enter, one with OK.
    addThroughSelectDep([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Enter ODF");
        auto* ok = d.findChild<QPushButton*>("cmdOK");
        auto* text = d.findChild<QLineEdit*>("txtODF");
        ASSERT_TRUE(ok && text);
        EXPECT_EQ(d.focusWidget(), text);
        // OK follows the text: disabled while the box is empty, enabled once something is typed.
        EXPECT_FALSE(ok->isEnabled());
        QTest::keyClicks(text, "yard");
        EXPECT_TRUE(ok->isEnabled());
        QTest::keyClick(text, Qt::Key_Return);
    });
    addThroughSelectDep([&](QDialog& d) {
        // Capital letter and extension are typed on purpose. The name is taken as typed, without a
        // second ".odf", although the file was written as lab.odf; the list and the saved tree
        // below both show "Lab.odf".
        QTest::keyClicks(d.findChild<QLineEdit*>("txtODF"), "Lab.odf");
        QTest::mouseClick(d.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    // Cancelled: nothing changes.
    addThroughSelectDep([&](QDialog& d) {
        // The test writes no file of this name. With Cancel that must not matter, which the empty
        // message list below confirms.
        QTest::keyClicks(d.findChild<QLineEdit*>("txtODF"), "nothing");
        QTest::mouseClick(d.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    });
    EXPECT_TRUE(platform.messages.empty()) << platform.texts().join("|").toStdString();
    EXPECT_EQ(listed(), (QStringList{"yard.odf[x]", "Lab.odf[x]"}));
    EXPECT_TRUE(get<QListWidget>("lstPreReqs")->isEnabled());

    // Unticking: No ticks it again, Yes removes it.
    platform.answers = {MsgAnswer::No, MsgAnswer::Yes};
    // Row 0 is yard.odf in both calls, because the No of the first puts the tick back. After the
    // Yes of the second the entry is gone and Lab.odf moves up to row 0.
    untick(0);
    EXPECT_EQ(listed(), (QStringList{"yard.odf[x]", "Lab.odf[x]"}));
    untick(0);
    EXPECT_EQ(listed(), QStringList{"Lab.odf[x]"});
    // Both questions have the same text, so the expected list is two copies of it.
    EXPECT_EQ(platform.texts(),
              QStringList(2, "Are you certain you want to remove the yard.odf dependency from "
                             "the Falcon Class?"));

    // The other tree shows its own entry.
    trees->setFocus();
    QTest::keyClick(trees, Qt::Key_Down);
    ASSERT_EQ(trees->currentIndex(), 1);
    EXPECT_EQ(checkedOptions(), QStringList{"optBuildable"});
    EXPECT_EQ(listed(), QStringList{"yard.odf[x]"});

    QTest::mouseClick(get<QPushButton>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_FALSE(window->isVisible());

    ASSERT_TRUE(SaveTTs(app, doc));
    // The new entry is appended after the existing one with a count of 1, since yard.odf was
    // removed again. The writer puts a tab after the object's name and ends lines with CR LF, even
    // where the file was read with a bare LF.
    EXPECT_EQ(treeBytes("fulltech.tt"), "z.odf 0\r\nship.odf\t1 Lab.odf\r\n");
    // An entry that was merely looked at keeps its content and the comment line above it, but is
    // written in the same form: the space after ship.odf becomes a tab.
    EXPECT_EQ(treeBytes("tech1.tt"), "// standard\r\nship.odf\t1 yard.odf\r\n");
}

TEST_F(DependenciesWindowTest, answeringNoKeepsThePreviousOption) {
    treeFile("tech1.tt", "ship.odf -1\r\n");
    openWindow();
    auto* trees = get<QComboBox>("boxTrees");
    trees->setFocus();
    QTest::keyClick(trees, Qt::Key_Down);
    EXPECT_EQ(checkedOptions(), QStringList{"optNegOne"});

    const QString question =
        "Keep this unbuildable, but allow items that depend on it to be built?";
    platform.answers = {MsgAnswer::No};
    QTest::mouseClick(option("optNegTwo"), Qt::LeftButton);
    EXPECT_EQ(checkedOptions(), QStringList{"optNegOne"});
    // Pressed again, it asks again; then the space bar on it.
    platform.answers = {MsgAnswer::No, MsgAnswer::Yes};
    QTest::mouseClick(option("optNegTwo"), Qt::LeftButton);
    // The refused option must lose its check mark again, or the window would show a state the
    // editor does not hold.
    EXPECT_EQ(checkedOptions(), QStringList{"optNegOne"});
    QTest::keyClick(option("optNegTwo"), Qt::Key_Space);
    EXPECT_EQ(checkedOptions(), QStringList{"optNegTwo"});
    // Three tries, three questions: an earlier No is not remembered.
    EXPECT_EQ(platform.texts(), QStringList(3, question));
    EXPECT_EQ(window->editor().part().TechTrees.at(0).State, kStateNegTwo);

    // Tab passes over the options and chooses none.
    platform.messages.clear();
    // The focus is placed on an option that is not the checked one, so a Tab that chose the
    // focused button would be noticed below.
    option("optBuildable")->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(option("optBuildable"), Qt::Key_Tab);
    EXPECT_EQ(checkedOptions(), QStringList{"optNegTwo"});
    // The cast gives null for every other kind of widget, so this says that the focus has left the
    // group without fixing where it went.
    EXPECT_FALSE(qobject_cast<QRadioButton*>(QApplication::focusWidget()));
    EXPECT_TRUE(platform.messages.empty());
}

// Tab and Shift+Tab go through the options as one stop, entering at the selected one and
// asking nothing, so Tab then Enter cannot remove the prerequisites. The arrow keys move
// between the options asking nothing; Space chooses, and after No to "Remove all
// dependencies?" Add still works.
TEST_F(DependenciesWindowTest, tabPassesOverTheOptionsAndOnlyAChoiceAsks) {
    treeFile("tech1.tt", "ship.odf 1 yard.odf\r\n");
    openWindow();
    auto* trees = get<QComboBox>("boxTrees");
    trees->setFocus();
    QTest::keyClick(trees, Qt::Key_Down);
    ASSERT_EQ(checkedOptions(), QStringList{"optBuildable"});
    QTest::keyClick(trees, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), option("optBuildable"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), get<QListWidget>("lstPreReqs"));
    // Coming back from the list, the focus enters the group at the checked option, and one more
    // Shift+Tab leaves it again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), option("optBuildable"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), trees);
    EXPECT_TRUE(platform.messages.empty()) << platform.texts().join("|").toStdString();

    QTest::keyClick(option("optBuildable"), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), option("optBuildableFree"));
    EXPECT_TRUE(platform.messages.empty()) << platform.texts().join("|").toStdString();
    platform.answers = {MsgAnswer::No};
    QTest::keyClick(option("optBuildableFree"), Qt::Key_Space);
    ASSERT_EQ(platform.texts(), QStringList{"Remove all dependencies?"});
    // With No as the default button, an Enter pressed without reading the question keeps the
    // prerequisites.
    EXPECT_EQ(platform.messages[0].buttons, MsgButtons::YesNoDefaultNo);
    EXPECT_EQ(checkedOptions(), QStringList{"optBuildable"});
    EXPECT_EQ(listed(), QStringList{"yard.odf[x]"});
    EXPECT_TRUE(get<QPushButton>("cmdAddPreReq")->isEnabled());

    // Tab onto the options, then Enter: the window's OK, with every prerequisite kept.
    platform.messages.clear();
    trees->setFocus();
    QTest::keyClick(trees, Qt::Key_Tab);
    // The focus is on a radio button, which has no use for Enter, so the key reaches the window's
    // OK. The checks that follow read doc, which holds the result once the window is accepted.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(platform.messages.empty()) << platform.texts().join("|").toStdString();
    EXPECT_EQ(doc.trees.TechTrees.at(0).State, 1);
    EXPECT_EQ(doc.trees.TechTrees.at(0).PreReqs, std::vector<std::string>{"yard.odf"});
}

// Enter in the empty box does what the disabled OK does: nothing. The box stays open
// for a name, and no file named ".odf" is looked for.
TEST_F(DependenciesWindowTest, enterInTheEmptyPrerequisiteBoxDoesNothing) {
    treeFile("tech1.tt", "ship.odf 1 yard.odf\r\n");
    openWindow();
    QTest::keyClick(get<QComboBox>("boxTrees"), Qt::Key_Down);
    addThroughSelectDep([&](QDialog& d) {
        auto* text = d.findChild<QLineEdit*>("txtODF");
        EXPECT_FALSE(d.findChild<QPushButton*>("cmdOK")->isEnabled());
        // Both Enter keys are tried, since Qt reports them as different key codes.
        QTest::keyClick(text, Qt::Key_Return);
        QTest::keyClick(text, Qt::Key_Enter);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), text);
        // Typing goes on in the same box, which shows that the ignored keys left the dialog
        // usable.
        QTest::keyClicks(text, "lab");
        QTest::keyClick(text, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(platform.messages.empty()) << platform.texts().join("|").toStdString();
    EXPECT_EQ(listed(), (QStringList{"yard.odf[x]", "lab.odf[x]"}));
}

// A name with a space would be written into the tree as two names: Enter ODF refuses it,
// says why and stays open for the correction.
TEST_F(DependenciesWindowTest, enterOdfRefusesANameWithASpace) {
    treeFile("tech1.tt", "ship.odf 1 yard.odf\r\n");
    // The file exists, so the refusal can only come from the space and not from a missing file.
    write("odf/ships/my ship.odf", "unitName = \"Mine\"\r\n");
    openWindow();
    QTest::keyClick(get<QComboBox>("boxTrees"), Qt::Key_Down);
    addThroughSelectDep([&](QDialog& d) {
        auto* text = d.findChild<QLineEdit*>("txtODF");
        QTest::keyClicks(text, "my ship.odf");
        QTest::keyClick(text, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        // The same name is confirmed a second time through the button. Each way of accepting must
        // refuse, which is why two messages are expected.
        QTest::mouseClick(d.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        // The refused text is still in the box, and keyClicks() would append to it.
        text->clear();
        QTest::keyClicks(text, "yard");
        QTest::keyClick(text, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    const QString refusal = "The prerequisite \"my ship.odf\" cannot hold a space: a tech tree "
                            "separates the names of prerequisites by spaces, so it would be read "
                            "back as two names.";
    EXPECT_EQ(platform.texts(), QStringList(2, refusal));
    EXPECT_EQ(platform.messages.at(0).icon, MsgIcon::Critical);
    // The second yard.odf is listed beside the first: a prerequisite may occur twice.
    EXPECT_EQ(listed(), (QStringList{"yard.odf[x]", "yard.odf[x]"}));
    QTest::mouseClick(get<QPushButton>("cmdOK"), Qt::LeftButton);
    ASSERT_TRUE(SaveTTs(app, doc));
    // The count includes the duplicate, giving 2 for two equal names.
    EXPECT_EQ(treeBytes("tech1.tt"), "ship.odf\t2 yard.odf yard.odf\r\n");
}

// The arrow keys walk over the options without a question; Space asks, and on the
// desktop Enter in the question answers No, which keeps the state; only Yes changes it.
TEST_F(DependenciesWindowTest, arrowsMoveWithoutAskingAndEnterInAQuestionKeepsTheState) {
    treeFile("tech1.tt", "ship.odf -1\r\n");
    openWindow();
    auto* trees = get<QComboBox>("boxTrees");
    trees->setFocus();
    QTest::keyClick(trees, Qt::Key_Down);
    ASSERT_EQ(checkedOptions(), QStringList{"optNegOne"});

    option("optNegOne")->setFocus(Qt::OtherFocusReason);
    // Each pair holds a key and the option that must have the focus after it, starting from
    // optNegOne. The options form a ring in the order optBuildable, optBuildableFree, optNegTwo,
    // optNegOne: Up from the first wraps to the last, Down from the last to the first, and Left
    // and Right act like Up and Down.
    const std::vector<std::pair<Qt::Key, const char*>> steps = {
        {Qt::Key_Up, "optNegTwo"},      {Qt::Key_Left, "optBuildableFree"},
        {Qt::Key_Up, "optBuildable"},   {Qt::Key_Up, "optNegOne"},
        {Qt::Key_Down, "optBuildable"}, {Qt::Key_Right, "optBuildableFree"},
    };
    for (const auto& [key, next] : steps) {
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(QApplication::focusWidget(), option(next)) << next;
    }
    EXPECT_TRUE(platform.messages.empty()) << platform.texts().join("|").toStdString();
    EXPECT_EQ(checkedOptions(), QStringList{"optNegOne"});
    EXPECT_EQ(window->editor().part().TechTrees.at(0).State, kStateNegOne);

    // The questions now go to the desktop's message box.
    QtPlatform desktop;
    // platform goes on recording the texts while desktop shows the real box. It is given a pointer
    // to a local object, so that object has to live while questions are asked.
    platform.questionsTo = &desktop;
    const QString question = "Make this item buildable with no dependencies?";
    // Enter comes first because it must leave the state at -1, so that the same question can be
    // asked again in the second round. Key_Y merely marks that round: the lambda clicks the Yes
    // button instead of sending the key.
    for (const Qt::Key answer : {Qt::Key_Return, Qt::Key_Y}) {
        SCOPED_TRACE(answer == Qt::Key_Return ? "Enter" : "Yes");
        bool asked = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            asked = true;
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
            if (answer == Qt::Key_Return)
                QTest::keyClick(box, Qt::Key_Return);
            else
                box->button(QMessageBox::Yes)->click();
        });
        QTest::keyClick(option("optBuildableFree"), Qt::Key_Space);
        processEvents();
        EXPECT_TRUE(asked);
    }
    EXPECT_EQ(platform.texts(), QStringList(2, question));
    EXPECT_EQ(checkedOptions(), QStringList{"optBuildableFree"});
    EXPECT_EQ(window->editor().part().TechTrees.at(0).State, kStateFree);
}

// Accessible names are what a screen reader announces. The tree box and the list have no text of
// their own, so they carry the text of the labels beside them.
TEST_F(DependenciesWindowTest, controlsCarryTheirNamesAndCaptions) {
    treeFile("tech1.tt", "ship.odf 1 yard.odf\r\n");
    openWindow();
    QTest::keyClick(get<QComboBox>("boxTrees"), Qt::Key_Down);
    struct Control {
        const char* name;
        QString accessible;
    };
    const std::vector<Control> controls = {
        {"boxTrees", "Select a tech tree to edit:"},
        {"optBuildable", "Buildable with prerequisites"},
        {"optBuildableFree", "Buildable with no prerequisites"},
        {"optNegTwo", "Not buildable, but dependent items can still be built"},
        {"optNegOne", "Not buildable and nothing dependent on this can be built"},
        {"lstPreReqs", "Current prerequisites for the Falcon Class:"},
        {"cmdAddPreReq", "Add..."},
        {"cmdOK", "OK"},
        {"cmdCancel", "Cancel"},
    };
    // Asking for the common base QWidget lets one loop cover the box, the list, the radio buttons
    // and the push buttons.
    for (const Control& c : controls)
        EXPECT_EQ(get<QWidget>(c.name)->accessibleName(), c.accessible) << c.name;
    const std::vector<std::pair<const char*, QString>> labels = {
        {"lblStep1", "Step 1"},
        {"lblSelect", "Select a tech tree to edit:"},
        {"lblStep2", "Step 2"},
        {"lblStep3", "Step 3"},
        {"lblPreReqs", "Current prerequisites for the Falcon Class:"},
        {"lblExplain", "The entries in the box below are the current prerequisites for the "
                       "Falcon Class. Uncheck the box next to an item to remove it. If there "
                       "are no entries, there are no prerequisites for it."},
    };
    for (const auto& [name, text] : labels)
        EXPECT_EQ(get<QLabel>(name)->text(), text) << name;
    for (const char* bold : {"lblStep1", "lblStep2", "lblStep3"})
        EXPECT_TRUE(get<QLabel>(bold)->font().bold()) << bold;
}

TEST_F(DependenciesWindowTest, escapeCancelsAndRestoresTheTrees) {
    treeFile("tech1.tt", "ship.odf 1 yard.odf\r\n");
    // Read here so that there is a known state to compare with after the dialog has worked on doc.
    doc.trees.TechTrees = ReadTechTrees(app, doc).trees;
    const std::vector<TechTree> read = doc.trees.TechTrees;
    bool ran = false;
    // showDependencies() blocks until the dialog closes, so the whole session is queued
    // beforehand, and Escape has to be its last step.
    QTimer::singleShot(0, [&] {
        auto* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        processEvents(); // the first activation
        auto* trees = dialog->findChild<QComboBox*>("boxTrees");
        trees->setFocus();
        QTest::keyClick(trees, Qt::Key_Down);
        platform.answers = {MsgAnswer::Yes};
        QTest::mouseClick(dialog->findChild<QRadioButton*>("optNegOne"), Qt::LeftButton);
        // The cast is unchecked and relies on the active modal widget being the DependenciesWindow
        // that showDependencies() opened. The check itself proves that a change was pending when
        // Escape came.
        EXPECT_EQ(static_cast<DependenciesWindow*>(dialog)->editor().part().TechTrees.at(0).State,
                  kStateNegOne);
        ran = true;
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(showDependencies(app, doc, nullptr));
    EXPECT_TRUE(ran);
    EXPECT_EQ(doc.trees.TechTrees, read);
    EXPECT_EQ(platform.texts(), QStringList{"Remove all dependencies?"});
}

// Counterpart to the Escape test: OK gives true even when no tree was chosen.
TEST_F(DependenciesWindowTest, okReturnsTrue) {
    treeFile("tech1.tt", "ship.odf 1 yard.odf\r\n");
    QTimer::singleShot(0, [&] {
        auto* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    EXPECT_TRUE(showDependencies(app, doc, nullptr));
}

} // namespace
