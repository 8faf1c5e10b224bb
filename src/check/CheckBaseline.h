#pragma once
// A baseline: the problems a tree had when it was written, so that a later check shows only
// the problems that are new. Each problem is known by its kind, its file (relative to the
// game root), and the key and value it names, never by its line, so that an edit elsewhere
// in the file does not bring it back; alike problems count as often as they occur.
//
// The file is UTF-8 text: the line "velko-baseline 1", then one line per problem, its kind,
// file, key and value separated by tabs (each written as shownText writes it, so that none
// holds a tab or a line end), sorted.

#include "check/CheckProblem.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace velko {

/// The problem's line of a baseline, without its line end.
QString baselineEntry(const CheckProblem& problem);

/// The baseline file's bytes for the problems.
QByteArray formatBaseline(const std::vector<CheckProblem>& problems);

struct Baseline {
    /// How many problems of each entry the baseline holds.
    QHash<QString, int> counts;
};

struct BaselineRead {
    std::optional<Baseline> baseline;
    /// Why the bytes are no baseline, naming the line.
    QString failure;
};

BaselineRead parseBaseline(const std::string& bytes);

/// The problems the baseline does not hold, in their order: each entry of the baseline
/// accounts for one problem of its kind, file, key and value, the first met.
std::vector<CheckProblem> newProblems(const std::vector<CheckProblem>& problems,
                                      const Baseline& baseline);

} // namespace velko
