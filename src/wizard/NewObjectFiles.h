#pragma once
// The files of a new object: its minimal ODF, which includes the stock base file of its
// kind, and its block of the global sprite table, which tells the game where its five
// wireframes and its build button lie on their Targa pictures.

#include "wizard/WizardDraft.h"

#include <optional>
#include <string>
#include <vector>

namespace velko {

class AppState;

/// The four lines of the new ODF: the include of the base file, an empty line, the
/// unitname and the race, each value in double quotes.
std::vector<std::string> newOdfLines(const WizardDraft& draft);
/// The twenty lines appended to the sprite table; now is the local date and time as text.
std::vector<std::string> spriteBlockLines(const WizardDraft& draft, const QString& now);

/// The game folder of the new ODF ('/' between components): "odf/ships" or
/// "odf/stations".
QString odfSubfolder(const WizardDraft& draft);

/// Creates the new object from a complete draft: refuses an ODF that exists in any
/// letter case, writes the ODF (creating its folder when missing), then appends the
/// sprite block (creating the table when missing, making a read-only one writable) and
/// tells the user. Gives the new ODF's path, on which the editor opens; nothing when the
/// wizard stays open because nothing was written.
std::optional<QString> createNewObject(AppState& app, const WizardDraft& draft);

} // namespace velko
