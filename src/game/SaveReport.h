#pragma once
// The report of a save that failed: which file failed and why, in the user's terms, and
// what stands on disk, so that the user knows where the object's files stand.

#include "platform/FileSystem.h"

#include <QString>
#include <QStringList>
#include <exception>
#include <utility>

namespace velko {

class AppState;

/// The failure of replacing target: "File cannot be saved: ", target (never its
/// temporary file) and the system's reason in parentheses (the error's description when
/// it has no reason of the system). A description without such a reason that names
/// target already ("File not found: ...") is given as it is.
QString saveFailureText(const QString& target, const FileError& error);

/// What stands on disk after a failed save, saved being the files it had already replaced
/// on their own (outside its transaction), in that order: "Nothing was saved: every file is
/// as it was." when none, else "Already saved: " and their names, then that every other
/// file is as it was.
QString standsOnDiskText(const QStringList& saved);

/// Shows the failure e of a save step, followed by what stands on disk. A FileError (a
/// file the system could not read or write: a full disk, a permission, a file that exists)
/// is shown as its own text, after ownText when the step has a failure text of its own;
/// any other failure as the handled-error report with location and extra.
void reportSaveFailure(AppState& app, const QString& location, const QString& extra,
                       const std::exception& e, const QStringList& saved,
                       const QString& ownText = QString());

/// Runs action; a std::exception it throws is shown by reportSaveFailure with the files of
/// saved as they stand then, and ends the action. Gives whether the action ran to its end.
template <typename Action>
bool reportSaveFailures(AppState& app, const QString& location, const QString& extra,
                        const QStringList& saved, Action&& action,
                        const QString& ownText = QString()) {
    try {
        std::forward<Action>(action)();
        return true;
    } catch (const std::exception& e) {
        reportSaveFailure(app, location, extra, e, saved, ownText);
        return false;
    }
}

} // namespace velko
