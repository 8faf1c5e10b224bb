#pragma once
// A lock that programs take on one folder, as a lock file in it: while one program holds
// it, no other takes it. A lock left by a process that is gone on this host is taken
// over; one whose process still runs, or one taken on another host, never is.

#include <QString>
#include <memory>

class QLockFile;

namespace velko {

class FolderLock {
public:
    /// The lock of folder, held in the file name inside it. The name is plain ASCII; the
    /// folder's path may hold any bytes (a name that is not valid UTF-8 included).
    FolderLock(const QString& folder, const QString& name);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    /// Takes the lock, waiting up to waitMs for another holder to release it. False when
    /// another holds it still.
    bool tryLock(int waitMs);
    bool held() const { return m_held; }
    /// After a failed tryLock: whether another holder was the reason (else the lock file
    /// could not be made).
    bool heldByAnother() const;
    void unlock();

private:
    /// The folder, opened by its bytes, through which the lock file is reached; -1 where
    /// the lock file is named by its path.
    int m_folder = -1;
    std::unique_ptr<QLockFile> m_file;
    bool m_held = false;
};

} // namespace velko
