#pragma once
// Writing the object's own ODF in the save mode the user chose: flattened in the
// sectioned layout, or keeping the include chain.

#include <QString>
#include <string>
#include <vector>

namespace velko {

class AppState;
struct Document;
struct OdfEntry;

/// Writes the object's ODF (its boxes already copied into the entries). Without the
/// "Keep Include Chain on Save" setting this is SaveODF. With it, only the own file is
/// rewritten where something changed; when items the user removed would stay inherited,
/// the user is asked whether to save the flattened file instead (No cancels the save).
/// Returns whether the file was written; failures have been reported.
bool saveObjectFile(AppState& app, Document& doc);

/// The bytes the next save writes to the object's own file in the mode the setting
/// chooses (when removed items would stay inherited, those of the chain-keeping text; the
/// save asks first). Throws std::exception as the writers do.
std::string plannedObjectBytes(const AppState& app, const Document& doc);

/// The question asked when removed items would stay inherited.
QString staysInheritedQuestion(const AppState& app, const Document& doc,
                               const std::vector<OdfEntry>& items);

} // namespace velko
