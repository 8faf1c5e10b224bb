#pragma once
// The check of a whole game tree: every ODF under odf that is an object of the game, read
// with the program's own readers as the editor reads it, and the shared files (tech
// trees, sound-event table, string table, sprite table). It finds what the editor would
// find only when the user opens each object in turn: includes not found or in a cycle,
// weapons and build items whose ODF is missing, tooltips the string table lacks, missing
// pictures, tree entries and prerequisites that name no object, objects in no tree,
// unreadable sound blocks, missing sound files and events without a block, and sprite
// entries of objects that are gone. It reads each file once, lists each folder once, and
// changes nothing.

#include "check/CheckProblem.h"

#include <QString>
#include <functional>

namespace velko {

class FileSystem;

/// Called after each file with the files done and the files in all; false cancels.
using CheckProgress = std::function<bool(int done, int total)>;

/// Checks the game tree under root (its odf folder found in any letter case). When root
/// has no odf folder, the result says so in notAGameRoot and holds nothing else. The ODFs of a
/// large tree are checked on several threads (threads: how many; 0 chooses by the processors the
/// process may run on and the tree's size); progress is called on the calling thread, and the
/// report is the same either way.
CheckResult checkGameTree(const FileSystem& disk, const QString& root,
                          const CheckProgress& progress = {}, int threads = 0);

} // namespace velko
