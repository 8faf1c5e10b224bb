// The start-up checks of the frame window's activation and the confirmation toggle.

#include "shell/StartupChecks.h"
#include "shell/ShellFixture.h"

#include <QFileInfo>

using namespace velko;
using namespace velko::test;

namespace {

// An empty optional stands for no settings file at all, which an empty string could not tell apart
// from a file without bytes.
const std::optional<std::string> kMissing = std::nullopt;

// One start-up case: the file and the option as they are before, and the outcome expected after.
// The defaults describe a file that says nothing, so a row names just what differs.
struct CheckRow {
    const char* name;
    std::optional<std::string> before;
    // Put into app.DisableConfirm before the checks run, so a row can tell an option that was kept
    // from one that was overwritten.
    bool confirmOffBefore = false;
    bool splashSuppressed = false;
    bool checkMarkOn = false;
    // Expected option afterwards, which is compared in the throwing rows too. It can differ from
    // the check mark, as lastOptionLineWins shows.
    bool disableConfirm = false;
    bool throws = false;
    bool backups = true;
};

// The splash rows turn on the end of the line: 12.15 ends in 2.15 and suppresses the splash, while
// 2.150 ends in .150 and does not. A later 2.14 line does not undo an earlier match.
const std::vector<CheckRow> kCheckRows = {
    {.name = "missingFileShowsSplash", .before = kMissing},
    {.name = "thisVersionSuppressesSplash",
     .before = "shownsplash=2.15\r\n",
     .splashSuppressed = true},
    {.name = "onlyLastFourCharactersCount",
     .before = "shownsplash=12.15\r\n",
     .splashSuppressed = true},
    {.name = "olderVersionShowsSplash", .before = "shownsplash=2.14\r\n"},
    {.name = "longerVersionShowsSplash", .before = "shownsplash=2.150\r\n"},
    {.name = "capitalShownsplashIsNoSplashLine", .before = "Shownsplash=2.15\r\n"},
    {.name = "anyMatchingLineCounts",
     .before = "shownsplash=2.15\r\nshownsplash=2.14",
     .splashSuppressed = true},
    {.name = "optionOn",
     .before = "disableconfirm=1\r\n",
     .checkMarkOn = true,
     .disableConfirm = true},
    {.name = "anyOtherDigitIsOn",
     .before = "disableconfirm=7\r\n",
     .checkMarkOn = true,
     .disableConfirm = true},
    // The check mark is only ever put on here, so an earlier "on" line leaves it on.
    {.name = "lastOptionLineWins",
     .before = "disableconfirm=1\r\ndisableconfirm=0\r\n",
     .checkMarkOn = true},
    {.name = "offLineClearsOption", .before = "disableconfirm=0\r\n", .confirmOffBefore = true},
    {.name = "noOptionLineKeepsOption",
     .before = "shownsplash=2.15\r\n",
     .confirmOffBefore = true,
     .splashSuppressed = true,
     .disableConfirm = true},
    {.name = "backupsTurnedOff", .before = "backups=0\r\n", .backups = false},
    {.name = "backupsAnyOtherValueOn", .before = "backups=1\r\nbackups=no\r\n"},
    {.name = "backupsLastLineWins", .before = "backups=1\r\nbackups=0\r\n", .backups = false},
    {.name = "backupsKeyWordAloneIsNoBackupsLine", .before = "backups\r\n"},
    // A broken line changes nothing: the option keeps its state.
    {.name = "nonDigitIsAnError",
     .before = "disableconfirm=1\r\ndisableconfirm=yes\r\n",
     .throws = true},
    {.name = "keyWordAloneIsAnError",
     .before = "disableconfirm\r\n",
     .confirmOffBefore = true,
     .disableConfirm = true,
     .throws = true},
};

// Folder, platform and state are built anew for each row, so nothing a row stores can reach the
// next one.
TEST(StartupChecks, readSplashAndConfirmationSettings) {
    for (const CheckRow& row : kCheckRows) {
        SCOPED_TRACE(row.name);
        ShellFolder folder;
        if (row.before)
            writeFile(folder.settingsPath(), *row.before);
        RecordingPlatform platform;
        AppState app(platform, folder.settingsPath());
        app.DisableConfirm = row.confirmOffBefore;
        // The error is caught by hand because its text is compared as well: it has to name the
        // settings file and say what is wrong. An exception of another type leaves the test and
        // fails it.
        if (row.throws) {
            try {
                runStartupChecks(app);
                ADD_FAILURE() << "no error";
            } catch (const std::runtime_error& e) {
                const std::string text = e.what();
                EXPECT_NE(text.find("velko.txt"), std::string::npos) << text;
                EXPECT_NE(text.find("not a digit"), std::string::npos) << text;
            }
        } else {
            const StartupCheckResult result = runStartupChecks(app);
            EXPECT_EQ(result.splashSuppressed, row.splashSuppressed);
            EXPECT_EQ(result.checkMarkOn, row.checkMarkOn);
        }
        // Holds on both paths. In nonDigitIsAnError the first line says 1 and the second one
        // fails, yet the option stays false, so a value read before the error must not be stored.
        EXPECT_EQ(app.DisableConfirm, row.disableConfirm);
        if (!row.throws) {
            EXPECT_EQ(app.Backups, row.backups);
        }
        // The file is created empty when missing and otherwise left as it was.
        EXPECT_EQ(readFile(folder.settingsPath()), row.before.value_or(""));
    }
}

// Expected when a toggle leaves DisableConfirm true. Option and message run opposite ways:
// switching the option on means that no boxes are shown.
const QString kOff =
    QStringLiteral("NO Confirm boxes will be shown - data will NOT be saved on exit.");
const QString kOn = QStringLiteral("Confirm boxes will be shown.");

// One run of toggles over a settings file. The messages are compared as a whole list, so a row
// needs exactly one for each toggle, in order.
struct ToggleRow {
    const char* name;
    std::string before;
    /// The check mark before the first toggle; otherwise as the start-up checks set it.
    std::optional<bool> markBefore;
    int toggles;
    std::string after;
    std::vector<QString> messages;
    bool markAfter;
};

// In the first row the mark starts off: the first toggle appends disableconfirm=1 and reports
// kOff, the second turns that line into 0 and reports kOn. The last row passes a mark that is on
// with an empty file, and the option still has to end up on.
const std::vector<ToggleRow> kToggleRows = {
    {"twiceFromFileWithoutOption",
     "selected=C:\\A\\\r\n",
     std::nullopt,
     2,
     "selected=C:\\A\\\r\ndisableconfirm=0\r\n",
     {kOff, kOn},
     false},
    {"twiceFromOptionOnGivesSameFile",
     "disableconfirm=1\r\n",
     std::nullopt,
     2,
     "disableconfirm=1\r\n",
     {kOn, kOff},
     true},
    {"onceFromOptionOn",
     "x\r\ndisableconfirm=1\r\n",
     std::nullopt,
     1,
     "x\r\ndisableconfirm=0\r\n",
     {kOn},
     false},
    // Lines of other settings stay where they are.
    {"backupsLineStaysInPlace",
     "backups=0\r\ndisableconfirm=1\r\nfuture=1\r\n",
     std::nullopt,
     1,
     "backups=0\r\ndisableconfirm=0\r\nfuture=1\r\n",
     {kOn},
     false},
    {"emptyFileTurnsOnWhateverTheMark", "", true, 1, "disableconfirm=1\r\n", {kOff}, true},
};

TEST(StartupChecks, confirmationToggle) {
    for (const ToggleRow& row : kToggleRows) {
        SCOPED_TRACE(row.name);
        ShellFolder folder;
        writeFile(folder.settingsPath(), row.before);
        RecordingPlatform platform;
        AppState app(platform, folder.settingsPath());
        // The argument of value_or is evaluated even when the row gives a mark, so the start-up
        // checks run in each row and app holds the file's option before the first toggle.
        bool mark = row.markBefore.value_or(runStartupChecks(app).checkMarkOn);
        std::vector<QString> messages;
        for (int i = 0; i < row.toggles; ++i) {
            // Each toggle gets the mark the previous one returned, the way a menu item carries its
            // check from click to click.
            const ToggleResult result = toggleConfirmOption(app, mark);
            mark = result.checkMarkOn;
            EXPECT_EQ(app.DisableConfirm, mark);
            messages.push_back(result.message);
        }
        EXPECT_EQ(messages, row.messages);
        EXPECT_EQ(mark, row.markAfter);
        EXPECT_EQ(readFile(folder.settingsPath()), row.after);
        // The next start reads the option as the toggle left it.
        AppState next(platform, folder.settingsPath());
        // This second state took no part in the toggles, so what it reports can only come from the
        // file.
        EXPECT_EQ(runStartupChecks(next).checkMarkOn, row.markAfter);
        EXPECT_EQ(next.DisableConfirm, row.markAfter);
    }
}

// A toggle that cannot store its result must throw and leave both the option in memory and the
// bytes on disk as they were, so the two still agree.
TEST(StartupChecks, failedToggleChangesNothing) {
    ShellFolder folder;
    writeFile(folder.settingsPath(), "disableconfirm=1\r\n");
    FailingFileSystem files;
    files.fail = FailingFileSystem::Fail::Move;
    RecordingPlatform platform(&files);
    AppState app(platform, folder.settingsPath());
    // Set by hand because the start-up checks do not run here; it matches the 1 in the file and
    // the mark passed to the toggle.
    app.DisableConfirm = true;
    EXPECT_THROW(toggleConfirmOption(app, true), FileError);
    EXPECT_TRUE(app.DisableConfirm);
    EXPECT_EQ(readFile(folder.settingsPath()), "disableconfirm=1\r\n");
}

} // namespace
