// The file search below a folder: which match wins, letter case, and folders that cannot
// be listed.

#include "game/FindFile.h"
#include "game/AppState.h"
#include "game/ReportFailures.h"
#include "support/FailingFileSystem.h"
#include "support/RecordingPlatform.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velko;
using namespace velko::test;

namespace {

// Builds small folder trees in temporary directories and checks which file FindFile picks and
// which folders it gives up on. Two tables hold the cases: one where each folder can be listed,
// and one where a FailingFileSystem refuses to list folders by name. A search returns an optional
// path together with its problems and shows no message; reportProblems turns the problems into
// messages afterwards, and RecordingPlatform collects these for checking. An empty found in a row
// stands for a search without a path.
struct SearchRow {
    const char* name;
    std::vector<QString> files; // relative to the searched folder, '/' between parts
    QString asked;
    QString found; // relative folder + asked name, or empty for not found
};

// Together the rows fix the order of the search. Files directly in the start folder do not count.
// Subfolders are taken in order without regard to case, and a match directly in a later sibling
// replaces an earlier one, so "B/x.odf" beats "a/x.odf". Once there is a match, no later sibling
// is entered more deeply: with a/deep/x.odf found, b/deeper is left alone. The result spells the
// name as asked, not as on disk.
const std::vector<SearchRow> kRows = {
    {"fileInTheFolderItselfIsNotFound", {"x.odf"}, "x.odf", ""},
    {"nameFoundInOtherLetterCase", {"odf/ships/ship.odf"}, "Ship.ODF", "odf/ships/Ship.ODF"},
    {"laterSiblingMatchWins", {"a/x.odf", "b/x.odf"}, "x.odf", "b/x.odf"},
    {"siblingAfterDeepMatchWins", {"a/deep/x.odf", "b/x.odf"}, "x.odf", "b/x.odf"},
    {"noDescentAfterDeepMatch", {"a/deep/x.odf", "b/deeper/x.odf"}, "x.odf", "a/deep/x.odf"},
    {"noDescentAfterMatch", {"a/x.odf", "b/deep/x.odf"}, "x.odf", "a/x.odf"},
    {"listingOrderIgnoresCase", {"B/x.odf", "a/x.odf"}, "x.odf", "B/x.odf"},
    {"subfolderMatchBesidesOwnFile", {"x.odf", "a/deep/x.odf"}, "x.odf", "a/deep/x.odf"},
    {"folderOfThatNameIsNoMatch", {"a/x.odf/readme.txt"}, "x.odf", ""},
    {"notFound", {"a/y.odf", "b/c/z.odf"}, "x.odf", ""},
};

TEST(FindFile, whichMatchWins) {
    for (const SearchRow& row : kRows) {
        SCOPED_TRACE(row.name);
        // A new folder for each row, so that files of an earlier row cannot match.
        QTemporaryDir dir;
        for (const QString& file : row.files)
            writeFile(dir.filePath(file), "x");
        RecordingPlatform platform;
        AppState app(platform, dir.filePath("velko.txt"));
        const FileSearch search = FindFile(app, dir.path(), row.asked, QString());
        const std::optional<QString>& found = search.path;
        // Stops the test on a mismatch, so the comparison below runs only when a path is both
        // expected and present.
        ASSERT_EQ(found.has_value(), !row.found.isEmpty());
        if (found) {
            // Both sides are converted, so this compares only the place of the file; the
            // separators have their own test.
            EXPECT_EQ(QDir::toNativeSeparators(*found),
                      QDir::toNativeSeparators(dir.filePath(row.found)));
        }
        // Finding nothing is an ordinary result, not a problem.
        EXPECT_TRUE(search.problems.empty());
    }
}

TEST(FindFile, foundPathUsesTheNativeSeparator) {
    QTemporaryDir dir;
    writeFile(dir.filePath("a/x.odf"), "x");
    RecordingPlatform platform;
    AppState app(platform, dir.filePath("velko.txt"));
    // The root is passed with a separator at its end, and the result must not double it. Nothing
    // is converted in the comparison, so a wrong separator fails.
    const QString root = QDir::toNativeSeparators(dir.path()) + QDir::separator();
    EXPECT_EQ(FindFile(app, root, "x.odf", QString()).path,
              root + "a" + QDir::separator() + "x.odf");
}

// The names in broken are last path components, in the order in which the search meets the
// folders; reports is how many problems are expected.
struct BrokenRow {
    const char* name;
    std::vector<QString> files;
    QStringList broken;
    QString found;
    int reports;
};

// A file in an unlistable folder is not found even though it exists, and does not count as a
// match: with a failing, the search still descends into b and finds b/c/x.odf. In the last row a
// and b both fail and c holds no match, which gives two problems and no path.
const std::vector<BrokenRow> kBrokenRows = {
    {"unlistableSubfolderIsSkipped", {"a/x.odf", "b/c/x.odf"}, {"a"}, "b/c/x.odf", 1},
    {"unlistableDeepFolderIsSkipped", {"a/bad/x.odf", "a/good/x.odf"}, {"bad"}, "a/good/x.odf", 1},
    {"everyUnlistableFolderIsReported", {"a/x.odf", "b/x.odf", "c/d/y.odf"}, {"a", "b"}, "", 2},
};

TEST(FindFile, unlistableFolderIsReportedAndTheSearchGoesOn) {
    for (const BrokenRow& row : kBrokenRows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        for (const QString& file : row.files)
            writeFile(dir.filePath(file), "x");
        // Declared before the platform that receives its address, so it is destroyed after it.
        FailingFileSystem files;
        for (const QString& name : row.broken)
            files.failOn(FailingFileSystem::Op::List, name);
        RecordingPlatform platform(&files);
        AppState app(platform, dir.filePath("velko.txt"));
        // Set so that the message check covers the prefix; the last test leaves it alone and
        // expects the bare text.
        app.ErrorPrefix = buildErrorPrefix();
        const FileSearch search = FindFile(app, dir.path(), "x.odf", "Galaxy");
        const std::optional<QString>& found = search.path;
        ASSERT_EQ(found.has_value(), !row.found.isEmpty());
        if (found) {
            EXPECT_EQ(*found, QDir::toNativeSeparators(dir.filePath(row.found)));
        }
        // The search shows nothing itself; each folder is a problem, reported as the
        // search's caller reports it.
        EXPECT_TRUE(platform.messages.empty());
        ASSERT_EQ(search.problems.size(), static_cast<size_t>(row.reports));
        for (int i = 0; i < row.reports; ++i) {
            const Problem& p = search.problems[static_cast<size_t>(i)];
            EXPECT_EQ(p.kind, ProblemKind::UnlistedFolder);
            // Compared index by index, so the order of the problems matters as well as their
            // number.
            EXPECT_EQ(QFileInfo(p.file).fileName(), row.broken[i]);
            EXPECT_EQ(p.line, 0);
        }
        reportProblems(app, search.problems);
        ASSERT_EQ(platform.messages.size(), static_cast<size_t>(row.reports));
        for (int i = 0; i < row.reports; ++i) {
            const RecordedMessage& m = platform.messages[static_cast<size_t>(i)];
            // The last argument of the search, "Galaxy", follows the file name with nothing
            // between them, and the folder is given by its last component rather than its full
            // path.
            EXPECT_EQ(m.text, app.ErrorPrefix + "Recurse - file: x.odfGalaxy\r" +
                                  "Folder cannot be listed: " + row.broken[i]);
            EXPECT_EQ(m.title, "Velko II");
            EXPECT_EQ(m.buttons, MsgButtons::Ok);
            EXPECT_EQ(m.icon, MsgIcon::Critical);
        }
    }
}

// When the start folder itself cannot be listed, nothing below it is reached: top/a/x.odf exists,
// yet there is no path and one message.
TEST(FindFile, unlistableStartFolderIsReported) {
    QTemporaryDir dir;
    writeFile(dir.filePath("top/a/x.odf"), "x");
    FailingFileSystem files;
    files.failOn(FailingFileSystem::Op::List, "top");
    RecordingPlatform platform(&files);
    AppState app(platform, dir.filePath("velko.txt"));
    const FileSearch search = FindFile(app, dir.filePath("top"), "x.odf", QString());
    EXPECT_EQ(search.path, std::nullopt);
    reportProblems(app, search.problems);
    EXPECT_EQ(platform.texts(), QStringList{"Recurse - file: x.odf\rFolder cannot be listed: top"});
}

} // namespace
