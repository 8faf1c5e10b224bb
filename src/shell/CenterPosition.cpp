/*
 * Splits the free space around a window in float and rounds last.
 */
#include "shell/CenterPosition.h"

#include <QtMath>

namespace velko {

QPoint centerPosition(QSize window, QSize screen) {
    const float left =
        (static_cast<float>(screen.width()) - static_cast<float>(window.width())) / 2.0f;
    const float top =
        (static_cast<float>(screen.height()) - static_cast<float>(window.height())) / 4.0f;
    // 800x600 on 1920x1080 gives (560, 120).
    return {qRound(left), qRound(top)};
}

} // namespace velko
