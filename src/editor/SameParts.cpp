/*
 * Compares parts of an object by value, field by field, for code that must know whether two states
 * of a part differ. The samePart overloads build on sameTable, which builds on sameEntry, and add
 * the flags of their section. Sounds and trees also look at whether edits are pending, because
 * their loaded data may differ without any edit. A new field has to be added here, or a change to
 * it goes unnoticed.
 */
#include "editor/SameParts.h"

#include <algorithm>

namespace velko {

// Position and origin count as well as content: the same key and value on another line make a
// different entry.
bool sameEntry(const OdfEntry& a, const OdfEntry& b) {
    return a.Key.view() == b.Key.view() && a.Value.view() == b.Value.view() &&
           a.RawValue.view() == b.RawValue.view() && a.LineNo == b.LineNo &&
           a.OriginLine == b.OriginLine && a.OriginFile == b.OriginFile && a.Level == b.Level &&
           a.ValueType.view() == b.ValueType.view() && a.QuoteEach == b.QuoteEach &&
           a.IsMain == b.IsMain;
}

bool sameTable(const std::vector<OdfEntry>& a, const std::vector<OdfEntry>& b) {
    // The form with both ends returns false for tables of unequal length instead of reading past
    // the shorter one. Order matters: A, B differs from B, A.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameEntry);
}

bool samePart(const KeyLines& a, const KeyLines& b) {
    return sameTable(a.OdfProps, b.OdfProps);
}

bool samePart(const WeaponList& a, const WeaponList& b) {
    return sameTable(a.Weapons, b.Weapons) && sameTable(a.WeaponHardpoints, b.WeaponHardpoints) &&
           a.HasWeapons == b.HasWeapons;
}

bool samePart(const HardpointKeys& a, const HardpointKeys& b) {
    return sameTable(a.Hardpoints, b.Hardpoints) && a.HasHardpoints == b.HasHardpoints;
}

bool samePart(const BuildMenu& a, const BuildMenu& b) {
    return sameTable(a.BuildItems, b.BuildItems) && a.HasBuildItems == b.HasBuildItems;
}

bool samePart(const CraftNames& a, const CraftNames& b) {
    return a == b;
}

bool samePart(const MiscKeys& a, const MiscKeys& b) {
    return sameTable(a.MiscProps, b.MiscProps) && a.HasMiscProps == b.HasMiscProps;
}

namespace {

bool sameSoundLines(const SoundEventBlocks& a, const SoundEventBlocks& b) {
    // The sizes must match before the loops, which index both lists with one counter.
    if (a.Events.size() != b.Events.size() || a.Blocks.size() != b.Blocks.size())
        return false;
    for (size_t i = 0; i < a.Events.size(); ++i)
        if (a.Events[i].EventName != b.Events[i].EventName ||
            a.Events[i].Block != b.Events[i].Block)
            return false;
    for (size_t i = 0; i < a.Blocks.size(); ++i)
        if (a.Blocks[i].Own != b.Blocks[i].Own)
            return false;
    return true;
}

} // namespace

bool samePart(const SoundEventList& a, const SoundEventList& b) {
    if (!sameTable(a.Sounds, b.Sounds) || a.HasSounds != b.HasSounds ||
        a.SoundsChanged != b.SoundsChanged)
        return false;
    // The flags are equal by now, so testing one side is enough. Without sound edits the blocks
    // are ignored, and a list whose blocks were read equals one whose blocks were not.
    return !a.SoundsChanged || sameSoundLines(a.EventBlocks, b.EventBlocks);
}

bool samePart(const TreeStates& a, const TreeStates& b) {
    if (a.TreeEditsPending != b.TreeEditsPending)
        return false;
    // As with the sounds, the trees are compared only when both sides have edits pending.
    return !a.TreeEditsPending || a.TechTrees == b.TechTrees;
}

} // namespace velko
