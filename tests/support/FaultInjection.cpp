/*
 * Runs a save once undisturbed to learn its starting files, its result and its number of
 * operations, then repeats it with operation 1, 2, 3 and so on failing until a run gets past the
 * last one. The files of each failed run, with the backups split off, go through checkWholeFiles,
 * and on request the newest backup is compared too. Problems are reported to the running test, so
 * this code has to be called from inside one.
 */
#include "support/FaultInjection.h"

#include "support/QtPrinting.h"

#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <set>

namespace velko::test {
namespace {

const QString kBackups = QStringLiteral("velko-backups/");

using Files = std::map<QString, std::string>;

Files withoutBackups(Files files) {
    std::erase_if(files, [](const auto& file) { return file.first.startsWith(kBackups); });
    return files;
}

/// The files of the newest backup folder, relative to that folder.
Files newestBackup(const Files& files) {
    Files newest;
    QString folder;
    for (const auto& [file, bytes] : files) {
        if (!file.startsWith(kBackups))
            continue;
        // The path velko-backups/a2/odf/x.odf gives the folder a2 and the key odf/x.odf, which
        // matches the names in the maps without backups.
        const QString rest = file.mid(kBackups.size());
        const QString name = rest.section(u'/', 0, 0);
        // Folder names are compared as text, and the greatest counts as the newest. With folders
        // a1 and a2, the files of a1 are gathered first and dropped when a2 comes up.
        if (name > folder) {
            folder = name;
            newest.clear();
        }
        if (name == folder)
            newest[rest.section(u'/', 1)] = bytes;
    }
    return newest;
}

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
    const auto created = find(backup, QStringLiteral("created.txt"));
    for (const auto& [name, bytes] : gameAfter) {
        SCOPED_TRACE(name.toStdString());
        const auto was = find(before, name);
        // A missing old file is an empty optional, which equals no bytes at all, so even a created
        // empty file still reaches the check below.
        if (was == bytes)
            continue;
        if (was) {
            EXPECT_EQ(find(backup, name), was) << "a replaced file is not in the backup";
        } else {
            // ASSERT leaves this function at once, which keeps the next line from reading an empty
            // optional; failEveryStep then sees the fatal failure and ends its loop.
            ASSERT_TRUE(created) << "a created file is listed nowhere";
            EXPECT_NE(created->find(name.toStdString() + "\r\n"), std::string::npos)
                << "a created file is not listed: " << *created;
        }
    }
}

} // namespace

int checkWholeFiles(const Files& before, const Files& saved, const Files& after) {
    std::set<QString> names;
    // Names from after are included, so a stray temporary file is checked although neither before
    // nor saved knows it.
    for (const Files* files : {&before, &saved, &after})
        for (const auto& [name, bytes] : *files)
            names.insert(name);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const auto was = find(before, name);
        const auto written = find(saved, name);
        const auto now = find(after, name);
        if (!was && !written) {
            ADD_FAILURE() << "a file the save does not write stayed: " << shown(now);
            continue;
        }
        // Two missing files compare equal: a file the save would create may still be absent. A
        // file cut short equals neither state.
        EXPECT_TRUE(now == was || now == written)
            << "now " << shown(now) << "\nbefore " << shown(was) << "\nsaved " << shown(written);
    }
    return static_cast<int>(names.size());
}

FaultCounts failEveryStep(const SaveUnderTest& save, const FaultLoopOptions& options) {
    FaultCounts counts;
    FailingFileSystem clean;
    clean.noLinks = options.noLinks;
    const SaveRun plain = save(clean, 0);
    EXPECT_TRUE(plain.succeeded) << plain.reports.join("\n").toStdString();
    const Files before = withoutBackups(plain.before);
    const Files saved = withoutBackups(plain.after);
    EXPECT_NE(saved, before)
        << "the save under test changes no file: its failures would show nothing";
    const int operations = clean.steps;
    EXPECT_GT(operations, 0);

    // With 5 operations, steps 1 to 5 fail and step 6 finds nothing left to fail, which ends the
    // loop.
    for (int step = 1;; ++step) {
        SCOPED_TRACE("operation " + std::to_string(step) + " of " + std::to_string(operations) +
                     " failing");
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
            EXPECT_EQ(run.reports, plain.reports);
        } else {
            EXPECT_EQ(run.reports.size(), 1) << run.reports.join("\n|\n").toStdString();
            for (const QString& text : run.reports)
                EXPECT_FALSE(text.trimmed().isEmpty()) << "an empty report";
        }
        counts.checked += checkWholeFiles(before, saved, gameAfter);
        if (options.backups)
            checkBackup(before, gameAfter, run.after);
        // Stops a save that meets a failure in every run, however high the step: with 5 operations
        // the loop ends after step 61.
        if (::testing::Test::HasFatalFailure() || step > 10 * operations + 10)
            break;
    }
    EXPECT_EQ(counts.failed, operations) << "every operation failed once";
    return counts;
}

void recordFaultCounts(const FaultCounts& counts) {
    ::testing::Test::RecordProperty("operationsFailed", counts.failed);
    ::testing::Test::RecordProperty("filesChecked", counts.checked);
    // This is null outside a running test.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::cout << "[fault injection] " << test->test_suite_name() << '.' << test->name() << ": "
              << counts.failed << " operations failed, " << counts.checked << " files checked"
              << std::endl;
}

} // namespace velko::test
