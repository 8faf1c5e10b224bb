#include "check/CheckFixture.h"

#include "check/ui/CheckWindow.h"
#include "editor/ui/MdiEditorWindowHolder.h"
#include "shell/ui/MainWindow.h"
#include "support/Controls.h"
#include "support/QtTestApp.h"
#include "support/ScriptedPlatform.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace velko;
using namespace velko::test;

namespace {

class CheckWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        qtApp();
        root = copyTree(fixtureTree(), dir.path());
        // The frame gets this file's path in its constructor, so the file must be there first; its
        // selected= entry is what the wait below expects to see as GameRoot.
        writeFile(dir.filePath("velko.txt"), "selected=" + root.toStdString() + "\r\n");
        frame = std::make_unique<MainWindow>(platform, dir.filePath("velko.txt"));
        installEditorWindows(*frame);
        frame->setGameCheckFactory(makeCheckWindow);
        frame->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return frame->app().GameRoot == root; }));
    }
    void TearDown() override {
        // Whatever the editor asks when the frame goes is answered No.
        platform.answers.assign(4, MsgAnswer::No);
        // The frame goes here, while the platform it refers to and the queued answers still exist.
        frame.reset();
    }

    /// Runs the check from the frame's menu and waits for its end.
    CheckWindow& runFromMenu() {
        QAction* item = frame->findChild<QAction*>(QStringLiteral("mnuCheckGameFiles"));
        EXPECT_NE(item, nullptr);
        item->trigger();
        auto* window = qobject_cast<CheckWindow*>(frame->gameCheckWindow());
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return window->isVisible() && !window->isChecking() &&
                   window->result().filesChecked > 0;
        }));
        return *window;
    }

    /// The table's row showing the problem at file and line, or -1.
    static int rowOf(QTableView& table, const QString& file, int line) {
        // This is the model the view shows, so row numbers follow the current sorting and filter
        // and are out of date once either changes.
        QAbstractItemModel* model = table.model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 1).data().toString() == file &&
                model->index(row, 2).data().toInt() == line)
                return row;
        return -1;
    }

    // The folder is deleted with the test object, after TearDown has closed the frame that works
    // on the files in it.
    QTemporaryDir dir;
    QString root;
    ScriptedPlatform platform;
    std::unique_ptr<MainWindow> frame;
};

TEST_F(CheckWindowTest, menuRunsTheCheckAndTheTableListsTheFixturesProblems) {
    CheckWindow& window = runFromMenu();
    auto* table = control<QTableView>(window, "grdProblems");
    // Nothing is filtered yet, so each problem of the result has its row.
    EXPECT_EQ(table->model()->rowCount(), static_cast<int>(window.result().problems.size()));
    EXPECT_EQ(window.result().count(Severity::Error), 10);
    EXPECT_EQ(control<QLabel>(window, "lblSummary")->text(),
              QStringLiteral("10 errors and 9 warnings in 18 files."));
    EXPECT_GE(rowOf(*table, QStringLiteral("odf/ships/fgunboat.odf"), 7), 0);
    EXPECT_FALSE(control<QWidget>(window, "prgFiles")->isVisible());

    // Sorting by the line column, then filtering by a word of the text.
    table->sortByColumn(2, Qt::DescendingOrder);
    EXPECT_EQ(table->model()->index(0, 2).data().toInt(), 13);
    auto* filter = control<QLineEdit>(window, "txtFilter");
    filter->setFocus();
    QTest::keyClicks(filter, QStringLiteral("wpnName"));
    ASSERT_EQ(table->model()->rowCount(), 1);
    EXPECT_EQ(table->model()->index(0, 1).data().toString(),
              QStringLiteral("odf/ships/fgunboat.odf"));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(CheckWindowTest, doubleClickOpensTheProblemsObjectInTheEditor) {
    CheckWindow& window = runFromMenu();
    auto* table = control<QTableView>(window, "grdProblems");
    // The include missing in a base file opens the ship that includes it.
    const int row = rowOf(*table, QStringLiteral("odf/base/lostbase.odf"), 2);
    ASSERT_GE(row, 0);
    // visualRect gives viewport coordinates, so the clicks below go to the viewport and not to the
    // table around it.
    const QRect cell = table->visualRect(table->model()->index(row, 4));
    // The view accepts a double click only on the cell that was pressed before, so a plain click
    // on the same cell comes first.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_NE(frame->editorWindow(), nullptr);
    EXPECT_EQ(frame->document().OdfFileName, QStringLiteral("flost.odf"));
    // That load breaks off at the include, as the check said.
    ASSERT_FALSE(platform.messages.empty());
    EXPECT_TRUE(platform.messages.back().text.contains(QStringLiteral("nothere.odf")));

    // Another problem's object: the open editor goes first (a broken load asks nothing).
    const size_t shown = platform.messages.size();
    const int gunboat = rowOf(*table, QStringLiteral("odf/ships/fgunboat.odf"), 7);
    ASSERT_GE(gunboat, 0);
    window.openProblemAt(gunboat);
    ASSERT_NE(frame->editorWindow(), nullptr);
    EXPECT_EQ(frame->document().OdfFileName, QStringLiteral("fgunboat.odf"));
    EXPECT_EQ(frame->document().ObjectName, "Gunboat Class");
    EXPECT_GT(platform.messages.size(), shown); // the broken tooltip line is reported
}

TEST_F(CheckWindowTest, problemOfASharedFileOpensNothing) {
    CheckWindow& window = runFromMenu();
    auto* table = control<QTableView>(window, "grdProblems");
    const int row = rowOf(*table, QStringLiteral("events.dat"), 9);
    ASSERT_GE(row, 0);
    // The call must end quietly, with neither an editor window nor a message.
    window.openProblemAt(row);
    EXPECT_EQ(frame->editorWindow(), nullptr);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(CheckWindowTest, stopEndsTheCheckWithWhatWasFound) {
    QAction* item = frame->findChild<QAction*>(QStringLiteral("mnuCheckGameFiles"));
    item->trigger();
    auto* window = qobject_cast<CheckWindow*>(frame->gameCheckWindow());
    ASSERT_NE(window, nullptr);
    // Queued after the check's start, so it runs while the check reads the tree.
    QTimer::singleShot(0, window, [window] {
        QPushButton* stop = control<QPushButton>(*window, "cmdStop");
        EXPECT_TRUE(stop->isVisible());
        QTest::mouseClick(stop, Qt::LeftButton);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->result().filesChecked > 0; }));
    EXPECT_TRUE(window->result().cancelled);
    EXPECT_LT(window->result().filesChecked, 18);
    EXPECT_TRUE(control<QLabel>(*window, "lblSummary")
                    ->text()
                    .endsWith(QStringLiteral("The check was cancelled before its end.")));
    EXPECT_TRUE(control<QPushButton>(*window, "cmdCheck")->isEnabled());
}

TEST_F(CheckWindowTest, aRootWithoutOdfFolderIsSaidInTheWindow) {
    frame->app().GameRoot = dir.filePath(QStringLiteral("nothing/"));
    QAction* item = frame->findChild<QAction*>(QStringLiteral("mnuCheckGameFiles"));
    item->trigger();
    auto* window = qobject_cast<CheckWindow*>(frame->gameCheckWindow());
    ASSERT_NE(window, nullptr);
    auto* summary = control<QLabel>(*window, "lblSummary");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return summary->text().endsWith(QStringLiteral("it has no odf folder.")); }));
    EXPECT_EQ(control<QTableView>(*window, "grdProblems")->model()->rowCount(), 0);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(CheckWindowTest, theOpenEditorAsksItsSaveQuestionFirst) {
    CheckWindow& window = runFromMenu();
    auto* table = control<QTableView>(window, "grdProblems");
    window.openProblemAt(rowOf(*table, QStringLiteral("odf/ships/fnotree.odf"), 0));
    ASSERT_NE(frame->editorWindow(), nullptr);
    EXPECT_EQ(frame->document().OdfFileName, QStringLiteral("fnotree.odf"));
    EXPECT_TRUE(platform.messages.empty());

    // No to the question: the object is left unsaved and the next one opens.
    platform.answers.push_back(MsgAnswer::No);
    window.openProblemAt(rowOf(*table, QStringLiteral("odf/stations/fbase.odf"), 5));
    // Exactly one message means that the question came once and that fbase.odf then loaded without
    // complaint.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Save before closing?"));
    ASSERT_NE(frame->editorWindow(), nullptr);
    EXPECT_EQ(frame->document().OdfFileName, QStringLiteral("fbase.odf"));
    EXPECT_EQ(frame->document().ObjectName, "Fixture Starbase");
}

// The window is one of its own, not kept above the frame; it closes with the frame. A
// double-click on a problem brings the editor to the front, with the focus in the box of
// the problem's line.
TEST_F(CheckWindowTest, aWindowOfItsOwnThatHandsTheFocusToTheProblemsBox) {
    CheckWindow& window = runFromMenu();
    EXPECT_EQ(window.objectName(), "frmCheck");
    EXPECT_TRUE(window.isWindow());
    EXPECT_EQ(window.parentWidget(), nullptr);
    EXPECT_FALSE(window.isModal());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    auto* table = control<QTableView>(window, "grdProblems");
    struct Case {
        const char* file;
        int line;
        const char* object;
        const char* focused;
    };
    const std::vector<Case> cases = {
        {"odf/ships/fgunboat.odf", 5, "fgunboat.odf", "txtTooltip"},
        // A weapon line has no box of the editor window: the window opens as always.
        {"odf/ships/fgunboat.odf", 7, "fgunboat.odf", "txtClass"},
        {"odf/stations/fbase.odf", 5, "fbase.odf", "txtClass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ":" + std::to_string(c.line));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        platform.answers.assign(1, MsgAnswer::No); // the open editor's save question
        const int row = rowOf(*table, QString::fromLatin1(c.file), c.line);
        ASSERT_GE(row, 0);
        const QRect cell = table->visualRect(table->model()->index(row, 4));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        ASSERT_NE(frame->editorWindow(), nullptr);
        EXPECT_EQ(frame->document().OdfFileName, QString::fromLatin1(c.object));
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focused);
        EXPECT_TRUE(window.isVisible()) << "the problems stay at hand";
    }

    // The frame goes, and its check window with it.
    platform.answers.assign(4, MsgAnswer::No);
    frame->close();
    EXPECT_FALSE(window.isVisible());
}

// Each problem's text shows whole in its row, without a sideways scroll; the Object
// column names the object by its class, and never repeats the File column.
TEST_F(CheckWindowTest, theProblemShowsWholeAndTheObjectByItsClass) {
    platform.screen = QSize(1366, 768);
    CheckWindow& window = runFromMenu();
    ASSERT_EQ(window.screen()->availableGeometry().size(), QSize(1366, 768));
    EXPECT_TRUE(window.screen()->availableGeometry().contains(window.frameGeometry()));
    auto* table = control<QTableView>(window, "grdProblems");
    QAbstractItemModel* model = table->model();
    const int problem = 4;
    EXPECT_LE(table->columnViewportPosition(problem) + table->columnWidth(problem),
              table->viewport()->width());
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString text = model->index(row, problem).data().toString();
        SCOPED_TRACE(text.toStdString());
        // The text as the cell wraps it, within the cell's margins.
        const int width = table->columnWidth(problem) - 2 * 4;
        const QRect needed = table->fontMetrics().boundingRect(
            QRect(0, 0, width, 10000), Qt::TextWordWrap | Qt::AlignLeft, text);
        EXPECT_LE(needed.height(), table->rowHeight(row));
        const QString file = model->index(row, 1).data().toString();
        EXPECT_NE(model->index(row, 3).data().toString(), file);
    }
    const std::vector<std::tuple<const char*, int, const char*>> objects = {
        {"odf/ships/fgunboat.odf", 7, "Gunboat Class"},
        {"odf/base/lostbase.odf", 2, "Lost Class"},
        {"dynamic_localized_strings.h", 4, "Gunboat Class"},
        {"events.dat", 9, ""},
    };
    for (const auto& [file, line, object] : objects) {
        const int row = rowOf(*table, QString::fromLatin1(file), line);
        ASSERT_GE(row, 0) << file;
        EXPECT_EQ(model->index(row, 3).data().toString(), QString::fromLatin1(object)) << file;
    }
}

} // namespace
