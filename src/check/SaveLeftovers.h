#pragma once
// Temporaries that a save cut off by a kill or a power cut left beside the game files:
// the names the writers and the save's transaction use ("fscout.odf.mod", "tech1.tt.mod2",
// "events.dat.tmp", a backup's "manifest.txt.new"). Those that a backup manifest names are
// the next start's to mend; the others stay until the user removes them, so the check tells
// of them.

#include "check/CheckFindings.h"
#include "platform/FileSystem.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace velko {

/// One warning for each temporary no manifest names: among odfFiles (every file below the
/// odf folder, full paths) and the files of the root, its techtree and sprites folders and
/// of each folder of velko-backups. relative gives the path shown.
std::vector<Finding> saveLeftovers(const FileSystem& files, const QString& root,
                                   const QStringList& odfFiles,
                                   const std::function<QString(const QString&)>& relative);

} // namespace velko
