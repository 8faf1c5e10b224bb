#pragma once
// Writing the object's own ODF in the save mode the user chose: flattened in the
// sectioned layout, or keeping the include chain.

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace velko {

class AppState;
struct Document;
struct OdfEntry;

enum class ObjectFileForm {
    /// The sectioned layout, with every key of the include chain (SaveODF).
    Flattened,
    /// Only the own file's changed lines, its #include line and comments kept.
    KeepingChain,
};

/// The form the next save writes the object's file in (its boxes already copied into the
/// entries): Flattened without the "Keep Include Chain on Save" setting, else
/// KeepingChain; but when items the user removed would stay inherited, the user is asked
/// whether to save the flattened file instead, and No cancels the save (nothing). A text
/// that cannot be composed has been reported (nothing).
std::optional<ObjectFileForm> chooseObjectFileForm(AppState& app, const Document& doc);

/// Writes the object's ODF in that form through its temporary file. Returns whether it
/// was written; a failure has been reported ("SaveODF " and the object's name).
bool writeObjectFile(AppState& app, const Document& doc, ObjectFileForm form);

/// The bytes the next save writes to the object's file in the mode the setting chooses
/// (where removed items would stay inherited, those of the chain-keeping text: the save
/// asks first). Throws std::exception as the writers do.
std::string plannedObjectBytes(const AppState& app, const Document& doc);

/// The question asked when removed items would stay inherited.
QString staysInheritedQuestion(const AppState& app, const Document& doc,
                               const std::vector<OdfEntry>& items);

} // namespace velko
