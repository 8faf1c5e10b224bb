#pragma once

#include "document/CompactText.h"

#include <cstdint>

namespace velko {

/// One key line of the open object. An object may have millions of them, each kept twice
/// (the entry and its list element), so an entry takes 64 bytes.
struct OdfEntry {
    /// The key as written: left of the first "=", trimmed of spaces, case kept.
    CompactText Key;
    /// Right of the first "=", trimmed; double quotes removed except for
    /// possibleCraftNames.
    CompactText Value;
    /// The value as it stood right of "=", trimmed, quotes kept. The writer uses it to
    /// write an unchanged value of several quoted words exactly as it stood.
    CompactText RawValue;
    /// Running line counter over every file read for the object, starting at 1.
    int LineNo = 0;
    /// Where the line was read: the line's number within its file, from 1, and the file's
    /// place in the include chain (OriginFile: 1 = the object's own file, 2 the file it
    /// includes, ...; 0 for an entry the editor made). Category elements carry their
    /// entry's.
    int OriginLine = 0;
    int16_t OriginFile = 0;
    /// Include level of the file the line came from (1 = the object's own file); in
    /// Weapons elements the weapon's slot digit.
    int16_t Level = 0;
    /// "String", "Int" or "Float" for main properties; "String" for list lines; empty
    /// otherwise.
    ValueTypeName ValueType;
    /// The value is a list of words each written in double quotes.
    bool QuoteEach = false;
    bool IsMain = false;
};

/// The longest include chain an entry can name its file in.
inline constexpr int kMaxChainFiles = INT16_MAX;

} // namespace velko
