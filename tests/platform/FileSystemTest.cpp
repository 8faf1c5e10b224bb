#include "platform/FileSystem.h"
#include "platform/Text.h"
#include "support/FailingFileSystem.h"
#include "support/ScriptedPlatform.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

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

TEST(FileSystem, listingIsSortedIgnoringCaseThenExactly) {
    QStringList names{"b", "B", "a", "C", "ab"};
    sortListing(names);
    EXPECT_EQ(names, (QStringList{"a", "ab", "B", "b", "C"}));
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

TEST(Text, cp1252RoundTripsEveryByte) {
    std::string all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<char>(i));
    EXPECT_EQ(toCp1252(fromCp1252(all)), all);
    EXPECT_EQ(fromCp1252("\x80"), QString(QChar(0x20AC)));
}

} // namespace
