#pragma once
// What a reader or a lookup met that kept part of its result from it. Readers give their
// problems back beside what they found and show nothing; the routine that asked hands
// them to the handled-error report (reportProblems), and the game check reads them.

#include <QString>
#include <vector>

namespace velko {

enum class ProblemKind {
    /// A folder could not be listed; the search went on without it.
    UnlistedFolder,
    /// A file could not be read at all.
    UnreadableFile,
    /// A file was read, but a line or its contents could not be taken.
    BadContent,
};

struct Problem {
    ProblemKind kind = ProblemKind::UnreadableFile;
    /// Where: the file concerned (a full path; empty when none is known) and its 1-based
    /// line, 0 for the whole file.
    QString file;
    int line = 0;
    /// What, as a sentence the user can act on.
    QString description;
    /// The report's location text (ending with a space where text follows it) and the
    /// text that follows it, normally the object's name.
    QString location;
    QString extra;

    bool operator==(const Problem&) const = default;
};

using Problems = std::vector<Problem>;

} // namespace velko
