#include "platform/FileSystem.h"
#include "platform/Text.h"
#include "support/FailingFileSystem.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedPlatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace velko;
using velko::test::FailingFileSystem;
using velko::test::readFile;
using velko::test::writeFile;

namespace {

struct SplitCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

TEST(FileSystem, splitLinesHandlesEveryLineEnd) {
    const std::vector<SplitCase> cases = {
        {"empty", "", {}},
        {"crlf", "a\r\nb\r\n", {"a", "b"}},
        {"lf", "a\nb\n", {"a", "b"}},
        {"loneCr", "a\rb\r", {"a", "b"}},
        {"lastLineWithoutEnd", "a\r\nb", {"a", "b"}},
        {"blankLinesKept", "\r\n\r\nx", {"", "", "x"}},
        {"crCrLf", "a\r\r\nb", {"a", "", "b"}},
        {"mixed", "a\nb\r\nc\rd", {"a", "b", "c", "d"}},
        {"highBytesUntouched", "\x80\xff=\xe9\n", {"\x80\xff=\xe9"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitLines(c.bytes), c.lines) << c.name;
}

// Windows' order: names compared with every letter in upper case, ties by the exact name.
// Upper-case letters lie below "[", "^" and "_", digits below letters.
TEST(FileSystem, listingIsInTheOrderWindowsGives) {
    struct Case {
        const char* name;
        QStringList names;
        QStringList sorted;
    };
    const std::vector<Case> cases = {
        {"lettersBeforeUnderscore", {"_old", "ships"}, {"ships", "_old"}},
        {"bracketCaretUnderscoreAfterLetters",
         {"_a", "^a", "[a", "za", "Z"},
         {"Z", "za", "[a", "^a", "_a"}},
        {"digitsBeforeLetters", {"b1", "10", "9", "a"}, {"10", "9", "a", "b1"}},
        {"tiesByExactName", {"b", "B", "a", "C", "ab"}, {"a", "ab", "B", "b", "C"}},
        {"mixedCaseWords",
         {"Ships", "SHIPS", "ships", "shipsA"},
         {"SHIPS", "Ships", "ships", "shipsA"}},
        // Letters beyond ASCII are mapped to upper case too, and come after ASCII.
        {"lettersBeyondAscii",
         {QStringLiteral(u"\u00e9t\u00e9"), QStringLiteral(u"\u00c9T\u00c9"), "zeta",
          QStringLiteral(u"\u00e9a")},
         {"zeta", QStringLiteral(u"\u00e9a"), QStringLiteral(u"\u00c9T\u00c9"),
          QStringLiteral(u"\u00e9t\u00e9")}},
    };
    for (const Case& c : cases) {
        QStringList names = c.names;
        sortListing(names);
        EXPECT_EQ(names, c.sorted) << c.name;
    }
}

TEST(FileSystem, resolveFindsComponentsInAnyCase) {
    QTemporaryDir dir;
    writeFile(dir.filePath("Bitmaps/ADMIRALSLOG/shipimages/x.bmp"), "x");
    FileSystem fs;
    const QString root = dir.path() + "/";
    EXPECT_EQ(fs.resolve(root, "bitmaps/AdmiralsLog/ShipImages"),
              QDir::toNativeSeparators(dir.filePath("Bitmaps/ADMIRALSLOG/shipimages")));
    // A missing component keeps the rest as asked.
    EXPECT_EQ(fs.resolve(root, "bitmaps/Missing/More"),
              QDir::toNativeSeparators(dir.filePath("Bitmaps/Missing/More")));
}

// The lookup every letter-case search takes (include searches, the wizard's test for an
// existing object, the game folders): files, folders and links to them, in any case,
// the first in listing order when several match; nothing else.
TEST(FileSystem, findEntryIgnoringCaseTakesFilesAndFoldersOnly) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("odf");
    for (const char* file : {"Galaxy.odf", "SHIP.odf", "Ship.odf", "\u00c9cran.odf", "Kilo.odf"})
        writeFile(folder + "/" + QString::fromUtf8(file), "x");
    ASSERT_TRUE(QDir(folder).mkdir("Weapons"));
    ASSERT_TRUE(QFile::link(folder + "/Galaxy.odf", folder + "/Linked.odf"));
    ASSERT_TRUE(QFile::link(folder + "/gone.odf", folder + "/Broken.odf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + "/Pipe.odf").constData(), 0600), 0);

    struct Case {
        const char* asked;
        const char* found;
    };
    const std::vector<Case> cases = {
        {"Galaxy.odf", "Galaxy.odf"},         // as written
        {"galaxy.ODF", "Galaxy.odf"},         // another case
        {"galaxy.od", ""},                    // a prefix is no match
        {"ship.odf", "SHIP.odf"},             // two matches: the first in listing order
        {"weapons", "Weapons"},               // a folder
        {"linked.odf", "Linked.odf"},         // a link to a file
        {"broken.odf", ""},                   // a link that leads nowhere
        {"pipe.odf", ""},                     // a named pipe
        {"\u00e9CRAN.odf", "\u00c9cran.odf"}, // letters beyond ASCII
        {"\u212Ailo.odf", "Kilo.odf"},        // the Kelvin sign folds to a k
        {"missing.odf", ""},
    };
    FileSystem fs;
    for (const Case& c : cases)
        EXPECT_EQ(fs.findEntryIgnoringCase(folder, QString::fromUtf8(c.asked)),
                  QString::fromUtf8(c.found))
            << c.asked;
    EXPECT_EQ(fs.findEntryIgnoringCase(dir.filePath("nothing"), "galaxy.odf"), QString());
}

TEST(FileSystem, appendEndsAnUnterminatedLastLineFirst) {
    QTemporaryDir dir;
    const QString path = dir.filePath("f.txt");
    FileSystem fs;
    fs.appendToFile(path, "a\r\n");
    writeFile(path, "a");
    fs.appendToFile(path, "b\r\n");
    EXPECT_EQ(readFile(path), "a\r\nb\r\n");
    fs.appendToFile(path, "c\r\n");
    EXPECT_EQ(readFile(path), "a\r\nb\r\nc\r\n");
}

TEST(FileSystem, freeNameAvoidsExistingFilesInAnyCase) {
    QTemporaryDir dir;
    FileSystem fs;
    const QString preferred = dir.filePath("x.odf.mod");
    EXPECT_EQ(fs.freeName(preferred), preferred);
    writeFile(dir.filePath("X.ODF.MOD"), "left over");
    writeFile(dir.filePath("x.odf.mod1"), "another");
    EXPECT_EQ(QDir::fromNativeSeparators(fs.freeName(preferred)), dir.filePath("x.odf.mod2"));
}

TEST(FileSystem, replaceSafelyKeepsOriginalOnEveryFailure) {
    for (auto fail : {FailingFileSystem::Fail::Write, FailingFileSystem::Fail::Move}) {
        QTemporaryDir dir;
        const QString target = dir.filePath("a.odf");
        writeFile(target, "old\r\n");
        FailingFileSystem fs;
        fs.fail = fail;
        EXPECT_THROW(fs.replaceSafely(target, "new\r\n", target + ".mod"), FileError);
        EXPECT_EQ(readFile(target), "old\r\n");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.odf"});
    }
    QTemporaryDir dir;
    const QString target = dir.filePath("a.odf");
    writeFile(target, "old\r\n");
    writeFile(target + ".mod", "someone's file");
    FileSystem fs;
    fs.replaceLines(target, {"new", ""}, target + ".mod");
    EXPECT_EQ(readFile(target), "new\r\n\r\n");
    EXPECT_EQ(readFile(target + ".mod"), "someone's file");
}

TEST(FileSystem, readErrorsNameTheFile) {
    FileSystem fs;
    try {
        fs.readBytes("/no/such/dir/galaxy.odf");
        FAIL();
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("galaxy.odf"), std::string::npos);
    }
}

// Pipes and devices are never read, wherever they are named: they would block or never end.
TEST(FileSystem, onlyRegularFilesAreFilesAndRead) {
    QTemporaryDir dir;
    FileSystem fs;
    writeFile(dir.filePath("odf/a.odf"), "x");
    const QString pipe = dir.filePath("odf/pipe.odf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(fs.listFiles(dir.filePath("odf")), QStringList{"a.odf"});
    for (const QString& path : {pipe, QStringLiteral("/dev/zero"), dir.path()}) {
        EXPECT_FALSE(fs.fileExists(path)) << path.toStdString();
        EXPECT_THROW(fs.readBytes(path), FileError) << path.toStdString();
        FileStat opened;
        EXPECT_THROW(fs.readInPieces(
                         path, [](std::string_view) {}, opened),
                     FileError)
            << path.toStdString();
    }
    EXPECT_TRUE(fs.fileExists(dir.filePath("odf/a.odf")));
}

// A write the system refuses (a full disk, here a file size limit) is reported with the
// system's reason, not as an unknown error, and leaves no file behind.
TEST(FileSystem, writeFailureNamesTheSystemsReason) {
    QTemporaryDir dir;
    FileSystem fs;
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString path = dir.filePath("big.odf");
    std::string error;
    try {
        fs.writeNewFile(path, std::string(64 * 1024, 'x'));
    } catch (const FileError& e) {
        error = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_NE(error.find("File too large"), std::string::npos) << error;
    EXPECT_FALSE(QFileInfo::exists(path));
}

// Under a file-size limit the program does not die in the middle of a replacement: the
// write fails with the system's reason, the original stays and no temporary file is left.
TEST(FileSystem, fileSizeLimitFailsTheReplacementInsteadOfEndingTheProgram) {
    QTemporaryDir dir;
    const QString target = dir.filePath("nosci.tt");
    writeFile(target, "old\r\n");
    EXPECT_EXIT(test::runUnderFileSizeLimit(
                    1024,
                    [&] {
                        FileSystem fs;
                        std::string error;
                        try {
                            fs.replaceSafely(target, std::string(64 * 1024, 'x'), target + ".mod");
                        } catch (const FileError& e) {
                            error = e.what();
                        }
                        return error.find("File too large") != std::string::npos &&
                               readFile(target) == "old\r\n" &&
                               QDir(dir.path()).entryList(QDir::Files) == QStringList{"nosci.tt"};
                    }),
                ::testing::ExitedWithCode(0), "");
}

// Saving through a symbolic link replaces the file it points to and keeps the link; the
// new file keeps the old one's permissions.
TEST(FileSystem, replaceSafelyFollowsLinksAndKeepsPermissions) {
    QTemporaryDir dir;
    FileSystem fs;
    const QString real = dir.filePath("data/real.odf");
    const QString link = dir.filePath("odf/link.odf");
    writeFile(real, "old");
    QDir().mkpath(dir.filePath("odf"));
    ASSERT_TRUE(QFile::link(real, link));
    const auto perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                       QFileDevice::WriteGroup;
    ASSERT_TRUE(QFile::setPermissions(real, perms));

    fs.replaceSafely(link, "new", link + ".mod");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readFile(real), "new");
    EXPECT_EQ(readFile(link), "new");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0660u);
    EXPECT_EQ(QDir(dir.filePath("odf")).entryList(QDir::Files | QDir::System),
              QStringList{"link.odf"});
    EXPECT_EQ(QDir(dir.filePath("data")).entryList(QDir::Files), QStringList{"real.odf"});
}

TEST(Text, cp1252RoundTripsEveryByte) {
    std::string all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<char>(i));
    EXPECT_EQ(toCp1252(fromCp1252(all)), all);
    EXPECT_EQ(fromCp1252("\x80"), QString(QChar(0x20AC)));
    // Texts with and without bytes of 0x80..0x9F, decoded one way or the other.
    EXPECT_EQ(fromCp1252("caf\xE9 \xFF"), QStringLiteral(u"caf\u00E9 \u00FF"));
    EXPECT_EQ(fromCp1252("caf\xE9 \x9C"), QStringLiteral(u"caf\u00E9 \u0153"));
    EXPECT_EQ(fromCp1252(""), QString());
}

} // namespace

// A listing tells files from folders by the directory's own entry types and follows
// links: a link to a file is a file, a link to a folder a folder, a broken link neither;
// hidden names are listed; a missing folder and a folder that cannot be read are
// reported as such.
TEST(FileSystem, listingsFollowLinksAndKeepHiddenNames) {
    QTemporaryDir dir;
    FileSystem fs;
    writeFile(dir.filePath("odf/b.odf"), "x");
    writeFile(dir.filePath("odf/.hidden.odf"), "x");
    writeFile(dir.filePath("odf/sub/c.odf"), "x");
    ASSERT_TRUE(QFile::link(dir.filePath("odf/b.odf"), dir.filePath("odf/a_link.odf")));
    ASSERT_TRUE(QFile::link(dir.filePath("odf/sub"), dir.filePath("odf/sublink")));
    ASSERT_TRUE(QFile::link(dir.filePath("odf/gone.odf"), dir.filePath("odf/broken.odf")));
    EXPECT_EQ(fs.listFiles(dir.filePath("odf")),
              (QStringList{".hidden.odf", "a_link.odf", "b.odf"}));
    EXPECT_EQ(fs.listSubfolders(dir.filePath("odf")), (QStringList{"sub", "sublink"}));
    try {
        fs.listFiles(dir.filePath("nothing"));
        FAIL();
    } catch (const FileError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Folder not found: "));
    }
    QFile::setPermissions(dir.filePath("odf/sub"), QFileDevice::WriteOwner);
    if (QDir(dir.filePath("odf/sub")).isReadable())
        return; // running as root: every folder can be read
    EXPECT_THROW(fs.listFiles(dir.filePath("odf/sub")), FileError);
    QFile::setPermissions(dir.filePath("odf/sub"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// What the backups use to stay off links: every name listed as it is, a folder made only
// where nothing is (a link counts), an empty folder removed but never a link to one, and
// a link's own key apart from its target's.
TEST(FileSystem, namesFoldersAndKeysLeaveLinksAlone) {
    QTemporaryDir dir;
    QTemporaryDir outside;
    FileSystem fs;
    writeFile(dir.filePath("b/file.txt"), "x");
    QDir(dir.path()).mkpath("empty");
    QDir(outside.path()).mkpath("target");
    ASSERT_TRUE(QFile::link(outside.filePath("target"), dir.filePath("a_link")));
    ASSERT_TRUE(QFile::link(outside.filePath("gone"), dir.filePath("broken")));
    EXPECT_EQ(fs.listNames(dir.path()), (QStringList{"a_link", "b", "broken", "empty"}));

    EXPECT_TRUE(fs.makeFolder(dir.filePath("new")));
    for (const char* taken : {"new", "a_link", "broken", "b/file.txt"})
        EXPECT_FALSE(fs.makeFolder(dir.filePath(taken))) << taken;
    EXPECT_FALSE(QFileInfo::exists(outside.filePath("gone")));
    EXPECT_THROW(fs.makeFolder(dir.filePath("missing/new")), FileError);

    EXPECT_TRUE(fs.removeEmptyFolder(dir.filePath("empty")));
    EXPECT_FALSE(fs.removeEmptyFolder(dir.filePath("b")));
    EXPECT_FALSE(fs.removeEmptyFolder(dir.filePath("a_link")));
    EXPECT_FALSE(fs.removeEmptyFolder(dir.filePath("missing")));
    EXPECT_TRUE(QFileInfo(dir.filePath("a_link")).isSymLink());
    EXPECT_TRUE(QDir(outside.filePath("target")).exists());

    EXPECT_FALSE(fs.entryKey(dir.filePath("a_link")).isEmpty());
    EXPECT_NE(fs.entryKey(dir.filePath("a_link")), fs.entryKey(outside.filePath("target")));
    EXPECT_EQ(fs.sameFileKey(dir.filePath("a_link")), fs.sameFileKey(outside.filePath("target")));
    EXPECT_EQ(fs.entryKey(dir.filePath("missing")), "");
}
