// Every rewrite of the settings file with each of its file operations failing in turn:
// the file is then as it was or as rewritten, no "velko.txt.tmp" stays, the caller has
// one error to show (or the user one report), and the settings in use stay as they were.

#include "shell/ShellFixture.h"

#include "shell/RootFolderList.h"
#include "shell/SettingsFile.h"
#include "shell/SplashRules.h"
#include "shell/StartupChecks.h"
#include "support/FaultInjection.h"

#include <functional>
#include <optional>

using namespace velko;
using namespace velko::test;

namespace {

const std::string kSettings = "shownsplash=1.00\r\nkeepincludes=0\r\ndisableconfirm=0\r\n"
                              "dir=C:\\A\\\r\nselected=C:\\A\\\r\nmy own line\r\n";

struct Rewrite {
    const char* name;
    /// The settings file before; nothing when there is none.
    std::optional<std::string> before;
    /// The rewrite as the program starts it; a FileError it throws is what its caller
    /// shows.
    std::function<void(AppState&)> run;
};

const std::vector<Rewrite> kRewrites = {
    {"confirmation toggled", kSettings, [](AppState& app) { toggleConfirmOption(app, false); }},
    {"keepincludes set", kSettings, [](AppState& app) { setKeepIncludeChain(app, true); }},
    {"keepincludes set, no file yet", std::nullopt,
     [](AppState& app) { setKeepIncludeChain(app, true); }},
    {"splash suppressed", kSettings,
     [](AppState& app) { SplashRules(app).neverShowChanged(true); }},
    {"splash shown again", kSettings,
     [](AppState& app) { SplashRules(app).neverShowChanged(false); }},
    {"root list saved", kSettings,
     [](AppState& app) {
         RootFolderList list(app);
         list.load();
         list.select(1);
         list.save();
     }},
    {"typed root appended", kSettings,
     [](AppState& app) {
         SettingsFile(app.files(), app.settingsPath()).appendTypedRoot("C:\\T\\");
     }},
};

/// The settings the program works with.
QString settingsInUse(const AppState& app) {
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(app.GameRoot)
        .arg(app.RootSelected)
        .arg(app.DisableConfirm)
        .arg(app.KeepIncludeChain)
        .arg(app.Backups);
}

TEST(SettingsRewriteFaults, aFailureAtAnyStepLeavesTheFileWholeAndOneReport) {
    FaultCounts counts;
    for (const Rewrite& rewrite : kRewrites) {
        SCOPED_TRACE(rewrite.name);
        counts += failEveryStep([&](FailingFileSystem& files, int step) {
            ShellFolder folder;
            if (rewrite.before)
                writeFile(folder.settingsPath(), *rewrite.before);
            RecordingPlatform platform(&files);
            AppState app(platform, folder.settingsPath());
            app.GameRoot = QStringLiteral("C:\\B\\");
            const QString inUse = settingsInUse(app);
            SaveRun run;
            run.before = folder.snapshot();
            files.failStepFromNow(step);
            run.succeeded = true;
            try {
                rewrite.run(app);
            } catch (const FileError& e) {
                run.succeeded = false;
                run.reports << QString::fromUtf8(e.what());
            }
            run.reports << platform.texts();
            // A report shown by the rewrite itself is its failure.
            run.succeeded = run.succeeded && platform.messages.empty();
            run.after = folder.snapshot();
            if (!run.succeeded) {
                EXPECT_EQ(settingsInUse(app), inUse) << "a setting not saved is not in use";
            }
            return run;
        });
    }
    recordFaultCounts(counts);
}

} // namespace
