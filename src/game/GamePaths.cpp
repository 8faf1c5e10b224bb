#include "game/GamePaths.h"

#include "platform/FileSystem.h"

#include <QFileInfo>

namespace velko {
namespace {

// A path that does not exist (yet) is taken as its deepest existing folder, links
// resolved, followed by the rest as asked: a link on the way still counts.
QString resolvedIdentity(const FileSystem& files, const QString& path) {
    QString current = QFileInfo(path).absoluteFilePath();
    QString rest;
    while (!files.fileExists(current) && !files.folderExists(current)) {
        const QFileInfo info(current);
        const QString parent = info.path();
        if (parent == current)
            break;
        rest = u'/' + info.fileName() + rest;
        current = parent;
    }
    // Past a missing folder ".." cannot be resolved; such a path is taken as outside.
    if ((rest + u'/').contains(QStringLiteral("/../")))
        return {};
    return files.identity(current) + rest;
}

} // namespace

bool insideGameRoot(const FileSystem& files, const QString& root, const QString& path) {
    if (root.isEmpty() || path.isEmpty())
        return false;
    QString folder = files.identity(root);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return resolvedIdentity(files, path).startsWith(folder);
}

} // namespace velko
