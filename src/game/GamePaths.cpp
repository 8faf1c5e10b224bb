#include "game/GamePaths.h"

#include "platform/FileSystem.h"

namespace velko {
namespace {

// A path that does not exist (yet) is taken as its deepest existing folder, links
// resolved, followed by the rest as asked: a link on the way still counts. A link that
// leads nowhere (or loops) could lead anywhere once its target appears: it is outside.
QString resolvedIdentity(const FileSystem& files, const QString& path,
                         const std::function<QString(const QString&)>& identityOf) {
    QString current = absolutePath(path);
    QString rest;
    while (!files.fileExists(current) && !files.folderExists(current)) {
        if (files.entryKind(current) == EntryKind::Link)
            return {};
        const QString parent = folderOf(current);
        if (parent == current)
            break;
        rest = u'/' + fileNameOf(current) + rest;
        current = parent;
    }
    // Past a missing folder ".." cannot be resolved; such a path is taken as outside.
    if ((rest + u'/').contains(QStringLiteral("/../")))
        return {};
    return identityOf(current) + rest;
}

} // namespace

bool insideGameRoot(const FileSystem& files, const QString& root, const QString& path) {
    return insideGameRoot(files, root, path,
                          [&files](const QString& p) { return files.identity(p); });
}

bool insideGameRoot(const FileSystem& files, const QString& root, const QString& path,
                    const std::function<QString(const QString&)>& identityOf) {
    if (root.isEmpty() || path.isEmpty())
        return false;
    QString folder = identityOf(root);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return resolvedIdentity(files, path, identityOf).startsWith(folder);
}

} // namespace velko
