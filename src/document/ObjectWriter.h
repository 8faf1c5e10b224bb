#pragma once
// Writing the open object back in its sectioned layout.

#include "document/Document.h"
#include "document/FormState.h"

#include <string>
#include <string_view>
#include <vector>

namespace velko {

class AppState;

/// The misc lines' numeric test: optional surrounding spaces, an optional sign, digits
/// with an optional decimal point (at least one digit), an optional exponent (e or E,
/// optional sign, digits).
bool IsNumeric(std::string_view text);

/// Copies each tagged box's text into the Value of the entry its tag names. A tooltip box
/// whose text is still the looked-up text gives back its identifier.
void CopyFieldsToEntries(Document& doc, const FormState& form);

/// The object's lines in the sectioned layout, without line ends. Throws
/// std::runtime_error when a section's flag is set but its table is empty.
std::vector<std::string> WriteOdfLines(const Document& doc);

/// Copies the fields into the entries, writes the ODF through its temporary file, runs the
/// tree and sound-table writers when they have work and shows "All files successfully
/// saved.". Returns true on success; on failure the error has been reported
/// ("SaveODF " + ObjectName) and the ODF is untouched unless the failure came after
/// the replacement. The window validates its focused box before and reloads after.
bool SaveODF(AppState& app, Document& doc, const FormState& form);

} // namespace velko
