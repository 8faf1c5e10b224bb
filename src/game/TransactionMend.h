#pragma once
// Mending what a command cut off (a kill, a power cut) left in the game root: each
// manifest left "committing" is rolled forward (its temporaries take their targets'
// places), each one left "preparing" is rolled back (its temporaries removed, its folder
// marked "dropped"). Only temporaries that still have the entry key the manifest recorded
// are renamed or removed; one whose key was not recorded yet (the command was cut off
// between creating it and the commit point) is removed only while the backup folder is
// still the one the command made, as its own key says, so that a manifest in a copied or
// downloaded tree is never acted on.

#include "game/BackupManifest.h"

#include <QString>
#include <QStringList>

namespace velko {

class AppState;

/// The temporaries of a manifest moved into their targets' places and its removals done,
/// then the targets' folders synced: what the commit point promised. A temporary already
/// in its place counts as done. Gives the files that could not be put in place, each with
/// why; empty when everything is in place.
QStringList rollForward(AppState& app, const BackupManifest& manifest);
/// The temporaries of a manifest removed (those it names whose key matches, or, trusted,
/// those without a key). Gives the files that could not be removed, each with why.
QStringList rollBack(AppState& app, const BackupManifest& manifest, bool trusted);

/// Writes the manifest in its new state in folder: to a name of its own, synced, then
/// moved over manifest.txt in one step and the folder synced. Throws FileError.
void writeManifestState(AppState& app, const QString& folder, const BackupManifest& manifest);

struct MendResult {
    /// What was completed or dropped, one sentence each; empty when nothing was cut off.
    QStringList mended;
    /// What could not be mended: the files, each with why. While any is left, saves and
    /// restores in this game root are refused.
    QStringList unfinished;
    /// The objects (paths relative to the game root, "/" between folders) of the saves that
    /// were completed: their edits are on disk now.
    QStringList savedObjects;
    /// The one message to show: empty when there is nothing to say.
    QString message() const;
};

/// Mends every manifest of this version in the backups folder that was cut off, and
/// removes the records of commands with backups off that came to their end. The caller
/// holds the game root's lock. Throws FileError when the backups cannot be listed.
MendResult mendTransactions(AppState& app);

/// "the save of odf/ships/galaxy.odf (2026-12-18 21:05:50)": the command of a manifest
/// as the user knows it.
QString commandText(const BackupManifest& manifest);

} // namespace velko
