#include "game/FolderListings.h"

namespace velko {

const QStringList& FolderListings::files(const QString& folder) {
    if (auto it = m_fileLists.constFind(folder); it != m_fileLists.cend())
        return *it;
    return *m_fileLists.insert(folder, m_files.listFiles(folder));
}

const QStringList& FolderListings::subfolders(const QString& folder) {
    if (auto it = m_subfolders.constFind(folder); it != m_subfolders.cend())
        return *it;
    return *m_subfolders.insert(folder, m_files.listSubfolders(folder));
}

} // namespace velko
