#pragma once
// Texts handed to Qt's dialogs: the program's own forms converted at this one boundary.

#include <QString>

namespace velko {

/// The program breaks lines in messages with a carriage return, which Qt's labels do not
/// show as a line break: every CR LF and every lone CR becomes a line feed.
QString toDisplayLineBreaks(const QString& text);

/// The game's filter form, description and pattern pairs separated by "|"
/// ("Object Definition Files (*.odf) | *.odf"), as a Qt name filter
/// ("Object Definition Files (*.odf)"). Several pairs become ";;"-separated filters; a
/// description that does not show its pattern gets it appended in parentheses.
QString toQtFileFilter(const QString& gameFilter);

} // namespace velko
