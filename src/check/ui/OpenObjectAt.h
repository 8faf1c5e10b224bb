#pragma once

#include <QString>

namespace velko {

class MainWindow;

/// Opens the object (a path relative to the game root) from a row of a results table:
/// the open editor closes first with its usual save question, whose Cancel keeps it;
/// a newly opened editor puts the focus in the box of file's line where a box stands
/// for it; the frame comes to the front.
void openObjectAt(MainWindow& frame, const QString& object, const QString& file, int line);

} // namespace velko
