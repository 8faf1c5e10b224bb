// The dialog shape every window over the object shares: Enter and Escape, the first
// activation, the refresh guard and the size rule on a 1366x768 screen.

#include "support/QtTestApp.h"

#include "game/AppState.h"
#include "shell/ui/DialogControls.h"
#include "shell/ui/ObjectDialog.h"
#include "support/ScriptedPlatform.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace velko;
using namespace velko::test;

namespace {

// Drives a small dialog derived from ObjectDialog and counts which of its hooks run, so that the
// shared behaviour can be checked without a real window of the program. SampleDialog overrides the
// activation, refresh, accept and cancel hooks and keeps the counts in public fields, which the
// tests read after sending keys and clicks. Tests that send input call open() first, because it
// waits until the window is active. Row changes pass through forward(), which has to keep those
// made by showState() out of chosenRows.
class SampleDialog : public ObjectDialog {
public:
    SampleDialog(AppState& app, CloseBox closeBox, int listRows)
        : ObjectDialog(app, "frmSample", QStringLiteral("Sample"), nullptr) {
        setCloseBox(closeBox);
        auto* head = makeLabel(this, "lblHead", QStringLiteral("Items:"));
        list = new QListWidget(this);
        list->setObjectName("lstItems");
        labelFor(head, list);
        for (int i = 0; i < listRows; ++i)
            list->addItem(QStringLiteral("item %1").arg(i));
        // The minimum is four text lines whatever the number of rows, so the layout can shrink a
        // long list and leave the rest to its scroll bar.
        list->setMinimumHeight(list->fontMetrics().height() * 4);
        plain = new QLineEdit(this);
        own = new QLineEdit(this);
        // Enter in this box goes to the callback and must not reach acceptModel(); plain has no
        // such handler and shows the usual path.
        keepEnter(own, [this] { ++ownEnters; });
        other = makeButton(this, "cmdOther", QStringLiteral("&Other"));
        connect(other, &QPushButton::clicked, this, [this] { ++otherClicks; });
        // Qt emits currentRowChanged for rows set in code as well as for clicks, so the handler is
        // wrapped instead of being connected directly.
        connect(list, &QListWidget::currentRowChanged, this,
                forward([this](int row) { chosenRows.push_back(row); }));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(head);
        // Stretch 1 against 0 for the other rows gives spare height to the list.
        layout->addWidget(list, 1);
        layout->addWidget(plain);
        layout->addWidget(own);
        layout->addWidget(other);
        layout->addLayout(okCancelRow());
        finishLoad();
    }

    QListWidget* list;
    QLineEdit* plain;
    QLineEdit* own;
    QPushButton* other;
    int ownEnters = 0, otherClicks = 0, oks = 0, cancels = 0, activations = 0, refreshes = 0;
    std::vector<int> chosenRows;
    // For QListWidget -1 means no current row, so a refresh selects nothing until a test sets
    // another row.
    int shownRow = -1;

protected:
    void firstActivation() override { ++activations; }
    void showState() override {
        ++refreshes;
        // The window's own change of the row must not come back as the user's choice.
        list->setCurrentRow(shownRow);
    }
    // Returning true lets the dialog close with the result Accepted.
    bool acceptModel() override {
        ++oks;
        return true;
    }
    void cancelModel() override { ++cancels; }
};

class ObjectDialogTest : public ::testing::Test {
protected:
    // Qt needs its application object before the first widget; the dialogs are built in the test
    // bodies, which run after this.
    void SetUp() override { qtApp(); }
    // Shows the dialog and lets its first activation run.
    static void open(SampleDialog& dialog) {
        dialog.show();
        dialog.activateWindow();
        // A failed ASSERT returns from open() alone, and it compiles only in a function returning
        // void.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        processEvents();
    }
    ScriptedPlatform platform;
    AppState app{platform, QString()};
};

TEST_F(ObjectDialogTest, enterPressesTheFocusedButtonElseOk) {
    {
        SampleDialog dialog(app, ObjectDialog::CloseBox::Cancels, 3);
        open(dialog);
        dialog.other->setFocus();
        QTest::keyClick(dialog.other, Qt::Key_Return);
        EXPECT_EQ(dialog.otherClicks, 1);
        EXPECT_EQ(dialog.oks, 0);
        EXPECT_TRUE(dialog.isVisible());
    }
    // Return is the main key, Enter the one on the keypad. Each gets a fresh dialog, because
    // accepting closes the window.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SampleDialog dialog(app, ObjectDialog::CloseBox::Cancels, 3);
        open(dialog);
        dialog.plain->setFocus();
        QTest::keyClick(dialog.plain, key);
        EXPECT_EQ(dialog.oks, 1);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST_F(ObjectDialogTest, aBoxWithItsOwnEnterKeepsIt) {
    SampleDialog dialog(app, ObjectDialog::CloseBox::Cancels, 3);
    open(dialog);
    dialog.own->setFocus();
    QTest::keyClick(dialog.own, Qt::Key_Return);
    EXPECT_EQ(dialog.ownEnters, 1);
    EXPECT_EQ(dialog.oks, 0);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(ObjectDialogTest, escapeDoesWhatTheCloseBoxDoes) {
    {
        SampleDialog dialog(app, ObjectDialog::CloseBox::Cancels, 3);
        open(dialog);
        // The key goes to the list, not to the dialog, so Escape must also work while a child
        // control has the focus.
        QTest::keyClick(dialog.list, Qt::Key_Escape);
        EXPECT_EQ(dialog.cancels, 1);
        EXPECT_EQ(dialog.oks, 0);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    {
        SampleDialog dialog(app, ObjectDialog::CloseBox::ActsLikeOk, 3);
        open(dialog);
        QTest::keyClick(dialog.list, Qt::Key_Escape);
        EXPECT_EQ(dialog.oks, 1);
        EXPECT_EQ(dialog.cancels, 0);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // The Cancel button still cancels.
        SampleDialog other(app, ObjectDialog::CloseBox::ActsLikeOk, 3);
        open(other);
        // Escape and the Cancel button part ways here: under ActsLikeOk the key accepts, while the
        // button still ends in cancelModel().
        QTest::mouseClick(other.cancelButton(), Qt::LeftButton);
        EXPECT_EQ(other.cancels, 1);
        EXPECT_EQ(other.result(), QDialog::Rejected);
    }
}

TEST_F(ObjectDialogTest, firstActivationRunsOnceAndRefreshesAreNotTheUsers) {
    SampleDialog dialog(app, ObjectDialog::CloseBox::Cancels, 3);
    open(dialog);
    EXPECT_EQ(dialog.activations, 1);
    // Hiding and opening again activates the window a second time, which must not run
    // firstActivation() again.
    dialog.hide();
    open(dialog);
    EXPECT_EQ(dialog.activations, 1);
    // The user's click reaches the model, the window's own refresh does not.
    dialog.shownRow = 2;
    dialog.list->setFocus();
    // Cleared after the focus is set, since a list without a current row may pick one on getting
    // the focus. What remains comes from the click.
    dialog.chosenRows.clear();
    QTest::mouseClick(dialog.list->viewport(), Qt::LeftButton, {},
                      dialog.list->visualItemRect(dialog.list->item(1)).center());
    // The click makes row 1 current and records 1; the refresh that follows sets row 2 from
    // shownRow, and that change is not recorded, so the result is {1} and not {1, 2}.
    EXPECT_EQ(dialog.chosenRows, std::vector<int>{1});
    EXPECT_EQ(dialog.list->currentRow(), 2);
}

TEST_F(ObjectDialogTest, aLongListScrollsAndTheButtonsStayOnTheScreen) {
    SampleDialog dialog(app, ObjectDialog::CloseBox::Cancels, 400);
    open(dialog);
    const QRect screen = dialog.screen()->availableGeometry();
    // The checks below mean something only on a screen of this size, so the test stops here on any
    // other.
    ASSERT_EQ(screen.size(), QSize(1366, 768));
    EXPECT_TRUE(screen.contains(dialog.frameGeometry())) << dialog.frameGeometry().height();
    for (QPushButton* button : {dialog.okButton(), dialog.cancelButton(), dialog.other}) {
        // A button's own position is relative to its parent, so its corner is mapped to global
        // coordinates before the comparison with the screen.
        const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
        EXPECT_TRUE(screen.contains(onScreen)) << button->objectName().toStdString();
    }
    EXPECT_TRUE(dialog.list->verticalScrollBar()->isVisible());
}

TEST_F(ObjectDialogTest, controlsCarryTheirNames) {
    SampleDialog dialog(app, ObjectDialog::CloseBox::Cancels, 1);
    EXPECT_EQ(dialog.objectName(), "frmSample");
    EXPECT_EQ(dialog.windowTitle(), "Sample");
    // The accessible name drops the & that marks the shortcut in "&Other", while the list takes
    // its label's text with the colon.
    EXPECT_EQ(dialog.other->accessibleName(), "Other");
    EXPECT_EQ(dialog.list->accessibleName(), "Items:");
    EXPECT_EQ(dialog.okButton()->objectName(), "cmdOK");
    EXPECT_EQ(dialog.cancelButton()->accessibleName(), "Cancel");
    EXPECT_TRUE(dialog.okButton()->isDefault());
}

} // namespace
