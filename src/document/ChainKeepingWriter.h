#pragma once
// Saving an object without flattening its include chain. Only the object's own file is
// rewritten, and only where the user changed something: its #include line, comments,
// blank lines, line order and every untouched line stay as they stand. A changed value of
// the own file is rewritten on its line; a changed inherited value, or a value no file of
// the chain set that the user filled in, becomes an override line of the own file (the
// reader takes the own file's key first). The lists are compared with the lists as loaded
// item by item, so a list edit writes only the lines of the items it changed, added or
// removed (weapons and build items matched by what they name, since their editors number
// them again). Written lines are in the sectioned writer's form for their key, and new ones
// go into the section where that writer puts them when the own file has one, else after
// its last line. Nothing is written to an included file.

#include "document/Document.h"

#include <string>
#include <vector>

namespace velko {

struct ChainKeepingText {
    /// The bytes the object's own file gets.
    std::string bytes;
    /// Items the user removed that an included file still sets and that the own file does
    /// not (an included line, or one that a removed own line hid): the next load reads them
    /// back, so their removal cannot be saved this way. Names lines carry their text as
    /// Value and no key.
    std::vector<OdfEntry> staysInherited;
};

/// The own file's new text for doc (whose boxes have been copied into its entries).
/// Throws std::runtime_error as writeOdfLines does, and when the load did not keep the
/// chain.
ChainKeepingText writeChainKeeping(const Document& doc);

} // namespace velko
