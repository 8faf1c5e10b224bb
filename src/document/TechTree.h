#pragma once
// The open object's entry in one tech-tree file, as the dependencies editor reads and
// edits it and the tree writer writes it back.

#include "platform/FileStamp.h"

#include <QString>
#include <string>
#include <utility>
#include <vector>

namespace velko {

/// Values of TechTree::State other than a prerequisite count N (1 or more).
inline constexpr int kStateNone = 0;    ///< no entry, or no state chosen: not written
inline constexpr int kStateNegTwo = -2; ///< not buildable, dependents still buildable
inline constexpr int kStateNegOne = -1; ///< not buildable, and neither are dependents
inline constexpr int kStateFree = -3;   ///< buildable with no prerequisites ("0" in the file)

/// Values of TechTree::LineNo other than a line number (1 or more).
inline constexpr int kNoEntryLine = 0;  ///< the tree has no line for the object
inline constexpr int kAppendEntry = -1; ///< an entry is to be appended on save

struct TechTree {
    TechTree() = default;
    TechTree(QString fileName, std::vector<std::string> preReqs = {}, int lineNo = kNoEntryLine,
             int state = kStateNone)
        : FileName(std::move(fileName)), PreReqs(std::move(preReqs)), LineNo(lineNo),
          State(state) {}

    /// The file's name as listed (case as on disk), without folder.
    QString FileName;
    /// Prerequisite ODF names in file order; holds State names while State is 1 or more.
    std::vector<std::string> PreReqs;
    /// 1-based line of the object's entry, or kNoEntryLine / kAppendEntry.
    int LineNo = kNoEntryLine;
    /// A prerequisite count (1 or more), or one of the kState values.
    int State = kStateNone;
    /// The tree file as it was read, to tell at the save whether another program changed it.
    FileStamp AsRead;

    /// The same entry, whenever its file was read.
    bool operator==(const TechTree& other) const {
        return FileName == other.FileName && PreReqs == other.PreReqs &&
               LineNo == other.LineNo && State == other.State;
    }
};

} // namespace velko
