#include "shell/ui/ResourceIcon.h"

#include <QFile>

// The resources are compiled into a static library; registering them explicitly keeps
// the linker from dropping them. Q_INIT_RESOURCE cannot be used inside a namespace.
static void registerVelkoResources() {
    Q_INIT_RESOURCE(velko);
}

namespace velko {

QIcon ResourceIcon(int number) {
    static const bool registered = (registerVelkoResources(), true);
    Q_UNUSED(registered);
    const QString path = QStringLiteral(":/icons/%1.png").arg(number);
    if (!QFile::exists(path))
        return {};
    return QIcon(path);
}

} // namespace velko
