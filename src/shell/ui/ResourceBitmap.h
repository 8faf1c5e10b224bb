#pragma once
// The program's own pictures, by resource number: 101 is the splash picture, 338 by 156
// pixels.

#include <QPixmap>

namespace velko {

inline constexpr int kSplashBitmapResource = 101;

/// The picture with this resource number, or a null pixmap when the program has none.
QPixmap ResourceBitmap(int number);

} // namespace velko
