#pragma once
// Whether two values of a part of the object hold the same: every field of every entry,
// and the section flags.

#include "document/ObjectParts.h"

namespace velko {

bool sameEntry(const OdfEntry& a, const OdfEntry& b);
bool sameTable(const std::vector<OdfEntry>& a, const std::vector<OdfEntry>& b);

bool samePart(const KeyLines& a, const KeyLines& b);
bool samePart(const WeaponList& a, const WeaponList& b);
bool samePart(const HardpointKeys& a, const HardpointKeys& b);
bool samePart(const BuildMenu& a, const BuildMenu& b);
bool samePart(const CraftNames& a, const CraftNames& b);
bool samePart(const MiscKeys& a, const MiscKeys& b);
/// The events and flags, and, while the sound edits are unsaved, the edited sound lines;
/// blocks read or not read count alike.
bool samePart(const SoundEventList& a, const SoundEventList& b);
/// The pending flag, and, while tree edits are pending, the trees; trees read or not read
/// without edits count alike.
bool samePart(const TreeStates& a, const TreeStates& b);

} // namespace velko
