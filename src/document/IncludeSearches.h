#pragma once
// The include searches of one scan over many objects (the whole-tree check). Within a
// scan the files do not change, so the same include name searched in the same object
// folder, or in the game's odf folder, finds the same file and meets the same folders that
// cannot be listed: each search is made once, and its problems are given again for every
// object that meets it. One scan's readers on one thread share it.

#include "game/Problem.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace velko {

class IncludeSearches {
private:
    friend class OdfReader;
    struct Found {
        /// The file found, or empty.
        QString path;
        /// The folders on the way that could not be listed.
        Problems unlistedFolders;
    };
    /// The game's odf folder once looked for; empty when it does not exist.
    std::optional<QString> m_odfFolder;
    /// By the object name the reports carry and the include name as written.
    QHash<std::pair<QString, QString>, Found> m_inOdfFolder;
    /// By the object's folder and the include name as written: the file, or empty.
    QHash<std::pair<QString, QString>, QString> m_inObjectFolder;
};

} // namespace velko
