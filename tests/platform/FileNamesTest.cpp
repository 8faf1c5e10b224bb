// Names on disk kept as their bytes: the decoding and encoding of names, how a path is
// shown to the user, and the file layer's every operation on files and folders whose
// names are not valid UTF-8.

#include "platform/FileNames.h"
#include "platform/FileSystem.h"
#include "platform/GameFileNames.h"
#include "platform/Text.h"
#include "support/GameTree.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace velko;
using velko::test::readFileNamedByBytes;
using velko::test::writeFileNamedByBytes;

namespace {

/// Text from UTF-16 code units, so that a lone surrogate can be written down.
QString units(std::initializer_list<char16_t> codes) {
    QString text;
    for (char16_t c : codes)
        text.append(QChar(c));
    return text;
}

struct DecodeCase {
    const char* name;
    std::string bytes;
    QString text;
};

// Valid UTF-8 is read as such; every other byte is kept as U+DC00 + byte, and the text
// gives back exactly the bytes it was read from.
TEST(FileNames, namesThatAreNotUtf8KeepTheirBytes) {
    const std::vector<DecodeCase> cases = {
        {"ascii", "galaxy.odf", QStringLiteral("galaxy.odf")},
        {"utf8", "caf\xc3\xa9", QString::fromUtf8("caf\xc3\xa9")},
        {"fourByteUtf8", "\xf0\x9f\x98\x80", QString::fromUtf8("\xf0\x9f\x98\x80")},
        {"windows1252Letter", "caf\xe9", units({'c', 'a', 'f', 0xDCE9})},
        {"byteFF", "\xff.tt", units({0xDCFF, '.', 't', 't'})},
        {"leadWithoutContinuation", "\xc3(dir", units({0xDCC3, '(', 'd', 'i', 'r'})},
        {"cutSequence", "\xe2\x82", units({0xDCE2, 0xDC82})},
        {"cutSequenceBeforeAscii", "\xe2\x82x", units({0xDCE2, 0xDC82, 'x'})},
        {"loneContinuation", "\x80", units({0xDC80})},
        {"overlongSlash", "\xc0\xaf", units({0xDCC0, 0xDCAF})},
        {"overlongThreeBytes", "\xe0\x80\xaf", units({0xDCE0, 0xDC80, 0xDCAF})},
        {"encodedSurrogate", "\xed\xa0\x80", units({0xDCED, 0xDCA0, 0xDC80})},
        {"beyondUnicode", "\xf4\x90\x80\x80", units({0xDCF4, 0xDC90, 0xDC80, 0xDC80})},
        {"validAfterInvalid", "\xe9\xc3\xa9", units({0xDCE9, 0xE9})},
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(decodeFileName(c.bytes), c.text) << c.name;
        EXPECT_EQ(encodeFileName(c.text).toStdString(), c.bytes) << c.name;
    }
}

// No two names on disk become the same text: every name of up to two bytes, and every
// three-byte name starting with a lead byte, comes back as it was.
TEST(FileNames, everyShortNameComesBackByteForByte) {
    std::vector<std::string> names;
    for (int a = 1; a < 256; ++a) {
        names.push_back(std::string(1, char(a)));
        for (int b = 1; b < 256; ++b)
            names.push_back({char(a), char(b)});
    }
    for (int lead : {0xE0, 0xED, 0xEF, 0xF0, 0xF4})
        for (int b = 0x70; b < 256; ++b)
            for (int c = 0x70; c < 256; ++c)
                names.push_back({char(lead), char(b), char(c)});
    for (const std::string& name : names)
        ASSERT_EQ(encodeFileName(decodeFileName(name)).toStdString(), name);
}

// Shown to the user, a kept byte reads "\xE9" and so does every character that would
// break the line or vanish; what can be shown is shown as it is.
TEST(FileNames, shownPathsStayOnOneLine) {
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("odf/galaxy.odf"), QStringLiteral("odf/galaxy.odf")},
        {decodeFileName("odf/caf\xe9.odf"), QStringLiteral("odf/caf\\xE9.odf")},
        {decodeFileName("techtree/\xff.tt"), QStringLiteral("techtree/\\xFF.tt")},
        {decodeFileName("odf/\xc3(dir"), QStringLiteral("odf/\\xC3(dir")},
        {QString::fromUtf8("odf/caf\xc3\xa9.odf"), QString::fromUtf8("odf/caf\xc3\xa9.odf")},
        {QStringLiteral("bad\nname.odf"), QStringLiteral("bad\\x0Aname.odf")},
        {QStringLiteral("a\rb\tc\x1b"
                        "d\x7f"),
         QStringLiteral("a\\x0Db\\x09c\\x1Bd\\x7F")},
        {units({'a', 0x85, 'b', 0x2028}), QStringLiteral("a\\u0085b\\u2028")},
        {units({'a', 0xD800}), QStringLiteral("a\\uD800")},
        {QString::fromUtf8("\xf0\x9f\x98\x80"), QString::fromUtf8("\xf0\x9f\x98\x80")},
    };
    for (const auto& [path, shown] : cases) {
        EXPECT_EQ(shownText(path), shown) << shown.toStdString();
        EXPECT_EQ(shownPath(path), shown) << shown.toStdString();
    }
}

// A name on disk goes into a game file as the bytes that find it again: its bytes on
// disk when it is not UTF-8, else its letters in Windows-1252.
TEST(FileNames, gameFilesNameAFileByItsBytes) {
    const std::vector<std::pair<QString, std::string>> cases = {
        {QStringLiteral("fgalaxy.odf"), "fgalaxy.odf"},
        {decodeFileName("caf\xe9.odf"), "caf\xe9.odf"},
        {QString::fromUtf8("caf\xc3\xa9.odf"), "caf\xe9.odf"},
        {decodeFileName("\xc3(\xc3\xa9"), "\xc3(\xc3\xa9"},
    };
    for (const auto& [name, bytes] : cases) {
        EXPECT_EQ(gameFileBytes(name), bytes) << bytes;
        const QString found = findByGameName(
            fromCp1252(bytes), [&](const QString& entry) { return entry == name; },
            [](const DiskSpellings&) { return QString(); });
        EXPECT_EQ(found, name) << bytes;
    }
    // Folding leaves kept bytes as they are, so that two of them stay two names.
    EXPECT_EQ(foldedName(decodeFileName("CAF\xe9.ODF")), decodeFileName("caf\xe9.odf"));
    EXPECT_NE(foldedName(decodeFileName("CAF\xe9.ODF")), foldedName(decodeFileName("CAF\xea.ODF")));
    // ASCII names fold to lower case; other letters as Unicode folds them.
    EXPECT_EQ(foldedName("Ships/FHeavy_2.ODF"), QStringLiteral("ships/fheavy_2.odf"));
    EXPECT_EQ(foldedName("already lower"), QStringLiteral("already lower"));
    EXPECT_EQ(foldedName(QStringLiteral(u"\u00C9T\u00C9.ODF")),
              QStringLiteral(u"\u00E9t\u00E9.odf"));
    EXPECT_EQ(foldedName(QStringLiteral(u"STRA\u00DFE")), QStringLiteral(u"stra\u00DFe"));
}

struct NameCase {
    const char* name;
    std::string bytes;
    QString shown;
};

const std::vector<NameCase> kNames = {
    {"windows1252Letter", "caf\xe9.odf", QStringLiteral("caf\\xE9.odf")},
    {"byteFF", "\xff.odf", QStringLiteral("\\xFF.odf")},
    {"leadWithoutContinuation", "\xc3(.odf", QStringLiteral("\\xC3(.odf")},
};

// Every operation of the file layer reaches the file whose name is those bytes: it is
// listed, its status read, opened, replaced, renamed, linked, appended to and removed, and
// a folder of such a name is listed, made and removed.
TEST(FileNames, theFileLayerReachesFilesWhoseNamesAreNotUtf8) {
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(c.name);
        test::GameTree tree;
        const QString base = tree.path(QString());
        const std::string root = base.toStdString();
        writeFileNamedByBytes(root + "/odf/" + c.bytes, "old\r\n");
        writeFileNamedByBytes(root + "/odf/x" + c.bytes + "/inside.odf", "in\r\n");
        FileSystem fs;
        const QString odf = tree.path(QStringLiteral("odf"));

        const QStringList files = fs.listFiles(odf);
        ASSERT_EQ(files.size(), 1);
        EXPECT_EQ(shownPath(files[0]), c.shown);
        const QStringList folders = fs.listSubfolders(odf);
        ASSERT_EQ(folders.size(), 1);
        EXPECT_EQ(fs.listFiles(joinPath(odf, folders[0])), QStringList{"inside.odf"});

        const QString path = joinPath(odf, files[0]);
        EXPECT_TRUE(fs.fileExists(path));
        EXPECT_TRUE(fs.isFileNotLink(path));
        EXPECT_EQ(fs.entryKind(path), EntryKind::File);
        EXPECT_EQ(fs.statFile(path).size, 5);
        EXPECT_EQ(fs.readBytes(path), "old\r\n");
        EXPECT_EQ(fs.findEntryIgnoringCase(odf, files[0]), files[0]);
        EXPECT_EQ(fileNameOf(fs.identity(path)), files[0]);

        fs.replaceSafely(path, "new\r\n", path + QStringLiteral(".mod"));
        EXPECT_EQ(readFileNamedByBytes(root + "/odf/" + c.bytes), "new\r\n");
        fs.appendToFile(path, "more\r\n");
        EXPECT_EQ(readFileNamedByBytes(root + "/odf/" + c.bytes), "new\r\nmore\r\n");
        fs.resetAttributes(path);

        const QString renamed = joinPath(odf, QStringLiteral("r") + files[0]);
        fs.moveOver(path, renamed);
        EXPECT_EQ(readFileNamedByBytes(root + "/odf/r" + c.bytes), "new\r\nmore\r\n");
        EXPECT_EQ(readFileNamedByBytes(root + "/odf/" + c.bytes), std::nullopt);
        const QString linked = joinPath(odf, QStringLiteral("l") + files[0]);
        fs.linkOrCopy(renamed, linked);
        EXPECT_EQ(readFileNamedByBytes(root + "/odf/l" + c.bytes), "new\r\nmore\r\n");
        fs.removeFile(linked);
        EXPECT_EQ(readFileNamedByBytes(root + "/odf/l" + c.bytes), std::nullopt);
        fs.writeNewFile(path, "again");
        EXPECT_EQ(readFileNamedByBytes(root + "/odf/" + c.bytes), "again");

        const QString made = joinPath(joinPath(odf, QStringLiteral("m") + files[0]), files[0]);
        fs.createFolder(made);
        struct stat st {};
        EXPECT_EQ(::stat((root + "/odf/m" + c.bytes + "/" + c.bytes).c_str(), &st), 0);
        EXPECT_TRUE(fs.folderExists(made));
        const QString folder = joinPath(odf, folders[0]);
        fs.removeFile(joinPath(folder, QStringLiteral("inside.odf")));
        EXPECT_TRUE(fs.removeEmptyFolder(folder));
        EXPECT_NE(::stat((root + "/odf/x" + c.bytes).c_str(), &st), 0);
    }
}

// A message names such a file with its bytes shown, never as a replacement character.
TEST(FileNames, failuresNameTheFileAsShown) {
    test::GameTree tree;
    FileSystem fs;
    const QString missing = tree.path(QStringLiteral("odf/")) + decodeFileName("caf\xe9.odf");
    try {
        fs.readBytes(missing);
        FAIL();
    } catch (const FileError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).endsWith(QStringLiteral("/odf/caf\\xE9.odf")))
            << e.what();
    }
    const QString newline = tree.path(QStringLiteral("bad\nfolder"));
    try {
        fs.listFiles(newline);
        FAIL();
    } catch (const FileError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).endsWith(QStringLiteral("/bad\\x0Afolder")))
            << e.what();
    }
}

} // namespace
