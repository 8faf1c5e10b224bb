#pragma once
// Reading one key of the system registry under HKEY_LOCAL_MACHINE. On Windows this is the
// 32-bit view of the registry, where the installer of a 32-bit game writes its entries.
// Elsewhere the game is usually installed in a Wine prefix, whose registry is a text file;
// the default prefix's system.reg is read instead, and drive paths in it are mapped to the
// prefix's drive folders.

#include "platform/Platform.h"

#include <QString>
#include <optional>
#include <string_view>
#include <vector>

namespace velko {

/// The values of key (relative to HKEY_LOCAL_MACHINE, backslashes between components) in
/// enumeration order, or nothing when the key cannot be opened or there is no registry.
std::optional<std::vector<RegistryValue>> readMachineKey(const QString& key);

/// The values of key as stored in the bytes of a Wine prefix's system.reg, or nothing when
/// the key is not in it. In a 64-bit prefix the 32-bit view (Software\Wow6432Node) is
/// looked at first. Only plain string values count as of string type ("name"="text");
/// expandable and multiple strings (str(2), str(7)), dwords and hex data do not. String
/// values holding a drive path are mapped into the prefix (see mapWineDrivePath).
std::optional<std::vector<RegistryValue>>
parseWineMachineKey(std::string_view systemReg, const QString& prefix, const QString& key);

/// "C:\Games\C2" as a path of this system: drive C is prefix/drive_c, any other drive
/// prefix/dosdevices/x: when that exists. Native separators. Other texts, and drives that
/// have no folder, come back unchanged.
QString mapWineDrivePath(const QString& prefix, const QString& windowsPath);

} // namespace velko
