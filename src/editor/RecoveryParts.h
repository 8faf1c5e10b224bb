#pragma once
// The parts of an open object that a recovery file keeps: each part that differs from the
// object as its load left it, as the part's own data (entries, flags, names, tree entries,
// sound lines, the boxes' texts), never a rendering of the object's file. Applied to the
// same object freshly loaded, they give it back as it was edited.
//
//   "props", "weapons", "weaponHardpoints", "hardpoints", "buildItems", "sounds", "misc"
//       the entry tables: [[key, value, raw value, line, origin line, origin file, level,
//       value type, quote each, main], ...]
//   "flags"       the section flags {"hasWeapons": true, ...}
//   "craftNames"  {"value": the names value, "lines": [continuation lines]}
//   "techTrees"   {"pending": confirmed and unsaved, "trees": [{"file", "preReqs", "line",
//                  "state", "asRead"}]}
//   "soundLines"  {"asRead": the table as read, "events": [{"event": n, "own": [lines]}]}
//   "boxes"       [{"control": "txtClass", "typed": text as shown, "entry": n or -1}]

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
