// frmSounds driven as a user drives it: clicks on the lists and buttons, the platform
// double answering the dialogs and questions; then the object's save rewrites the table.

#include "lists/SoundsFixture.h"
#include "support/Controls.h"

#include "lists/SoundEvents.h"
#include "lists/ui/SoundsWindow.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace velko;
using namespace velko::test;

namespace {

// Takes the sound lists from a table on disk through a SoundsWindow and back to the table. The
// fixture's constructor writes the table and the object's events, and each open builds a new
// window on the same doc. Answers for the file dialog and the questions are queued on platform
// before the click that uses them. Closing the window leaves edits in doc or drops them, and only
// SaveEvents then rewrites the table.
QApplication& qtApp() {
    // QApplication keeps references to argc and argv, so they have to live as long as it does.
    static int argc = 1;
    static char name[] = "lists-window-tests";
    static char* argv[] = {name, nullptr};
    // Made on the first call and shared by later ones, since a process can hold only one
    // QApplication. It is not deleted.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// The klingon line belongs to another race than the object's: the window must not list it and a
// save must keep it. ev_attack has two sounds so that a change and a removal can be checked by
// position.
const std::string kTable = "ev_select{\r\n"
                           "\tSound <federation> \"one.wav\"\r\n"
                           "\tSound <klingon> \"k.wav\"\r\n"
                           "}\r\n"
                           "ev_attack{\r\n"
                           "\tSound <federation> \"two.wav\"\r\n"
                           "\tSound <federation> \"three.wav\"\r\n"
                           "}\r\n";

class SoundsWindowTest : public SoundsFixture {
protected:
    SoundsWindowTest() {
        qtApp();
        writeTable(kTable);
        // Of the sounds in the table only this one gets a file; it is the one played by the Listen
        // step.
        writeFile(gameFile("sounds/one.wav"), "RIFF");
        // Ties each event key of the object to a block of the table. The window shows the pair as
        // "eventSelect | ev_select".
        events({{"eventSelect", "ev_select"}, {"eventAttack", "ev_attack"}});
    }
    void open() {
        window = std::make_unique<SoundsWindow>(app, doc);
        window->show();
        // A failed ASSERT leaves only this function, not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    template <typename T> T* control(const char* name) const {
        // The member hides the free function of the same name, so the call has to be qualified.
        return velko::test::control<T>(*window, name);
    }
    QPushButton* button(const char* name) const { return control<QPushButton>(name); }
    QListWidget* list(const char* name) const { return control<QListWidget>(name); }
    static QStringList texts(QListWidget* l) {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    static void clickRow(QListWidget* l, int row) {
        // Item rectangles are in the viewport's coordinates, so the click goes to the viewport and
        // not to the list.
        const QRect r = l->visualItemRect(l->item(row));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
    }
    static void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    void choose(const QString& name) {
        // The name is what later appears in lstSounds; the path is only where the dialog claims to
        // have found it.
        platform.openFiles.push_back(OpenFileChoice{"/picked/" + name, name});
    }

    std::unique_ptr<SoundsWindow> window;
};

TEST_F(SoundsWindowTest, opensWithEveryControlAndTheFirstEventSelected) {
    open();
    EXPECT_EQ(window->objectName(), "frmSounds");
    EXPECT_EQ(window->windowTitle(), "Sounds");
    EXPECT_EQ(control<QLabel>("lblHead")->text(), "Events defined for the Meridian Class:");
    EXPECT_EQ(control<QLabel>("lblHead2")->text(), "Possible sounds for this event:");
    EXPECT_EQ(texts(list("lstEvents")),
              (QStringList{"eventSelect | ev_select", "eventAttack | ev_attack"}));
    EXPECT_EQ(list("lstEvents")->accessibleName(), "Events defined for the Meridian Class:");
    EXPECT_EQ(list("lstSounds")->accessibleName(), "Possible sounds for this event:");
    EXPECT_EQ(list("lstEvents")->currentRow(), 0);
    // k.wav is in the same block but for the klingon race, so it is left out.
    EXPECT_EQ(texts(list("lstSounds")), QStringList{"one.wav"});
    struct Button {
        const char* name;
        QString caption;
        bool enabled;
    };
    // The three buttons that need a selected sound start disabled: opening selects an event but no
    // sound. Listen shows an icon instead of a caption, so its name has to come from
    // accessibleName.
    for (const Button& b :
         {Button{"cmdAddSound", "Add Sound", true}, Button{"cmdChange", "Change Sound", false},
          Button{"cmdRemSound", "Remove Sound", false}, Button{"cmdListen", "", false},
          Button{"cmdOK", "OK", true}, Button{"cmdCancel", "Cancel", true}}) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(button(b.name)->text(), b.caption);
        EXPECT_EQ(button(b.name)->isEnabled(), b.enabled);
        EXPECT_EQ(button(b.name)->accessibleName(), b.caption.isEmpty() ? "Listen" : b.caption);
    }
    EXPECT_FALSE(button("cmdListen")->icon().isNull());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(SoundsWindowTest, selectAddChangeRemoveThenOkAndSave) {
    open();
    clickRow(list("lstSounds"), 0);
    EXPECT_TRUE(button("cmdListen")->isEnabled());
    click(button("cmdListen"));
    ASSERT_EQ(platform.sounds.size(), 1u);
    // The platform is given a path with native separators, so it is converted before the
    // comparison.
    EXPECT_EQ(QDir::fromNativeSeparators(platform.sounds[0]), gameFile("sounds/one.wav"));
    // Focus goes back to the list after the button, so the keyboard can go on from the same sound.
    EXPECT_EQ(QApplication::focusWidget(), list("lstSounds"));

    clickRow(list("lstEvents"), 1);
    EXPECT_EQ(texts(list("lstSounds")), (QStringList{"two.wav", "three.wav"}));
    // Changing the event refills the sounds and drops the earlier selection.
    EXPECT_FALSE(button("cmdChange")->isEnabled());

    choose("four.wav");
    click(button("cmdAddSound"));
    EXPECT_EQ(texts(list("lstSounds")), (QStringList{"two.wav", "three.wav", "four.wav"}));

    clickRow(list("lstSounds"), 0);
    choose("five.wav");
    // The question names the new file, so the file dialog comes first and this answer is used
    // after it.
    platform.answers = {MsgAnswer::Yes};
    click(button("cmdChange"));
    // The new sound takes the row of the old one instead of going to the end, as an added one
    // does.
    EXPECT_EQ(texts(list("lstSounds")), (QStringList{"five.wav", "three.wav", "four.wav"}));

    clickRow(list("lstSounds"), 1);
    platform.answers = {MsgAnswer::Yes};
    click(button("cmdRemSound"));
    EXPECT_EQ(texts(list("lstSounds")), (QStringList{"five.wav", "four.wav"}));
    // Listen, run earlier, adds no message. Adding only reports, while changing and removing ask
    // first.
    EXPECT_EQ(platform.texts(),
              (QStringList{"Sound added",
                           "Are you sure you want to replace sound two.wav with sound five.wav?",
                           "Sound changed",
                           "Are you sure you wish to remove sound three.wav from the Meridian "
                           "Class?",
                           "The sound was removed."}));

    click(button("cmdOK"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    // OK leaves the edits in doc with this flag set; the table is written by the call below.
    EXPECT_TRUE(doc.sounds.SoundsChanged);
    ASSERT_TRUE(SaveEvents(app, doc));
    // ev_attack went from two, three to two, three, four, then two became five and three was
    // removed. ev_select is untouched, its klingon line included.
    EXPECT_EQ(table(), "ev_select{\r\n"
                       "\tSound <federation> \"one.wav\"\r\n"
                       "\tSound <klingon> \"k.wav\"\r\n"
                       "}\r\n"
                       "ev_attack{\r\n"
                       "\tSound <federation> \"five.wav\"\r\n"
                       "\tSound <federation> \"four.wav\"\r\n"
                       "}\r\n");
}

// After Remove no sound is selected, also when the focus comes back to the list: Change,
// Remove and Listen stay disabled, and Change replaces no row that nobody chose.
TEST_F(SoundsWindowTest, afterRemoveNoSoundIsSelectedAndItsButtonsAreDisabled) {
    open();
    clickRow(list("lstEvents"), 1);
    clickRow(list("lstSounds"), 0);
    platform.answers = {MsgAnswer::Yes};
    click(button("cmdRemSound"));
    EXPECT_EQ(texts(list("lstSounds")), QStringList{"three.wav"});
    // A Qt item view that gets the focus without a current item can make one current. That is not
    // a choice by the user, so the buttons must not take it for one.
    list("lstSounds")->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    for (const char* name : {"cmdChange", "cmdRemSound", "cmdListen"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(button(name)->isEnabled());
    }
    EXPECT_TRUE(list("lstSounds")->selectedItems().isEmpty());
    // A file is queued on purpose: if Change did run, it would have one to put in a row.
    choose("five.wav");
    click(button("cmdChange"));
    // No title recorded means that the file dialog was not opened.
    EXPECT_TRUE(platform.openTitles.empty());
    EXPECT_EQ(texts(list("lstSounds")), QStringList{"three.wav"});

    clickRow(list("lstSounds"), 0);
    EXPECT_TRUE(button("cmdChange")->isEnabled());
}

TEST_F(SoundsWindowTest, closeBoxKeepsTheChangesAndCancelDropsThem) {
    open();
    choose("added.wav");
    click(button("cmdAddSound"));
    window->close();
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_TRUE(doc.sounds.SoundsChanged);

    open();
    // The second window starts from the edits kept in doc, though the table on disk has not been
    // written.
    EXPECT_EQ(texts(list("lstSounds")), (QStringList{"one.wav", "added.wav"}));
    click(button("cmdCancel"));
    EXPECT_FALSE(window->isVisible());
    // Cancel drops the change kept by the earlier window too, not only what was done in this one.
    EXPECT_FALSE(doc.sounds.SoundsChanged);
    // With the blocks gone from doc, the next window shows the sounds of the table on disk again.
    EXPECT_TRUE(doc.sounds.EventBlocks.Events.empty());

    open();
    EXPECT_EQ(texts(list("lstSounds")), QStringList{"one.wav"});
    // Nothing to save: the table on disk is as it was.
    EXPECT_EQ(table(), kTable);
}

TEST_F(SoundsWindowTest, enterPressesTheFocusedButtonAndEscapeActsLikeOk) {
    open();
    // Enter on a focused button presses it.
    choose("added.wav");
    // The button needs the focus first, since Enter in a list acts as OK instead.
    button("cmdAddSound")->setFocus();
    QTest::keyClick(button("cmdAddSound"), Qt::Key_Return);
    EXPECT_EQ(texts(list("lstSounds")), (QStringList{"one.wav", "added.wav"}));
    EXPECT_TRUE(window->isVisible());

    // Escape, like the close box, keeps the change.
    QTest::keyClick(list("lstSounds"), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_TRUE(doc.sounds.SoundsChanged);

    // Enter on Cancel drops it; Enter in a list is OK.
    open();
    button("cmdCancel")->setFocus();
    // Key_Enter is the keypad's key and Key_Return the main one; the test uses both.
    QTest::keyClick(button("cmdCancel"), Qt::Key_Enter);
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_FALSE(doc.sounds.SoundsChanged);
    open();
    EXPECT_EQ(texts(list("lstSounds")), QStringList{"one.wav"});
    list("lstEvents")->setFocus();
    QTest::keyClick(list("lstEvents"), Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    // One message over all three windows: neither Escape, Cancel nor OK asks or reports anything.
    EXPECT_EQ(platform.texts(), QStringList{"Sound added"});
}

} // namespace
