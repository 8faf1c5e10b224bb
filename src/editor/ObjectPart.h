#pragma once
// One part of the open object as a dialog changes it, as a value the undo stack keeps.
// The tree states and the sound lines stand for what the trees and the sound-event table
// held when they were read; when a save has written those files since, a value put back
// is first made true to them (read again, stamps and lines of the files as they are), so
// that the next save writes it back without taking the files for changed by another
// program.

#include "document/ObjectParts.h"

#include <variant>

namespace velko {

class AppState;
struct Document;

using ObjectPart = std::variant<WeaponList, HardpointKeys, BuildMenu, CraftNames, MiscKeys,
                                SoundEventList, TreeStates>;

/// Whether two values of the same part hold the same (values of different parts never do).
bool samePart(const ObjectPart& a, const ObjectPart& b);

/// The part before a dialog's OK, as an undo puts it back: tree states or sound lines
/// that were unread then are read now (the OK has written nothing yet), so that an undo
/// after a save writes them back.
ObjectPart partBeforeOk(const AppState& app, const Document& doc, ObjectPart before,
                        const ObjectPart& after);

/// Puts part into its place in doc, made true to the files as they are now.
void putPart(const AppState& app, Document& doc, ObjectPart part);

} // namespace velko
