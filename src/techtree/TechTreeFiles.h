#pragma once
// Reading the open object's entries from every tech-tree file, and writing them back.

#include "document/Document.h"
#include "game/Problem.h"

#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

namespace velko {

class AppState;

/// The object's entries of every tree, and the entry lines that could not be read
/// completely (each a problem at its tree's line, extra text ObjectName), in order.
struct TreesRead {
    std::vector<TechTree> trees;
    Problems problems;
};

/// One record per file of the game's techtree folder (found ignoring case), in listing
/// order, each with the object's entry (named by doc's OdfFileName) read from it; reading
/// goes on past an entry line that cannot be read completely. Throws FileError when the
/// folder cannot be listed or a tree cannot be read: no tree entry can be shown then.
TreesRead ReadTechTrees(const AppState& app, const Document& doc);

/// The object's entry as written: the ODF name, one TAB, the value ("0" for buildable
/// with no prerequisites, "-1", "-2" or the count) and each prerequisite after a space.
std::string treeEntryLine(const TechTree& record, std::string_view objectFile);

/// The tree's lines with the object's entry replaced at LineNo, or appended when LineNo
/// is kAppendEntry; every other line as read.
std::vector<std::string> rewriteTree(const std::vector<std::string>& lines, const TechTree& record,
                                     std::string_view objectFile);

/// Rewrites every tree in which the object has a state other than kStateNone, each
/// through a temporary "<tree>.mod" file moved over the tree in one step; every tree's
/// attributes are reset first. An appended entry takes the line it was written on, so a
/// retry replaces it. Stops at the first failure, reports it ("SaveTTs ", ObjectName,
/// the tree that failed with the system's reason, and the files of saved) and returns
/// false; that tree is intact and trees after it are not written. saved holds the files
/// this save replaced before; each tree written is added. An empty collection writes
/// nothing and succeeds.
bool SaveTTs(AppState& app, Document& doc, QStringList& saved);
/// The same as the first file of a save.
bool SaveTTs(AppState& app, Document& doc);

} // namespace velko
