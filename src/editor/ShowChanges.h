#pragma once
// Show Changes: every file the next save would rewrite or create, and for each the lines it
// removes and adds with their line numbers and a few lines around them, computed from
// exactly the bytes the save would write. Nothing is written.

#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace velko {

class AppState;
struct Document;
struct FormState;

struct FileChange {
    enum class Status {
        /// The save writes the bytes the file holds now.
        Unchanged,
        Changed,
        /// The file does not exist yet.
        Created,
        /// The file was deleted after it was read; the save would not write it.
        Deleted,
    };
    QString path;
    /// As the list shows it: relative to the game root.
    QString name;
    Status status = Status::Unchanged;
    /// The removed and added lines: a "@@ -a,b +c,d @@" line per stretch of changes,
    /// then its lines, each "-", "+" or " " and its line number (the old one for removed
    /// lines, the new one otherwise) before its text.
    QString diff;
};

/// The lines of a line diff between two versions of a file, with context lines around
/// each change (Windows-1252 text).
QString lineDiff(std::string_view before, std::string_view after, int context = 3);

/// The files of the next save of the object as the boxes stand (form), in the order the
/// save writes them. A file that cannot be read or composed is listed as changed, its
/// diff saying why.
std::vector<FileChange> previewSave(AppState& app, const Document& doc, const FormState& form);

/// "unchanged", "changed", "new file" or "deleted on disk: not written".
QString statusText(FileChange::Status status);

} // namespace velko
