#pragma once
// Restore Last Save: the files of the newest backup (by its sequence number) put back,
// after a question that lists them with their times and names every entry of the backup
// that is refused. Their versions of now are backed up first, so that another restore
// undoes this one. Only the entries the backup's manifest lists are put back or removed,
// and only inside the game root (but for the object opened through its own link).

#include "game/BackupSet.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace velko {

class AppState;

/// The restore question's text for a backup folder.
QString restoreQuestion(const BackupFolder& backup);

/// The newest backup once the user agreed to restore it; nothing when there is none, or
/// only folders of an older or another version, or nothing in it can be put back (each
/// of which is said), or the user said No.
std::optional<BackupFolder> askRestoreLastSave(AppState& app);

/// Puts the backup's files back through the safe replacement, after backing up the files
/// as they are now; the files the command had created are removed after a second question.
/// Each entry is checked again first: one that is refused now is named and not used.
/// Returns the game files that were replaced or removed; nothing when the restore failed
/// (it was reported, naming the files already put back).
std::optional<QStringList> restoreBackup(AppState& app, const BackupFolder& backup);

} // namespace velko
