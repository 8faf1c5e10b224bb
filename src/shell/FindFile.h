#pragma once

#include <QString>

namespace velko {

class AppState;
struct Document;

/// Searches the subfolders of folder, depth first in listing order, for a file named
/// name ignoring case. Sets doc.FileFound and, on success, doc.FoundPath (the folder
/// where it lies, a separator and name as asked). After a match, later sibling folders
/// at each level are still compared, and a match there wins, but nothing more is
/// descended into. Files directly in folder are never compared. A folder that cannot be
/// listed is reported ("Recurse - file: ", the name and ObjectName) and skipped; the search
/// goes on with its next sibling.
void FindFile(AppState& app, Document& doc, const QString& folder, const QString& name);

} // namespace velko
