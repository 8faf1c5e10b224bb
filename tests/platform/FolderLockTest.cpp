/*
 * Checks that a lock lands inside the very folder asked for, even when the folder's name is not
 * valid UTF-8, and that it shuts out both another process and a second lock object in the same
 * one. The folder is made and inspected through raw bytes, while the lock gets the decoded
 * QString, so a byte lost in decoding shows up as a missing lock file.
 */
#include "platform/FolderLock.h"
#include "platform/FileNames.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace velko;

namespace {

bool existsAt(const std::string& bytes) {
    struct stat st {};
    return ::lstat(bytes.c_str(), &st) == 0;
}

struct LockCase {
    const char* name;
    /// The locked folder's name as bytes.
    std::string folder;
};

TEST(FolderLock, locksTheRealFolderWhateverBytesItsNameHolds) {
    // In the last name, 0xC3 opens a two-byte UTF-8 sequence, but the "o" after it cannot continue
    // one.
    const std::vector<LockCase> cases = {
        {"ascii", "velko-backups"},
        {"windows1252Letter", "caf\xe9"},
        {"cutSequence", "r\xc3oot"},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir temp;
        ASSERT_TRUE(temp.isValid());
        const std::string folderBytes = temp.path().toStdString() + "/" + c.folder;
        ASSERT_EQ(::mkdir(folderBytes.c_str(), 0755), 0);
        const QString folder = decodeFileName(folderBytes);
        const std::string lockBytes = folderBytes + "/velko.lock";

        FolderLock first(folder, QStringLiteral("velko.lock"));
        ASSERT_TRUE(first.tryLock(0));
        EXPECT_TRUE(existsAt(lockBytes)) << "the lock file is not in the folder itself";

        // Another program, while the first holds the lock: refused, as held by another.
        const pid_t child = ::fork();
        // The child leaves by _exit, which skips destructors; otherwise its copy of `temp` would
        // delete the folder the parent still uses.
        if (child == 0) {
            FolderLock second(folder, QStringLiteral("velko.lock"));
            ::_exit(!second.tryLock(0) && second.heldByAnother() ? 0 : 1);
        }
        int status = -1;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "a second program took the lock while the first held it";
        // A second lock in this program is refused as well.
        FolderLock again(folder, QStringLiteral("velko.lock"));
        EXPECT_FALSE(again.tryLock(0));
        EXPECT_TRUE(again.heldByAnother());

        first.unlock();
        EXPECT_FALSE(existsAt(lockBytes));
        // The same object that was refused above must be able to take the lock later.
        EXPECT_TRUE(again.tryLock(0));
        EXPECT_TRUE(existsAt(lockBytes));
        again.unlock();
        EXPECT_FALSE(existsAt(lockBytes));
        // Empty again; QTemporaryDir removes by names Qt encodes, which cannot name it.
        EXPECT_EQ(::rmdir(folderBytes.c_str()), 0);
    }
}

} // namespace
