#pragma once
// The file layer under the index of the game tree (GameIndex): it reads each file once per
// build, keeping its bytes and its stamp, and tells a later question whether the tree
// changed since.

#include "platform/FileSystem.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velko {

/// The key by which the index knows a path: the path cleaned, '/' between folders.
QString indexPathKey(const QString& path);
/// Whether two stamps tell the same file state.
bool sameStamp(const FileStat& a, const FileStat& b);

/// The file layer under one build of the index: files whose stamp is the same as at the
/// last build are given from the bytes kept then, and what was read and listed is noted,
/// so that a later question can tell whether the tree changed.
class StampedDisk : public FileSystem {
public:
    std::string readBytes(const QString& path) const override;
    /// The bytes of the file, read unless its stamp is the one of the last read. Throws
    /// FileError as readBytes does.
    const std::string& bytes(const QString& path) const;
    FolderContents listContents(const QString& folder) const override;

    /// The stamp of a file as last read, if it was.
    const FileStat* statOf(const QString& path) const;
    /// The bytes of a file read by the last build, if it read it.
    const std::string* bytesOf(const QString& path) const;
    /// Whether every file read and every folder listed is as it was.
    bool unchanged() const;
    /// Forgets what is noted of these files, so that they are read again.
    void forget(const QStringList& paths);
    /// Starts a new build: what it does not read again is let go afterwards.
    void beginBuild();
    void endBuild();

private:
    struct Kept {
        FileStat stat;
        /// Shared, so that they stay where they are while the table grows.
        std::shared_ptr<const std::string> bytes;
    };
    mutable QHash<QString, Kept> m_files;
    /// The files kept, by their folders, as unchanged() looks at them.
    struct Folder {
        QStringList names;
        std::vector<FileStat> stats;
    };
    mutable std::optional<QHash<QString, Folder>> m_folders;
    /// Each folder listed, with its stamp as it was listed.
    mutable QHash<QString, FileStat> m_listings;
    /// The files read by the build under way.
    mutable QSet<QString> m_used;
};

} // namespace velko
