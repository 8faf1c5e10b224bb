// Two programs saving one object in one game root: the second one's save waits for the
// first one's lock, then sees its change through the changed-on-disk question, or says
// that another program is saving there. No update and no backup is lost.

#include "SafetyNetFixture.h"

#include "editor/SaveObject.h"
#include "game/BackupSet.h"
#include "platform/FolderLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace velko;
using namespace velko::test;

namespace {

/// The other program: a child process that runs what it is given, tells the parent, then
/// waits for the parent's word before it ends.
class OtherProgram {
public:
    template <typename Work> explicit OtherProgram(Work work) {
        EXPECT_EQ(::pipe(m_ready), 0);
        EXPECT_EQ(::pipe(m_go), 0);
        m_pid = ::fork();
        if (m_pid == 0) {
            const char done = work() ? 1 : 0;
            (void)!::write(m_ready[1], &done, 1);
            char word = 0;
            (void)!::read(m_go[0], &word, 1);
            ::_exit(0);
        }
        char done = 0;
        EXPECT_EQ(::read(m_ready[0], &done, 1), 1);
        m_succeeded = done == 1;
    }
    ~OtherProgram() { end(); }
    bool succeeded() const { return m_succeeded; }
    void end() {
        if (m_pid <= 0)
            return;
        const char word = 1;
        (void)!::write(m_go[1], &word, 1);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = 0;
        for (int fd : {m_ready[0], m_ready[1], m_go[0], m_go[1]})
            ::close(fd);
    }

private:
    int m_ready[2] = {-1, -1};
    int m_go[2] = {-1, -1};
    pid_t m_pid = 0;
    bool m_succeeded = false;
};

TEST(TwoPrograms, aSaveWhileAnotherProgramSavesThereSaysSoAndChangesNothing) {
    LoaderHarness h(kSafeGame);
    h.loadGiven(kSafeShip);
    ASSERT_EQ(h.outcome, LoadOutcome::Loaded);
    typeInto(h, "txtShields", "250");
    const auto before = h.tree.gameFiles();
    {
        // The other program is in the middle of a save: it holds the root's lock.
        OtherProgram other([&] {
            h.files.makeFolder(backupsFolder(h.app));
            // Held until the process ends.
            auto* lock = new FolderLock(backupsFolder(h.app), QStringLiteral("velko.lock"));
            return lock->tryLock(0);
        });
        ASSERT_TRUE(other.succeeded());
        h.platform.messages.clear();
        EXPECT_FALSE(saveObject(h.app, h.doc, h.form));
        ASSERT_EQ(h.messages().size(), 1);
        EXPECT_TRUE(h.messages()[0].contains("Another program is saving in this game folder"))
            << h.messages()[0].toStdString();
        EXPECT_EQ(h.tree.gameFiles(), before);
    }
    // Once it has ended, its lock is taken over and the save goes through.
    EXPECT_TRUE(saveObject(h.app, h.doc, h.form));
}

TEST(TwoPrograms, theSecondSaveOfOneObjectSeesTheFirstAndKeepsItInItsBackup) {
    LoaderHarness h(kSafeGame);
    h.loadGiven(kSafeShip);
    ASSERT_EQ(h.outcome, LoadOutcome::Loaded);
    // Both programs opened the object; the other one saves its change first.
    std::map<QString, std::string> first;
    {
        OtherProgram other([&] {
            typeInto(h, "txtShields", "111");
            return saveObject(h.app, h.doc, h.form);
        });
        ASSERT_TRUE(other.succeeded());
        first = h.tree.gameFiles();
    }
    typeInto(h, "txtShields", "222");
    h.platform.messages.clear();
    h.platform.answers = {MsgAnswer::Yes};
    EXPECT_TRUE(saveObject(h.app, h.doc, h.form));
    ASSERT_FALSE(h.platform.messages.empty());
    EXPECT_EQ(h.platform.messages[0].buttons, MsgButtons::OverwriteCancel)
        << "the first program's change was overwritten without a question";
    // The first program's version is in the second one's backup, the original in the first's.
    const auto backup = newestBackup(h.app);
    ASSERT_TRUE(backup);
    const auto kept =
        std::find_if(backup->files.begin(), backup->files.end(),
                     [](const BackedUpFile& file) { return file.relative == kSafeShip; });
    ASSERT_NE(kept, backup->files.end());
    EXPECT_EQ(h.files.readBytes(kept->backup), first.at(kSafeShip));
    EXPECT_EQ(listBackups(h.app).backups.size(), 2u);
}

} // namespace
