#include "platform/FolderLock.h"

#include "platform/FileNames.h"
#include "platform/FileSystem.h"

#include <QFile>
#include <QLockFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace velko {
namespace {

#ifdef Q_OS_LINUX
/// The folder opened by its bytes, without following a link; -1 when it cannot be.
int openFolder(const QString& folder) {
    return ::open(encodeFileName(folder).constData(),
                  O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}
#endif

/// The path QLockFile is given for the lock file name in folder. Qt encodes a path with
/// its own, lossy encoding, which cannot name a folder whose name is not valid UTF-8; on
/// Linux the lock file is therefore reached through the open folder (/proc/self/fd/N),
/// a path of plain ASCII that names the real folder whatever bytes its path holds.
QString lockPath(int folderFd, const QString& folder, const QString& name) {
    if (folderFd >= 0)
        return QStringLiteral("/proc/self/fd/%1/%2").arg(folderFd).arg(name);
#ifdef Q_OS_UNIX
    return QFile::decodeName(encodeFileName(joinPath(folder, name)));
#else
    return joinPath(folder, name);
#endif
}

} // namespace

FolderLock::FolderLock(const QString& folder, const QString& name) {
#ifdef Q_OS_LINUX
    m_folder = openFolder(folder);
#endif
    m_file = std::make_unique<QLockFile>(lockPath(m_folder, folder, name));
    // Age alone never makes a lock stale: a save may wait long on a question.
    m_file->setStaleLockTime(0);
}

FolderLock::~FolderLock() {
    unlock();
    m_file.reset();
#ifdef Q_OS_UNIX
    if (m_folder >= 0)
        ::close(m_folder);
#endif
}

bool FolderLock::tryLock(int waitMs) {
    if (!m_held)
        m_held = m_file->tryLock(waitMs);
    return m_held;
}

bool FolderLock::heldByAnother() const {
    return m_file->error() == QLockFile::LockFailedError;
}

void FolderLock::unlock() {
    if (m_held)
        m_file->unlock();
    m_held = false;
}

} // namespace velko
