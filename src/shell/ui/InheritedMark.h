#pragma once
// How a value set by an included file looks: lighter text, and a line naming the file and
// the line it comes from below the control's own tooltip and in its accessible
// description. The editor window marks its boxes so, the list editors their items.

#include <QString>
#include <vector>

class QListWidget;
class QListWidgetItem;
class QWidget;

namespace velko {

/// Marks widget as inherited when note ("from odf/base/cruise1.odf, line 12") is not
/// empty, else shows it as its own again.
void showInherited(QWidget& widget, const QString& note);
/// The same for one item of a list.
void showInherited(QListWidgetItem& item, const QString& note);
/// Marks each item of list by the note at its position (items beyond the notes as own).
void showInherited(QListWidget& list, const std::vector<QString>& notes);

} // namespace velko
