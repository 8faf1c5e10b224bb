#pragma once
// Where a file named by a game file may lie. ODF includes, weapons, build items, sounds
// and prerequisites are named by the game's own files, and a mod downloaded from anywhere
// can name "../../private/secret.odf" or an absolute path: every such file is opened only
// when it lies inside the game root, so that no file of the user's machine is ever copied
// into an object. This is the one place that decides it.

#include <QString>
#include <functional>

namespace velko {

class FileSystem;

/// Whether path lies inside the folder root (root itself excluded), both taken after
/// symbolic links are resolved, through the file layer's identity of a path (on Windows
/// the letter case does not count). A path that climbs out with "..", an absolute path
/// elsewhere, and a link inside the root that points out of it are all outside. An empty
/// root holds nothing.
bool insideGameRoot(const FileSystem& files, const QString& root, const QString& path);
/// The same, with the identity of an existing path given by identityOf (which must give
/// what FileSystem::identity gives, e.g. from a scan's cache).
bool insideGameRoot(const FileSystem& files, const QString& root, const QString& path,
                    const std::function<QString(const QString&)>& identityOf);

} // namespace velko
