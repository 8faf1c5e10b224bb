/*
 * Resolves game paths and reports handled errors for the running program. Both read the public
 * members at the time of the call, so a changed GameRoot or ErrorPrefix takes effect at once. The
 * platform is held by reference and must outlive this object.
 */
#include "game/AppState.h"

#include "platform/Text.h"

namespace velko {

AppState::AppState(Platform& platform, QString settingsPath)
    : m_platform(platform), m_settingsPath(std::move(settingsPath)) {}

QString AppState::gamePath(const QString& relative) const {
    return m_platform.files().resolve(GameRoot, relative);
}

void AppState::ReportHandledError(const QString& location, const QString& extra,
                                  const QString& description) {
    m_platform.critical(ErrorPrefix + location + extra + QChar(CR) + description);
}

QString buildErrorPrefix(const QString& contact) {
    return QStringLiteral(
               "A handled error has occurred. The program may not crash, but you should ") +
           QStringLiteral("restart it. Please report the following in e-mail to ") + contact +
           QStringLiteral(": ") + QChar(CR) + QChar(CR);
}

} // namespace velko
