#pragma once
// The listings of one scan (one load, one dialog scan): each folder is listed at most
// once, however often the scan asks for it.

#include "platform/FileSystem.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace velko {

class FolderListings {
public:
    explicit FolderListings(const FileSystem& files) : m_files(files) {}

    /// As FileSystem::listFiles and listSubfolders, each folder listed once. A failure is
    /// not kept: asking again lists again and throws again.
    const QStringList& files(const QString& folder);
    const QStringList& subfolders(const QString& folder);

private:
    const FileSystem& m_files;
    QHash<QString, QStringList> m_fileLists;
    QHash<QString, QStringList> m_subfolders;
};

} // namespace velko
