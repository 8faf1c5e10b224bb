#include "game/SaveReport.h"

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

QString withSavedFiles(const QString& failure, const QStringList& saved) {
    if (saved.isEmpty())
        return failure;
    QStringList shown;
    for (const QString& path : saved)
        shown << shownPath(path);
    return failure + QChar(CR) + QStringLiteral("Already saved: ") +
           shown.join(QStringLiteral(", "));
}

} // namespace velko
