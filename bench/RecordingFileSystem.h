#pragma once
// A file layer that notes what the program asks of the disk: every file read, every
// folder listed and every change made (new files, appends, renames, folder syncs,
// removals, new folders, links), so that a benchmark's floor can make the same disk work
// again with the system alone (replayPlainly).

#include "PlainRead.h"

#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>

#include <string>
#include <vector>

namespace velko::bench {

class RecordingFileSystem : public FileSystem {
public:
    mutable std::vector<QString> reads;
    mutable std::vector<QString> listings;
    std::vector<DiskWrite> writes;

    std::string readBytes(const QString& path) const override {
        reads.push_back(path);
        return FileSystem::readBytes(path);
    }
    FolderContents listContents(const QString& folder) const override {
        listings.push_back(folder);
        return FileSystem::listContents(folder);
    }
    QStringList listNames(const QString& folder) const override {
        listings.push_back(folder);
        return FileSystem::listNames(folder);
    }
    void writeNewFile(const QString& path, const std::string& bytes) override {
        writes.push_back({DiskWrite::Kind::NewFile, path, {}, bytes});
        FileSystem::writeNewFile(path, bytes);
    }
    void appendToFile(const QString& path, const std::string& bytes) override {
        writes.push_back({DiskWrite::Kind::Append, path, {}, bytes});
        FileSystem::appendToFile(path, bytes);
    }
    void moveOver(const QString& from, const QString& to) override {
        writes.push_back({DiskWrite::Kind::MoveOver, from, to, {}});
        FileSystem::moveOver(from, to);
    }
    void moveNew(const QString& from, const QString& to) override {
        writes.push_back({DiskWrite::Kind::MoveNew, from, to, {}});
        FileSystem::moveNew(from, to);
    }
    void syncFolder(const QString& folder) override {
        writes.push_back({DiskWrite::Kind::SyncFolder, folder, {}, {}});
        FileSystem::syncFolder(folder);
    }
    void removeFile(const QString& path) override {
        writes.push_back({DiskWrite::Kind::Remove, path, {}, {}});
        FileSystem::removeFile(path);
    }
    bool makeFolder(const QString& path) override {
        writes.push_back({DiskWrite::Kind::MakeFolder, path, {}, {}});
        return FileSystem::makeFolder(path);
    }
    void createFolder(const QString& path) override {
        writes.push_back({DiskWrite::Kind::MakeFolder, path, {}, {}});
        FileSystem::createFolder(path);
    }
    bool linkOrCopy(const QString& path, const QString& to) override {
        writes.push_back({DiskWrite::Kind::Link, path, to, {}});
        return FileSystem::linkOrCopy(path, to);
    }
};

/// The disk work noted, made again with the system alone: every folder listed with
/// readdir, every file read with one read, every change made as it was asked for, in
/// that order. Gives the bytes read and names listed, so that nothing is left out.
inline size_t replayPlainly(const RecordingFileSystem& noted) {
    size_t seen = 0;
    for (const QString& folder : noted.listings)
        seen += plainList(folder).size();
    for (const QString& path : noted.reads)
        seen += plainRead(path).size();
    for (const DiskWrite& change : noted.writes)
        plainWrite(change);
    return seen;
}

/// Takes away what the changes made anew (the files written or linked, the folders
/// made), so that they can be made again as new.
inline void undoNewEntries(const std::vector<DiskWrite>& writes) {
    for (auto it = writes.rbegin(); it != writes.rend(); ++it) {
        if (it->kind == DiskWrite::Kind::NewFile)
            QFile::remove(it->path);
        else if (it->kind == DiskWrite::Kind::Link)
            QFile::remove(it->to);
        else if (it->kind == DiskWrite::Kind::MakeFolder)
            QDir().rmdir(it->path);
    }
}

} // namespace velko::bench
