#pragma once
// The one open object: its parts (every key line read, the category tables with their
// section flags, the craft names, the sound events and the tree states) and the names and
// paths of the open file.

#include "document/IncludeChain.h"
#include "document/ObjectParts.h"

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
    KeyLines keyLines;
    WeaponList weapons;
    HardpointKeys hardpoints;
    BuildMenu buildMenu;
    CraftNames craftNames;
    MiscKeys misc;
    SoundEventList sounds;
    TreeStates trees;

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

    /// The include chain as the load read it; empty after the reset.
    IncludeChain Chain;

    /// Resets the object for a new load: a fresh object with one blank key line and one
    /// empty names line, which keeps the names and paths marked "kept".
    void InitStartupVars();
};

/// The object's name as reports and captions show it: the class field's text after
/// loading (ObjectName) as text.
QString displayName(const Document& doc);

} // namespace velko
