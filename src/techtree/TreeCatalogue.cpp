/*
 * Turns tree file names into display names and a collection of tree records into list entries.
 * ListTrees asks catalogueName about each record and drops those that get no name, so the table
 * alone decides which trees can be listed. The table is constant and the functions keep no state
 * between calls.
 */
#include "techtree/TreeCatalogue.h"

namespace velko {

// The count of 36 stands here and in the header and must follow the rows: one row too many does
// not compile, while one too few leaves a last row with null names.
const std::array<CatalogueRow, 36> kTreeCatalogue = {{
    {"c2_fed01.tt", "Fed Campaign Mission 1"},
    {"c2_fed02.tt", "Fed Campaign Mission 2"},
    {"c2_fed03.tt", "Fed Campaign Mission 3"},
    {"c2_fed04.tt", "Fed Campaign Mission 4"},
    {"c2_fed05.tt", "Fed Campaign Mission 5"},
    {"c2_fed06.tt", "Fed Campaign Mission 6"},
    {"c2_fed07.tt", "Fed Campaign Mission 7"},
    {"c2_fed08.tt", "Fed Campaign Mission 8"},
    {"c2_fed09.tt", "Fed Campaign Mission 9"},
    {"c2_fed10.tt", "Fed Campaign Mission 10"},
    {"c2_borg01.tt", "Borg Campaign Mission 1"},
    {"c2_borg02.tt", "Borg Campaign Mission 2"},
    {"c2_borg03.tt", "Borg Campaign Mission 3"},
    {"c2_borg04.tt", "Borg Campaign Mission 4"},
    {"c2_borg05.tt", "Borg Campaign Mission 5"},
    {"c2_borg06.tt", "Borg Campaign Mission 6"},
    {"c2_borg07.tt", "Borg Campaign Mission 7"},
    {"c2_borg08.tt", "Borg Campaign Mission 8"},
    {"c2_borg09.tt", "Borg Campaign Mission 9"},
    {"c2_borg10.tt", "Borg Campaign Mission 10"},
    {"c2_kling01.tt", "Klingon Campaign Mission 1"},
    {"c2_kling02.tt", "Klingon Campaign Mission 2"},
    {"c2_kling03.tt", "Klingon Campaign Mission 3"},
    {"c2_kling04.tt", "Klingon Campaign Mission 4"},
    {"c2_kling05.tt", "Klingon Campaign Mission 5"},
    {"c2_kling06.tt", "Klingon Campaign Mission 6"},
    {"c2_kling07.tt", "Klingon Campaign Mission 7"},
    {"c2_kling08.tt", "Klingon Campaign Mission 8"},
    {"c2_kling09.tt", "Klingon Campaign Mission 9"},
    {"c2_kling10.tt", "Klingon Campaign Mission 10"},
    {"freetech.tt", "Free Tech"},
    {"fulltech.tt", "Full Tech (Basic Tree)"},
    {"tech1.tt", "Standard Tech"},
    {"nosci.tt", "No Science Ships"},
    {"nospweap.tt", "No Special Weapons"},
    {"nosuper.tt", "No Super Weapons"},
}};

std::optional<QString> catalogueName(const QString& fileName) {
    // Only the argument is lowered, so a row with a capital in its file name could never match.
    // "FreeTech.TT" becomes "freetech.tt" and gives "Free Tech".
    const QString lower = fileName.toLower();
    for (const CatalogueRow& row : kTreeCatalogue)
        if (lower == QLatin1String(row.fileName))
            return QString::fromLatin1(row.displayName);
    return std::nullopt;
}

std::vector<TreeListEntry> ListTrees(const std::vector<TechTree>& trees) {
    std::vector<TreeListEntry> entries;
    // The index kept is the one in trees, not in entries: with an uncatalogued record at 0 and
    // tech1.tt at 1, the first entry has record 1.
    for (size_t i = 0; i < trees.size(); ++i)
        if (const std::optional<QString> name = catalogueName(trees[i].FileName))
            entries.push_back({*name, i});
    return entries;
}

} // namespace velko
