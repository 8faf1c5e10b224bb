#include "shell/ui/Resources.h"

#include <QFile>

// The resources are compiled into a static library; registering them explicitly keeps
// the linker from dropping them. Q_INIT_RESOURCE cannot be used inside a namespace.
static void registerVelkoResources() {
    Q_INIT_RESOURCE(velko);
}

namespace velko {
namespace {

/// The path of a resource of the kind ("icons", "bitmaps"), or empty when there is none.
QString resourcePath(const char* kind, int number) {
    static const bool registered = (registerVelkoResources(), true);
    Q_UNUSED(registered);
    const QString path = QStringLiteral(":/%1/%2.png").arg(QLatin1String(kind)).arg(number);
    return QFile::exists(path) ? path : QString();
}

} // namespace

QIcon resourceIcon(int number) {
    const QString path = resourcePath("icons", number);
    return path.isEmpty() ? QIcon() : QIcon(path);
}

QPixmap resourceBitmap(int number) {
    const QString path = resourcePath("bitmaps", number);
    return path.isEmpty() ? QPixmap() : QPixmap(path);
}

} // namespace velko
