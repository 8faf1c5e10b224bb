#pragma once
// The one way a routine turns a failure into the handled-error report: run the action,
// and if it throws, show the report with the routine's location and extra text.

#include "game/AppState.h"
#include "game/Problem.h"

#include <QString>
#include <exception>
#include <utility>

namespace velko {

/// The description of a failure as the report shows it.
inline QString describeFailure(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

/// Runs action; a std::exception it throws is reported through ReportHandledError with
/// location and extra, and ends the action. Gives whether the action ran to its end.
template <typename Action>
bool reportFailures(AppState& app, const QString& location, const QString& extra, Action&& action) {
    try {
        std::forward<Action>(action)();
        return true;
    } catch (const std::exception& e) {
        app.ReportHandledError(location, extra, describeFailure(e));
        return false;
    }
}

/// Shows each problem as a handled-error report with its location, extra text and
/// description, in order.
inline void reportProblems(AppState& app, const Problems& problems) {
    for (const Problem& p : problems)
        app.ReportHandledError(p.location, p.extra, p.description);
}

} // namespace velko
