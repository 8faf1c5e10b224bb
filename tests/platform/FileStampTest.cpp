// A file measured against what was read of it: another program's change is one, a touch
// with the same bytes is none; the hard links that keep a replaced file's old bytes.

#include "platform/FileStamp.h"
#include "support/ScriptedPlatform.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace velko;
using namespace velko::test;

namespace {

struct StampRow {
    const char* name;
    std::function<void(const QString&)> change;
    DiskState state;
};

const std::vector<StampRow> kRows = {
    {"untouched", [](const QString&) {}, DiskState::AsRead},
    {"touchedWithTheSameBytes",
     [](const QString& path) {
         QFile::remove(path);
         writeFile(path, "alpha\r\n");
     },
     DiskState::AsRead},
    {"sameSizeOtherBytes", [](const QString& path) { writeFile(path, "alphb\r\n"); },
     DiskState::Changed},
    {"lineAdded", [](const QString& path) { writeFile(path, "alpha\r\nbeta\r\n"); },
     DiskState::Changed},
    {"deleted", [](const QString& path) { QFile::remove(path); }, DiskState::Vanished},
    {"folderInItsPlace",
     [](const QString& path) {
         QFile::remove(path);
         QDir().mkpath(path);
     },
     DiskState::Vanished},
};

// Both kinds of stamp: the hash of the bytes read, and the bytes a reader keeps anyway.
TEST(FileStamp, aChangeIsOtherBytesNotAnotherTime) {
    for (const bool kept : {false, true}) {
        for (const StampRow& row : kRows) {
            SCOPED_TRACE(std::string(row.name) + (kept ? ", bytes kept" : ", hashed"));
            QTemporaryDir dir;
            const QString path = dir.filePath("tree.tt");
            writeFile(path, "alpha\r\n");
            FileSystem files;
            FileStamp stamp;
            if (kept) {
                stamp = readStampedKeepingBytes(files, path);
                ASSERT_TRUE(stamp.keptBytes && !stamp.contentHash);
                EXPECT_EQ(*stamp.keptBytes, "alpha\r\n");
            } else {
                std::string bytes;
                stamp = readStampedInPieces(files, path,
                                            [&bytes](std::string_view piece) { bytes += piece; });
                EXPECT_EQ(bytes, "alpha\r\n");
                EXPECT_TRUE(sameBytes(stamp, "alpha\r\n"));
                EXPECT_FALSE(sameBytes(stamp, "alphb\r\n"));
            }
            row.change(path);
            EXPECT_EQ(compareWithDisk(files, path, stamp), row.state);
        }
    }
}

// Of a file this program wrote only the size and time are known: any other time is a
// change.
TEST(FileStamp, aWrittenFileIsKnownByItsSizeAndTime) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.odf");
    writeFile(path, "x = 1\r\n");
    FileSystem files;
    const FileStamp written = stampWritten(files.statFile(path));
    EXPECT_EQ(compareWithDisk(files, path, written), DiskState::AsRead);
    QFile::remove(path);
    writeFile(path, "x = 1\r\n");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(5),
                                 QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(compareWithDisk(files, path, written), DiskState::Changed);
    EXPECT_FALSE(files.statFile(dir.filePath("missing")).exists);
}

// The link keeps the bytes that a safe replacement takes away from the file's name.
TEST(FileStamp, aLinkKeepsTheOldBytesThroughASafeReplacement) {
    QTemporaryDir dir;
    const QString path = dir.filePath("events.dat");
    writeFile(path, "old\r\n");
    FileSystem files;
    EXPECT_TRUE(files.linkOrCopy(path, dir.filePath("kept.dat")));
    files.replaceSafely(path, "new\r\n", path + ".tmp");
    EXPECT_EQ(readFile(path), "new\r\n");
    EXPECT_EQ(readFile(dir.filePath("kept.dat")), "old\r\n");
    EXPECT_THROW(files.linkOrCopy(dir.filePath("missing"), dir.filePath("none")), FileError);
}

} // namespace
