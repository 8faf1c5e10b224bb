#pragma once
// The game's tree files and the names the editor shows for them.

#include "document/TechTree.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace velko {

struct CatalogueRow {
    const char* fileName; ///< lower case
    const char* displayName;
};

/// The 36 catalogued trees, in the order they are matched.
extern const std::array<CatalogueRow, 36> kTreeCatalogue;

/// The display name of a tree file, matched ignoring case; nothing for a tree that is
/// not catalogued (a mod's own tree, a left-over temporary file).
std::optional<QString> catalogueName(const QString& fileName);

/// One entry of the editor's tree list and the record it stands for.
struct TreeListEntry {
    QString displayName;
    size_t record; ///< index into the collection
};

/// The tree list: one entry per catalogued record, in collection order, not sorted.
std::vector<TreeListEntry> ListTrees(const std::vector<TechTree>& trees);

} // namespace velko
