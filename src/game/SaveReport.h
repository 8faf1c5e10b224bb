#pragma once
// The description of a save that failed part-way: which file failed and why, in the
// user's terms, and which files the same save had already replaced, so that the user
// knows where the object's files stand.

#include "platform/FileSystem.h"

#include <QString>
#include <QStringList>

namespace velko {

/// The failure of replacing target: "File cannot be saved: ", target (never its
/// temporary file) and the system's reason in parentheses (the error's description when
/// it has no reason of the system). A description without such a reason that names
/// target already ("File not found: ...") is given as it is.
QString saveFailureText(const QString& target, const FileError& error);

/// The failure followed, on a second line, by "Already saved: " and the files of saved,
/// in the order they were replaced; the failure alone when saved is empty.
QString withSavedFiles(const QString& failure, const QStringList& saved);

} // namespace velko
