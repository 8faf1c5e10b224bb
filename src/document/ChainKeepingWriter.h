#pragma once
// Saving an object without flattening its include chain. Only the object's own file is
// rewritten, and only where the user changed something: its #include line, comments,
// blank lines and line order stay. A changed value of the own file is rewritten on its
// line; a changed inherited value, or a value no file of the chain set that the user
// filled in, becomes an override line of the own file (the reader takes the own file's
// key first); a list changed in a list editor is written whole into the own file. Lines
// are in the sectioned writer's form for their key, and go into the section where that
// writer puts them when the own file has one, else after its last line. Nothing is
// written to an included file.

#include "document/Document.h"

#include <string>
#include <vector>

namespace velko {

struct ChainKeepingText {
    /// The bytes the object's own file gets.
    std::string bytes;
    /// Items of the lists the user changed that an included file still sets and that the
    /// own file does not: the next load reads them back, so the user's removal of them
    /// cannot be saved this way. Names lines carry their text as Value and no key.
    std::vector<OdfEntry> staysInherited;
};

/// The own file's new text for doc (whose boxes have been copied into its entries).
/// Throws std::runtime_error as writeOdfLines does, and when the load did not keep the
/// chain.
ChainKeepingText writeChainKeeping(const Document& doc);

} // namespace velko
