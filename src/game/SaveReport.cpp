/*
 * Turns a failed write of game files into the message the user sees. saveFailureText words a
 * single file's failure, and standsOnDiskText tells what is already replaced. reportSaveFailure
 * joins the latter to the exception's own text and picks the way to show it by the exception's
 * type.
 */
#include "game/SaveReport.h"

#include "game/AppState.h"
#include "platform/FileNames.h"
#include "platform/Text.h"

namespace velko {

QString saveFailureText(const QString& target, const FileError& error) {
    const QString file = shownPath(target);
    const QString what = QString::fromUtf8(error.what());
    // A description without the system's reason that names the file already ("File not
    // found: ...") says it all.
    if (error.reason().isEmpty() && what.contains(file))
        return what;
    return QStringLiteral("File cannot be saved: %1 (%2)")
        .arg(file, error.reason().isEmpty() ? what : error.reason());
}

QString standsOnDiskText(const QStringList& saved) {
    if (saved.isEmpty())
        return QStringLiteral("Nothing was saved: every file is as it was.");
    QStringList shown;
    for (const QString& path : saved)
        shown << shownPath(path);
    return QStringLiteral("Already saved: ") + shown.join(QStringLiteral(", ")) +
           QStringLiteral(". Every other file is as it was.");
}

void reportSaveFailure(AppState& app, const QString& location, const QString& extra,
                       const std::exception& e, const QStringList& saved, const QString& ownText) {
    const QString what = QString::fromUtf8(e.what());
    const QString stands = QString(2, QChar(CR)) + standsOnDiskText(saved);
    // An exception that is no FileError, std::bad_alloc for one, goes to the handled-error report
    // and returns here, so ownText is shown for file errors alone.
    if (dynamic_cast<const FileError*>(&e) == nullptr) {
        app.ReportHandledError(location, extra, what + stands);
        return;
    }
    const QString own = ownText.isEmpty() ? QString() : ownText + QString(2, QChar(CR));
    app.platform().critical(own + what + stands);
}

} // namespace velko
