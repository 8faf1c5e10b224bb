#pragma once
// A line of the game tree that Where Used or Find in Game Files gives, and the forms the
// command line writes them in.

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

namespace velko {

struct GameFileRef {
    QString file; ///< relative to the game root, '/' between folders
    int line = 0;
    /// What the line is: "include", "include (through cruise1.odf)", "build item",
    /// "weapon", "tech tree entry", "key", "inherited by odf/ships/galaxy.odf", ...
    QString kind;
    /// The line as it stands in the file.
    QString text;
    /// The object the line belongs to (its ODF, relative), empty when none.
    QString object;

    bool operator==(const GameFileRef&) const = default;
};

/// A line's text as shownText shows it, its tabs kept.
QString shownLine(const QString& text);

/// How a path relative to the game root is written for the one who asked.
using ShownPath = std::function<QString(const QString& relative)>;

/// One line per reference, "path:line: kind: text", each path as shown gives it (relative
/// when shown is empty); names that are not valid UTF-8 and control characters are written
/// as shownText writes them.
QString formatRefsText(const std::vector<GameFileRef>& refs, const ShownPath& shown = {});
/// The references as one JSON document: {"references": [{file, line, kind, text, object}]}.
QByteArray formatRefsJson(const std::vector<GameFileRef>& refs, const ShownPath& shown = {});

} // namespace velko
