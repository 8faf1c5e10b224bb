#pragma once
// The program's own icons, by resource number: 101 to 106 one per race (101 Species 8472,
// 102 Borg, 103 Cardassian, 104 Federation, 105 Klingon, 106 Romulan); 104 is also the
// main window's icon.

#include <QIcon>

namespace velko {

inline constexpr int kMainIconResource = 104;

/// The icon with this resource number, or a null icon when the program has none.
QIcon ResourceIcon(int number);

} // namespace velko
