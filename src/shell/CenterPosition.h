#pragma once
// Where a window is placed when it opens: centred horizontally, a quarter of the free
// height below the top of the screen.

#include <QPoint>
#include <QSize>

namespace velko {

/// Left = (screen width - window width) / 2, Top = (screen height - window height) / 4,
/// computed in single precision and rounded to whole units. A window larger than the
/// screen gets a negative position.
QPoint centerPosition(QSize window, QSize screen);

} // namespace velko
