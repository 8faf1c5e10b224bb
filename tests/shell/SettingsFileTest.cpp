// The settings file's procedures and the game root resolution, as one table: the file
// before, the actions, the registry and the typed answers, then the file after byte for
// byte, the game root, the flags, the outcome and the exact prompts shown.

#include "shell/SettingsFile.h"
#include "VelkoVersion.h"
#include "shell/GameRootResolver.h"
#include "shell/ShellFixture.h"
#include "support/FileSizeLimit.h"

#include <QFile>
#include <QFileInfo>
#include <functional>

using namespace velko;
using namespace velko::test;

namespace {

// Stands for no file at all, which differs from "", an existing file with no bytes. As a row's
// before it skips the write, and as its after it demands that the path does not exist.
const std::optional<std::string> kMissing = std::nullopt;
using Registry = std::optional<std::vector<RegistryValue>>;
// No registry key, as opposed to a key without values, which is an empty vector. The difference
// decides the result: with "c2root=C:\C\" in the file, kNoKey gives that root and OpenEditor,
// while an empty vector gives an empty root, outcome Done and no prompt.
const Registry kNoKey = std::nullopt;

// Resolve runs on the GameRootResolver, the others on the SettingsFile. A new value needs a case
// in the test's switch, which has no default and would pass over it.
enum class Act { Resolve, Toggle, SetSplash, ClearSplash, SaveRoots, AppendRoot };

// One action with the arguments of all kinds of action side by side. The switch in the test reads
// just the fields that belong to the act, so the rest keep their defaults.
struct Step {
    Act act;
    // For Toggle, the state before the toggle and not the wanted one.
    bool on = false;
    std::vector<std::string> folders = {};
    // Zero-based index into folders, or -1 when no folder is selected.
    int chosen = -1;
    // For AppendRoot, and written as it stands: the test does not expand $ROOT or $SEP in it.
    std::string root = {};
};

Step resolve() {
    return {Act::Resolve};
}
// The argument is the option's present state, so toggle(false) writes "disableconfirm=1" and
// toggle(true) turns an existing line to 0. Where the file has no such line the result is 1 either
// way, as the row for the empty file shows with toggle(true).
Step toggle(bool currentlyOn) {
    return {Act::Toggle, currentlyOn};
}
Step setSplash() {
    return {Act::SetSplash};
}
Step clearSplash() {
    return {Act::ClearSplash};
}
// The root folder manager keeps the lines of the file it read that are no root lines.
Step saveRoots(std::vector<std::string> folders, int chosen) {
    // The braces fill Step by position, so false only holds the place of the on field. Reordering
    // the fields of Step would break this and appendRoot.
    return {Act::SaveRoots, false, std::move(folders), chosen};
}
Step appendRoot(std::string root) {
    // The empty list and -1 are the defaults again, repeated to reach the last field.
    return {Act::AppendRoot, false, {}, -1, std::move(root)};
}

// One case: the state before, the steps, and what must hold after the last of them. The rows name
// their fields with designated initializers, which C++ accepts only in the order of declaration,
// so a field that is moved here has to move in the rows too.
struct Row {
    const char* name;
    // Expanded before it is written, so it may hold $ROOT and $SEP.
    std::optional<std::string> before;
    std::vector<Step> steps;
    std::optional<std::string> after;
    // String data is expanded for each row, because the temporary folder's path is known only at
    // run time.
    Registry registry = kNoKey;
    // Typed answers, handed out in order. Once they run out, the next prompt counts as cancelled:
    // one invalid answer gives two prompts and then EndProgram.
    std::vector<QString> answers = {};
    // Expected root after the steps; the default demands that it is still empty.
    QString gameRoot = {};
    // Expected flag after the steps. It also sets how many registry queries are expected, none
    // when true.
    bool rootSelected = false;
    // Expected result of the last Resolve step. Rows without such a step keep Done, the value the
    // test starts from.
    RootOutcome outcome = RootOutcome::Done;
    // All prompts in order. The empty default demands that nothing was asked.
    std::vector<QString> prompts = {};
    // State left by an earlier activation.
    bool selectedEarlier = false;
    // Goes into the AppState without expansion, so it has to be a literal path.
    QString rootEarlier = {};
};

// Read together, the resolution rows give the order of sources: a "selected" line beats the
// registry, an existing key beats "c2root", and the prompt comes last. Of several "selected" lines
// the last wins, of several "c2root" lines the first. Keys match by the start of the line and by
// letter case, so "disableconfirmed" is rewritten as the option but "DisableConfirm=1" stays. A
// typed folder gets a separator only if it lacks one, a registry path gets one regardless. The
// splash rows spell the version out as 2.15 and must follow a change of version.
const std::vector<Row> kRows = {
    // --- Root resolution ---------------------------------------------------------------
    {.name = "firstRunTypedFolderGetsSeparatorAndIsRemembered",
     .before = kMissing,
     .steps = {resolve()},
     .after = "c2root=$ROOT$SEPgame$SEP\r\n",
     .answers = {"$ROOT$SEPgame"},
     .gameRoot = "$ROOT$SEPgame$SEP",
     .outcome = RootOutcome::OpenEditor,
     .prompts = {kPrompt}},
    {.name = "firstRunCancelledLeavesEmptyFileAndEnds",
     .before = kMissing,
     .steps = {resolve()},
     .after = "",
     .outcome = RootOutcome::EndProgram,
     .prompts = {kPrompt}},
    {.name = "folderWithoutOdfIsAskedAgainWithNote",
     .before = "",
     .steps = {resolve()},
     .after = "c2root=$ROOT$SEPgame$SEP\r\n",
     .answers = {"$ROOT$SEPempty", "$ROOT$SEPfileodf$SEP", "$ROOT$SEPgame$SEP"},
     .gameRoot = "$ROOT$SEPgame$SEP",
     .outcome = RootOutcome::OpenEditor,
     .prompts = {kPrompt, kRetry, kRetry}},
    {.name = "invalidFolderThenCancelEnds",
     .before = "",
     .steps = {resolve()},
     .after = "",
     .answers = {"$ROOT$SEPnowhere"},
     .outcome = RootOutcome::EndProgram,
     .prompts = {kPrompt, kRetry}},
    {.name = "odfFolderInOtherLetterCaseIsAccepted",
     .before = kMissing,
     .steps = {resolve()},
     .after = "c2root=$ROOT$SEPupper$SEP\r\n",
     .answers = {"$ROOT$SEPupper$SEP"},
     .gameRoot = "$ROOT$SEPupper$SEP",
     .outcome = RootOutcome::OpenEditor,
     .prompts = {kPrompt}},
    {.name = "unterminatedLastLineIsEndedBeforeTypedRoot",
     .before = "shownsplash=2.15",
     .steps = {resolve()},
     .after = "shownsplash=2.15\r\nc2root=$ROOT$SEPgame$SEP\r\n",
     .answers = {"$ROOT$SEPgame"},
     .gameRoot = "$ROOT$SEPgame$SEP",
     .outcome = RootOutcome::OpenEditor,
     .prompts = {kPrompt}},
    {.name = "twoSelectedLinesTheSecondWins",
     .before = "selected=C:\\A\\\r\ndir=C:\\A\\\r\nselected=C:\\B\\\r\n",
     .steps = {resolve()},
     .after = "selected=C:\\A\\\r\ndir=C:\\A\\\r\nselected=C:\\B\\\r\n",
     .registry = std::vector<RegistryValue>{{"installpath", true, "C:\\Reg"}},
     .gameRoot = "C:\\B\\",
     .rootSelected = true},
    {.name = "selectedValueIsTakenByPosition",
     .before = "selected\r\nselected:E:\\G\\\n",
     .steps = {resolve()},
     .after = "selected\r\nselected:E:\\G\\\n",
     .gameRoot = "E:\\G\\",
     .rootSelected = true},
    {.name = "capitalSelectedIsNoSelectedLine",
     .before = "Selected=C:\\A\\\r\nc2root=C:\\C\\\r\n",
     .steps = {resolve()},
     .after = "Selected=C:\\A\\\r\nc2root=C:\\C\\\r\n",
     .gameRoot = "C:\\C\\",
     .outcome = RootOutcome::OpenEditor},
    {.name = "twoC2rootLinesTheFirstWins",
     .before = "c2root=C:\\First\\\r\nc2root=C:\\Second\\\r\n",
     .steps = {resolve()},
     .after = "c2root=C:\\First\\\r\nc2root=C:\\Second\\\r\n",
     .gameRoot = "C:\\First\\",
     .outcome = RootOutcome::OpenEditor},
    {.name = "installPathInAnyCaseOnlyStringType",
     .before = kMissing,
     .steps = {resolve()},
     .after = "",
     .registry = std::vector<RegistryValue>{{"Version", true, "1.0"},
                                            {"installpath", false, ""},
                                            {"InstallPATH", true, "$ROOT$SEPgame"},
                                            {"installpath", true, "$ROOT$SEPlater"}},
     .gameRoot = "$ROOT$SEPgame$SEP"},
    {.name = "installPathEndingInSeparatorGetsAnother",
     .before = "",
     .steps = {resolve()},
     .after = "",
     .registry = std::vector<RegistryValue>{{"installpath", true, "$ROOT$SEPgame$SEP"}},
     .gameRoot = "$ROOT$SEPgame$SEP$SEP"},
    {.name = "keyWithoutInstallPathGivesNoRootAndNoPrompt",
     .before = "c2root=C:\\C\\\r\n",
     .steps = {resolve()},
     .after = "c2root=C:\\C\\\r\n",
     .registry = std::vector<RegistryValue>{}},
    {.name = "rootSelectedEarlierKeepsRootWithoutSelectedLine",
     .before = "c2root=C:\\C\\\r\n",
     .steps = {resolve()},
     .after = "c2root=C:\\C\\\r\n",
     .registry = std::vector<RegistryValue>{{"installpath", true, "C:\\Reg"}},
     .gameRoot = "C:\\Chosen\\",
     .rootSelected = true,
     .selectedEarlier = true,
     .rootEarlier = "C:\\Chosen\\"},
    {.name = "everyActivationWithC2rootOpensAnEditor",
     .before = "c2root=C:\\C\\\r\n",
     .steps = {resolve(), resolve()},
     .after = "c2root=C:\\C\\\r\n",
     .gameRoot = "C:\\C\\",
     .outcome = RootOutcome::OpenEditor},

    // --- Confirmation toggle ----------------------------------------------------------
    {.name = "toggleOnTwoLineFileAppendsOption",
     .before = "shownsplash=2.15\r\nselected=C:\\A\\\r\n",
     .steps = {toggle(false)},
     .after = "shownsplash=2.15\r\nselected=C:\\A\\\r\ndisableconfirm=1\r\n"},
    {.name = "toggleAgainTurnsThatLineOff",
     .before = "shownsplash=2.15\r\nselected=C:\\A\\\r\n",
     .steps = {toggle(false), toggle(true)},
     .after = "shownsplash=2.15\r\nselected=C:\\A\\\r\ndisableconfirm=0\r\n"},
    {.name = "toggleTwiceFromOnGivesSameFile",
     .before = "disableconfirm=1\r\n",
     .steps = {toggle(true), toggle(false)},
     .after = "disableconfirm=1\r\n"},
    {.name = "toggleOnEmptyFileWritesOptionOn",
     .before = "",
     .steps = {toggle(true)},
     .after = "disableconfirm=1\r\n"},
    {.name = "toggleOnMissingFileCreatesIt",
     .before = kMissing,
     .steps = {toggle(false)},
     .after = "disableconfirm=1\r\n"},
    {.name = "toggleRewritesEveryLineOfTheKeyOnly",
     .before = "disableconfirm=1\nDisableConfirm=1\ndisableconfirmed\n\xe9t\xe9=1",
     .steps = {toggle(true)},
     .after = "disableconfirm=0\r\nDisableConfirm=1\r\ndisableconfirm=0\r\n\xe9t\xe9=1\r\n"},

    // --- Splash suppression -----------------------------------------------------------
    {.name = "splashSetKeepsRootLines",
     .before = "dir=C:\\A\\\r\nselected=C:\\A\\\r\n",
     .steps = {setSplash()},
     .after = "dir=C:\\A\\\r\nselected=C:\\A\\\r\nshownsplash=2.15\r\n"},
    {.name = "splashSetThenClearedGivesBackTheFile",
     .before = "dir=C:\\A\\\r\nselected=C:\\A\\\r\n",
     .steps = {setSplash(), clearSplash()},
     .after = "dir=C:\\A\\\r\nselected=C:\\A\\\r\n"},
    {.name = "splashSetReplacesOlderVersions",
     .before = "shownsplash=2.14\r\nx\r\nshownsplash=1.00\r\n",
     .steps = {setSplash()},
     .after = "shownsplash=2.15\r\nx\r\nshownsplash=2.15\r\n"},
    {.name = "splashSetOnEmptyFile",
     .before = "",
     .steps = {setSplash()},
     .after = "shownsplash=2.15\r\n"},
    {.name = "splashSetOnMissingFile",
     .before = kMissing,
     .steps = {setSplash()},
     .after = "shownsplash=2.15\r\n"},
    {.name = "splashClearDropsEveryLineOfTheKey",
     .before = "a\r\nshownsplash=2.15\r\nshownsplashX\r\nShownsplash=2.15\r\n",
     .steps = {clearSplash()},
     .after = "a\r\nShownsplash=2.15\r\n"},
    {.name = "splashClearOnMissingFileCreatesNothing",
     .before = kMissing,
     .steps = {clearSplash()},
     .after = kMissing},

    // --- Root list ----------------------------------------------------------------------
    {.name = "rootListPutsOtherLinesFirstAndDropsDirectoryLines",
     .before = "dir=C:\\Old\\\r\nshownsplash=2.15\r\ndirectory=C:\\X\\\r\nselected=C:\\Old\\\r\n"
               "Selected=C:\\Y\\\r\ndisableconfirm=1",
     .steps = {saveRoots({"C:\\A\\", "C:\\B\\", "C:\\C\\"}, 1)},
     .after = "shownsplash=2.15\r\nSelected=C:\\Y\\\r\ndisableconfirm=1\r\ndir=C:\\A\\\r\n"
              "dir=C:\\B\\\r\nselected=C:\\B\\\r\ndir=C:\\C\\\r\n"},
    {.name = "rootListWithoutChoice",
     .before = "",
     .steps = {saveRoots({"C:\\A\\"}, -1)},
     .after = "dir=C:\\A\\\r\n"},
    {.name = "rootListEmpty",
     .before = "dir=C:\\A\\\r\nselected=C:\\A\\\r\n",
     .steps = {saveRoots({}, -1)},
     .after = ""},

    // --- Typed root ---------------------------------------------------------------------
    {.name = "typedRootAppendedToMissingFile",
     .before = kMissing,
     .steps = {appendRoot("C:\\R\\")},
     .after = "c2root=C:\\R\\\r\n"},
    {.name = "typedRootEndsUnterminatedLineFirst",
     .before = "a\r\nb",
     .steps = {appendRoot("C:\\R\\")},
     .after = "a\r\nb\r\nc2root=C:\\R\\\r\n"},
};

// Each row gets its own folder, platform and AppState, while the steps within a row share them, so
// a later step sees what an earlier one left in the file and in the flags. Nothing is checked
// between steps.
TEST(SettingsFile, proceduresAndRootResolution) {
    for (const Row& row : kRows) {
        // All rows run inside one test and a failed EXPECT does not stop the loop, so the trace is
        // what ties a failure to its row.
        SCOPED_TRACE(row.name);
        ShellFolder folder;
        const QString settingsPath = folder.settingsPath();
        // ShellFolder only names the settings file, so skipping the write leaves it missing.
        if (row.before)
            writeFile(settingsPath, folder.expand(*row.before));

        RecordingPlatform platform;
        // Tests whether the row has a key, not whether the key has values: an empty vector still
        // reaches the platform as an existing key.
        if (row.registry) {
            // A copy, since the table is const and $ROOT stands for another folder in each row.
            std::vector<RegistryValue> values = *row.registry;
            for (auto& v : values)
                v.data = folder.expand(v.data);
            platform.registry = values;
        }
        for (const QString& answer : row.answers)
            platform.inputs.push_back(folder.expand(answer));
        AppState app(platform, settingsPath);
        // Set by hand before the first step, as if an earlier activation had already settled the
        // root.
        app.RootSelected = row.selectedEarlier;
        app.GameRoot = row.rootEarlier;
        GameRootResolver resolver(app);
        // Works on the same path and through the same file access as the app, so its steps and the
        // resolver's act on one file.
        SettingsFile settings(app.files(), settingsPath);

        // Stays Done in rows that never resolve, which matches the default of Row::outcome.
        RootOutcome outcome = RootOutcome::Done;
        // Counted for the registry check below, which expects one query for each resolve.
        int resolves = 0;
        for (const Step& step : row.steps) {
            switch (step.act) {
            case Act::Resolve:
                // A second resolve overwrites the first result, so in a row with two of them only
                // the last outcome is compared.
                outcome = resolver.ResolveGameRoot();
                ++resolves;
                break;
            case Act::Toggle:
                settings.toggleDisableConfirm(step.on);
                break;
            case Act::SetSplash:
                settings.setSplashSuppressed();
                break;
            case Act::ClearSplash:
                settings.clearSplashSuppressed();
                break;
            case Act::SaveRoots:
                // Done in two parts: the lines that are no root lines are picked from the file as
                // it is now, then written back ahead of the new list. With folders A, B, C and
                // chosen 1, "shownsplash", "Selected" and "disableconfirm" lines come first, then
                // dir A, dir B, selected B and dir C. The "dir", "directory" and "selected" lines
                // of the old file are gone.
                settings.saveRootList(SettingsFile::keptLinesForRootList(settings.readLines(false)),
                                      step.folders, step.chosen);
                break;
            case Act::AppendRoot:
                settings.appendTypedRoot(step.root);
                break;
            }
        }

        // Compares the bytes as a whole, so line ends and a missing last line end count too. A row
        // without an after value requires that no step created the file.
        if (row.after)
            EXPECT_EQ(readFile(settingsPath), folder.expand(*row.after));
        else
            EXPECT_FALSE(QFileInfo::exists(settingsPath));
        // No temporary file is left beside the settings file.
        EXPECT_EQ(QDir(folder.path("")).entryList({"velko.txt?*"}, QDir::Files), QStringList());
        // Rows that never resolve are checked as well: their root must still be empty, so editing
        // the file does not change the root in use.
        EXPECT_EQ(app.GameRoot, folder.expand(row.gameRoot));
        EXPECT_EQ(app.RootSelected, row.rootSelected);
        EXPECT_EQ(outcome, row.outcome);
        std::vector<QString> prompts;
        for (const QString& p : row.prompts)
            prompts.push_back(folder.expand(p));
        // Comparing the lists as a whole checks the number of prompts, their order and their text
        // at once.
        EXPECT_EQ(platform.prompts, prompts);
        // The platform records one title and one default text for each input box, so one index
        // serves both lists. Without prompts the loop does not run.
        for (size_t i = 0; i < platform.inputTitles.size(); ++i) {
            EXPECT_EQ(platform.inputTitles[i], "Velko II");
            EXPECT_EQ(platform.inputDefaults[i], "");
        }
        // Once the root is chosen the registry is not asked again.
        const size_t asked = row.rootSelected ? 0 : static_cast<size_t>(resolves);
        // The vector holds the key name as many times as a query is due. Two resolves with only a
        // "c2root" line give two entries, a selected root gives none, and rows that only edit the
        // file give none because resolves is 0.
        EXPECT_EQ(platform.registryKeys,
                  std::vector<QString>(asked, "Software\\Brennix\\Tervian Corvane II\\v1.0"));
        // None of these cases may show a message box; the prompts are recorded separately.
        EXPECT_TRUE(platform.messages.empty());
    }
}

// Only the major number is set off by a dot, while minor and revision are joined directly: the
// numbers 3, 0 and 7 would give "3.07".
TEST(SettingsFile, versionTextIsMajorDotMinorRevision) {
    EXPECT_EQ(
        versionText(),
        QStringLiteral("%1.%2%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision));
}

} // namespace

namespace {

// Runs each of the four rewrites with a failing write and again with a failing move, eight cases
// in all, each in a folder of its own. The error has to reach the caller, and both files in the
// folder have to keep their bytes.
TEST(SettingsFile, failedRewriteLeavesTheFileIntact) {
    const std::string before = "shownsplash=2.15\r\ndir=C:\\A\\\r\nselected=C:\\A\\\r\n";
    using Fail = FailingFileSystem::Fail;
    // Wrapped as functions of a SettingsFile so that each can run against a fresh file for each
    // kind of failure.
    const std::vector<std::pair<const char*, std::function<void(SettingsFile&)>>> actions = {
        {"toggle", [](SettingsFile& s) { s.toggleDisableConfirm(false); }},
        {"setSplash", [](SettingsFile& s) { s.setSplashSuppressed(); }},
        {"clearSplash", [](SettingsFile& s) { s.clearSplashSuppressed(); }},
        {"saveRoots", [](SettingsFile& s) { s.saveRootList({}, {"C:\\B\\"}, 0); }},
    };
    for (const auto& [name, action] : actions) {
        for (Fail fail : {Fail::Write, Fail::Move}) {
            SCOPED_TRACE(std::string(name) + (fail == Fail::Write ? " write" : " move"));
            ShellFolder folder;
            writeFile(folder.settingsPath(), before);
            // Someone's file of the temporary file's name is not touched either.
            writeFile(folder.settingsPath() + ".tmp", "mine");
            FailingFileSystem files;
            // Armed after the two files are in place, so the failure can only meet the rewrite.
            files.fail = fail;
            SettingsFile settings(files, folder.settingsPath());
            EXPECT_THROW(action(settings), FileError);
            EXPECT_EQ(readFile(folder.settingsPath()), before);
            EXPECT_EQ(readFile(folder.settingsPath() + ".tmp"), "mine");
            // The pattern takes in any name that starts with velko, so a temporary file left under
            // a different name of that kind would show up as a third entry.
            EXPECT_EQ(QDir(folder.path("")).entryList({"velko*"}, QDir::Files),
                      (QStringList{"velko.txt", "velko.txt.tmp"}));
        }
    }
}

// A started program under `ulimit -f` that rewrites a settings file larger than the limit
// gets "File too large" and leaves no cut "velko.txt.tmp" behind.
TEST(SettingsFile, fileSizeLimitLeavesNoTemporaryFile) {
    ShellFolder folder;
    std::string before;
    // The 200 lines add up to 5090 bytes: 23 fixed bytes a line and 490 digits. A shorter file
    // might fit within the limit, and the rewrite would then succeed.
    for (int i = 0; i < 200; ++i)
        before += "dir=C:\\Games\\Corvane" + std::to_string(i) + "\\\r\n";
    writeFile(folder.settingsPath(), before);
    // EXPECT_EXIT runs the body in a child process, which keeps the limit away from the other
    // tests. A failed EXPECT inside the child would not be counted in the parent, so the lambda
    // puts its checks into one bool and the parent looks at the exit code alone.
    EXPECT_EXIT(runUnderFileSizeLimit(1024,
                                      [&] {
                                          FileSystem files;
                                          SettingsFile settings(files, folder.settingsPath());
                                          // Stays empty if nothing is thrown; the search below
                                          // then finds nothing and the result is false.
                                          std::string error;
                                          try {
                                              settings.toggleDisableConfirm(false);
                                          } catch (const FileError& e) {
                                              // Copied, because the exception is gone once the
                                              // handler ends.
                                              error = e.what();
                                          }
                                          return error.find("File too large") !=
                                                     std::string::npos &&
                                                 readFile(folder.settingsPath()) == before &&
                                                 !QFileInfo::exists(folder.settingsPath() + ".tmp");
                                      }),
                ::testing::ExitedWithCode(0), "");
}

// A read-only settings file is read and used, but every rewrite is refused with a report
// that the setting was not saved; the file keeps its bytes and stays read-only.
TEST(SettingsFile, readOnlyFileIsNeverRewritten) {
    const std::string before = "shownsplash=2.15\r\ndir=C:\\A\\\r\nselected=C:\\A\\\r\n";
    // Unlike the list in the failing rewrite test, this one includes the typed root, so appending
    // is refused in the same way as rewriting.
    const std::vector<std::pair<const char*, std::function<void(SettingsFile&)>>> actions = {
        {"toggle", [](SettingsFile& s) { s.toggleDisableConfirm(false); }},
        {"setSplash", [](SettingsFile& s) { s.setSplashSuppressed(); }},
        {"clearSplash", [](SettingsFile& s) { s.clearSplashSuppressed(); }},
        {"saveRoots", [](SettingsFile& s) { s.saveRootList({}, {"C:\\B\\"}, 0); }},
        {"appendRoot", [](SettingsFile& s) { s.appendTypedRoot("C:\\B\\"); }},
    };
    for (const auto& [name, action] : actions) {
        SCOPED_TRACE(name);
        ShellFolder folder;
        writeFile(folder.settingsPath(), before);
        const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup;
        // Comes after the write, which needs the permission. It is an ASSERT because on a file
        // that is still writable the checks below would mean nothing.
        ASSERT_TRUE(QFile::setPermissions(folder.settingsPath(), readOnly));
        FileSystem files;
        SettingsFile settings(files, folder.settingsPath());
        // Three lines and not four: the line end after the last line does not begin another one.
        EXPECT_EQ(settings.readLines(false).size(), 3u);
        // Caught by hand instead of with EXPECT_THROW, since the text of the error is compared
        // too.
        try {
            action(settings);
            // Records the failure and goes on, so the checks on the file still run and show what
            // was changed.
            ADD_FAILURE() << "rewritten";
        } catch (const FileError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("The settings file %1 is read-only, so the setting was not "
                                     "saved. Make the file writable to keep settings.")
                          .arg(QDir::toNativeSeparators(folder.settingsPath())));
        }
        EXPECT_EQ(readFile(folder.settingsPath()), before);
        // The bytes alone would not reveal a file that was replaced by a writable copy with the
        // same content.
        EXPECT_FALSE(QFile::permissions(folder.settingsPath()) & QFileDevice::WriteOwner);
        EXPECT_EQ(QDir(folder.path("")).entryList({"velko*"}, QDir::Files),
                  QStringList{"velko.txt"});
    }
}

TEST(SettingsFile, unreadableFileIsAnErrorNamingIt) {
    ShellFolder folder;
    // Opening a folder as a file fails whatever the user's rights are, so this also works when the
    // tests run as administrator.
    QDir().mkpath(folder.settingsPath()); // a folder where the file should be
    FileSystem files;
    SettingsFile settings(files, folder.settingsPath());
    try {
        settings.toggleDisableConfirm(false);
        // Ends the test here, so the checks below run only if the toggle has thrown.
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("velko.txt"), std::string::npos) << e.what();
    }
    EXPECT_THROW(settings.readLines(true), FileError);
    // The kept lines come from the caller here, and the save must still fail.
    EXPECT_THROW(settings.saveRootList({}, {"C:\\A\\"}, 0), FileError);
    // The failed calls must not have put a file in the folder's place.
    EXPECT_TRUE(QFileInfo(folder.settingsPath()).isDir());
}

} // namespace
