// The splash window's rules: whether its box starts ticked, what ticking and clearing the
// box write (the settings file after, byte for byte), its texts, and its failures.

#include "shell/ShellFixture.h"

#include "platform/Text.h"
#include "shell/SettingsFile.h"
#include "shell/SplashRules.h"

#include <QFileInfo>

using namespace velko;
using namespace velko::test;

namespace {

/// The running version's suppression line.
std::string shown() {
    // Built from the running version, so the rows below follow a change of version by themselves.
    // The text is turned into the bytes of code page 1252, as the comparison is made on bytes.
    return "shownsplash=" + toCp1252(versionText()) + "\r\n";
}

enum class Box { Tick, Clear };

// The file before, the state of the box that load must report, and a series of changes. The lists
// changes and after belong together by index and must have the same length.
struct Row {
    const char* name;
    std::optional<std::string> before;
    // Expected from load alone, before any change is made.
    bool neverShow;
    std::vector<Box> changes;
    /// The file after each change.
    std::vector<std::string> after;
};

// Lines that have nothing to do with the splash and must come through each rewrite unchanged.
// Defined above the table because the table's initializer reads it.
const std::string kRoots = "dir=C:\\A\\\r\nselected=C:\\A\\\r\n";

// An older version's line is replaced where it stands, while a new line goes to the end. With
// version 2.15 the row about the last four characters holds "shownsplash=12.15", which still ends
// in 2.15, so the box starts ticked. The key itself is compared with its letter case.
const std::vector<Row> kRows = {
    {"tickAppendsToRootLinesAndClearGivesThemBack",
     kRoots,
     false,
     {Box::Tick, Box::Clear},
     {kRoots + shown(), kRoots}},
    {"tickReplacesAnOlderVersionsLine",
     "shownsplash=1.99\r\ndir=C:\\A\\\r\n",
     false,
     {Box::Tick},
     {shown() + "dir=C:\\A\\\r\n"}},
    {"tickOnEmptyFileWritesTheOneLine", "", false, {Box::Tick}, {shown()}},
    {"tickOnMissingFileWritesTheOneLine", std::nullopt, false, {Box::Tick}, {shown()}},
    {"clearRemovesEveryShownsplashLineOnly",
     shown() + "x\r\nshownsplash=1.99\r\nShownsplash=1\r\n",
     true,
     {Box::Clear},
     {"x\r\nShownsplash=1\r\n"}},
    {"onlyTheLastFourCharactersAreCompared",
     "shownsplash=1" + toCp1252(versionText()) + "\r\n",
     true,
     {},
     {}},
    {"capitalShownsplashIsNoSplashLine",
     "Shownsplash=" + toCp1252(versionText()) + "\r\n",
     false,
     {},
     {}},
};

// Loads once, then applies the row's changes one after the other to the same file, so each
// expected content builds on the one before it.
TEST(SplashRules, boxStartsAsTheFileSaysAndRewritesIt) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        ShellFolder folder;
        if (row.before)
            writeFile(folder.settingsPath(), *row.before);
        RecordingPlatform platform;
        AppState app(platform, folder.settingsPath());
        SplashRules rules(app);

        const SplashContent content = rules.load();
        EXPECT_EQ(content.neverShow, row.neverShow);
        EXPECT_TRUE(app.SplashLoaded);
        EXPECT_EQ(readFile(folder.settingsPath()), row.before.value_or(""))
            << "loading only reads (and creates a missing file empty)";

        // An ASSERT, because the loop indexes after with the positions of changes and would run
        // past a shorter list.
        ASSERT_EQ(row.changes.size(), row.after.size());
        for (size_t i = 0; i < row.changes.size(); ++i) {
            // True means that the change was saved; the test of the failed rewrite expects false.
            EXPECT_TRUE(rules.neverShowChanged(row.changes[i] == Box::Tick));
            EXPECT_EQ(readFile(folder.settingsPath()), row.after[i]) << "after change " << i;
        }
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_FALSE(QFileInfo::exists(folder.settingsPath() + ".tmp"));
    }
}

TEST(SplashRules, textsOfTheWindow) {
    ShellFolder folder;
    RecordingPlatform platform;
    AppState app(platform, folder.settingsPath());
    const SplashContent content = SplashRules(app).load();

    EXPECT_EQ(content.version, "v" + versionText());
    EXPECT_EQ(versionText().size(), 4) << "a version text of another length never matches";
    EXPECT_EQ(content.bugs,
              "Recently fixed bugs: \r          -Names menu now enables properly.\r"
              "          -New option to disable confirm boxes.\r"
              "          -Finally got sick of dealing with bad code on splash screen - some "
              "file writing thereby improved.");

    // Disclaimer, credits and the closing line, in that order with blank lines between.
    const QStringList parts = content.splash.split(QStringLiteral("\r\r"));
    // Stops the test when the number of parts is wrong, since the lines below index all three.
    ASSERT_EQ(parts.size(), 3) << content.splash.toStdString();
    EXPECT_TRUE(parts[0].contains("not a product of the publisher or the developers"));
    EXPECT_TRUE(parts[0].contains("responsible"));
    EXPECT_TRUE(parts[1].contains(kMaintainerContact));
    EXPECT_EQ(parts[2], "Click anywhere on this screen to go on.");
}

TEST(SplashRules, creditsAreSettings) {
    ShellFolder folder;
    RecordingPlatform platform;
    AppState app(platform, folder.settingsPath());
    // Uses other credits than the default ones, to show that the text is put together from what
    // the constructor is given.
    SplashRules rules(app, SplashCredits{"Author A", "a@example.org", "Tester T", "Web W"});
    // The credits are the second of the parts divided by blank lines. value(1) gives an empty
    // string if there is no such part, so the checks fail instead of reading out of range.
    const QString credits = rules.splashText().split(QStringLiteral("\r\r")).value(1);
    for (const char* name : {"Author A", "a@example.org", "Tester T", "Web W"})
        EXPECT_TRUE(credits.contains(name)) << name;
}

TEST(SplashRules, unreadableFileFailsTheLoadWithoutMarkingIt) {
    ShellFolder folder;
    QDir().mkpath(folder.settingsPath());
    RecordingPlatform platform;
    AppState app(platform, folder.settingsPath());
    // The error passes through load to the caller, and the flag checked next must not be set on
    // that way.
    EXPECT_THROW(SplashRules(app).load(), FileError);
    EXPECT_FALSE(app.SplashLoaded);
}

// SettingsFile throws when a rewrite fails, but neverShowChanged turns that into one message box
// and a false result. Both directions start from a file that already has the suppression line.
TEST(SplashRules, failedRewriteIsReportedAndKeepsTheFile) {
    for (const bool tick : {true, false}) {
        SCOPED_TRACE(tick ? "tick" : "clear");
        ShellFolder folder;
        const std::string before = kRoots + shown();
        writeFile(folder.settingsPath(), before);
        FailingFileSystem files;
        // Only the last stage fails, the move that puts the new content in place of the old.
        files.fail = FailingFileSystem::Fail::Move;
        RecordingPlatform platform(&files);
        AppState app(platform, folder.settingsPath());
        // Set by hand to the same text that the expected message below starts with.
        app.ErrorPrefix = buildErrorPrefix();

        EXPECT_FALSE(SplashRules(app).neverShowChanged(tick));
        EXPECT_EQ(readFile(folder.settingsPath()), before);
        // Has to hold before the first message is read.
        ASSERT_EQ(platform.messages.size(), 1u);
        // The message is made of the prefix, the name of the failing part and the file system's
        // own error text.
        EXPECT_EQ(platform.messages[0].text,
                  buildErrorPrefix() + "Splash FSO writer \r" + files.moveError);
        EXPECT_EQ(platform.messages[0].icon, MsgIcon::Critical);
    }
}

} // namespace
