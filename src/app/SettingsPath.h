#pragma once
// Where the program's settings file is, for the command line and the windows alike.

#include "shell/SettingsLocation.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace velko {

inline QString settingsPath() {
    return settingsLocation(QCoreApplication::applicationDirPath(),
                            QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

} // namespace velko
