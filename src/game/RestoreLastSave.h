#pragma once
// Restore Last Save: the files of the newest backup folder put back, after a question that
// lists them with their times. Their versions of now are backed up first, so that another
// restore undoes this one.

#include "game/BackupSet.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace velko {

class AppState;

/// The restore question's text for a backup folder.
QString restoreQuestion(const BackupFolder& backup);

/// The newest backup folder once the user agreed to restore it; nothing when there is
/// none (which is said) or the user said No.
std::optional<BackupFolder> askRestoreLastSave(AppState& app);

/// Puts the folder's files back through the safe replacement, after backing up the files
/// as they are now; the files the save had created are removed after a second question.
/// Returns the game files that were replaced or removed; nothing when the restore failed
/// (it was reported, naming the files already put back).
std::optional<QStringList> restoreBackup(AppState& app, const BackupFolder& backup);

} // namespace velko
