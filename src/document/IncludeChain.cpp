/*
 * Words the note that tells which included file and line an entry came from.
 */
#include "document/IncludeChain.h"

#include <QDir>

namespace velko {

QString inheritedNote(const IncludeChain& chain, const OdfEntry& entry, const QString& gameRoot) {
    // File numbers count from 1, so number 2 reads files[1]; a number below 2 or past the list
    // gives an empty note.
    if (entry.OriginFile < 2 || static_cast<size_t>(entry.OriginFile) > chain.files.size())
        return {};
    QString path =
        QDir::fromNativeSeparators(chain.files[static_cast<size_t>(entry.OriginFile - 1)]);
    const QString root = QDir::fromNativeSeparators(gameRoot);
    if (!root.isEmpty() && path.startsWith(root))
        path = QDir(root).relativeFilePath(path);
    return QStringLiteral("from %1, line %2").arg(path).arg(entry.OriginLine);
}

} // namespace velko
