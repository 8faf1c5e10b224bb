#pragma once
// The parts of an open object that a recovery file keeps: each part of the document that
// differs from the part as the load left it, as the part's own data under the names of
// its fields, and the boxes' texts; never a rendering of the object's file. Applied to the
// same object freshly loaded, they give it back as it was edited.
//
//   "keyLines"    {"OdfProps": entries}
//   "weapons"     {"Weapons": entries, "WeaponHardpoints": entries, "HasWeapons"}
//   "hardpoints"  {"Hardpoints": entries, "HasHardpoints"}
//   "buildMenu"   {"BuildItems": entries, "HasBuildItems"}
//   "craftNames"  {"CraftNamesValue", "CraftNameLines", the three flags}
//   "misc"        {"MiscProps": entries, "HasMiscProps"}
//   "sounds"      {"Sounds": entries, "HasSounds", "SoundsChanged", "tableAsRead": stamp,
//                  "own": [{"event": n, "lines": the object's sound lines of its block}]}
//   "trees"       {"TechTrees": [{"FileName", "PreReqs", "LineNo", "State", "AsRead"}],
//                  "TreeEditsPending"}
//   "boxes"       [{"control": "txtClass", "typed": text as shown, "entry": n or -1}]
//
// An entry is [key, value, raw value, line, origin line, origin file, level, value type,
// quote each, main]; a stamp {"taken", "size", "modifiedNs", "hash"}.

#include <QJsonObject>

namespace velko {

class AppState;
struct Document;
struct FormState;

/// The parts of doc and form that differ from loaded and loadedForm; empty when none does.
QJsonObject changedParts(const Document& doc, const FormState& form, const Document& loaded,
                         const FormState& loadedForm);

/// Puts parts onto doc and form, freshly loaded from the same object: tables, flags and
/// names replaced, tree entries and the table's sound lines put back with the stamps of
/// the files as they were read then. Throws RecoveryBroken for a part it cannot read.
void applyParts(AppState& app, Document& doc, FormState& form, const QJsonObject& parts);

} // namespace velko
