#pragma once
// The controls every dialog over the object is built from, made the same way everywhere:
// the object name the window's name table gives, and the visible caption as the
// accessible name.

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <string>
#include <vector>

class QBoxLayout;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

namespace velko {

/// A push button named name whose accessible name is its caption (without the "&" of
/// its access key).
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption);
/// A label named name; word-wrapped unless wrap is false.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, bool wrap = true);
/// The same in bold type.
QLabel* makeBoldLabel(QWidget* parent, const char* name, const QString& text);
/// label names control: it becomes the control's buddy and its text the control's
/// accessible name.
void labelFor(QLabel* label, QWidget* control);

/// A row of buttons: pushed to the right edge, or kept at the left when alignLeft.
QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons, bool alignLeft = false);

/// Game texts (Windows-1252 bytes) as list texts.
QStringList itemTexts(const std::vector<std::string>& items);
/// Puts texts into the list unless it shows them already (so that its scroll position
/// stays), then makes row current; -1 selects nothing.
void showItems(QListWidget& list, const QStringList& texts, int row);
/// The same for a drop-down list.
void showItems(QComboBox& box, const QStringList& texts, int row);

/// The row the user selected in a list, -1 for none. Connected to the list's
/// itemSelectionChanged, a window hears the user's choices only: the current row a list
/// takes on when it gets the focus is not selected.
int selectedRow(const QListWidget& list);

/// The small type of notes under a dialog's controls: 8 points, not bold.
void setNoteFont(QWidget& widget);

} // namespace velko
