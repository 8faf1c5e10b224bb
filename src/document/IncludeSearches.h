#pragma once
// The include searches of one scan over many objects (the whole-tree check). Within a
// scan the files do not change, so the same include name searched in the same object
// folder, or in the game's odf folder, finds the same file and meets the same folders that
// cannot be listed: each search is made once, and its problems are given again for every
// object that meets it. An include that led to a readable file inside the game folder is
// kept with that file's parsed lines, so that the next object meeting it (each object of
// a long chain meets every include after its own) takes them without a search, a path
// check or a lookup of the file. One scan's readers on one thread share it.

#include "document/ParsedOdf.h"
#include "game/Problem.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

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
    /// An include that was read without a failure: the file as found, what makes it the
    /// same file, its parsed lines, and the folders its search could not list.
    struct Resolved {
        QString path;
        QString key;
        uint32_t keyId = 0;
        std::shared_ptr<const ParsedOdf> parsed;
        Problems unlistedFolders;
    };
    using ResolvedByName = std::unordered_map<std::string, Resolved>;
    /// By the object's folder and the object name the reports carry, then by the include
    /// name as written.
    QHash<std::pair<QString, QString>, ResolvedByName> m_resolved;
    /// What makes a file the same file (FileSystem::sameFileKey), numbered, so that a
    /// reader's include chain notes its files by number: each chain is one more number,
    /// and a file is in the chain whose number it holds.
    QHash<QString, uint32_t> m_keyIds;
    std::vector<uint32_t> m_inChain;
    uint32_t m_chains = 0;
    uint32_t keyIdOf(const QString& key) {
        auto it = m_keyIds.constFind(key);
        if (it == m_keyIds.cend()) {
            it = m_keyIds.insert(key, static_cast<uint32_t>(m_inChain.size()));
            m_inChain.push_back(0);
        }
        return *it;
    }
};

} // namespace velko
