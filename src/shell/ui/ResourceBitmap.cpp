#include "shell/ui/ResourceBitmap.h"

#include <QFile>

// The resources live in a static library; registering them here as well keeps them
// reachable when no icon has been asked for yet (registering twice is harmless).
static void registerVelkoBitmaps() {
    Q_INIT_RESOURCE(velko);
}

namespace velko {

QPixmap ResourceBitmap(int number) {
    static const bool registered = (registerVelkoBitmaps(), true);
    Q_UNUSED(registered);
    const QString path = QStringLiteral(":/bitmaps/%1.png").arg(number);
    if (!QFile::exists(path))
        return {};
    return QPixmap(path);
}

} // namespace velko
