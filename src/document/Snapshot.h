#pragma once
// What a dialog over the object edits, as it was when the dialog opened; Cancel puts it
// back. Each dialog names the parts it edits, and only those are kept and restored, so
// that what the dialog leaves on purpose (the misc editor's added OdfProps entry, for
// one) stays.

#include "document/Document.h"

#include <optional>

namespace velko {

// The parts and their operators live in a namespace of their own, so that the operators
// are found for parts only (by argument-dependent lookup) and never hide other operator|
// overloads, such as Qt's key combinations, from code in this namespace.
namespace parts {

enum class DocPart : unsigned {
    Weapons = 1u << 0,          ///< Weapons, WeaponHardpoints and HasWeapons
    Hardpoints = 1u << 1,       ///< Hardpoints and HasHardpoints
    BuildItems = 1u << 2,       ///< BuildItems and HasBuildItems
    Sounds = 1u << 3,           ///< Sounds and HasSounds
    MiscProps = 1u << 4,        ///< MiscProps and HasMiscProps
    CraftNames = 1u << 5,       ///< CraftNamesValue, CraftNameLines and their three flags
    EventBlocks = 1u << 6,      ///< EventBlocks and SoundsChanged
    TechTrees = 1u << 7,        ///< the tech-tree entries
};

constexpr DocPart operator|(DocPart a, DocPart b) {
    return static_cast<DocPart>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool contains(DocPart set, DocPart part) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(part)) != 0;
}

} // namespace parts

using parts::contains;
using parts::DocPart;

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
