/*
 * Copies chosen parts of a document aside and later copies the same parts back. Construction and
 * restore share copyParts with the direction reversed, and the mask stored at construction decides
 * both copies, so a restore never writes a part that was not kept.
 */
#include "document/Snapshot.h"

namespace velko {

namespace {

// Copies the parts from one document to the other.
void copyParts(const Document& from, Document& to, DocPart parts) {
    // Each part is tested by its own bit: Weapons | Sounds is 1 + 8 = 9, which copies those two
    // groups and skips the rest.
    if (contains(parts, DocPart::Weapons)) {
        to.Weapons = from.Weapons;
        to.WeaponHardpoints = from.WeaponHardpoints;
        to.HasWeapons = from.HasWeapons;
    }
    if (contains(parts, DocPart::Hardpoints)) {
        to.Hardpoints = from.Hardpoints;
        to.HasHardpoints = from.HasHardpoints;
    }
    if (contains(parts, DocPart::BuildItems)) {
        to.BuildItems = from.BuildItems;
        to.HasBuildItems = from.HasBuildItems;
    }
    if (contains(parts, DocPart::Sounds)) {
        to.Sounds = from.Sounds;
        to.HasSounds = from.HasSounds;
    }
    if (contains(parts, DocPart::MiscProps)) {
        to.MiscProps = from.MiscProps;
        to.HasMiscProps = from.HasMiscProps;
    }
    if (contains(parts, DocPart::CraftNames)) {
        to.CraftNamesValue = from.CraftNamesValue;
        to.CraftNameLines = from.CraftNameLines;
        to.HasCraftNamesKey = from.HasCraftNamesKey;
        to.HasCraftNamesValue = from.HasCraftNamesValue;
        to.HasCraftNameLines = from.HasCraftNameLines;
    }
    // SoundsChanged goes back with the event blocks; keeping Sounds alone leaves it untouched.
    if (contains(parts, DocPart::EventBlocks)) {
        to.EventBlocks = from.EventBlocks;
        to.SoundsChanged = from.SoundsChanged;
    }
    if (contains(parts, DocPart::TechTrees))
        to.TechTrees = from.TechTrees;
}

} // namespace

Snapshot::Snapshot(const Document& doc, DocPart parts) : m_parts(parts) {
    copyParts(doc, m_kept, parts);
}

void Snapshot::restore(Document& doc) const {
    copyParts(m_kept, doc, m_parts);
}

} // namespace velko
