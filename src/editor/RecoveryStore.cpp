/*
 * Keeps this run's recovery file on disk and sorts out the files that earlier runs left. Ownership
 * rests on locks: write takes this run's lock before its file first appears, and leftBehind
 * touches another file only once it has got that file's lock. An offered file carries its lock
 * along in the LeftRecovery until removeLeft or setAsideLeft ends the matter. File errors from
 * write and removeOwn go to the caller, while leftBehind turns those of single files into
 * sentences for the user.
 */
#include "editor/RecoveryStore.h"

#include "platform/FileNames.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QDateTime>
#include <algorithm>
#include <atomic>

namespace velko {
namespace {

const QString kJson = QStringLiteral(".json");
const QString kLock = QStringLiteral(".lock");
const QString kSetAside = QStringLiteral("set-aside");

} // namespace

QString recoveryFolderIn(const QString& dataFolder) {
    return joinPath(dataFolder, QStringLiteral("recovery"));
}

RecoveryStore::RecoveryStore(FileSystem& files, QString folder)
    : m_files(files), m_folder(std::move(folder)) {}

RecoveryStore::~RecoveryStore() = default;

// The name must end in ".json", which leftBehind checks first: "velko-12-34-1.json" gives
// "velko-12-34-1.lock".
QString RecoveryStore::lockName(const QString& jsonName) const {
    return jsonName.chopped(kJson.size()) + kLock;
}

void RecoveryStore::write(const RecoveryRecord& record) {
    if (!m_ownLock) {
        m_files.createFolder(m_folder);
        // A name no other run has: the process, the time it first wrote, and which of the
        // process's stores it is.
        static std::atomic<int> stores = 0;
        const QString name = QStringLiteral("velko-%1-%2-%3")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(QDateTime::currentMSecsSinceEpoch())
                                 .arg(++stores);
        // The lock comes before the file, so no other start can find the file unlocked while this
        // run lives. The members are set only after success; a failed attempt leaves them empty
        // and the next write tries again under a new name.
        auto lock = std::make_unique<FolderLock>(m_folder, name + kLock);
        if (!lock->tryLock(0))
            throw FileError(QStringLiteral("The recovery file's lock in %1 cannot be made.")
                                .arg(shownPath(m_folder)));
        m_ownLock = std::move(lock);
        m_ownFile = joinPath(m_folder, name + kJson);
    }
    const QByteArray bytes = record.toJson();
    // The temporary name ends in ".tmp", so leftBehind passes over one that a crash leaves in the
    // folder.
    m_files.replaceSafely(m_ownFile, bytes.toStdString(), m_ownFile + QStringLiteral(".tmp"));
}

// The name and the lock are kept, so a later write uses the same file again.
void RecoveryStore::removeOwn() {
    if (!m_ownFile.isEmpty())
        m_files.removeFile(m_ownFile);
}

void RecoveryStore::setAside(const QString& path) {
    const QString aside = joinPath(m_folder, kSetAside);
    m_files.createFolder(aside);
    m_files.moveOver(path, joinPath(aside, fileNameOf(path)));
}

LeftRecoveries RecoveryStore::leftBehind(const QString& root, const QStringList& savedObjects) {
    LeftRecoveries result;
    if (!m_files.folderExists(m_folder))
        return result;
    QStringList names;
    try {
        names = m_files.listFiles(m_folder);
    } catch (const FileError& e) {
        result.setAside << QString::fromUtf8(e.what());
        return result;
    }
    // Objects are compared by file key instead of path text, so that two spellings the file system
    // treats as one file match.
    QStringList savedKeys;
    for (const QString& saved : savedObjects)
        savedKeys << m_files.sameFileKey(saved);
    for (const QString& name : std::as_const(names)) {
        const QString path = joinPath(m_folder, name);
        if (!name.endsWith(kJson) || path == m_ownFile)
            continue;
        // Each "continue" below drops the last references to this lock, while an offered entry
        // keeps one and so stays held.
        auto lock = std::make_shared<FolderLock>(m_folder, lockName(name));
        // Its run still holds it: that program keeps its own work.
        if (!lock->tryLock(0))
            continue;
        try {
            LeftRecovery left{
                path, RecoveryRecord::fromJson(QByteArray::fromStdString(m_files.readBytes(path))),
                lock};
            // The root is tested first: a file of another game root must stay untouched, whether
            // or not its object was saved or still exists.
            if (left.record.root != root)
                continue;
            // Tested before the object's existence, so finished work is removed without a message
            // to the user.
            if (savedKeys.contains(m_files.sameFileKey(left.record.object))) {
                removeLeft(left);
                continue;
            }
            if (!m_files.fileExists(left.record.object)) {
                setAside(path);
                result.setAside << QStringLiteral("The unsaved changes of %1 (%2) cannot be "
                                                  "recovered: its file no longer exists.")
                                       .arg(left.record.className, shownPath(left.record.object));
                continue;
            }
            result.offered.push_back(std::move(left));
        } catch (const std::exception& e) {
            // The move can fail too. Its error is caught here so that one bad file does not end
            // the loop and hide the remaining recoveries.
            try {
                setAside(path);
            } catch (const FileError&) {
                // Said all the same; it is offered to no later start either way.
            }
            result.setAside << QStringLiteral("The recovery file %1 cannot be read (%2); it "
                                              "was moved to %3.")
                                   .arg(shownPath(path), QString::fromUtf8(e.what()),
                                        shownPath(joinPath(m_folder, kSetAside)));
        }
    }
    // Sorted by falling time of the last change: 500, 900, 700 become 900, 700, 500. Equal times
    // keep the order of the folder listing.
    std::stable_sort(result.offered.begin(), result.offered.end(),
                     [](const LeftRecovery& a, const LeftRecovery& b) {
                         return a.record.changedMs > b.record.changedMs;
                     });
    return result;
}

void RecoveryStore::tellWriteFailure(Platform& platform, const QString& why) {
    if (m_failureTold)
        return;
    // Set before the message is shown, so a call that arrives while it is open returns at once. A
    // later successful write does not reset it.
    m_failureTold = true;
    platform.info(QStringLiteral("Your unsaved changes cannot be kept for recovery after a crash: "
                                 "%1\n\nThey stay in the editor window; save them to keep "
                                 "them.")
                      .arg(why));
}

// The file is moved while the lock is still held; unlocking first would let another start pick it
// up in between. If the move throws, the lock stays held.
void RecoveryStore::setAsideLeft(LeftRecovery& left) {
    setAside(left.path);
    if (left.lock)
        left.lock->unlock();
}

void RecoveryStore::removeLeft(LeftRecovery& left) {
    m_files.removeFile(left.path);
    // Unlocking removes the lock file.
    if (left.lock)
        left.lock->unlock();
}

} // namespace velko
