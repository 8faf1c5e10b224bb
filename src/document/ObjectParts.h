#pragma once
// The parts of the open object, each a value that one editor changes as a whole: a dialog
// works on a copy of its part and gives the new part back on OK, and the object takes it
// in one assignment. Each part holds the tables and section flags of its sections under
// the names the game's files and the editor's routines give them.

#include "document/EventBlock.h"
#include "document/OdfEntry.h"
#include "document/TechTree.h"

#include <string>
#include <vector>

namespace velko {

/// Every key line of the object: the main property boxes read and write their entries
/// here; the category tables are filed from it.
struct KeyLines {
    /// Every key line in reading order, then the entries the window appended for its
    /// boxes. After the reset it holds one blank entry, which the first key line read
    /// overwrites.
    std::vector<OdfEntry> OdfProps;
};

/// The weaponN lines with their weaponHardpointsN lines.
struct WeaponList {
    std::vector<OdfEntry> Weapons;
    std::vector<OdfEntry> WeaponHardpoints;
    bool HasWeapons = false;
};

/// The hardpoint lines other than the weapons' own.
struct HardpointKeys {
    std::vector<OdfEntry> Hardpoints;
    bool HasHardpoints = false;
};

/// The build-item lines.
struct BuildMenu {
    std::vector<OdfEntry> BuildItems;
    bool HasBuildItems = false;
};

/// The possibleCraftNames key with its continuation lines.
struct CraftNames {
    /// The possibleCraftNames value as written, quotes included, when not empty.
    std::string CraftNamesValue;
    /// Continuation lines of the names list; one empty string after the reset.
    std::vector<std::string> CraftNameLines;
    bool HasCraftNamesKey = false;
    bool HasCraftNamesValue = false;
    bool HasCraftNameLines = false;

    bool operator==(const CraftNames&) const = default;
};

/// Every key no other part holds.
struct MiscKeys {
    std::vector<OdfEntry> MiscProps;
    bool HasMiscProps = false;
};

/// The object's sound events and, as far as the sounds editor read them, their blocks of
/// the sound-event table with the sounds edited in them.
struct SoundEventList {
    std::vector<OdfEntry> Sounds;
    bool HasSounds = false;
    /// The object's blocks of the sound-event table, read by the sounds editor.
    SoundEventBlocks EventBlocks;
    /// The blocks hold sound edits that no save has written yet.
    bool SoundsChanged = false;
};

/// The object's entry in every tech-tree file.
struct TreeStates {
    /// In listing order; empty until the dependencies editor first reads the trees.
    std::vector<TechTree> TechTrees;
    /// OK in the dependencies editor confirmed changes of TechTrees that no save has
    /// written yet: the editor's next opening shows them instead of reading the trees.
    bool TreeEditsPending = false;
};

/// The parts that hold the object's list sections, as the list editors change them and as
/// the load filed them.
struct ListTables {
    WeaponList weapons;
    HardpointKeys hardpoints;
    BuildMenu buildMenu;
    SoundEventList sounds;
    MiscKeys misc;
    CraftNames craftNames;
};

} // namespace velko
