#include "platform/FolderLock.h"

#include "platform/FileNames.h"
#include "platform/FileSystem.h"

#include <QFile>
#include <QLockFile>

namespace velko {

FolderLock::FolderLock(const QString& folder, const QString& name)
    : m_file(std::make_unique<QLockFile>(
#ifdef Q_OS_UNIX
          QFile::decodeName(encodeFileName(joinPath(folder, name)))
#else
          joinPath(folder, name)
#endif
              )) {
    // Age alone never makes a lock stale: a save may wait long on a question.
    m_file->setStaleLockTime(0);
}

FolderLock::~FolderLock() {
    unlock();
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
