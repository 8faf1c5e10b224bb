#pragma once

#include <string>

namespace velko {

/// One key line of the open object.
struct OdfEntry {
    /// The key as written: left of the first "=", trimmed of spaces, case kept.
    std::string Key;
    /// Right of the first "=", trimmed; double quotes removed except for
    /// possibleCraftNames.
    std::string Value;
    /// Include level of the file the line came from (1 = the object's own file); in
    /// Weapons elements the weapon's slot digit.
    int Level = 0;
    /// Running line counter over every file read for the object, starting at 1.
    int LineNo = 0;
    /// The value is a list of words each written in double quotes.
    bool QuoteEach = false;
    /// "String", "Int" or "Float" for main properties; "String" for list lines; empty
    /// otherwise.
    std::string ValueType;
    bool IsMain = false;
    /// The value as it stood right of "=", trimmed, quotes kept. The writer uses it to
    /// write an unchanged value of several quoted words exactly as it stood.
    std::string RawValue;
    /// Where the line was read: the file's place in the include chain (1 = the object's
    /// own file, 2 the file it includes, ...; 0 for an entry the editor made) and the
    /// line's number within that file, from 1. Category elements carry their entry's.
    int OriginFile = 0;
    int OriginLine = 0;
};

} // namespace velko
