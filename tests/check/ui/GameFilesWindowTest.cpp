/*
 * Drives the game file searches through a real main frame: keys sent to the focused widget open
 * the find and where-used windows, whose tables and summaries are then compared with what the demo
 * tree holds. The fixture gives each test its own copy of that tree, a settings file that selects
 * it, and a scripted platform that supplies the answers to questions and file choices. The
 * searches must be installed on the frame before a test asks for their windows. A window pointer
 * stays null until its search has been opened, so the tests check it before use.
 */
#include "check/CheckFixture.h"

#include "check/ui/GameFileSearchWindows.h"
#include "check/ui/GameFilesWindow.h"
#include "editor/ui/MdiEditorWindowHolder.h"
#include "shell/ui/MainWindow.h"
#include "support/Controls.h"
#include "support/QtTestApp.h"
#include "support/ScriptedPlatform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace velko;
using namespace velko::test;

namespace {

class GameFilesWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        qtApp();
        root = copyTree(demoTree(), dir.path());
        // The frame learns its game root from this file, so it has to be written before the frame
        // is built; the wait after show() ends once that root has been taken over.
        writeFile(dir.filePath("velko.txt"), "selected=" + root.toStdString() + "\r\n");
        frame = std::make_unique<MainWindow>(platform, dir.filePath("velko.txt"));
        installEditorWindows(*frame);
        installGameFileSearches(*frame);
        frame->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return frame->app().GameRoot == root; }));
        frame->activateWindow();
        // Key presses go to the application's focus widget, which exists only while one of its
        // windows is active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }
    void TearDown() override {
        // Scripted beforehand, so that a save question asked while the frame is destroyed finds
        // its answer.
        platform.answers.assign(4, MsgAnswer::No);
        frame.reset();
    }

    // The cast result is dereferenced unchecked, so this is valid only after
    // installGameFileSearches() has run on the frame, as SetUp does.
    GameFileSearchWindows& searches() {
        return *dynamic_cast<GameFileSearchWindows*>(frame->gameFileSearches());
    }
    /// Presses keys where the focus is, as the user does.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QWidget* focus = QApplication::focusWidget();
        EXPECT_NE(focus, nullptr);
        // Without a focus widget the expectation above has already failed the test; the key then
        // goes to the active window, so that no null widget is passed on.
        QTest::keyClick(focus ? focus : QApplication::activeWindow(), key, modifiers);
    }
    /// The table's texts of one column, as shown.
    static QStringList column(QTableView& table, int column) {
        // Read through the view's own model, so the rows come in the order shown and without those
        // filtered out.
        QStringList texts;
        for (int row = 0; row < table.model()->rowCount(); ++row)
            texts << table.model()->index(row, column).data().toString();
        return texts;
    }

    QTemporaryDir dir;
    QString root;
    ScriptedPlatform platform;
    // Declared last, so it is destroyed first, while the platform it was built with and the folder
    // of its settings file still exist.
    std::unique_ptr<MainWindow> frame;
};

TEST_F(GameFilesWindowTest, findFromTheFramesKeysListsTheLinesAndEnterOpensTheObject) {
    // Puts the focus inside the frame, so the shortcut is pressed there and not in some other
    // window.
    frame->mdiArea()->setFocus();
    press(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    GameFilesWindow* window = searches().findWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    auto* query = control<QLineEdit>(*window, "txtQuery");
    query->setFocus();
    QTest::keyClicks(query, QStringLiteral("WEAPON?=fphaser"));
    QTest::keyClick(query, Qt::Key_Return);
    auto* table = control<QTableView>(*window, "grdReferences");
    EXPECT_EQ(column(*table, 1),
              (QStringList{"odf/ships/fdestroy.odf", "odf/ships/fescort.odf",
                           "odf/ships/refits/fscout.odf", "odf/stations/fstarbase.odf"}));
    EXPECT_EQ(control<QLabel>(*window, "lblSummary")->text(),
              QStringLiteral("4 lines match WEAPON?=fphaser."));

    // Filtered to the station, whose line Enter opens in the editor.
    auto* filter = control<QLineEdit>(*window, "txtFilter");
    filter->setFocus();
    QTest::keyClicks(filter, QStringLiteral("stations"));
    // Of the four files listed above only odf/stations/fstarbase.odf contains the word, so row 0
    // below must be the station.
    ASSERT_EQ(table->model()->rowCount(), 1);
    table->setFocus();
    // Enter acts on the current row, which the focus alone does not choose.
    table->setCurrentIndex(table->model()->index(0, 1));
    QTest::keyClick(table, Qt::Key_Return);
    ASSERT_NE(frame->editorWindow(), nullptr);
    EXPECT_EQ(frame->document().OdfFileName, QStringLiteral("fstarbase.odf"));
}

TEST_F(GameFilesWindowTest, whereUsedFromTheEditorListsReferencesAndWhatTheObjectUses) {
    frame->openEditorWindow(joinPath(root, QStringLiteral("odf/ships/fcruise.odf")));
    ASSERT_NE(frame->editorWindow(), nullptr);
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    press(Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    GameFilesWindow* window = searches().whereUsedWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Where Used: odf/ships/fcruise.odf"));
    auto* table = control<QTableView>(*window, "grdReferences");
    const QStringList relations = column(*table, 0);
    // Column 0 tells the two directions apart; this count is the same 11 that the summary gives.
    EXPECT_EQ(relations.count(QStringLiteral("Used by")), 11);
    EXPECT_GT(relations.count(QStringLiteral("Uses")), 0);
    EXPECT_TRUE(control<QLabel>(*window, "lblSummary")
                    ->text()
                    .startsWith(QStringLiteral("11 lines of the game files refer to "
                                               "odf/ships/fcruise.odf; it uses ")));
    // Sorted by kind, the build items come first.
    table->sortByColumn(3, Qt::AscendingOrder);
    EXPECT_EQ(table->model()->index(0, 3).data().toString(), QStringLiteral("build item"));

    // A save's word reaches the index: the next question reads the tree again.
    const int builds = searches().search().index()->builds();
    frame->app().filesWritten({joinPath(root, QStringLiteral("odf/ships/fcruise.odf"))});
    QTest::mouseClick(control<QAbstractButton>(*window, "cmdAgain"), Qt::LeftButton);
    // Nothing on disk has changed, so an index going by the files alone would keep its count;
    // exactly one more build shows that the frame's word got through.
    EXPECT_EQ(searches().search().index()->builds(), builds + 1);
}

TEST_F(GameFilesWindowTest, whereUsedFromTheFramesMenuAsksForTheFile) {
    // No object is open: the frame asks which file, and a cancelled choice opens nothing.
    platform.openFiles = {std::nullopt,
                          OpenFileChoice{joinPath(root, QStringLiteral("odf/base/cruise1.odf")),
                                         QStringLiteral("cruise1.odf")}};
    frame->mdiArea()->setFocus();
    press(Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    // The first scripted choice is the empty one, a cancelled dialog; the second press below takes
    // cruise1.odf.
    EXPECT_EQ(searches().whereUsedWindow(), nullptr);
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    frame->mdiArea()->setFocus();
    press(Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    GameFilesWindow* window = searches().whereUsedWindow();
    ASSERT_NE(window, nullptr);
    // The one ship that includes it; what the base file itself uses follows.
    const std::vector<GameFileRef>& refs = window->references();
    ASSERT_FALSE(refs.empty());
    EXPECT_EQ(refs[0],
              (GameFileRef{QStringLiteral("odf/ships/fcruise.odf"), 2, QStringLiteral("include"),
                           QStringLiteral("#include \"cruise1.odf\""),
                           QStringLiteral("odf/ships/fcruise.odf")}));
    EXPECT_EQ(
        column(*control<QTableView>(*window, "grdReferences"), 0).count(QStringLiteral("Used by")),
        1);
}

TEST_F(GameFilesWindowTest, everyControlHasItsNameAndAnAccessibleName) {
    searches().showFind();
    searches().showWhereUsed(joinPath(root, QStringLiteral("odf/base/shipbase.odf")));
    for (GameFilesWindow* window : {searches().findWindow(), searches().whereUsedWindow()}) {
        ASSERT_NE(window, nullptr);
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractButton*>(widget) ||
                qobject_cast<QTableView*>(widget)) {
                // findChildren() goes down through all levels, so the parent tells the window's
                // own controls from the inner ones.
                if (widget->parent() != window)
                    continue; // the parts of a control (a line edit's clear button)
                EXPECT_FALSE(widget->objectName().isEmpty()) << widget->metaObject()->className();
                EXPECT_FALSE(widget->accessibleName().isEmpty())
                    << widget->objectName().toStdString();
            }
        }
    }
    EXPECT_EQ(control<QLineEdit>(*searches().findWindow(), "txtQuery")->accessibleName(),
              QStringLiteral("Find (KEY=VALUE):"));
}

} // namespace
