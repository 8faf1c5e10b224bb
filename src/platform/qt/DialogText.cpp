/*
 * Rewrites line breaks and file filters into the forms that Qt's dialogs take.
 */
#include "platform/qt/DialogText.h"

#include <QStringList>

namespace velko {

QString toDisplayLineBreaks(const QString& text) {
    QString out = text;
    // Pairs go first: otherwise the CR of a CR LF would become a second line feed.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

QString toQtFileFilter(const QString& gameFilter) {
    const QStringList parts = gameFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Steps by pairs; a last description without a pattern still becomes a filter.
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        // Patterns are separated by ";" in the game's form and by spaces in Qt's.
        const QString pattern =
            i + 1 < parts.size()
                ? parts[i + 1].trimmed().replace(QLatin1Char(';'), QLatin1Char(' '))
                : QString();
        // A trailing "|" leaves an empty part, which must not become an empty filter.
        if (description.isEmpty() && pattern.isEmpty())
            continue;
        // The pattern is compared with spaces already in it, so "Maps (*.a;*.b)" still gets " (*.a
        // *.b)" appended.
        if (pattern.isEmpty() ||
            description.contains(QLatin1Char('(') + pattern + QLatin1Char(')')))
            filters << description;
        else if (description.isEmpty())
            filters << pattern;
        else
            filters << description + QStringLiteral(" (") + pattern + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace velko
