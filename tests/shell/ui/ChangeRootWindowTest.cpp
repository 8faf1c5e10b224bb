// The root folder manager window on the offscreen platform: its controls, the clicks and
// keys of a user, the close box, its failures, and the frame's Ctrl+C opening it.

#include "shell/ShellFixture.h"
#include "support/Controls.h"
#include "support/QtTestApp.h"

#include "platform/Text.h"
#include "platform/qt/DialogText.h"
#include "shell/ui/ChangeRootWindow.h"
#include "shell/ui/MainWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace velko;
using namespace velko::test;

namespace {

/// Folders in the texts below are written with "\"; the program builds them with the
/// native separator.
QString native(const char* text) {
    return QString::fromLatin1(text).replace(u'\\', QDir::separator());
}
// The same conversion for file contents, given as the Windows-1252 bytes that the settings file is
// compared in. Each backslash in the text is replaced, so it must stand for a separator.
std::string nativeBytes(const char* bytes) {
    return toCp1252(native(bytes));
}

// B is the selected folder but the second dir line, so a list that starts with B shows that the
// current root was moved to the front and not just read in file order.
const char* kAB = "disableconfirm=1\r\ndir=C:\\A\\\r\ndir=C:\\B\\\r\nselected=C:\\B\\\r\n";

// Gives each test its own folder, recording platform and state. The tests act on the window's
// controls and then compare the file, the state and the recorded messages.
class ChangeRootWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs its application object before the first widget is built, and the tests build
        // their windows after SetUp.
        qtApp();
        app.ErrorPrefix = buildErrorPrefix();
    }
    // File and GameRoot are put in place before the window is built, because its constructor
    // already fills the list from them. GameRoot is set directly and not taken from the selected
    // line, so a caller has to keep the two in step.
    std::unique_ptr<ChangeRootWindow> open(const char* settings, const char* root) {
        writeFile(folder.settingsPath(), nativeBytes(settings));
        app.GameRoot = native(root);
        auto window = std::make_unique<ChangeRootWindow>(app);
        window->show();
        return window;
    }
    static QStringList items(QComboBox* box) {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }
    std::string settings() const { return readFile(folder.settingsPath()); }

    ShellFolder folder;
    RecordingPlatform platform;
    // Declared last because members are built in the order of declaration, and the state takes the
    // platform and the folder's path.
    AppState app{platform, folder.settingsPath()};
};

TEST_F(ChangeRootWindowTest, controlsCarryTheirNamesAndCaptions) {
    auto window = open(kAB, "C:\\B\\");
    EXPECT_EQ(window->objectName(), "frmChangeRoot");
    EXPECT_EQ(window->windowTitle(), "Change Root");
    EXPECT_TRUE(window->isModal());

    const QString head =
        "Select a directory to use as the working root folder. This directory needs to have the "
        "same structure as the normal Corvane 2 root folder. A DIRECTORY THAT DOES NOT HAVE THE "
        "SAME STRUCTURE AS THE NORMAL ROOT FOLDER WILL CAUSE VELKO TO CRASH.\r\r"
        "The folder must contain the following:\r\r"
        "Files - events.dat and dynamic_localized_strings.h\r\r"
        "Folders (with subfolders) - odf, sprites and techtree";
    EXPECT_EQ(changeRootHeadText(), head);
    EXPECT_EQ(control<QLabel>(*window, "lblHead")->text(), toDisplayLineBreaks(head));
    const QString select = "Select the folder you wish to use as root:";
    EXPECT_EQ(control<QLabel>(*window, "lblSelect")->text(), select);
    auto* box = control<QComboBox>(*window, "boxDirs");
    EXPECT_EQ(box->accessibleName(), select);
    EXPECT_FALSE(box->isEditable());
    EXPECT_EQ(items(box), QStringList({native("C:\\B\\ (Current)"), native("C:\\A\\")}));
    EXPECT_EQ(box->currentIndex(), 0);
    struct Button {
        const char* name;
        const char* caption;
        const char* accessible;
    };
    for (const Button& b :
         {Button{"cmdAdd", "&Add...", "Add..."}, Button{"cmdExit", "Save", "Save"}}) {
        auto* button = control<QPushButton>(*window, b.name);
        EXPECT_EQ(button->text(), b.caption);
        EXPECT_EQ(button->accessibleName(), b.accessible);
        EXPECT_TRUE(button->isEnabled());
    }
    EXPECT_TRUE(control<QPushButton>(*window, "cmdExit")->isDefault());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ChangeRootWindowTest, addChooseAndSaveByClicksAndKeys) {
    auto window = open(kAB, "C:\\B\\");
    auto* box = control<QComboBox>(*window, "boxDirs");
    // The answer the folder dialog will give. It has no separator at its end, while the list and
    // the file must show the folder with one.
    platform.folders.push_back(native("C:\\New"));
    QTest::mouseClick(control<QPushButton>(*window, "cmdAdd"), Qt::LeftButton);
    EXPECT_EQ(items(box),
              QStringList({native("C:\\B\\ (Current)"), native("C:\\A\\"), native("C:\\New\\")}));
    EXPECT_EQ(box->currentIndex(), 0) << "the new folder is not selected";

    box->setFocus();
    // End jumps to the last entry, here index 2, the folder just added. Going through the keyboard
    // also shows that the list takes keys once it has the focus.
    QTest::keyClick(box, Qt::Key_End);
    EXPECT_EQ(box->currentIndex(), 2);
    QTest::mouseClick(control<QPushButton>(*window, "cmdExit"), Qt::LeftButton);

    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    // The dir lines are written in list order, so B now stands before A, without the mark the list
    // shows for the current folder. The unrelated first line keeps its place and the selected line
    // names the new choice.
    EXPECT_EQ(settings(), nativeBytes("disableconfirm=1\r\ndir=C:\\B\\\r\ndir=C:\\A\\\r\n"
                                      "dir=C:\\New\\\r\nselected=C:\\New\\\r\n"));
    EXPECT_EQ(app.GameRoot, native("C:\\New\\"));
    EXPECT_TRUE(app.RootSelected);
    EXPECT_TRUE(platform.messages.empty());
}

// Enter in the list saves the choice, as the Save button does; Alt+A opens the folder
// browser, at the game root in use.
TEST_F(ChangeRootWindowTest, enterSavesAndAltAOpensTheBrowserAtTheRoot) {
    const QString root = folder.path("game") + QDir::separator();
    writeFile(folder.settingsPath(), nativeBytes("dir=C:\\A\\\r\n"));
    app.GameRoot = root;
    ChangeRootWindow window(app);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* box = control<QComboBox>(window, "boxDirs");
    box->setFocus();

    platform.folders.push_back(std::nullopt);
    QTest::keyClick(box, Qt::Key_A, Qt::AltModifier);
    // The access key presses the button as a click shown on screen, which ends a moment
    // later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !platform.browseStarts.empty(); }));
    EXPECT_EQ(platform.browseStarts, std::vector<QString>{root});
    EXPECT_TRUE(window.isVisible());

    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    ASSERT_EQ(box->currentIndex(), 1);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(platform.browseStarts.size(), 1u) << "Enter opened the browser";
    EXPECT_EQ(app.GameRoot, native("C:\\A\\"));
    EXPECT_EQ(settings(), toCp1252(QStringLiteral("dir=") + root + "\r\n") +
                              nativeBytes("dir=C:\\A\\\r\nselected=C:\\A\\\r\n"));
    EXPECT_TRUE(platform.messages.empty());
}

// Adds a folder and picks another entry first, so there are two unsaved changes that closing has
// to drop.
TEST_F(ChangeRootWindowTest, closeBoxDiscardsEverything) {
    auto window = open(kAB, "C:\\B\\");
    platform.folders.push_back(native("C:\\New"));
    QTest::mouseClick(control<QPushButton>(*window, "cmdAdd"), Qt::LeftButton);
    control<QComboBox>(*window, "boxDirs")->setCurrentIndex(1);
    window->close();

    EXPECT_FALSE(window->isVisible());
    // Rejected is also what a dialog returns before it has finished, so this check needs the one
    // on visibility beside it.
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_EQ(settings(), nativeBytes(kAB));
    EXPECT_EQ(app.GameRoot, native("C:\\B\\"));
    EXPECT_FALSE(app.RootSelected);
}

TEST_F(ChangeRootWindowTest, unreadableSettingsFileIsReportedAndSaveIsOff) {
    // A folder in the place of the settings file makes reading it fail. For the same reason the
    // window is built here directly: open() would first write that file.
    QDir().mkpath(folder.settingsPath());
    app.GameRoot = native("C:\\B\\");
    ChangeRootWindow window(app);

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.startsWith(buildErrorPrefix() + "Change Root / Load \r"));
    // With nothing read from the file the list falls back to the current root alone, and Save is
    // off so that this short list cannot be stored.
    EXPECT_FALSE(control<QPushButton>(window, "cmdExit")->isEnabled());
    EXPECT_EQ(items(control<QComboBox>(window, "boxDirs")),
              QStringList{native("C:\\B\\ (Current)")});
}

TEST_F(ChangeRootWindowTest, failedSaveIsReportedAndTheWindowStays) {
    FailingFileSystem files;
    // The fixture's platform has no failing file system, so this test needs a platform and a state
    // of its own on the same folder.
    RecordingPlatform failing(&files);
    AppState failingApp(failing, folder.settingsPath());
    failingApp.ErrorPrefix = buildErrorPrefix();
    writeFile(folder.settingsPath(), nativeBytes(kAB));
    failingApp.GameRoot = native("C:\\B\\");
    ChangeRootWindow window(failingApp);
    window.show();
    control<QComboBox>(window, "boxDirs")->setCurrentIndex(1);
    // Switched on after the window has loaded and the entry is chosen, so that the save is what
    // fails and not the loading.
    files.fail = FailingFileSystem::Fail::Move;
    QTest::mouseClick(control<QPushButton>(window, "cmdExit"), Qt::LeftButton);

    ASSERT_EQ(failing.messages.size(), 1u);
    EXPECT_EQ(failing.messages[0].text,
              buildErrorPrefix() + "Change Root / Save \r" + files.moveError);
    EXPECT_TRUE(window.isVisible());
    // The chosen folder must not take effect in part: file, root and RootSelected stay as they
    // were, and the open window lets the user try again.
    EXPECT_EQ(settings(), nativeBytes(kAB));
    EXPECT_EQ(failingApp.GameRoot, native("C:\\B\\"));
    EXPECT_FALSE(failingApp.RootSelected);
}

TEST_F(ChangeRootWindowTest, frameOpensItWithCtrlCAndNewPathsUseTheNewRoot) {
    writeFile(
        folder.settingsPath(),
        folder.expand(std::string("dir=$ROOT$SEPgame$SEP\r\nselected=$ROOT$SEPupper$SEP\r\n")));
    MainWindow frame(platform, folder.settingsPath());
    int opened = 0;
    // A modal window holds up the caller until it closes, so the user's steps are queued before
    // the window is handed back. The window is also the timer's context, which drops the steps if
    // it is destroyed first.
    frame.setRootManagerFactory([&opened](MainWindow& f) -> std::unique_ptr<QDialog> {
        ++opened;
        auto window = std::make_unique<ChangeRootWindow>(f.app(), &f);
        // The user picks the other folder and saves, once the window is up.
        QTimer::singleShot(0, window.get(), [w = window.get()] {
            auto* box = w->findChild<QComboBox*>("boxDirs");
            box->setFocus();
            // The list starts with upper, the current root, so one step down reaches game.
            QTest::keyClick(box, Qt::Key_Down);
            QTest::mouseClick(w->findChild<QPushButton*>("cmdExit"), Qt::LeftButton);
        });
        return window;
    });
    frame.runActivation(); // the selected line makes "upper" the root
    ASSERT_EQ(frame.app().GameRoot, folder.expand(QStringLiteral("$ROOT$SEPupper$SEP")));

    frame.show();
    frame.activateWindow();
    // Shortcuts are matched in the active window, hence the wait. Its outcome is not checked here;
    // a key press that got lost would show as opened staying 0.
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&frame);
    QTest::keyClick(&frame, Qt::Key_C, Qt::ControlModifier);
    processEvents();

    EXPECT_EQ(opened, 1);
    const QString game = folder.expand(QStringLiteral("$ROOT$SEPgame$SEP"));
    EXPECT_EQ(frame.app().GameRoot, game);
    EXPECT_TRUE(frame.app().RootSelected);
    // Paths are built from the root at the time of the call, so the new root has to show up here
    // without a restart.
    EXPECT_EQ(frame.app().gamePath("odf"), game + "odf");
    EXPECT_EQ(readFile(folder.settingsPath()),
              folder.expand(std::string("dir=$ROOT$SEPupper$SEP\r\ndir=$ROOT$SEPgame$SEP\r\n"
                                        "selected=$ROOT$SEPgame$SEP\r\n")));
    EXPECT_TRUE(platform.messages.empty());
    frame.close();
}

} // namespace
