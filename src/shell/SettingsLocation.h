#pragma once
// Where the settings file "velko.txt" lives: beside the executable, or, when that folder
// cannot be written or belongs to an installed program, in the user's configuration
// folder.

#include <QString>

namespace velko {

inline const QString kSettingsFileName = QStringLiteral("velko.txt");

/// The full path of the settings file: programFolder/velko.txt when that file exists
/// (writable or not), or when the folder can be written and is not an installed program's;
/// otherwise userConfigFolder/velko.txt, creating userConfigFolder when needed.
/// An installed program lies in a "bin" folder beside "share/applications/velko.desktop"
/// (as cmake --install puts it): that folder is shared by every user of the machine, so
/// the program starts no settings file there.
QString settingsLocation(const QString& programFolder, const QString& userConfigFolder);

} // namespace velko
