#pragma once
// What a dialog over the object edits, as it was when the dialog opened; Cancel puts it
// back. Each dialog names the parts it edits, and only those are kept and restored, so
// that what the dialog leaves on purpose (the misc editor's added OdfProps entry, for
// one) stays.

#include "document/Document.h"

#include <optional>

namespace velko {

enum class DocPart : unsigned {
    Weapons = 1u << 0,     ///< Weapons, WeaponHardpoints and HasWeapons
    Hardpoints = 1u << 1,  ///< Hardpoints and HasHardpoints
    BuildItems = 1u << 2,  ///< BuildItems and HasBuildItems
    Sounds = 1u << 3,      ///< Sounds and HasSounds
    MiscProps = 1u << 4,   ///< MiscProps and HasMiscProps
    CraftNames = 1u << 5,  ///< CraftNamesValue, CraftNameLines and their three flags
    EventBlocks = 1u << 6, ///< EventBlocks and SoundsChanged
    TechTrees = 1u << 7,   ///< the tech-tree entries
};

constexpr bool contains(DocPart set, DocPart part) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(part)) != 0;
}

} // namespace velko

// Outside the namespace: an operator| of the namespace would hide the global ones (Qt's
// key combinations among them) from all code in the namespace that sees this header.
constexpr velko::DocPart operator|(velko::DocPart a, velko::DocPart b) {
    return static_cast<velko::DocPart>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

namespace velko {

class Snapshot {
public:
    /// Keeps the parts of doc.
    Snapshot(const Document& doc, DocPart parts);
    /// Puts the kept parts back into doc.
    void restore(Document& doc) const;

private:
    DocPart m_parts;
    Document m_kept;
};

} // namespace velko
