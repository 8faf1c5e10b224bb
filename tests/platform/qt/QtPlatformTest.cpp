/*
 * Drives the dialogs QtPlatform opens and checks the conversion of line breaks and file filters
 * for Qt. A modal call blocks until its dialog closes, so each dialog test first queues a check
 * with onNextModal and then makes the call. The check runs inside the dialog's event loop,
 * inspects the widget and answers it, and the call then returns the value the test compares. Every
 * test that uses a QtPlatform calls qtApp() before creating it.
 */
#include "support/QtTestApp.h"

#include "platform/qt/DialogText.h"
#include "platform/qt/QtPlatform.h"

#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace velko;
using namespace velko::test;

namespace {

// A "\r\n" pair counts as one break, while "\r\r" counts as two. Replacing each "\r" on its own
// would turn "a\r\nb" into "a\n\nb", which the fourth row rules out.
TEST(DialogText, carriageReturnsBecomeLineBreaks) {
    const std::vector<std::pair<QString, QString>> rows = {
        {"one line", "one line"}, {"a\rb", "a\nb"}, {"note.\r\rFor some", "note.\n\nFor some"},
        {"a\r\nb", "a\nb"},       {"a\nb", "a\nb"}, {"end\r", "end\n"},
    };
    for (const auto& [in, out] : rows)
        EXPECT_EQ(toDisplayLineBreaks(in), out) << in.toStdString();
}

// Descriptions and patterns alternate between the bars. "Pictures | *.bmp;*.tga" loses the spaces
// around its bar, and its patterns go into parentheses separated by a space. A description already
// ending in its pattern does not get it twice, pairs are joined by ";;", and a text without a bar
// stays as it is.
TEST(DialogText, gameFiltersBecomeQtFilters) {
    const std::vector<std::pair<QString, QString>> rows = {
        {"Object Definition Files (*.odf) | *.odf", "Object Definition Files (*.odf)"},
        {"Sounds|*.wav", "Sounds (*.wav)"},
        {"Pictures | *.bmp;*.tga", "Pictures (*.bmp *.tga)"},
        {"Object Definition Files (*.odf)|*.odf|All Files (*.*)|*.*",
         "Object Definition Files (*.odf);;All Files (*.*)"},
        {"*.odf", "*.odf"},
    };
    for (const auto& [in, out] : rows)
        EXPECT_EQ(toQtFileFilter(in), out) << in.toStdString();
}

/// Runs check on the dialog that the next modal call opens, from inside its event loop.
void onNextModal(std::function<void(QWidget*)> check) {
    // A zero timer fires only once an event loop runs, here the one the modal call starts, so this
    // must be queued before that call. `check` is captured by copy because the timer outlives this
    // function. The check has to close the dialog, or the call that opened it never returns.
    QTimer::singleShot(0, [check] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        check(modal);
    });
}

// One message call with the answer expected from it; `qtIcon` is the icon the box must show for
// `icon`.
struct BoxRow {
    const char* name;
    MsgButtons buttons;
    MsgIcon icon;
    QMessageBox::Icon qtIcon;
    QMessageBox::StandardButton click; // NoButton: press Escape
    MsgAnswer expected;
};

TEST(QtPlatform, messageBoxShowsTextTitleButtonsAndIcon) {
    qtApp();
    // Escape has no button of its own: it must answer No where the box offers only Yes and No, and
    // Cancel where there is a Cancel button.
    const std::vector<BoxRow> rows = {
        {"info", MsgButtons::Ok, MsgIcon::Information, QMessageBox::Information, QMessageBox::Ok,
         MsgAnswer::Ok},
        {"critical", MsgButtons::Ok, MsgIcon::Critical, QMessageBox::Critical, QMessageBox::Ok,
         MsgAnswer::Ok},
        {"yes", MsgButtons::YesNo, MsgIcon::Question, QMessageBox::Question, QMessageBox::Yes,
         MsgAnswer::Yes},
        {"no", MsgButtons::YesNo, MsgIcon::Question, QMessageBox::Question, QMessageBox::No,
         MsgAnswer::No},
        {"escapeIsNo", MsgButtons::YesNo, MsgIcon::Question, QMessageBox::Question,
         QMessageBox::NoButton, MsgAnswer::No},
        {"defaultNoYes", MsgButtons::YesNoDefaultNo, MsgIcon::Question, QMessageBox::Question,
         QMessageBox::Yes, MsgAnswer::Yes},
        {"defaultNoEscapeIsNo", MsgButtons::YesNoDefaultNo, MsgIcon::Question,
         QMessageBox::Question, QMessageBox::NoButton, MsgAnswer::No},
        {"cancelableYes", MsgButtons::YesNoCancel, MsgIcon::Question, QMessageBox::Question,
         QMessageBox::Yes, MsgAnswer::Yes},
        {"cancelableNo", MsgButtons::YesNoCancel, MsgIcon::Question, QMessageBox::Question,
         QMessageBox::No, MsgAnswer::No},
        {"cancelableCancel", MsgButtons::YesNoCancel, MsgIcon::Question, QMessageBox::Question,
         QMessageBox::Cancel, MsgAnswer::Cancel},
        {"cancelableEscapeIsCancel", MsgButtons::YesNoCancel, MsgIcon::Question,
         QMessageBox::Question, QMessageBox::NoButton, MsgAnswer::Cancel},
    };
    QtPlatform platform;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Capturing the row by reference works because the message call below runs this lambda
        // before the loop moves on.
        onNextModal([&row](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            // The "\r" passed in arrives as "\n", and "<line>" stays literal text because the
            // format is plain rather than rich.
            EXPECT_EQ(box->text(), "First line\nsecond <line>");
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            EXPECT_EQ(box->windowTitle(), "Velko II");
            EXPECT_EQ(box->icon(), row.qtIcon);
            // These starting values fit YesNo; the branches below adjust them for the other kinds.
            // YesNoCancel gains a button but keeps Yes as its default.
            QMessageBox::StandardButtons expectedButtons = QMessageBox::Yes | QMessageBox::No;
            QMessageBox::StandardButton defaultButton = QMessageBox::Yes;
            if (row.buttons == MsgButtons::Ok)
                expectedButtons = defaultButton = QMessageBox::Ok;
            if (row.buttons == MsgButtons::YesNoCancel)
                expectedButtons |= QMessageBox::Cancel;
            if (row.buttons == MsgButtons::YesNoDefaultNo)
                defaultButton = QMessageBox::No;
            EXPECT_EQ(box->standardButtons(), expectedButtons);
            if (row.buttons != MsgButtons::Ok) {
                EXPECT_EQ(box->defaultButton(), box->button(defaultButton));
            }
            if (row.click == QMessageBox::NoButton)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(row.click)->click();
        });
        EXPECT_EQ(platform.message("First line\rsecond <line>", "Velko II", row.buttons, row.icon),
                  row.expected);
    }
}

// Overwriting what another program wrote is never the easy answer: Enter and Escape both
// cancel, only a click on Overwrite (or its key) overwrites.
TEST(QtPlatform, overwriteQuestionDefaultsToCancel) {
    qtApp();
    enum class Press { Enter, Escape, Overwrite };
    // There is no separate answer for overwriting: the Overwrite button reports Yes.
    const std::vector<std::pair<Press, MsgAnswer>> rows = {
        {Press::Enter, MsgAnswer::Cancel},
        {Press::Escape, MsgAnswer::Cancel},
        {Press::Overwrite, MsgAnswer::Yes},
    };
    QtPlatform platform;
    for (const auto& [press, expected] : rows) {
        onNextModal([press](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            QStringList captions;
            for (QAbstractButton* button : box->buttons())
                captions << button->text();
            // Sorted so that the comparison does not depend on the order in which buttons() lists
            // them.
            captions.sort();
            EXPECT_EQ(captions, (QStringList{"Cancel", "Overwrite"}));
            // Cancel is looked up as a standard button, whereas Overwrite is found by its object
            // name, so renaming cmdOverwrite breaks the click below.
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Cancel));
            if (press == Press::Overwrite)
                box->findChild<QPushButton*>("cmdOverwrite")->click();
            else
                QTest::keyClick(box, press == Press::Enter ? Qt::Key_Return : Qt::Key_Escape);
        });
        EXPECT_EQ(platform.message("Changed", "Files Changed on Disk", MsgButtons::OverwriteCancel,
                                   MsgIcon::Question),
                  expected);
    }
}

// Recover is the default; throwing the work away takes a click on Discard (or its key), and
// Escape answers neither.
TEST(QtPlatform, recoverQuestionDefaultsToRecoverAndEscapeDecidesNothing) {
    qtApp();
    enum class Press { Enter, EscapeThenEnter, Discard };
    // Recover answers Yes and Discard answers No. Escape has no answer of its own, so its row goes
    // on to press Enter and expects what Enter gives.
    const std::vector<std::pair<Press, MsgAnswer>> rows = {
        {Press::Enter, MsgAnswer::Yes},
        {Press::EscapeThenEnter, MsgAnswer::Yes},
        {Press::Discard, MsgAnswer::No},
    };
    QtPlatform platform;
    for (const auto& [press, expected] : rows) {
        onNextModal([press](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            // Both buttons are found by object name, and the checks for null come before anything
            // uses them.
            auto* recover = box->findChild<QPushButton*>("cmdRecover");
            auto* discard = box->findChild<QPushButton*>("cmdDiscard");
            ASSERT_NE(recover, nullptr);
            ASSERT_NE(discard, nullptr);
            EXPECT_EQ(box->buttons().size(), 2);
            EXPECT_EQ(recover->accessibleName(), "Recover");
            EXPECT_EQ(discard->accessibleName(), "Discard");
            EXPECT_EQ(box->defaultButton(), recover);
            if (press == Press::Discard) {
                discard->click();
                // The click has already answered the box, so the Return key below must not be sent
                // as well.
                return;
            }
            if (press == Press::EscapeThenEnter) {
                QTest::keyClick(box, Qt::Key_Escape);
                // Escape must leave the box open; the Return that follows then shows that it can
                // still be answered.
                EXPECT_TRUE(box->isVisible());
            }
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(platform.message("Left work", "Velko II", MsgButtons::RecoverDiscard,
                                   MsgIcon::Question),
                  expected);
    }
}

// The first call accepts and the second rejects, each with its own queued check, since one
// onNextModal serves one dialog.
TEST(QtPlatform, inputBoxReturnsTheTextOrEmptyWhenCancelled) {
    qtApp();
    QtPlatform platform;
    onNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->labelText(), "Invalid.\n\nType it in");
        EXPECT_EQ(dialog->windowTitle(), "Velko II");
        // The third argument of inputBox is what the field holds at the start, with its backslash
        // unchanged.
        EXPECT_EQ(dialog->textValue(), "C:\\Corvane2");
        dialog->setTextValue("/games/c2");
        dialog->accept();
    });
    // The result is the text in the field when it was accepted, not the preset one.
    EXPECT_EQ(platform.inputBox("Invalid.\r\rType it in", "Velko II", "C:\\Corvane2"), "/games/c2");

    onNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // Text is typed before rejecting, so the empty result can only come from cancelling and
        // not from an empty field.
        dialog->setTextValue("typed, then cancelled");
        dialog->reject();
    });
    EXPECT_EQ(platform.inputBox("Type it in", "Velko II", ""), "");
}

TEST(QtPlatform, screenIsThePrimaryScreen) {
    qtApp();
    QtPlatform platform;
    EXPECT_EQ(platform.screenSize(), QGuiApplication::primaryScreen()->size());
    // Two empty sizes would also compare equal above, so the size must be shown to be real as
    // well.
    EXPECT_FALSE(platform.screenSize().isEmpty());
    // Only some text is required here; its format is not pinned down.
    EXPECT_FALSE(platform.nowText().isEmpty());
}

} // namespace
