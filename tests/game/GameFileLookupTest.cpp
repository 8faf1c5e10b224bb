// The game-file lookup: the two rules for which subfolder match wins, the name as found
// and as asked, which spelling on disk a name of a game file finds, the list of every file
// below a folder, and names that leave the folder.

#include "game/GameFileLookup.h"
#include "platform/Text.h"
#include "support/GameTree.h"
#include "support/ScriptedPlatform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velko;
using namespace velko::test;

namespace {

// The lookup is run on real temporary trees, reading folders through a FolderListings built on a
// FileSystem. below() searches only the subfolders by one of two rules, find() also looks in the
// folder itself, and filesBelow() lists what lies deeper. The error callback given to each lookup
// calls FAIL(), so a file error reported in these trees fails the test. The last test covers
// firstValueOf, which works on lines already read and needs no folder.
struct RuleRow {
    const char* name;
    std::vector<QString> files; // relative to the searched folder
    QString asked;
    QString laterSiblings; // what each rule finds, relative; empty: nothing
    QString nextSibling;
};

// The rules differ in what happens after a match. In deepMatchThenSiblings, LaterSiblingsCompared
// goes from a/deep to b and then to c, while NextSiblingCompared looks only at b and takes it.
// When b lacks the file, as in deepMatchNextSiblingWithout, the second rule keeps a/deep/x.odf and
// never gets to c. A match directly in a sibling ends the search under the second rule, so
// twoSiblings gives a/x.odf.
const std::vector<RuleRow> kRuleRows = {
    {"firstLevelMatch", {"a/x.odf"}, "x.odf", "a/x.odf", "a/x.odf"},
    {"twoSiblings", {"a/x.odf", "b/x.odf"}, "x.odf", "b/x.odf", "a/x.odf"},
    {"deepMatchThenSiblings",
     {"a/deep/x.odf", "b/x.odf", "c/x.odf"},
     "x.odf",
     "c/x.odf",
     "b/x.odf"},
    {"deepMatchNextSiblingWithout",
     {"a/deep/x.odf", "b/y.odf", "c/x.odf"},
     "x.odf",
     "c/x.odf",
     "a/deep/x.odf"},
    {"noDescentAfterMatch",
     {"a/deep/x.odf", "b/deeper/x.odf"},
     "x.odf",
     "a/deep/x.odf",
     "a/deep/x.odf"},
    {"ownFileNotCompared", {"x.odf"}, "x.odf", "", ""},
    {"notFound", {"a/y.odf"}, "x.odf", "", ""},
};

TEST(GameFileLookup, whichSubfolderMatchWinsByRule) {
    for (const RuleRow& row : kRuleRows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        for (const QString& file : row.files)
            writeFile(dir.filePath(file), "x");
        FileSystem fs;
        FolderListings listings(fs);
        GameFileLookup lookup(listings, [](const QString&, const FileError&) { FAIL(); });
        for (auto [rule, expected] :
             {std::pair{SubfolderRule::LaterSiblingsCompared, row.laterSiblings},
              std::pair{SubfolderRule::NextSiblingCompared, row.nextSibling}}) {
            const std::optional<FoundFile> found = lookup.below(dir.path(), row.asked, rule);
            ASSERT_EQ(found.has_value(), !expected.isEmpty());
            if (found) {
                EXPECT_EQ(found->path, QDir::toNativeSeparators(dir.filePath(expected)));
            }
        }
    }
}

TEST(GameFileLookup, givesThePathOnDiskAndTheNameAsAsked) {
    QTemporaryDir dir;
    writeFile(dir.filePath("odf/Ship.odf"), "x");
    writeFile(dir.filePath("odf/sub/Deep.ODF"), "x");
    FileSystem fs;
    FolderListings listings(fs);
    GameFileLookup lookup(listings, [](const QString&, const FileError&) { FAIL(); });
    const QString odf = QDir::toNativeSeparators(dir.filePath("odf"));
    const auto direct = lookup.find(odf, "SHIP.odf", SubfolderRule::LaterSiblingsCompared);
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->path, joinPath(odf, "Ship.odf"));
    EXPECT_EQ(direct->asAsked, joinPath(odf, "SHIP.odf"));
    const auto deep = lookup.find(odf, "deep.odf", SubfolderRule::NextSiblingCompared);
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->path, joinPath(joinPath(odf, "sub"), "Deep.ODF"));
    EXPECT_EQ(deep->asAsked, joinPath(joinPath(odf, "sub"), "deep.odf"));
}

TEST(GameFileLookup, namesThatLeaveTheFolderAreNotLookedUp) {
    QTemporaryDir dir;
    writeFile(dir.filePath("secret.odf"), "x");
    writeFile(dir.filePath("odf/a/x.odf"), "x");
    FileSystem fs;
    FolderListings listings(fs);
    GameFileLookup lookup(listings, [](const QString&, const FileError&) { FAIL(); });
    const QString odf = dir.filePath("odf");
    for (const char* name : {"../secret.odf", "..\\secret.odf", "a/x.odf", "a\\x.odf", "..", ""})
        EXPECT_FALSE(lookup.find(odf, name, SubfolderRule::LaterSiblingsCompared)) << name;
}

TEST(GameFileLookup, filesBelowListsEveryDepthInListingOrder) {
    QTemporaryDir dir;
    for (const char* file : {"top.odf", "b/b1.odf", "a/deep/d1.odf", "a/a1.odf", "a/a2.odf"})
        writeFile(dir.filePath(file), "x");
    FileSystem fs;
    FolderListings listings(fs);
    GameFileLookup lookup(listings, [](const QString&, const FileError&) { FAIL(); });
    QStringList relative;
    for (const QString& path : lookup.filesBelow(dir.path()))
        relative << QDir(dir.path()).relativeFilePath(path);
    EXPECT_EQ(relative, (QStringList{"a/a1.odf", "a/a2.odf", "a/deep/d1.odf", "b/b1.odf"}));
}

// Links in the game's folders: the walk ends, enters each folder once under its path
// without links, never leaves the game root, and tells which links it passed by.
struct LinkRow {
    const char* name;
    std::vector<QString> files;                     // below the game root
    std::vector<std::pair<QString, QString>> links; // link, target ("@" = outside folder)
    QStringList below;                              // what filesBelow(odf) gives, relative
    QStringList skipped;                            // links passed by, relative
};

const std::vector<LinkRow> kLinkRows = {
    {"linkToItsOwnFolder", {"odf/s/x.odf"}, {{"odf/a", "."}}, {"odf/s/x.odf"}, {"odf/a"}},
    {"twoLinksToItsOwnFolder",
     {"odf/s/x.odf"},
     {{"odf/a", "."}, {"odf/b", "."}},
     {"odf/s/x.odf"},
     {"odf/a", "odf/b"}},
    {"linkToAnAncestorOfItsFolder",
     {"odf/s/x.odf"},
     {{"odf/s/up", "../.."}},
     {"odf/s/x.odf"},
     {"odf/s/up"}},
    {"aliasOfASiblingIsWalkedUnderItsOwnPath",
     {"odf/s/x.odf"},
     {{"odf/aa", "s"}},
     {"odf/s/x.odf"},
     {}},
    {"linkOutOfTheGameRoot", {"odf/s/x.odf"}, {{"odf/out", "@"}}, {"odf/s/x.odf"}, {"odf/out"}},
    {"linkToTheFileSystemRoot",
     {"odf/s/x.odf"},
     {{"odf/slash", "/"}},
     {"odf/s/x.odf"},
     {"odf/slash"}},
    {"linkElsewhereInTheRootIsWalkedOnce",
     {"odf/s/x.odf", "shared/y.odf"},
     {{"odf/m", "../shared"}, {"odf/n", "../shared"}},
     {"odf/m/y.odf", "odf/s/x.odf"},
     {}},
    {"loopThroughAFolderElsewhere",
     {"odf/s/x.odf", "shared/y.odf"},
     {{"odf/m", "../shared"}, {"shared/back", "../odf"}},
     {"odf/m/y.odf", "odf/s/x.odf"},
     {"odf/m/back"}},
};

TEST(GameFileLookup, walksEndAndStayInsideTheGameRoot) {
    for (const LinkRow& row : kLinkRows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        QTemporaryDir outside;
        writeFile(outside.filePath("secret.odf"), "secret");
        const QString root = dir.path() + u'/';
        for (const QString& file : row.files)
            writeFile(root + file, "x");
        for (const auto& [link, target] : row.links)
            ASSERT_TRUE(QFile::link(target == u"@" ? outside.path() : target, root + link));
        FileSystem fs;
        FolderListings listings(fs);
        GameFileLookup lookup(
            listings, root, [](const QString&, const FileError& e) { ADD_FAILURE() << e.what(); });
        QStringList skipped;
        lookup.onLinkSkipped([&](const QString& link, SkippedLink) {
            skipped << QDir(root).relativeFilePath(link);
        });
        QStringList below;
        for (const QString& path : lookup.filesBelow(root + "odf"))
            below << QDir(root).relativeFilePath(path);
        EXPECT_EQ(below, row.below);
        EXPECT_EQ(skipped, row.skipped);
        // A name found nowhere ends its search, and no search reads outside the root.
        for (const SubfolderRule rule :
             {SubfolderRule::LaterSiblingsCompared, SubfolderRule::NextSiblingCompared}) {
            EXPECT_FALSE(lookup.below(root + "odf", "nothere.odf", rule));
            EXPECT_FALSE(lookup.below(root + "odf", "secret.odf", rule));
        }
    }
}

TEST(GameFileLookup, aDeepTreeIsWalkedToTheBottom) {
    QTemporaryDir dir;
    QString deep = dir.filePath("odf");
    for (int level = 0; level < 200; ++level)
        deep += QStringLiteral("/d");
    writeFile(deep + "/x.odf", "x");
    FileSystem fs;
    FolderListings listings(fs);
    GameFileLookup lookup(listings, dir.path(),
                          [](const QString&, const FileError& e) { ADD_FAILURE() << e.what(); });
    EXPECT_EQ(lookup.filesBelow(dir.filePath("odf")), QStringList{deep + "/x.odf"});
    const auto found =
        lookup.below(dir.filePath("odf"), "X.ODF", SubfolderRule::NextSiblingCompared);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->path, deep + "/x.odf");
}

struct SpellingRow {
    const char* name;
    /// Files of the folder, named by their bytes; each holds its own name.
    std::vector<std::string> files;
    /// The file that the name "caf\xe9.odf" of a game file finds; empty: none.
    std::string found;
};

// A name read from a game file is Windows-1252 bytes. It finds the file named by exactly
// those bytes, else the one named by their UTF-8 form, else the first in listing order
// that equals either in another letter case: the same in every lookup, direct or through
// the listings of a scan, in the folder or below it.
TEST(GameFileLookup, aNameFromAGameFileFindsItsBytesThenTheirUtf8FormThenAnyCase) {
    const std::vector<SpellingRow> rows = {
        {"exactBytesWin", {"caf\xe9.odf", "caf\xc3\xa9.odf", "CAF\xc3\x89.ODF"}, "caf\xe9.odf"},
        {"thenTheUtf8Form",
         {"CAF\xe9.odf", "caf\xc3\xa9.odf", "CAF\xc3\x89.ODF"},
         "caf\xc3\xa9.odf"},
        {"thenTheUtf8FormInAnyCase", {"CAF\xc3\x89.ODF"}, "CAF\xc3\x89.ODF"},
        {"orTheBytesInAnyCase", {"CAF\xe9.ODF"}, "CAF\xe9.ODF"},
        {"theFirstInListingOrder", {"CAF\xe9.odf", "CAF\xc3\x89.ODF"}, "CAF\xc3\x89.ODF"},
        {"anotherKeptByteIsAnotherName", {"CAF\xea.ODF", "caf\xea.odf"}, ""},
        {"none", {"cafe.odf", "caf\xc3\xa8.odf"}, ""},
    };
    const QString name = fromCp1252("caf\xe9.odf");
    for (const SpellingRow& row : rows) {
        SCOPED_TRACE(row.name);
        GameTree tree;
        for (const std::string& file : row.files) {
            tree.addNamedByBytes("odf/" + file, file);
            tree.addNamedByBytes("deep/sub/" + file, file);
        }
        const QString odf = tree.path(QStringLiteral("odf"));
        FileSystem fs;
        FolderListings listings(fs);
        GameFileLookup lookup(listings, [](const QString&, const FileError&) { FAIL(); });
        // What the file found holds: its own name; nothing where none is found.
        const auto holds = [&](const QString& path) {
            return fs.fileExists(path) ? fs.readBytes(path) : std::string();
        };
        const auto entry = [&](const QString& found) {
            return found.isEmpty() ? std::string() : holds(joinPath(odf, found));
        };
        EXPECT_EQ(entry(fs.findEntryIgnoringCase(odf, name)), row.found);
        EXPECT_EQ(entry(listings.fileIgnoringCase(odf, name)), row.found);
        EXPECT_EQ(entry(listings.findEntryIgnoringCase(odf, name)), row.found);
        EXPECT_EQ(holds(fs.resolve(odf, name)), row.found);
        EXPECT_EQ(holds(listings.resolve(odf, name)), row.found);
        const auto direct = lookup.inFolder(odf, name);
        EXPECT_EQ(direct ? holds(direct->path) : std::string(), row.found);
        const auto below = lookup.below(tree.path(QStringLiteral("deep")), name,
                                        SubfolderRule::NextSiblingCompared);
        EXPECT_EQ(below ? holds(below->path) : std::string(), row.found);
        if (below) {
            EXPECT_EQ(fileNameOf(below->asAsked), name);
        }
    }
}

struct ValueRow {
    const char* name;
    std::vector<std::string> lines;
    // No value means that no line has the key.
    std::optional<std::string> value;
};

const std::vector<ValueRow> kValueRows = {
    {"quotesRemovedNotTrimmed", {"// x", "wpnName = \"Phaser\""}, " Phaser"},
    {"keyInAnyCase", {"WPNNAME=Torp"}, "Torp"},
    {"firstLineWins", {"wpnName=A", "wpnName=B"}, "A"},
    {"afterFirstEquals", {"wpnName=a=b"}, "a=b"},
    // The first line that holds the key is the one read, "=" or not.
    {"lineWithoutEqualsGivesAnEmptyValue", {"// wpnName follows", "wpnName=C"}, ""},
    {"none", {"unitName=X"}, std::nullopt},
};

TEST(GameFileLookup, firstValueOfAKey) {
    for (const ValueRow& row : kValueRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(firstValueOf(row.lines, "wpnname"), row.value);
    }
}

} // namespace
