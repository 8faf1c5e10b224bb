#pragma once
// The kinds of problem the game check reports: the rule a code scanning service files a
// problem under, and with the file, key and value, the identity by which a baseline knows
// it again after edits elsewhere in its file (its line may move; these stay). Each kind's
// id is written into baselines, so an id never changes.

#include <QString>
#include <vector>

namespace velko {

enum class CheckKind {
    /// A problem made without a kind (never by the check itself).
    Other,
    IncludeNotFound,
    IncludeCycle,
    IncludeOutside,
    IncludeEmpty,
    WeaponNotFound,
    WeaponUnnamed,
    BuildItemNotFound,
    TooltipNotFound,
    StringTableLine,
    StringTableMissing,
    StringTableUnreadable,
    PictureMissing,
    ObjectInNoTree,
    TreeEntryUnreadable,
    TreeEntryNotFound,
    TreeEntryLetters,
    PrerequisiteNotFound,
    NoTechTree,
    SoundLineUnreadable,
    SoundFileNotFound,
    SoundBlockNotFound,
    SoundTableMissing,
    SpriteEntriesOrphaned,
    LinkLoops,
    LinkOutside,
    NotAFile,
    SaveLeftover,
    ObjectUnreadable,
    CheckFailed,
    Unreadable,
    UnreadableContent,
};

/// The kind's id, such as "weapon-not-found"; "other" for Other.
QString kindId(CheckKind kind);

/// A sentence saying what problems of the kind are, for a rule's description; empty for
/// Other.
QString kindDescription(CheckKind kind);

/// Every kind the check reports (all but Other), in the order declared.
std::vector<CheckKind> checkKinds();

} // namespace velko
