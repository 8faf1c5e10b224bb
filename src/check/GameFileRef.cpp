/*
 * Turns a list of references into text for people or JSON for programs. Both forms take their
 * strings through the same helpers, so a path or line reads alike in each, and both keep the order
 * of the list.
 */
#include "check/GameFileRef.h"

#include "platform/FileNames.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace velko {
namespace {

QString pathOf(const GameFileRef& ref, const ShownPath& shown) {
    // An empty std::function must not be called, so it is tested first.
    return shownText(shown ? shown(ref.file) : ref.file);
}

} // namespace

QString shownLine(const QString& text) {
    // Splitting at the tabs keeps them from shownText, which rewrites control characters; "a\tb"
    // is shown as two pieces and joined again.
    QStringList pieces = text.split(u'\t');
    for (QString& piece : pieces)
        piece = shownText(piece);
    return pieces.join(u'\t');
}

QString formatRefsText(const std::vector<GameFileRef>& refs, const ShownPath& shown) {
    QString out;
    for (const GameFileRef& ref : refs)
        out += QStringLiteral("%1:%2: %3: %4\n")
                   .arg(pathOf(ref, shown))
                   .arg(ref.line)
                   .arg(shownText(ref.kind), shownLine(ref.text));
    return out;
}

QByteArray formatRefsJson(const std::vector<GameFileRef>& refs, const ShownPath& shown) {
    QJsonArray list;
    for (const GameFileRef& ref : refs) {
        QJsonObject item;
        item.insert(QStringLiteral("file"), pathOf(ref, shown));
        item.insert(QStringLiteral("line"), ref.line);
        item.insert(QStringLiteral("kind"), shownText(ref.kind));
        item.insert(QStringLiteral("text"), shownLine(ref.text));
        // An empty object becomes JSON null, so the key is present in each item. The path does not
        // go through shown, unlike "file".
        item.insert(QStringLiteral("object"),
                    ref.object.isEmpty() ? QJsonValue() : QJsonValue(shownText(ref.object)));
        list.append(item);
    }
    QJsonObject document;
    document.insert(QStringLiteral("references"), list);
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

} // namespace velko
