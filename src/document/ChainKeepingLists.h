#pragma once
// The list sections of a save that keeps the include chain: each list is compared with
// the list as the load read it, item by item, and only the items that changed reach the
// own file. Lines of items the user left alone stay as they stand, in whichever file.

#include "document/ChainEdits.h"
#include "document/Classifier.h"

#include <vector>

namespace velko {

/// A list whose lines are told apart by their keys (hardpoints, sounds, misc): a line
/// whose value changed is rewritten, a line gone is removed, a new key gets a line. Keys
/// are matched exactly, then ignoring letter case (the hardpoints editor writes its own
/// spelling of a key), and a changed line keeps the key as it was read, so that an
/// override hides the included line it replaces.
void writeKeyedList(ChainEdits& edits, ListKind kind, const std::vector<OdfEntry>& loaded,
                    const std::vector<OdfEntry>& now);

/// The build menu, whose editor numbers its items again on OK: items are matched by the
/// object they name, not by their keys. An item in place of one that went takes that
/// one's key; any other new item takes a number no file of the chain uses.
void writeBuildItems(ChainEdits& edits, const std::vector<OdfEntry>& loaded,
                     const std::vector<OdfEntry>& now);

/// The weapons with their hardpoint lines, paired by number as the editor pairs them;
/// weapons are matched by the weapon they name, like build items. Hardpoint lines of no
/// weapon stay where they stand, unless the user removed every weapon.
void writeWeapons(ChainEdits& edits, const ListTables& loaded, const std::vector<OdfEntry>& weapons,
                  const std::vector<OdfEntry>& weaponHardpoints);

} // namespace velko
