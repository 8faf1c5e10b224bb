// The splash window on the offscreen platform: its controls and texts, a click anywhere
// closing it without touching the settings file, its check box writing the file, its
// failures, and the frame's start-up showing it.

#include "shell/ShellFixture.h"
#include "support/Controls.h"
#include "support/QtTestApp.h"

#include "platform/Text.h"
#include "platform/qt/DialogText.h"
#include "shell/SettingsFile.h"
#include "shell/SplashRules.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/SplashWindow.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace velko;
using namespace velko::test;

namespace {

std::string shown() {
    return "shownsplash=" + toCp1252(versionText()) + "\r\n";
}
const std::string kRoots = "dir=C:\\A\\\r\nselected=C:\\A\\\r\n";

class SplashWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        qtApp();
        // The tests of reported failures expect each message to begin with this prefix, so it is
        // set before a window is made.
        app.ErrorPrefix = buildErrorPrefix();
    }
    // Without settings no file is written, so the window finds none; an empty string would instead
    // make an empty file. The file has to be in place before the constructor runs, because the
    // window loads it there and not in show().
    std::unique_ptr<SplashWindow> open(const std::optional<std::string>& settings) {
        if (settings)
            writeFile(folder.settingsPath(), *settings);
        auto window = std::make_unique<SplashWindow>(app);
        window->show();
        return window;
    }
    std::string settings() const { return readFile(folder.settingsPath()); }

    ShellFolder folder;
    RecordingPlatform platform;
    // Built from platform and folder, so it has to stay declared after both.
    AppState app{platform, folder.settingsPath()};
};

TEST_F(SplashWindowTest, showsPictureVersionAndTexts) {
    auto window = open(std::nullopt);
    EXPECT_EQ(window->objectName(), "frmSplash");
    EXPECT_TRUE(window->isModal());
    // Set by a load that went through; a failed load leaves it false, as
    // unreadableSettingsFileIsReportedAsSplashLoad checks.
    EXPECT_TRUE(app.SplashLoaded);
    EXPECT_EQ(settings(), "") << "a missing settings file is created empty";

    auto* image = control<QLabel>(*window, "Image1");
    ASSERT_FALSE(image->pixmap().isNull());
    EXPECT_EQ(image->pixmap().size(), QSize(338, 156));
    EXPECT_NE(control<QFrame>(*window, "fraFrame"), nullptr);
    EXPECT_EQ(control<QLabel>(*window, "lblVer")->text(), "v" + versionText());
    // The labels hold the rules' texts with their line breaks converted for display, so the
    // expected texts go through the same conversion.
    EXPECT_EQ(control<QLabel>(*window, "lblBugs")->text(),
              toDisplayLineBreaks(SplashRules::bugsText()));
    EXPECT_EQ(control<QLabel>(*window, "lblSplash")->text(),
              toDisplayLineBreaks(SplashRules(app).splashText()));
    auto* box = control<QCheckBox>(*window, "chkNeverShow");
    EXPECT_EQ(box->text(), "Never show again for this version");
    EXPECT_EQ(box->accessibleName(), box->text());
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(SplashWindowTest, clickAnywhereClosesWithoutTouchingTheFile) {
    // The empty name stands for the window itself, which findChild() would not return.
    for (const char* name : {"", "Image1", "fraFrame", "lblVer", "lblSplash", "lblBugs"}) {
        SCOPED_TRACE(name);
        // Each pass writes the file anew and makes a new window, so a change made by one click
        // cannot hide in the next pass.
        auto window = open(kRoots);
        QWidget* target = *name ? window->findChild<QWidget*>(name) : window.get();
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        EXPECT_FALSE(window->isVisible());
        // A dialog that was never finished also has the result 0, which is Rejected. Accepted
        // therefore shows that the click ended it and that it was not merely hidden.
        EXPECT_EQ(window->result(), QDialog::Accepted);
        EXPECT_EQ(settings(), kRoots);
    }
    EXPECT_TRUE(platform.messages.empty());
}

// Enter goes on as a click does, with the focus on the check box too (as when the window
// opens); the keypad's Enter as well. Escape closes it as well.
TEST_F(SplashWindowTest, enterAndEscapeCloseWithoutTouchingTheFile) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        auto window = open(kRoots);
        window->activateWindow();
        // A widget gets the keyboard focus only while its window is active, so setFocus() below
        // has its effect only after this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        auto* box = control<QCheckBox>(*window, "chkNeverShow");
        box->setFocus();
        QTest::keyClick(box, key);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->result(), key == Qt::Key_Escape ? QDialog::Rejected : QDialog::Accepted);
        // The key went to the check box itself, so this shows that closing by key does not tick it
        // on the way.
        EXPECT_FALSE(box->isChecked());
        EXPECT_EQ(settings(), kRoots);
    }
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(SplashWindowTest, boxTickedAndClearedRewritesTheFileAndStaysOpen) {
    auto window = open(kRoots);
    auto* box = control<QCheckBox>(*window, "chkNeverShow");
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(box->isChecked());
    // The new line goes after the existing ones, which keep their bytes.
    EXPECT_EQ(settings(), kRoots + shown());
    EXPECT_TRUE(window->isVisible());

    box->setFocus();
    // Space toggles a check box that has the focus, so the clearing also covers the way by
    // keyboard. It takes out just the line that the tick added, and the file is back at kRoots.
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(settings(), kRoots);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(SplashWindowTest, lineNamingThisVersionTicksTheBoxAsAChange) {
    // Only the last four characters count, and ticking the box rewrites the line.
    auto window = open("shownsplash=1" + toCp1252(versionText()) + "\r\ndir=C:\\A\\\r\n");
    EXPECT_TRUE(control<QCheckBox>(*window, "chkNeverShow")->isChecked());
    // The 1 before the version is gone and the line kept its place ahead of dir. A box set without
    // its change being handled would have left the 1 in the file.
    EXPECT_EQ(settings(), shown() + "dir=C:\\A\\\r\n");
}

TEST_F(SplashWindowTest, failedRewriteIsReportedAndTheBoxShowsTheFile) {
    FailingFileSystem files;
    // The platform takes its file layer when constructed, so this test needs its own platform and
    // its own AppState in place of the fixture's.
    RecordingPlatform failing(&files);
    AppState failingApp(failing, folder.settingsPath());
    failingApp.ErrorPrefix = buildErrorPrefix();
    writeFile(folder.settingsPath(), kRoots);
    SplashWindow window(failingApp);
    window.show();
    // Switched on only after the window has loaded, so that the one failure is that of the click's
    // rewrite and not of the load.
    files.fail = FailingFileSystem::Fail::Write;
    auto* box = control<QCheckBox>(window, "chkNeverShow");
    QTest::mouseClick(box, Qt::LeftButton);

    ASSERT_EQ(failing.messages.size(), 1u);
    EXPECT_EQ(failing.messages[0].text,
              buildErrorPrefix() + "Splash FSO writer \r" + files.writeError);
    // The click had ticked the box. With the write failed the file still has no shownsplash line,
    // so the box has to go back to unticked.
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(settings(), kRoots);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(SplashWindowTest, unreadableSettingsFileIsReportedAsSplashLoad) {
    // A folder at the path of the settings file: something exists there, but it cannot be read as
    // a file.
    QDir().mkpath(folder.settingsPath());
    SplashWindow window(app);
    // The message is there without show() having been called, as the load runs in the constructor.
    // ASSERT keeps messages[0] below from being read when there is none.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.startsWith(buildErrorPrefix() + "Splash load \r"));
    EXPECT_FALSE(app.SplashLoaded);
    EXPECT_TRUE(control<QLabel>(window, "lblVer")->text().isEmpty())
        << "the rest of the load is skipped";
}

/// A frame whose start-up shows the real splash window; each time, the user ticks
/// "Never show again for this version" (when tick is set) and clicks the picture.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override { qtApp(); }
    std::unique_ptr<MainWindow> makeFrame(bool tick) {
        auto frame = std::make_unique<MainWindow>(platform, folder.settingsPath());
        // The factory runs only when the frame wants a splash window, so splashes counts the
        // windows shown and not the frames made.
        frame->setSplashFactory([this, tick](MainWindow& f) -> std::unique_ptr<QDialog> {
            ++splashes;
            auto splash = std::make_unique<SplashWindow>(f.app(), &f);
            // The clicks wait for the event loop, since the window is not yet shown when the
            // factory returns. The splash is the timer's context object, so the call is dropped if
            // the window is destroyed first; s stays valid because returning the unique_ptr moves
            // the pointer and not the window.
            QTimer::singleShot(0, splash.get(), [s = splash.get(), tick] {
                if (tick)
                    QTest::mouseClick(s->findChild<QCheckBox*>("chkNeverShow"), Qt::LeftButton);
                // Comes after the tick, because a click on the picture closes the window.
                QTest::mouseClick(s->findChild<QWidget*>("Image1"), Qt::LeftButton);
            });
            return splash;
        });
        return frame;
    }

    ShellFolder folder;
    RecordingPlatform platform;
    int splashes = 0;
};

TEST_F(StartupTest, splashOnFirstStartAndNotAfterNeverShowAgain) {
    platform.registry = std::vector<RegistryValue>{}; // a key without the value: no prompt
    {
        // This frame lives in a block of its own, so that it is destroyed before the second one
        // stands for a new start. Only the settings file, the platform and the splash count carry
        // over.
        auto frame = makeFrame(true);
        frame->show();
        processEvents();
        EXPECT_EQ(splashes, 1);
        EXPECT_TRUE(frame->app().SplashLoaded);
        EXPECT_EQ(platform.registryKeys.size(), 1u) << "the game root is looked for after it";
        EXPECT_EQ(readFile(folder.settingsPath()), shown());

        frame->runActivation();
        EXPECT_EQ(splashes, 1) << "shown once per run";
        frame->close();
    }
    // The next start of the program.
    auto frame = makeFrame(false);
    frame->show();
    processEvents();
    EXPECT_EQ(splashes, 1);
    // The new frame has its own AppState, and no splash window was made to set this.
    EXPECT_FALSE(frame->app().SplashLoaded);
    // The platform is shared by both frames, so its list goes on growing: one key after the first
    // start, three by now.
    EXPECT_EQ(platform.registryKeys.size(), 3u);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(StartupTest, splashAgainAtNextStartWhenNotTicked) {
    platform.registry = std::vector<RegistryValue>{};
    for (int run = 1; run <= 2; ++run) {
        auto frame = makeFrame(false);
        frame->show();
        processEvents();
        EXPECT_EQ(splashes, run);
        frame->close();
    }
    // Loading the splash created the file, but without a tick no line was written to it, so the
    // second start shows the window again.
    EXPECT_EQ(readFile(folder.settingsPath()), "");
}

} // namespace
