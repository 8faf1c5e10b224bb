#pragma once
// The one open object: every key line read, the six category tables, the craft names,
// the section flags and the names and paths of the open file.

#include "document/EventBlock.h"
#include "document/IncludeChain.h"
#include "document/OdfEntry.h"
#include "document/TechTree.h"

#include <QString>
#include <string>
#include <vector>

namespace velko {

/// The game numbers table elements, list positions and text-box tags from 1; the tables
/// here are 0-based vectors. These two functions are the one place that converts.
inline int toOneBased(size_t index) {
    return static_cast<int>(index) + 1;
}
inline size_t fromOneBased(int number) {
    return static_cast<size_t>(number - 1);
}

struct Document {
    /// Every key line in reading order, then entries appended by the window and the misc
    /// editor. After the reset it holds one blank entry, which the first key line read
    /// overwrites.
    std::vector<OdfEntry> OdfProps;

    // Category tables; empty after the reset.
    std::vector<OdfEntry> Weapons;
    std::vector<OdfEntry> WeaponHardpoints;
    std::vector<OdfEntry> Hardpoints;
    std::vector<OdfEntry> BuildItems;
    std::vector<OdfEntry> Sounds;
    std::vector<OdfEntry> MiscProps;

    /// The possibleCraftNames value as written, quotes included, when not empty.
    std::string CraftNamesValue;
    /// Continuation lines of the names list; one empty string after the reset.
    std::vector<std::string> CraftNameLines;

    bool HasWeapons = false;
    bool HasHardpoints = false;
    bool HasBuildItems = false;
    bool HasSounds = false;
    bool HasMiscProps = false;
    bool HasCraftNamesKey = false;
    bool HasCraftNamesValue = false;
    bool HasCraftNameLines = false;
    bool SoundsChanged = false;
    /// The object's blocks of the sound-event table, read by the sounds editor.
    SoundEventBlocks EventBlocks;

    /// Full path of the ODF to open or just opened (kept by the reset).
    QString OdfPath;
    /// Its file name with extension (kept).
    QString OdfFileName;
    /// OdfPath without OdfFileName, ending with the separator (emptied).
    QString OdfFolder;
    /// The file the writer writes (emptied).
    QString DocPath;
    /// DocPath as the load read it (emptied).
    FileStamp OdfAsRead;
    /// The class field's text after loading; appended to error reports (kept).
    std::string ObjectName;
    /// Display race name, e.g. "Klingon" (kept).
    std::string RaceName;
    /// The race field's text after loading (kept).
    std::string RaceKey;

    /// The object's entry in every tech-tree file, in listing order; empty until the
    /// dependencies editor first reads the trees.
    std::vector<TechTree> TechTrees;
    /// OK in the dependencies editor confirmed changes of TechTrees that no save has
    /// written yet: the editor's next opening shows them instead of reading the trees.
    bool TreeEditsPending = false;

    /// The include chain as the load read it; empty after the reset.
    IncludeChain Chain;

    /// Resets the object for a new load. The names and paths marked "kept" survive.
    void InitStartupVars();
};

/// The object's name as reports and captions show it: the class field's text after
/// loading (ObjectName) as text.
QString displayName(const Document& doc);

/// The lists of doc as they stand.
ListTables listTablesOf(const Document& doc);
/// The names list of doc as it stands, the other tables empty.
ListTables craftNamesOf(const Document& doc);

} // namespace velko
