#pragma once
// Fault injection over a whole save: the save runs again and again, its k-th file
// operation failing in the k-th run, until a run has no k-th operation left to fail.
// After every failure each file the save touches must be as it was before or exactly as
// the save writes it (never cut short, never missing), no other file may have appeared
// (no temporary file stays), and the user must have seen one report.

#include "support/FailingFileSystem.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <string>

namespace velko::test {

/// One run of a save, as the test that made it describes it.
struct SaveRun {
    /// Every file of the folder the save works in (relative path, bytes), before the save
    /// and after it; the backups (below "velko-backups/") included.
    std::map<QString, std::string> before;
    std::map<QString, std::string> after;
    /// Whether the save said it succeeded.
    bool succeeded = false;
    /// What the user was shown: the messages, or the text of the error that a caller shows.
    QStringList reports;
};

/// Runs one save on a fresh copy of its files, with files as the file layer below it;
/// right before the save it calls files.failStepFromNow(step).
using SaveUnderTest = std::function<SaveRun(FailingFileSystem& files, int step)>;

struct FaultCounts {
    /// Runs in which an operation failed.
    int failed = 0;
    /// Files compared with their states before and after the save, over all those runs.
    int checked = 0;
    FaultCounts& operator+=(const FaultCounts& other) {
        failed += other.failed;
        checked += other.checked;
        return *this;
    }
};

struct FaultLoopOptions {
    /// The save keeps a backup folder (below "velko-backups/"): every file it replaced
    /// must be in the newest one (by its manifest's sequence number) as it was, every file
    /// it created listed as created in its manifest.
    bool backups = false;
    /// Whether the layer links backups or copies them (see FailingFileSystem::noLinks).
    bool noLinks = false;
    /// The save is one transaction (and the run mends what it left, see uncounted): after
    /// a failure the files are all as before or all as saved, never some of each.
    bool wholeSet = false;
};

/// Every file of before or saved is in after as it was or exactly as saved, and no other
/// file is there (files given as in SaveRun, without the backups). Gives how many files
/// were compared.
int checkWholeFiles(const std::map<QString, std::string>& before,
                    const std::map<QString, std::string>& saved,
                    const std::map<QString, std::string>& after);

/// Runs save once without a failure (it must succeed and change something), then with
/// each of its file operations failing in turn, checking every run. Gives the counts.
FaultCounts failEveryStep(const SaveUnderTest& save, const FaultLoopOptions& options = {});

/// Runs step (the next start's mend, say) on files with no failure injected, its
/// operations not counted as the run's.
void uncounted(FailingFileSystem& files, const std::function<void()>& step);

/// Runs command in a child process (fork) that ends at once at the step-th file operation
/// of files (FailingFileSystem::killStep). True when the child was killed there; false when
/// the command came to its end first, which must be a success.
bool killedAt(FailingFileSystem& files, int step, const std::function<bool()>& command);

/// Prints the counts once for the running test and records them as its properties.
void recordFaultCounts(const FaultCounts& counts);

} // namespace velko::test
