#pragma once
// The program's own pictures, by resource number. Icons: 101 to 106 one per race (101
// Species 8472, 102 Borg, 103 Cardassian, 104 Federation, 105 Klingon, 106 Romulan); 104
// is also the main window's icon; 201 is the loudspeaker of the sounds editor. Bitmaps:
// 101 is the splash picture, 338 by 156 pixels.

#include <QIcon>
#include <QPixmap>

namespace velko {

inline constexpr int kMainIconResource = 104;
inline constexpr int kSplashBitmapResource = 101;

/// The icon with this resource number, or a null icon when the program has none.
QIcon resourceIcon(int number);
/// The picture with this resource number, or a null pixmap when the program has none.
QPixmap resourceBitmap(int number);

} // namespace velko
