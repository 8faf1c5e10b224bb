#include "shell/ShellFixture.h"
#include "support/QtTestApp.h"

#include "editor/ui/MdiEditorWindowHolder.h"
#include "platform/Text.h"
#include "shell/GameRootResolver.h"
#include "shell/ui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

using namespace velko;
using namespace velko::test;

namespace {

// Shown when a click has switched DisableConfirm on; kConfirmOn belongs to switching it off.
const QString kConfirmOff =
    QStringLiteral("NO Confirm boxes will be shown - data will NOT be saved on exit.");
const QString kConfirmOn = QStringLiteral("Confirm boxes will be shown.");

/// A modal dialog that closes itself as soon as it runs.
std::unique_ptr<QDialog> selfClosingDialog() {
    auto dialog = std::make_unique<QDialog>();
    // The zero timer fires when an event loop runs, which is the dialog's own once the frame shows
    // it. It is started before the dialog is handed over, since the modal call would otherwise
    // wait for a user.
    QTimer::singleShot(0, dialog.get(), &QDialog::accept);
    return dialog;
}

// The frames are locals of the tests and so are destroyed before the platform and folder they use,
// even when a closing editor still has a question to ask.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override { qtApp(); }

    // Builds the frame but neither shows nor activates it, so a test can prepare its answers first
    // and then choose between show() and runActivation().
    std::unique_ptr<MainWindow> makeFrame() {
        auto frame = std::make_unique<MainWindow>(platform, folder.settingsPath());
        installEditorWindows(*frame);
        return frame;
    }
    /// The next editor window's open dialog picks a small ship of the game root "game";
    /// the question asked when that window closes is answered No.
    void queueShip() {
        const QString path = folder.path("game/odf/ships/fscout.odf");
        writeFile(path, "unitName = Scout\r\nrace = federation\r\n");
        // Choice and answer are queued together, one for the opening and one for the closing of
        // the same editor. A test that opens two editors therefore calls this twice.
        platform.openFiles.push_back(
            OpenFileChoice{QDir::toNativeSeparators(path), QStringLiteral("fscout.odf")});
        platform.answers.push_back(MsgAnswer::No);
    }
    /// Each editor window's load without a given file shows the open dialog once.
    size_t editorsOpened() const { return platform.openTitles.size(); }
    /// Each loaded editor window asks this once when it closes.
    long editorsClosed() const {
        return platform.texts().count(QStringLiteral("Save before closing?"));
    }
    std::string settings() const { return readFile(folder.settingsPath()); }
    // Expands the folder placeholders first, so that a test can name roots that exist in its own
    // temporary folder.
    void writeSettings(const std::string& bytes) {
        writeFile(folder.settingsPath(), folder.expand(bytes));
    }
    // Gives null when no action has that name, which is why the menu test checks the pointer
    // before using it.
    static QAction* action(MainWindow& frame, const char* name) {
        return frame.findChild<QAction*>(QString::fromLatin1(name));
    }

    ShellFolder folder;
    RecordingPlatform platform;
};

struct MenuRow {
    const char* name;
    const char* menu;
    const char* caption;
    const char* shortcut;
};

TEST_F(FrameTest, menusCarryTheirNamesCaptionsAndShortcuts) {
    auto frame = makeFrame();
    EXPECT_EQ(frame->objectName(), "frmMain");
    EXPECT_EQ(frame->windowTitle(), "Velko");
    EXPECT_FALSE(frame->windowIcon().isNull());
    EXPECT_NE(frame->findChild<QMdiArea*>(), nullptr);
    EXPECT_EQ(frame->app().ErrorPrefix, buildErrorPrefix());
    EXPECT_TRUE(platform.messages.empty());

    const std::vector<MenuRow> rows = {
        {"mnuNew", "mnuFile", "&New Object Wizard", "Ctrl+N"},
        {"mnuOpen", "mnuFile", "&Open Object", "Ctrl+O"},
        {"mnuRestore", "mnuFile", "&Restore Last Save...", "Ctrl+Shift+R"},
        {"mnuExit", "mnuFile", "E&xit", "Ctrl+X"},
        {"mnuUndo", "mnuEdit", "&Undo", "Ctrl+Z"},
        {"mnuRedo", "mnuEdit", "&Redo", "Ctrl+Y"},
        {"mnuChangeRoot", "mnuOptions", "&Change C2 Root", "Ctrl+C"},
        {"mnuDisableConfirm", "mnuOptions", "&Disable Save-on-Exit Boxes", "Ctrl+D"},
        {"mnuCheckGameFiles", "mnuOptions", "Check &Game Files...", "F7"},
    };
    for (const auto& row : rows) {
        QAction* a = action(*frame, row.name);
        ASSERT_NE(a, nullptr) << row.name;
        EXPECT_EQ(a->text(), row.caption) << row.name;
        EXPECT_EQ(a->shortcut(), QKeySequence(row.shortcut)) << row.name;
        auto* menu = frame->findChild<QMenu*>(row.menu);
        ASSERT_NE(menu, nullptr) << row.menu;
        EXPECT_TRUE(menu->actions().contains(a)) << row.name;
    }

    const QList<QAction*> bar = frame->menuBar()->actions();
    ASSERT_EQ(bar.size(), 3);
    EXPECT_EQ(bar[0]->text(), "&File");
    EXPECT_EQ(bar[1]->text(), "&Edit");
    EXPECT_EQ(bar[2]->text(), "&Options");
    // Without an open object there is nothing to take back or do again.
    for (const char* name : {"mnuUndo", "mnuRedo"})
        EXPECT_FALSE(action(*frame, name)->isEnabled()) << name;
    EXPECT_EQ(action(*frame, "mnuRedo")->shortcuts(),
              (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));

    const QList<QAction*> file = frame->findChild<QMenu*>("mnuFile")->actions();
    ASSERT_EQ(file.size(), 5);
    EXPECT_EQ(file[2]->objectName(), "mnuRestore");
    EXPECT_TRUE(file[3]->isSeparator());
    EXPECT_EQ(file[3]->objectName(), "mnuSpacer");
    EXPECT_EQ(file[4]->objectName(), "mnuExit");

    QAction* confirm = action(*frame, "mnuDisableConfirm");
    EXPECT_TRUE(confirm->isCheckable());
    EXPECT_FALSE(confirm->isChecked());
}

// Each of the frame's shortcuts, pressed in the frame, fires its command exactly once.
TEST_F(FrameTest, everyShortcutFiresItsCommandOnce) {
    writeSettings("selected=$ROOT$SEPgame$SEP\r\n");
    auto frame = makeFrame();
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    processEvents();
    for (const char* name : {"mnuNew", "mnuOpen", "mnuRestore", "mnuExit", "mnuChangeRoot",
                             "mnuDisableConfirm", "mnuWhereUsed", "mnuFindInFiles"}) {
        SCOPED_TRACE(name);
        QAction* a = action(*frame, name);
        // Only the count is wanted here: what each command does is tested elsewhere.
        QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
        QSignalSpy fired(a, &QAction::triggered);
        frame->mdiArea()->setFocus();
        const QKeyCombination keys = a->shortcut()[0];
        QTest::keyClick(QApplication::focusWidget(), keys.key(), keys.keyboardModifiers());
        EXPECT_EQ(fired.count(), 1);
    }
}

// Nothing is prepared here: no settings file, no registry key and no input, so the prompt counts
// as cancelled. The steps expected are creating the empty file, asking the registry once,
// prompting once and closing the frame.
TEST_F(FrameTest, firstShowWithoutSettingsFileCreatesItAndEndsOnCancel) {
    auto frame = makeFrame();
    frame->show();
    processEvents(); // the activation runs once the frame is on the screen

    EXPECT_EQ(settings(), "");
    EXPECT_EQ(platform.registryKeys, std::vector<QString>{kInstallKey});
    EXPECT_EQ(platform.prompts, std::vector<QString>{kPrompt});
    EXPECT_EQ(platform.inputTitles, std::vector<QString>{"Velko II"});
    EXPECT_FALSE(frame->isVisible()) << "cancelling the prompt ends the program";
    EXPECT_EQ(editorsOpened(), 0u);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(FrameTest, invalidFolderIsAskedAgainWithTheNote) {
    auto frame = makeFrame();
    platform.inputs = {folder.path("empty"), folder.path("fileodf"), folder.path("game")};
    queueShip();
    frame->runActivation();

    ASSERT_EQ(platform.prompts.size(), 3u);
    EXPECT_EQ(platform.prompts[0], kPrompt);
    EXPECT_EQ(platform.prompts[1], kInvalidNote + kPrompt);
    EXPECT_EQ(platform.prompts[2], kInvalidNote + kPrompt);
    const QString root = folder.expand(QStringLiteral("$ROOT$SEPgame$SEP"));
    EXPECT_EQ(frame->app().GameRoot, root);
    // The object the editor window opened joins the recent objects.
    EXPECT_EQ(settings(), "c2root=" + toCp1252(root) + "\r\nrecent1=" + toCp1252(root) +
                              "odf/ships/fscout.odf\r\n");
    EXPECT_EQ(editorsOpened(), 1u) << "a typed-in root opens the editor window";
    EXPECT_EQ(frame->mdiArea()->subWindowList().size(), 1);
}

TEST_F(FrameTest, invalidFolderThenCancelEndsTheProgram) {
    auto frame = makeFrame();
    // One refused folder and then an empty queue, which acts as Cancel at the second prompt. The
    // file must still be empty, so neither the refusal nor the cancel stores anything.
    platform.inputs = {folder.path("empty")};
    frame->show();
    processEvents();

    EXPECT_EQ(platform.prompts.size(), 2u);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(settings(), "");
}

TEST_F(FrameTest, disableConfirmOnPutsTheCheckMarkOn) {
    writeSettings("disableconfirm=1\r\nselected=$ROOT$SEPgame$SEP\r\n");
    auto frame = makeFrame();
    frame->runActivation();

    EXPECT_TRUE(action(*frame, "mnuDisableConfirm")->isChecked());
    EXPECT_TRUE(frame->app().DisableConfirm);
    EXPECT_TRUE(frame->app().RootSelected);
    EXPECT_TRUE(platform.messages.empty());
    // The selected line already settles the root, so the registry is not consulted; it comes into
    // play when the settings file names no usable folder.
    EXPECT_TRUE(platform.registryKeys.empty());
    EXPECT_EQ(editorsOpened(), 0u) << "a chosen root opens nothing";
}

// The file before and after each of two clicks. The state after the second click is not listed
// because it must be the reverse of onAfterFirst.
struct ToggleRow {
    const char* name;
    std::string before;
    std::string afterFirst;
    std::string afterSecond;
    bool onAfterFirst;
};

// Walks the option through both directions from files with and without its line. In noConfirmLine
// the first click appends the line after the others and the second changes it in place, so it ends
// at 0 and is not removed.
TEST_F(FrameTest, toggleTwiceFromEachStartingFile) {
    const std::vector<ToggleRow> rows = {
        {"emptyFile", "", "disableconfirm=1\r\n", "disableconfirm=0\r\n", true},
        {"noConfirmLine", "shownsplash=2.15\r\nselected=X\\\r\n",
         "shownsplash=2.15\r\nselected=X\\\r\ndisableconfirm=1\r\n",
         "shownsplash=2.15\r\nselected=X\\\r\ndisableconfirm=0\r\n", true},
        {"startsOn", "disableconfirm=1\r\n", "disableconfirm=0\r\n", "disableconfirm=1\r\n", false},
        {"startsOff", "dir=Y\\\r\ndisableconfirm=0\r\n", "dir=Y\\\r\ndisableconfirm=1\r\n",
         "dir=Y\\\r\ndisableconfirm=0\r\n", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Folder and platform are shared by the rows, so the file is overwritten and the old
        // messages are dropped before each new frame.
        writeSettings(row.before);
        platform.messages.clear();
        platform.registry = std::vector<RegistryValue>{}; // a key without the value: no prompt
        auto frame = makeFrame();
        frame->runActivation();
        // Checked before the first click, so that the two messages counted later can only come
        // from the toggles.
        ASSERT_TRUE(platform.messages.empty());
        QAction* toggle = action(*frame, "mnuDisableConfirm");

        toggle->trigger();
        EXPECT_EQ(settings(), row.afterFirst);
        EXPECT_EQ(toggle->isChecked(), row.onAfterFirst);
        EXPECT_EQ(frame->app().DisableConfirm, row.onAfterFirst);

        toggle->trigger();
        EXPECT_EQ(settings(), row.afterSecond);
        EXPECT_EQ(toggle->isChecked(), !row.onAfterFirst);
        EXPECT_EQ(frame->app().DisableConfirm, !row.onAfterFirst);

        ASSERT_EQ(platform.messages.size(), 2u);
        // Going on reports that no boxes will be shown and going off that they will, so the pair
        // of texts swaps for a row that starts with the option on.
        EXPECT_EQ(platform.messages[0].text, row.onAfterFirst ? kConfirmOff : kConfirmOn);
        EXPECT_EQ(platform.messages[1].text, row.onAfterFirst ? kConfirmOn : kConfirmOff);
        for (const auto& m : platform.messages) {
            EXPECT_EQ(m.title, "Velko II");
            EXPECT_EQ(m.buttons, MsgButtons::Ok);
            EXPECT_EQ(m.icon, MsgIcon::Information);
        }
    }
}

TEST_F(FrameTest, toggleThatCannotWriteKeepsTheOption) {
    // The settings file's place is taken by a folder: nothing can be read or written.
    QDir().mkpath(folder.settingsPath());
    auto frame = makeFrame();
    QAction* toggle = action(*frame, "mnuDisableConfirm");
    toggle->trigger();

    // The click itself has already ticked the item by the time the write fails, so the frame has
    // to take the tick off again to match the unchanged option.
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_FALSE(frame->app().DisableConfirm);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(platform.messages[0].text.startsWith(buildErrorPrefix() +
                                                     "Main / Disable Save-on-Exit Boxes \r"));
}

TEST_F(FrameTest, activationErrorIsReportedAndSkipsTheRest) {
    // The value is not a digit, which makes the start-up checks throw. They run before the root is
    // looked for, so the error must stop the activation at that point.
    writeSettings("disableconfirm=x\r\n");
    auto frame = makeFrame();
    frame->runActivation();

    ASSERT_EQ(platform.messages.size(), 1u);
    const auto& report = platform.messages[0];
    // The prefix and the place of the error are fixed, while the description after the carriage
    // return is only required not to be empty.
    const QString head = buildErrorPrefix() + QStringLiteral("Main / Activate \r");
    EXPECT_TRUE(report.text.startsWith(head)) << report.text.toStdString();
    EXPECT_GT(report.text.size(), head.size()) << "the description follows the line break";
    EXPECT_EQ(report.title, "Velko II");
    EXPECT_EQ(report.buttons, MsgButtons::Ok);
    EXPECT_EQ(report.icon, MsgIcon::Critical);
    EXPECT_TRUE(platform.registryKeys.empty()) << "the root resolution is skipped";
    EXPECT_TRUE(platform.prompts.empty());
    // The mark is taken from a finished run of the checks, so a run that failed must leave it off.
    EXPECT_FALSE(action(*frame, "mnuDisableConfirm")->isChecked());
}

TEST_F(FrameTest, activationRunsWhenFirstShownOnly) {
    platform.registry = std::vector<RegistryValue>{}; // each activation asks the registry once
    auto frame = makeFrame();
    EXPECT_TRUE(platform.registryKeys.empty()) << "loading the window does not activate it";
    frame->show();
    processEvents();
    EXPECT_EQ(platform.registryKeys.size(), 1u);

    frame->hide();
    frame->show();
    processEvents();
    EXPECT_EQ(platform.registryKeys.size(), 1u) << "showing it again is no activation";
}

// Pairs a menu command with the setter for its dialog, held as a member pointer, so that one loop
// can serve more dialogs by adding rows.
struct FrameDialogRow {
    const char* command;
    void (MainWindow::*setFactory)(MainWindow::DialogFactory);
};

TEST_F(FrameTest, closingAFrameDialogRunsTheActivation) {
    const std::vector<FrameDialogRow> rows = {
        {"mnuChangeRoot", &MainWindow::setRootManagerFactory},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        platform.registry = std::vector<RegistryValue>{};
        platform.registryKeys.clear();
        auto frame = makeFrame();

        // Without a factory the command has no dialog to show and must do nothing, not even
        // activate.
        action(*frame, row.command)->trigger();
        EXPECT_TRUE(platform.registryKeys.empty()) << "no dialog yet, so nothing closed";

        int shown = 0;
        ((*frame).*row.setFactory)([&shown](MainWindow&) {
            ++shown;
            return selfClosingDialog();
        });
        // The dialog closes itself, and the frame then activates once more, which is how changes a
        // dialog made to the settings file get picked up.
        action(*frame, row.command)->trigger();
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(platform.registryKeys.size(), 1u);
    }
}

TEST_F(FrameTest, closingTheWizardRunsTheActivation) {
    platform.registry = std::vector<RegistryValue>{};
    auto frame = makeFrame();
    action(*frame, "mnuNew")->trigger();
    EXPECT_TRUE(platform.registryKeys.empty()) << "no wizard yet, so nothing closed";

    int shown = 0;
    // The wizard returns the path of its new object, or no value when the user left it without
    // making one. In that case the activation still runs, but no editor is opened.
    frame->setWizard([&shown](MainWindow&) -> std::optional<QString> {
        ++shown;
        return std::nullopt; // left with Exit
    });
    action(*frame, "mnuNew")->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(platform.registryKeys.size(), 1u);
    EXPECT_EQ(frame->editorWindow(), nullptr);
}

TEST_F(FrameTest, splashIsShownBeforeTheRootIsResolvedUntilLoaded) {
    platform.registry = std::vector<RegistryValue>{};
    auto frame = makeFrame();
    // Notes how often the registry had been asked at the moment of each splash. A single 0 proves
    // two things: the splash came before the root was looked for, and the second activation showed
    // none.
    std::vector<size_t> registryAsksAtSplash;
    frame->setSplashFactory([&](MainWindow& f) {
        registryAsksAtSplash.push_back(platform.registryKeys.size());
        f.app().SplashLoaded = true; // what loading the splash window does
        return selfClosingDialog();
    });
    frame->runActivation();
    frame->runActivation();

    EXPECT_EQ(registryAsksAtSplash, std::vector<size_t>{0});
    EXPECT_EQ(platform.registryKeys.size(), 2u);
}

// The factory is installed, so a count of 0 comes from the shownsplash line and not from a missing
// splash. The rest of the activation must still run, which the one registry read shows.
TEST_F(FrameTest, splashSuppressedForThisVersionIsNotShown) {
    writeSettings("shownsplash=2.15\r\n");
    platform.registry = std::vector<RegistryValue>{};
    auto frame = makeFrame();
    int splashes = 0;
    frame->setSplashFactory([&](MainWindow&) {
        ++splashes;
        return selfClosingDialog();
    });
    frame->runActivation();
    EXPECT_EQ(splashes, 0);
    EXPECT_EQ(platform.registryKeys.size(), 1u);
}

TEST_F(FrameTest, rememberedRootOpensTheEditorOnlyWhenNoneIsOpen) {
    // Two c2root lines, of which the first has to win; the second names no folder of the test.
    writeSettings("c2root=$ROOT$SEPgame$SEP\r\nc2root=other\r\n");
    auto frame = makeFrame();
    queueShip();
    frame->runActivation();
    EXPECT_EQ(frame->app().GameRoot, folder.expand(QStringLiteral("$ROOT$SEPgame$SEP")));
    // Finds the same root again while an editor is open. Opening another one would ask the open
    // dialog a second time, and replacing the first would ask the save question, so both counts
    // would give it away.
    frame->runActivation();
    processEvents();

    EXPECT_EQ(editorsOpened(), 1u);
    EXPECT_EQ(editorsClosed(), 0) << "the open editor window is neither closed nor reloaded";
    EXPECT_EQ(frame->mdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(platform.prompts.empty());
}

// With several game trees the frame says which one is in use, and follows a change made
// in the root manager.
TEST_F(FrameTest, statusBarShowsTheGameRootInUse) {
    writeSettings("selected=$ROOT$SEPgame$SEP\r\n");
    auto frame = makeFrame();
    auto* line = frame->findChild<QLabel*>("lblRootInUse");
    ASSERT_NE(line, nullptr);
    // The frame knows no root until an activation has found one, and building it does not activate
    // it.
    EXPECT_EQ(line->text(), "No game root chosen yet");
    frame->show();
    processEvents();
    const QString game = folder.expand(QStringLiteral("$ROOT$SEPgame$SEP"));
    EXPECT_EQ(line->text(), "Game root: " + game);
    // The accessible name has to be renewed together with the text, or a screen reader would go on
    // naming the old root.
    EXPECT_EQ(line->accessibleName(), line->text());
    EXPECT_TRUE(line->isVisible());
    EXPECT_TRUE(frame->statusBar()->isAncestorOf(line));

    // The root manager's Save: the settings file names the folder chosen.
    frame->setRootManagerFactory([&](MainWindow&) {
        writeSettings("selected=$ROOT$SEPupper$SEP\r\n");
        return selfClosingDialog();
    });
    // The factory's dialog changes nothing but the file. The line can follow only because closing
    // the dialog starts an activation, which reads the file again.
    action(*frame, "mnuChangeRoot")->trigger();
    processEvents();
    EXPECT_EQ(line->text(), "Game root: " + folder.expand(QStringLiteral("$ROOT$SEPupper$SEP")));
}

// The wizard hands its new object to the frame, which opens the editor on it; the
// activation after the wizard closed finds the root again but leaves that editor alone:
// no question, no reload, and the new file stays as it was written.
TEST_F(FrameTest, activationAfterTheWizardKeepsTheEditorOnItsNewObject) {
    writeSettings("c2root=$ROOT$SEPgame$SEP\r\n");
    const QString path = folder.path("game/odf/ships/fnew.odf");
    const std::string odf = "#include \"fbase.odf\"\r\nunitName = \"New\"\r\n";
    writeFile(path, odf);
    writeFile(folder.path("game/odf/fbase.odf"), "maxHealth = 100\r\n");
    auto frame = makeFrame();
    platform.openFiles.push_back(std::nullopt); // the first activation's dialog is cancelled
    frame->runActivation();
    ASSERT_EQ(frame->editorWindow(), nullptr);

    frame->setWizard(
        [&](MainWindow&) -> std::optional<QString> { return QDir::toNativeSeparators(path); });
    action(*frame, "mnuNew")->trigger();
    processEvents();

    ASSERT_NE(frame->editorWindow(), nullptr);
    EXPECT_EQ(frame->editorWindow()->windowTitle(), " New");
    EXPECT_TRUE(platform.messages.empty()) << platform.texts().join("|").toStdString();
    EXPECT_EQ(readFile(path), odf);
    EXPECT_EQ(editorsOpened(), 1u) << "only the cancelled first dialog";
}

TEST_F(FrameTest, openReplacesTheEditorWindowAndExitClosesEverything) {
    // With a selected root the first show opens no editor, so the counts below start from 0.
    writeSettings("selected=$ROOT$SEPgame$SEP\r\n");
    auto frame = makeFrame();
    frame->show();
    processEvents();
    EXPECT_EQ(editorsOpened(), 0u);

    queueShip();
    action(*frame, "mnuOpen")->trigger();
    // While the editor is open the frame's menus are out of reach; the frame is asked
    // directly, as the editor's own Open does.
    queueShip();
    // Passing no path makes the editor ask with its open dialog. The frame closes the first editor
    // on the way, which uses up one of the two queued No answers.
    frame->openEditorWindow(std::nullopt);
    processEvents();
    EXPECT_EQ(editorsOpened(), 2u);
    EXPECT_EQ(editorsClosed(), 1);
    EXPECT_EQ(frame->mdiArea()->subWindowList().size(), 1);

    // Exit has to close the second editor before the frame goes away; its save question takes the
    // remaining No answer and brings the count to 2.
    action(*frame, "mnuExit")->trigger();
    processEvents();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(editorsClosed(), 2) << "the editor window closes with its own close handling";
}

// The File menus of the frame and of the editor window list the recent objects of the
// game root in use, newest first; the number key opens one (the editor window asking its
// usual question first), and one whose file is gone leaves the list with a message.
TEST_F(FrameTest, recentObjectsOpenFromBothFileMenusByTheirNumbers) {
    const QString alpha = folder.path("game/odf/ships/alpha.odf");
    const QString beta = folder.path("game/odf/ships/beta.odf");
    const QString gone = folder.path("game/odf/ships/gone.odf");
    writeFile(alpha, "unitName = Alpha\r\nrace = federation\r\n");
    writeFile(beta, "unitName = Beta\r\nrace = federation\r\n");
    writeSettings("selected=$ROOT$SEPgame$SEP\r\nrecent1=" + alpha.toStdString() +
                  "\r\nrecent2=" + gone.toStdString() + "\r\nrecent3=" + beta.toStdString() +
                  "\r\nrecent4=" + folder.path("upper/ODF/x.odf").toStdString() + "\r\n");
    auto frame = makeFrame();
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    processEvents();

    auto* fileMenu = frame->findChild<QMenu*>("mnuFile");
    QTest::keyClick(frame.get(), Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(fileMenu->isVisible());
    QStringList items;
    for (QAction* a : fileMenu->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(items,
              (QStringList{"&New Object Wizard", "&Open Object", "&Restore Last Save...", "-",
                           "&1 Alpha  odf/ships/alpha.odf", "&2 gone  odf/ships/gone.odf",
                           "&3 Beta  odf/ships/beta.odf", "-", "E&xit"}));
    QTest::keyClick(fileMenu, Qt::Key_1);
    processEvents();
    ASSERT_NE(frame->editorWindow(), nullptr);
    EXPECT_EQ(frame->editorWindow()->windowTitle(), "Federation Alpha");
    EXPECT_TRUE(platform.messages.empty()) << "no editor was open, so nothing is asked";

    // The editor window's File menu: the gone file first, then Beta after the question.
    // A click on the menu bar's File opens the editor window's File menu.
    auto pick = [&](Qt::Key key) {
        QMenuBar* bar = frame->menuBar();
        QAction* file = bar->actions().value(0);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->menu()->objectName(), "mnuVFile");
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
        ASSERT_TRUE(file->menu()->isVisible());
        QTest::keyClick(file->menu(), key);
        processEvents();
    };
    pick(Qt::Key_2);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              QDir::toNativeSeparators(gone) +
                  " no longer exists. It has been removed from the list of recent objects.");
    EXPECT_EQ(frame->editorWindow()->windowTitle(), "Federation Alpha");

    platform.answers.push_back(MsgAnswer::No);
    pick(Qt::Key_2);
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[1].text, "Save before opening a different file?");
    ASSERT_NE(frame->editorWindow(), nullptr);
    EXPECT_EQ(frame->editorWindow()->windowTitle(), "Federation Beta");
    EXPECT_EQ(settings(),
              folder.expand(std::string("selected=$ROOT$SEPgame$SEP\r\n")) +
                  "recent1=" + beta.toStdString() + "\r\nrecent2=" + alpha.toStdString() +
                  "\r\nrecent3=" + folder.path("upper/ODF/x.odf").toStdString() + "\r\n");
}

} // namespace
