#pragma once
// Writing the open object back in its sectioned layout.

#include "document/Classifier.h"
#include "document/Document.h"

#include <string>
#include <string_view>
#include <vector>

namespace velko {

class AppState;

/// The misc lines' numeric test: optional surrounding spaces, an optional sign, digits
/// with an optional decimal point (at least one digit), an optional exponent (e or E,
/// optional sign, digits).
bool isNumeric(std::string_view text);

/// The line the sectioned layout writes for one element of a list table of this kind (a
/// weapon hardpoint line as it is written after its weapon, or on its own).
std::string listLine(ListKind kind, const OdfEntry& element);
/// The line the sectioned layout writes for one continuation line of the names list.
std::string craftNamesLine(std::string_view continuation);

/// The object's lines in the sectioned layout, without line ends. Throws
/// std::runtime_error when a section's flag is set but its table is empty.
std::vector<std::string> writeOdfLines(const Document& doc);

/// Writes the object to DocPath through its temporary file ("<name>.mod"). Returns true on
/// success; on failure the error has been reported ("SaveODF " + ObjectName) and the ODF
/// is untouched.
bool SaveODF(AppState& app, const Document& doc);

/// Replaces DocPath with these bytes through its temporary file ("<name>.mod"). A failure
/// throws a FileError that names the object's file, never the temporary one, with the
/// system's reason.
void replaceObjectFile(AppState& app, const Document& doc, const std::string& bytes);

} // namespace velko
