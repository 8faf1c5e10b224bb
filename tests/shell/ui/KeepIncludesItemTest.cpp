// "Keep Include Chain on Save" in the frame's Options menu: read from the settings file at
// start-up, switched by the menu item, stored as a keepincludes line.

#include "shell/ShellFixture.h"
#include "support/QtTestApp.h"

#include "editor/ui/MdiEditorWindowHolder.h"
#include "shell/ui/MainWindow.h"

#include <QAction>
#include <QMenu>

using namespace velko;
using namespace velko::test;

namespace {

// The file at the start and after each of two clicks. The texts hold placeholders for folder and
// separator, which are expanded for the temporary folder before they are written or compared.
struct KeepIncludesRow {
    const char* name;
    std::string before;
    bool onAtStart;
    std::string afterFirst;
    std::string afterSecond;
};

TEST(KeepIncludesItem, startUpReadsTheSettingAndTheItemStoresItKeepingOtherLines) {
    qtApp();
    // Two clicks bring back the setting but not always the bytes: a file without the line ends
    // with keepincludes=0, and so does one that said yes. An existing line is changed in place, a
    // new one goes to the end.
    const std::vector<KeepIncludesRow> rows = {
        {"noLine", "selected=$ROOT$SEPgame$SEP\r\n", false,
         "selected=$ROOT$SEPgame$SEP\r\nkeepincludes=1\r\n",
         "selected=$ROOT$SEPgame$SEP\r\nkeepincludes=0\r\n"},
        {"on", "keepincludes=1\r\nselected=$ROOT$SEPgame$SEP\r\ndisableconfirm=0\r\n", true,
         "keepincludes=0\r\nselected=$ROOT$SEPgame$SEP\r\ndisableconfirm=0\r\n",
         "keepincludes=1\r\nselected=$ROOT$SEPgame$SEP\r\ndisableconfirm=0\r\n"},
        {"anythingButOneIsOff", "selected=$ROOT$SEPgame$SEP\r\nkeepincludes=yes\r\n", false,
         "selected=$ROOT$SEPgame$SEP\r\nkeepincludes=1\r\n",
         "selected=$ROOT$SEPgame$SEP\r\nkeepincludes=0\r\n"},
    };
    for (const KeepIncludesRow& row : rows) {
        SCOPED_TRACE(row.name);
        ShellFolder folder;
        RecordingPlatform platform;
        writeFile(folder.settingsPath(), folder.expand(row.before));
        MainWindow frame(platform, folder.settingsPath());
        installEditorWindows(frame);
        frame.runActivation();
        ASSERT_TRUE(platform.messages.empty());
        EXPECT_EQ(frame.app().KeepIncludeChain, row.onAtStart);

        auto* options = frame.findChild<QMenu*>("mnuOptions");
        auto* item = frame.findChild<QAction*>("mnuKeepIncludes");
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), "&Keep Include Chain on Save");
        EXPECT_TRUE(options->actions().contains(item));
        EXPECT_TRUE(item->isCheckable());
        // The menu is not really opened here, so the signal it sends just before opening is
        // emitted by hand; the check mark is then read as a user would see it.
        emit options->aboutToShow();
        EXPECT_EQ(item->isChecked(), row.onAtStart);

        item->trigger();
        EXPECT_EQ(readFile(folder.settingsPath()), folder.expand(row.afterFirst));
        // File, state and check mark are compared after the click because they are three separate
        // copies of one setting and must not drift apart.
        EXPECT_EQ(frame.app().KeepIncludeChain, !row.onAtStart);
        EXPECT_EQ(item->isChecked(), !row.onAtStart);
        item->trigger();
        EXPECT_EQ(readFile(folder.settingsPath()), folder.expand(row.afterSecond));
        EXPECT_EQ(frame.app().KeepIncludeChain, row.onAtStart);
        EXPECT_TRUE(platform.messages.empty());
    }
}

TEST(KeepIncludesItem, aSettingsFileThatCannotBeWrittenIsReportedAndTheSettingStays) {
    qtApp();
    ShellFolder folder;
    RecordingPlatform platform;
    // A folder under the settings file's name makes storing the line fail.
    QDir().mkpath(folder.settingsPath());
    MainWindow frame(platform, folder.settingsPath());
    auto* item = frame.findChild<QAction*>("mnuKeepIncludes");
    item->trigger();
    // A click ticks a checkable action before its handler runs, so finding it unticked means that
    // the tick was taken back after the failed write.
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(frame.app().KeepIncludeChain);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Critical);
    // Only the start is compared, up to the carriage return; the description behind it depends on
    // the error.
    EXPECT_TRUE(platform.messages[0].text.startsWith(buildErrorPrefix() +
                                                     "Main / Keep Include Chain on Save \r"));
}

} // namespace
