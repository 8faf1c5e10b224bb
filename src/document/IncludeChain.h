#pragma once
// What the load of an object knew about its include chain: the files read, the object's
// own file as it was read, the key lines of included files that an earlier file hid, and
// the lists as the classification filled them. A save that keeps the chain rewrites the
// own file from this, and tells the lists the user changed from those left alone.

#include "document/ObjectParts.h"
#include "platform/FileStamp.h"

#include <QString>
#include <memory>
#include <string>
#include <vector>

namespace velko {

struct IncludeChain {
    /// The files of the chain as opened, the object's own first: an entry's OriginFile
    /// counts from 1 into this list.
    std::vector<QString> files;
    /// The included files (files after the first) as they were read.
    std::vector<FileStamp> includedAsRead;
    /// The bytes of the object's own file as read (shared with the file's stamp); none
    /// before a load.
    std::shared_ptr<const std::string> ownFile;
    /// Key lines of included files that were not taken because an earlier file of the
    /// chain defines the key.
    std::vector<OdfEntry> hidden;
    /// Continuation lines of the names list that included files hold (text as Value).
    std::vector<OdfEntry> includedNameLines;
    /// How many entries of the object's OdfProps the load read and classified; the lists
    /// as loaded are those entries filed again (loadedLists), so that they are not kept
    /// twice.
    size_t readEntries = 0;
    /// The names list right after the classification.
    CraftNames loadedNames;
    /// Whether the load got as far as noting the lists; a chain without them cannot be
    /// saved keeping the includes.
    bool complete = false;
};

/// "from odf/base/cruise1.odf, line 12" for an entry read from an included file of chain
/// (the file relative to gameRoot where it lies in it, with '/'); empty for an entry of
/// the object's own file or one the editor made.
QString inheritedNote(const IncludeChain& chain, const OdfEntry& entry, const QString& gameRoot);

} // namespace velko
