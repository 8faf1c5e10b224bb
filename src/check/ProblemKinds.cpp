/*
 * Turns a CheckKind into the texts that stand for it in reports. One constexpr table holds an id
 * and a description for each kind, in the order of the enum, so a lookup is a plain array access
 * with the enum value as the index. A static_assert ties the table to the enum while compiling.
 * The public functions only read the table, so there is nothing to set up and no order of calls to
 * keep.
 */
#include "check/ProblemKinds.h"

#include <array>

namespace velko {
namespace {

// Both texts point at string literals, which live as long as the program, so nothing here owns or
// frees them. The id is read as Latin-1 and the description as UTF-8, so only the description may
// use letters beyond Latin-1.
struct KindText {
    CheckKind kind;
    const char* id;
    const char* description;
};

// clang-format off
constexpr std::array kKinds = {
    KindText{CheckKind::Other, "other", ""},
    KindText{CheckKind::IncludeNotFound, "include-not-found",
             "An #include names a file that no folder holds."},
    KindText{CheckKind::IncludeCycle, "include-cycle",
             "An #include names a file that is already part of the chain."},
    KindText{CheckKind::IncludeOutside, "include-outside",
             "An #include names a file outside the game folder."},
    KindText{CheckKind::IncludeEmpty, "include-empty", "An #include line names no file."},
    KindText{CheckKind::WeaponNotFound, "weapon-not-found",
             "A weapon line names a weapon whose ODF no folder of odf holds."},
    KindText{CheckKind::WeaponUnnamed, "weapon-unnamed", "A weapon's ODF has no wpnName line."},
    KindText{CheckKind::BuildItemNotFound, "build-item-not-found",
             "A build item names an ODF that no folder of odf holds."},
    KindText{CheckKind::TooltipNotFound, "tooltip-not-found",
             "A tooltip identifier is missing from the string table."},
    KindText{CheckKind::StringTableLine, "string-table-line",
             "A line of the string table names a tooltip but cannot be cut."},
    KindText{CheckKind::StringTableMissing, "string-table-missing",
             "The string table is missing."},
    KindText{CheckKind::StringTableUnreadable, "string-table-unreadable",
             "The string table cannot be read."},
    KindText{CheckKind::PictureMissing, "picture-missing", "An object has no ship picture."},
    KindText{CheckKind::ObjectInNoTree, "object-in-no-tree", "An object stands in no tech tree."},
    KindText{CheckKind::TreeEntryUnreadable, "tree-entry-unreadable",
             "A tech tree entry cannot be read whole."},
    KindText{CheckKind::TreeEntryNotFound, "tree-entry-not-found",
             "A tech tree entry names an ODF that no folder of odf holds."},
    KindText{CheckKind::TreeEntryLetters, "tree-entry-letters",
             "A tech tree entry names its object in other letters."},
    KindText{CheckKind::PrerequisiteNotFound, "prerequisite-not-found",
             "A prerequisite names no object of the game."},
    KindText{CheckKind::NoTechTree, "no-tech-tree", "The game has no tech tree."},
    KindText{CheckKind::SoundLineUnreadable, "sound-line-unreadable",
             "A line of a sound block cannot be read."},
    KindText{CheckKind::SoundFileNotFound, "sound-file-not-found",
             "A sound line names a file the sounds folder does not hold."},
    KindText{CheckKind::SoundBlockNotFound, "sound-block-not-found",
             "A sound event names a block the sound-event table lacks."},
    KindText{CheckKind::SoundTableMissing, "sound-table-missing",
             "The sound-event table is missing."},
    KindText{CheckKind::SpriteEntriesOrphaned, "sprite-entries-orphaned",
             "The sprite table holds the entries of a removed object."},
    KindText{CheckKind::LinkLoops, "link-loops",
             "A folder link leads back to a folder that holds it."},
    KindText{CheckKind::LinkOutside, "link-outside",
             "A folder link leads outside the game folder."},
    KindText{CheckKind::NotAFile, "not-a-file", "Something named like an ODF is no file."},
    KindText{CheckKind::SaveLeftover, "save-leftover",
             "A temporary of an interrupted save is left."},
    KindText{CheckKind::ObjectUnreadable, "object-unreadable",
             "An object cannot be read to its end."},
    KindText{CheckKind::CheckFailed, "check-failed", "A file cannot be checked."},
    KindText{CheckKind::Unreadable, "unreadable", "A file or folder cannot be read."},
    KindText{CheckKind::UnreadableContent, "unreadable-content",
             "Part of a file's contents cannot be read."},
};
// clang-format on

// The table lists the kinds in the order declared, so that a kind is its own index.
constexpr bool inOrder() {
    // A row out of place is caught at its own index: if include-not-found (1) and include-cycle
    // (2) changed places, i = 1 would meet the value 2 and give false. A row left out shifts those
    // after it and fails in the same way.
    for (size_t i = 0; i < kKinds.size(); ++i)
        if (static_cast<size_t>(kKinds[i].kind) != i)
            return false;
    // The loop alone would accept a table that stops early, since the rows it has are in place.
    // The last row is therefore compared with the last kind by name, and a kind added at the end
    // of the enum has to be named here too.
    return kKinds.back().kind == CheckKind::UnreadableContent;
}
static_assert(inOrder(), "every kind once, in the order declared");

// The index is not checked at run time: the caller must pass a declared enumerator, which the
// assertion above matches to a row. The reference is to static storage and stays valid.
const KindText& textOf(CheckKind kind) {
    return kKinds[static_cast<size_t>(kind)];
}

} // namespace

// For CheckKind::WeaponNotFound, value 5, this reads row 5 and gives "weapon-not-found".
QString kindId(CheckKind kind) {
    return QString::fromLatin1(textOf(kind).id);
}

QString kindDescription(CheckKind kind) {
    return QString::fromUtf8(textOf(kind).description);
}

// Other is left out by its value and not by its position, so the result is one shorter than the
// table. A new row appears here without a change to this function.
std::vector<CheckKind> checkKinds() {
    std::vector<CheckKind> kinds;
    for (const KindText& k : kKinds)
        if (k.kind != CheckKind::Other)
            kinds.push_back(k.kind);
    return kinds;
}

} // namespace velko
