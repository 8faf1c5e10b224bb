#include "game/SaveReport.h"

#include "platform/Text.h"

#include <QDir>

namespace velko {

QString SaveFailureText(const QString& target, const FileError& error) {
    if (error.reason().isEmpty())
        return QString::fromUtf8(error.what());
    return QStringLiteral("File cannot be saved: %1 (%2)")
        .arg(QDir::toNativeSeparators(target), error.reason());
}

QString WithSavedFiles(const QString& failure, const QStringList& saved) {
    if (saved.isEmpty())
        return failure;
    QStringList shown;
    for (const QString& path : saved)
        shown << QDir::toNativeSeparators(path);
    return failure + QChar(CR) + QStringLiteral("Already saved: ") +
           shown.join(QStringLiteral(", "));
}

} // namespace velko
