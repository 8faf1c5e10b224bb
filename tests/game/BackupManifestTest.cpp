// The manifest of a backup folder: what is read from it, what is refused, and what makes
// it one of another version.

#include "game/BackupManifest.h"

#include "support/QtPrinting.h"

#include <gtest/gtest.h>

using namespace velko;

namespace {

// Checks the manifest's writer, parser and path check on strings in memory, without touching a
// disk. The parser sorts trouble into two levels: a bad path goes to refused and costs only its
// own entry, while a line or value it cannot accept goes to foreign and marks the whole manifest.
// Most cases are this head, which is complete by itself, with lines added, so the added lines
// alone decide the outcome. The sequence number is checked apart from both levels, because it is
// read from foreign manifests too.
const std::string kHead = "velko-manifest 1\r\nsequence 7\r\ncommand save\r\n";

TEST(BackupManifest, writtenManifestReadsBackAsWritten) {
    BackupManifest written;
    // Too large for 32 bits, so a narrower type anywhere between writing and reading would show.
    written.sequence = 123456789012;
    written.command = BackupCommand::Restore;
    written.object = "odf/ships/fscout.odf";
    // A full path is accepted here, although the same kind of path is refused for the object
    // itself.
    written.objectTarget = "/home/me/mods/fscout.odf";
    written.objectLinks = {"2049:1234", "2049:5678"};
    written.time = "2026-12-18 21:05:50";
    // One path holds a space and one a letter outside ASCII: a path runs to the end of its line
    // and is stored as UTF-8.
    written.kept = {"odf/ships/fscout.odf", "techtree/tech one.tt",
                    QString::fromUtf8("odf/caf\u00e9.odf")};
    written.created = {"odf/ships/fnew.odf"};
    const std::string bytes = manifestBytes(written);
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(bytes.rfind("velko-manifest 1\r\nsequence 123456789012\r\ncommand restore\r\n", 0),
              0u);
    const ParsedManifest read = parseManifest(bytes);
    EXPECT_TRUE(read.foreign.isEmpty()) << read.foreign.join("; ").toStdString();
    EXPECT_TRUE(read.refused.empty());
    EXPECT_EQ(read.manifest.sequence, written.sequence);
    EXPECT_EQ(read.manifest.command, written.command);
    EXPECT_EQ(read.manifest.object, written.object);
    EXPECT_EQ(read.manifest.objectTarget, written.objectTarget);
    EXPECT_EQ(read.manifest.objectLinks, written.objectLinks);
    EXPECT_EQ(read.manifest.time, written.time);
    EXPECT_EQ(read.manifest.kept, written.kept);
    EXPECT_EQ(read.manifest.created, written.created);
}

// Paths that could name a file outside the game root, or one of the backups, are refused
// alone: the rest of the manifest is used.
TEST(BackupManifest, entriesThatCouldLeaveTheGameRootAreRefused) {
    struct Row {
        const char* path;
        const char* reason;
    };
    // Where several reasons fit, the rows fix which one is given: "C:\x" also holds a backslash
    // but is reported for its drive, and "/etc/passwd" is a full path rather than one with an
    // empty first component. The backups folder is recognised in any letter case.
    const std::vector<Row> rows = {
        {"../victim.txt", "has an empty, \".\" or \"..\" component"},
        {"odf/../../victim.txt", "has an empty, \".\" or \"..\" component"},
        {"./odf/a.odf", "has an empty, \".\" or \"..\" component"},
        {"odf//a.odf", "has an empty, \".\" or \"..\" component"},
        {"odf/a.odf/", "has an empty, \".\" or \"..\" component"},
        {".", "has an empty, \".\" or \"..\" component"},
        {"/etc/passwd", "is a full path, not one in the game folder"},
        {"C:\\x", "names a drive"},
        {"c:x", "names a drive"},
        {"odf\\ships\\a.odf", "holds a backslash"},
        {"..\\victim.txt", "holds a backslash"},
        {"odf/a\tb.odf", "holds a control character"},
        {"velko-backups/2026-01-01_00-00-00/manifest.txt", "lies in the backups folder"},
        {"VELKO-BACKUPS/x", "lies in the backups folder"},
    };
    for (const Row& row : rows) {
        for (const char* keyword : {"kept", "created", "object"}) {
            SCOPED_TRACE(std::string(keyword) + " " + row.path);
            // The good entry after the bad one shows that parsing goes on past a refusal.
            const ParsedManifest read =
                parseManifest(kHead + keyword + " " + row.path + "\r\nkept odf/fine.odf\r\n");
            EXPECT_TRUE(read.foreign.isEmpty());
            ASSERT_EQ(read.refused.size(), 1u);
            EXPECT_EQ(read.refused[0].keyword, keyword);
            EXPECT_EQ(read.refused[0].path, row.path);
            EXPECT_EQ(read.refused[0].reason, row.reason);
            // Holds for the keyword kept as well: the bad path must not appear beside the good
            // one.
            EXPECT_EQ(read.manifest.kept, QStringList{"odf/fine.odf"});
            EXPECT_TRUE(read.manifest.created.isEmpty());
            EXPECT_TRUE(read.manifest.object.isEmpty());
        }
        // The path check called directly has to give the same reason as the parser.
        EXPECT_EQ(entryPathProblem(row.path), row.reason);
    }
    // Near misses that must pass, an empty reason meaning no problem: two dots inside a name are
    // not a ".." component, and "velko-backups.txt" only begins like the backups folder.
    for (const char* fine :
         {"odf/ships/fscout.odf", "events.dat", "odf/a..b.odf", "odf/.hidden", "velko-backups.txt"})
        EXPECT_EQ(entryPathProblem(fine), "") << fine;
}

// Kept and created share one set of seen paths. The second "kept a.odf" is the first refusal and
// "created a.odf" the second, which leaves only b.odf as created.
TEST(BackupManifest, aPathListedTwiceIsUsedOnce) {
    const ParsedManifest read =
        parseManifest(kHead + "kept a.odf\r\nkept a.odf\r\ncreated a.odf\r\ncreated b.odf\r\n");
    EXPECT_EQ(read.manifest.kept, QStringList{"a.odf"});
    EXPECT_EQ(read.manifest.created, QStringList{"b.odf"});
    ASSERT_EQ(read.refused.size(), 2u);
    EXPECT_EQ(read.refused[1].keyword, "created");
    EXPECT_EQ(read.refused[1].reason, "is listed twice");
}

// What this version does not know makes the whole folder one of another version; the
// sequence number is still taken, so that a new backup is numbered above it.
TEST(BackupManifest, unknownLinesAndVersionsAreAnotherVersion) {
    struct Row {
        const char* name;
        std::string bytes;
        bool hasSequence;
    };
    // A missing command or sequence counts as much as an unknown line. The number is found even
    // without a valid first line, as in noMagic and byteOrderMark. It is not taken when negative
    // or when too large for a signed 64-bit integer, whose largest value is 9223372036854775807.
    const std::vector<Row> rows = {
        {"version2", "velko-manifest 2\r\nsequence 7\r\ncommand save\r\n", true},
        {"noMagic", "sequence 7\r\ncommand save\r\n", true},
        {"empty", "", false},
        {"unknownLine", kHead + "status done\r\n", true},
        {"unknownState", kHead + "state halfway\r\n", true},
        {"tornTemporary", kHead + "temp odf/a.odf\r\n", true},
        {"unknownCommand", "velko-manifest 1\r\nsequence 7\r\ncommand delete\r\n", true},
        {"noCommand", "velko-manifest 1\r\nsequence 7\r\n", true},
        {"noSequence", "velko-manifest 1\r\ncommand save\r\n", false},
        {"secondSequence", kHead + "sequence 9\r\n", true},
        {"negativeSequence", "velko-manifest 1\r\nsequence -1\r\ncommand save\r\n", false},
        {"hugeSequence", "velko-manifest 1\r\nsequence 9999999999999999999\r\ncommand save\r\n",
         false},
        {"notUtf8", kHead + "kept odf/caf\xe9.odf\r\n", true},
        {"byteOrderMark", "\xef\xbb\xbfvelko-manifest 1\r\nsequence 7\r\ncommand save\r\n", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ParsedManifest read = parseManifest(row.bytes);
        EXPECT_FALSE(read.foreign.isEmpty());
        EXPECT_EQ(read.hasSequence, row.hasSequence);
        if (row.hasSequence) {
            // In the secondSequence row this means that the first number, 7, stays and the later 9
            // does not replace it.
            EXPECT_EQ(read.manifest.sequence, 7);
        }
    }
}

TEST(BackupManifest, lineEndsOfEveryKindAndBlankLinesAreRead) {
    const ParsedManifest read =
        parseManifest("velko-manifest 1\nsequence 3\r\rcommand wizard\n\ncreated odf/a b.odf");
    EXPECT_TRUE(read.foreign.isEmpty()) << read.foreign.join("; ").toStdString();
    EXPECT_EQ(read.manifest.sequence, 3);
    EXPECT_EQ(read.manifest.command, BackupCommand::Wizard);
    EXPECT_EQ(read.manifest.created, QStringList{"odf/a b.odf"});
}

} // namespace
