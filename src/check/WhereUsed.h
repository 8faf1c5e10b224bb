#pragma once
// Where Used: every line of the game tree that refers to one file by the game's own rules.
// For an ODF: the #include lines that read it (directly, or through a chain, told at the
// object's own #include line that starts it), the build items and the weapon slots whose
// search finds it, the tech-tree entries and prerequisites naming it, and the sprite-table
// lines named after it; for a sound file, the sound-event table's lines naming it. Beside
// them, what an object itself uses: its sound blocks and its tooltip lines.

#include "check/GameFileRef.h"

#include <QString>
#include <vector>

namespace velko {

class GameIndex;

struct WhereUsedResult {
    /// The lines that refer to the file, in the order of the files of the tree.
    std::vector<GameFileRef> usedBy;
    /// What the object uses (none for a file that is no ODF).
    std::vector<GameFileRef> uses;
};

/// The references to the file at path (on disk, below the index's root), over an index
/// brought up to date.
WhereUsedResult whereUsed(const GameIndex& index, const QString& path);

} // namespace velko
