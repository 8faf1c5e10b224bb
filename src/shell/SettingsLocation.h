#pragma once
// Where the settings file "velko.txt" lives: beside the executable, or, when that folder
// cannot be written (an installed program), in the user's configuration folder.

#include <QString>

namespace velko {

inline const QString kSettingsFileName = QStringLiteral("velko.txt");

/// The full path of the settings file: programFolder/velko.txt when that file exists
/// (writable or not) or the folder can be written; otherwise userConfigFolder/velko.txt,
/// creating userConfigFolder when needed.
QString settingsLocation(const QString& programFolder, const QString& userConfigFolder);

} // namespace velko
