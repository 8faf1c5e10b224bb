/*
 * Repeats a save with a different file operation failing each time and checks that every file is
 * left whole, with its old bytes or its new ones. A first run without a failure gives the number
 * of operations and the expected result; then the failing step counts up from 1 until a run gets
 * through untouched. The save under test has to start each run from the same files and hand the
 * step on to the file system it is given. Backup folders are kept out of these comparisons and
 * checked on their own. Separate helpers keep a test's own file operations out of the count and
 * end a command in a child process at a chosen step.
 */
#include "support/FaultInjection.h"

#include "support/QtPrinting.h"

#include <QRegularExpression>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace velko::test {
namespace {

// The slash at the end limits the match to what lies inside the folder; a file whose name merely
// begins the same way is still a game file.
const QString kBackups = QStringLiteral("velko-backups/");

using Files = std::map<QString, std::string>;

// Takes its own copy, so the caller's map keeps the backups that checkBackup() needs.
Files withoutBackups(Files files) {
    std::erase_if(files, [](const auto& file) { return file.first.startsWith(kBackups); });
    return files;
}

/// The sequence number of a backup folder's manifest (its "sequence N" line), 0 without.
long long sequenceOf(const std::string& manifest) {
    // The line break in front makes the word count only at the start of a line. atoll() stops at
    // the first character that is no digit, so "\r\nsequence 12\r\n" gives 12.
    const std::string key = "\r\nsequence ";
    const size_t at = manifest.find(key);
    return at == std::string::npos ? 0 : std::atoll(manifest.c_str() + at + key.size());
}

/// The files of the newest backup folder (the highest sequence number of a manifest),
/// relative to that folder.
Files newestBackup(const Files& files) {
    QString folder;
    // Starting at 0 passes over a manifest without a sequence line, for which sequenceOf() gives
    // 0.
    long long newest = 0;
    for (const auto& [file, bytes] : files) {
        if (!file.startsWith(kBackups) || !file.endsWith(QStringLiteral("/manifest.txt")))
            continue;
        const QString name = file.mid(kBackups.size()).section(u'/', 0, 0);
        // A backup may itself hold a game file called manifest.txt. For
        // "velko-backups/A/sub/manifest.txt" the name is "A", but the path is not that of A's own
        // manifest, so the file is skipped.
        if (file != kBackups + name + QStringLiteral("/manifest.txt"))
            continue;
        if (const long long sequence = sequenceOf(bytes); sequence > newest) {
            newest = sequence;
            folder = name;
        }
    }
    // Stays empty when no backup was found; checkBackup() then finds neither a manifest nor old
    // bytes.
    Files backup;
    const QString prefix = kBackups + folder + u'/';
    for (const auto& [file, bytes] : files)
        if (!folder.isEmpty() && file.startsWith(prefix))
            backup[file.mid(prefix.size())] = bytes;
    return backup;
}

/// The reports with the times of backups ("(2026-12-18 21:05:50)") left out: a run a
/// second later says another.
QStringList withoutTimes(QStringList reports) {
    static const QRegularExpression time(
        QStringLiteral(" \\(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\)"));
    for (QString& report : reports)
        report.remove(time);
    return reports;
}

// Keeps a missing file (nullopt) apart from an empty one (""), a difference the checks rely on.
std::optional<std::string> find(const Files& files, const QString& name) {
    const auto it = files.find(name);
    if (it == files.end())
        return std::nullopt;
    return it->second;
}

std::string shown(const std::optional<std::string>& bytes) {
    return bytes ? "\"" + *bytes + "\"" : std::string("(no file)");
}

/// What the save changed is in its newest backup: a file replaced with its old bytes, a
/// file created in the list of created files.
void checkBackup(const Files& before, const Files& gameAfter, const Files& after) {
    const Files backup = newestBackup(after);
    const auto manifest = find(backup, QStringLiteral("manifest.txt"));
    for (const auto& [name, bytes] : gameAfter) {
        SCOPED_TRACE(name.toStdString());
        const auto was = find(before, name);
        // A file the failed save did not get to needs no entry in the backup.
        if (was == bytes)
            continue;
        if (was) {
            EXPECT_EQ(find(backup, name), was) << "a replaced file is not in the backup";
            ASSERT_TRUE(manifest) << "the backup has no manifest";
            // The line breaks on both sides make the whole line match: "kept a.txt" is not found
            // in "kept a.txt.bak".
            EXPECT_NE(manifest->find("\r\nkept " + name.toStdString() + "\r\n"), std::string::npos)
                << "a replaced file is not listed: " << *manifest;
        } else {
            ASSERT_TRUE(manifest) << "a created file is listed nowhere";
            EXPECT_NE(manifest->find("\r\ncreated " + name.toStdString() + "\r\n"),
                      std::string::npos)
                << "a created file is not listed: " << *manifest;
        }
    }
}

} // namespace

int checkWholeFiles(const Files& before, const Files& saved, const Files& after) {
    // Names from all three states, so that a file that vanished and a file left over are both
    // looked at.
    std::set<QString> names;
    for (const Files* files : {&before, &saved, &after})
        for (const auto& [name, bytes] : *files)
            names.insert(name);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const auto was = find(before, name);
        const auto written = find(saved, name);
        const auto now = find(after, name);
        // Known neither before nor after a good save, such as a temporary file left behind.
        if (!was && !written) {
            ADD_FAILURE() << "a file the save does not write stayed: " << shown(now);
            continue;
        }
        // Missing counts as a state too. For a file going from "old!" to "new!", "ne" fails, and
        // so does no file at all; for a file the save creates, no file passes, as that is how it
        // was before.
        EXPECT_TRUE(now == was || now == written)
            << "now " << shown(now) << "\nbefore " << shown(was) << "\nsaved " << shown(written);
    }
    return static_cast<int>(names.size());
}

FaultCounts failEveryStep(const SaveUnderTest& save, const FaultLoopOptions& options) {
    FaultCounts counts;
    FailingFileSystem clean;
    clean.noLinks = options.noLinks;
    // Step 0 fails nothing, so this run shows what the save does when all goes well.
    const SaveRun plain = save(clean, 0);
    EXPECT_TRUE(plain.succeeded) << plain.reports.join("\n").toStdString();
    const Files before = withoutBackups(plain.before);
    const Files saved = withoutBackups(plain.after);
    EXPECT_NE(saved, before)
        << "the save under test changes no file: its failures would show nothing";
    const int operations = clean.steps;
    EXPECT_GT(operations, 0);

    // The loop has no end of its own: with 7 operations, steps 1 to 7 each fail one, and step 8
    // fails none and leaves through the break below.
    for (int step = 1;; ++step) {
        SCOPED_TRACE("operation " + std::to_string(step) + " of " + std::to_string(operations) +
                     " failing");
        // New for each run, so that its count of operations starts at 0.
        FailingFileSystem files;
        files.noLinks = options.noLinks;
        const SaveRun run = save(files, step);
        EXPECT_EQ(withoutBackups(run.before), before) << "each run starts from the same files";
        if (!files.stepFailed) {
            // Past the last operation: the save runs as without a failure.
            EXPECT_EQ(step, operations + 1) << "the save makes another number of operations";
            EXPECT_TRUE(run.succeeded);
            EXPECT_EQ(withoutBackups(run.after), saved);
            break;
        }
        ++counts.failed;
        const Files gameAfter = withoutBackups(run.after);
        if (run.succeeded) {
            // A failure the save may pass over (old backups not pruned) must not cost it
            // any file: success means every file saved.
            EXPECT_EQ(gameAfter, saved) << "a failure reported as success";
            EXPECT_EQ(withoutTimes(run.reports), withoutTimes(plain.reports));
        } else {
            EXPECT_EQ(run.reports.size(), 1) << run.reports.join("\n|\n").toStdString();
            for (const QString& text : run.reports)
                EXPECT_FALSE(text.trimmed().isEmpty()) << "an empty report";
        }
        counts.checked += checkWholeFiles(before, saved, gameAfter);
        // Stricter than checkWholeFiles(), which accepts one file old and another new; here the
        // files must all be old or all be new.
        if (options.wholeSet) {
            EXPECT_TRUE(gameAfter == before || gameAfter == saved) << "some files saved, some not";
        }
        if (options.backups)
            checkBackup(before, gameAfter, run.after);
        // An ASSERT that fails in checkBackup() returns only from there, so it is looked for here.
        // The limit ends a save that makes more operations at every run and would never get past
        // its last one: with 7 operations the loop stops at step 81.
        if (::testing::Test::HasFatalFailure() || step > 10 * operations + 10)
            break;
    }
    EXPECT_EQ(counts.failed, operations) << "every operation failed once";
    return counts;
}

// Runs step with no failure and puts the counters back as they were. With 3 operations done and
// the 5th to fail, step may make any number of its own, and the save's 5th still fails.
void uncounted(FailingFileSystem& files, const std::function<void()>& step) {
    const int steps = files.steps;
    const int failStep = files.failStep;
    const bool failed = files.stepFailed;
    files.failStep = 0;
    step();
    files.steps = steps;
    files.failStep = failStep;
    files.stepFailed = failed;
}

// Returns true when the command was cut off at that step, and false when it finished before
// reaching it, so a caller can count step up until false comes. What the child did to the disk
// stays for the caller to check.
bool killedAt(FailingFileSystem& files, int step, const std::function<bool()>& command) {
    const pid_t child = ::fork();
    // The child works on its own copy of files, so the parent's counters do not move. It leaves by
    // _exit(), so that it neither goes on with the parent's tests nor writes out buffered output a
    // second time.
    if (child == 0) {
        files.steps = 0;
        files.killStep = step;
        ::_exit(command() ? 0 : 1);
    }
    EXPECT_GE(child, 0);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    // The child's status tells the cases apart: kKilledStatus for the cut, 0 for a command that
    // succeeded, 1 for one that failed by itself, which is a test failure.
    if (WEXITSTATUS(status) == FailingFileSystem::kKilledStatus)
        return true;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the command failed without a kill";
    return false;
}

void recordFaultCounts(const FaultCounts& counts) {
    ::testing::Test::RecordProperty("operationsFailed", counts.failed);
    ::testing::Test::RecordProperty("filesChecked", counts.checked);
    // Null outside a running test, so this has to be called from within one.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::cout << "[fault injection] " << test->test_suite_name() << '.' << test->name() << ": "
              << counts.failed << " operations failed, " << counts.checked << " files checked"
              << std::endl;
}

} // namespace velko::test
