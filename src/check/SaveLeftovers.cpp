/*
 * Finds temporaries left by interrupted saves and makes a warning of each one that no backup
 * manifest names. It works in two passes: first it collects candidate paths and the names listed
 * in the manifests, then it filters the candidates by name pattern and by that set. The manifests
 * must all be read before the filtering, since one of them can name a file in a folder listed
 * earlier. Folders and manifests that fail to read with a FileError add nothing and do not stop
 * the search.
 */
#include "check/SaveLeftovers.h"

#include "game/BackupManifest.h"

#include <QRegularExpression>
#include <QSet>

namespace velko {
namespace {

/// A game file's name with a temporary's ending, as the writers choose it (a number
/// follows where the name was taken).
bool isTemporaryName(const QString& name) {
    // "fscout.odf.mod" and "fscout.odf.mod2" match, "fscout.odf" does not. The anchors make the
    // whole name count, and being static the pattern is built once.
    static const QRegularExpression pattern(
        QStringLiteral("^(.+\\.(odf|tt|dat|spr)\\.(mod|tmp)|manifest\\.txt\\.new)\\d*$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(name).hasMatch();
}

// Gives full paths, and an empty list both for a missing folder and for one whose listing fails.
QStringList filesOf(const FileSystem& files, const QString& folder) {
    QStringList paths;
    if (!files.folderExists(folder))
        return paths;
    try {
        for (const QString& name : files.listFiles(folder))
            paths << joinPath(folder, name);
    } catch (const FileError&) {
        // A folder that cannot be listed is told of by the checks that read it.
    }
    return paths;
}

} // namespace

std::vector<Finding> saveLeftovers(const FileSystem& files, const QString& root,
                                   const QStringList& odfFiles,
                                   const std::function<QString(const QString&)>& relative) {
    // Nothing removes duplicates from this list, so a path that came in twice would be reported
    // twice.
    QStringList candidates = odfFiles;
    for (const char* folder : {"", "techtree", "sprites"})
        candidates << filesOf(files, files.resolve(root, QString::fromLatin1(folder)));
    // The temporaries the manifests name, relative to the root with "/".
    QSet<QString> named;
    const QString backups = files.resolve(root, QStringLiteral("velko-backups"));
    if (files.entryKind(backups) == EntryKind::Folder) {
        QStringList folders;
        try {
            folders = files.listContents(backups).subfolders;
        } catch (const FileError&) {
        }
        for (const QString& name : folders) {
            const QString folder = joinPath(backups, name);
            candidates << filesOf(files, folder);
            const QString manifest = joinPath(folder, QStringLiteral("manifest.txt"));
            // A backup folder without a manifest names nothing, but its own files are already
            // among the candidates.
            if (files.entryKind(manifest) != EntryKind::File)
                continue;
            try {
                for (const TemporaryEntry& entry :
                     parseManifest(files.readBytes(manifest)).manifest.temporaries)
                    named << entry.temporary;
            } catch (const FileError&) {
            }
        }
    }
    std::vector<Finding> found;
    for (const QString& path : candidates) {
        const QString shown = relative(path);
        // The set lookup is exact, so the shown path is put into the "/" form of the manifests
        // first; the finding keeps the path as shown.
        if (!isTemporaryName(fileNameOf(path)) ||
            named.contains(QString(shown).replace(QChar('\\'), QChar('/'))))
            continue;
        // The text names the game file by cutting the last ending: "fscout.odf.mod2" gives
        // "fscout.odf".
        found.push_back({Severity::Warning,
                         {shown, 0},
                         QString(),
                         QStringLiteral("This file is a leftover of an interrupted save: a "
                                        "temporary that no backup names. The game does not read "
                                        "it; remove it once you know that %1 is as it should be.")
                             .arg(fileNameOf(path).section(QChar('.'), 0, -2)),
                         CheckKind::SaveLeftover});
    }
    return found;
}

} // namespace velko
