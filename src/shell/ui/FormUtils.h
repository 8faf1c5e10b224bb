#pragma once
// Placement and typeface shared by the editor window and every dialog when they load.

class QWidget;

namespace velko {

class AppState;

/// Moves the window to centerPosition on the screen, keeping its size. When the screen
/// size cannot be had, a critical box says "Failed to center form " and the window's
/// name after the error prefix, and the window stays where it was.
void CenterForm(QWidget& form, AppState& app);

/// Gives every control of the window (menus, labels, boxes, buttons, frames, pictures)
/// the typeface "Tahoma", keeping each font's size, weight and style. Where Tahoma is not
/// installed, Qt's nearest match draws the text.
void SetFonts(QWidget& form);

} // namespace velko
