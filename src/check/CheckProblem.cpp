/*
 * Answers small questions about found problems for the reports and the editor, working only from
 * the values passed in.
 */
#include "check/CheckProblem.h"

#include <algorithm>

namespace velko {

QString severityText(Severity severity) {
    return severity == Severity::Error ? QStringLiteral("error") : QStringLiteral("warning");
}

// Counts list entries, not objects: one error with otherObjects 4 adds 1.
int CheckResult::count(Severity severity) const {
    return static_cast<int>(
        std::count_if(problems.begin(), problems.end(),
                      [&](const CheckProblem& p) { return p.severity == severity; }));
}

} // namespace velko

namespace velko {

QString objectToOpen(const CheckProblem& problem) {
    if (!problem.object.isEmpty())
        return problem.object;
    // "ODF/Tank.odf" passes and keeps its spelling; "techtree/a.odf" does not.
    if (problem.file.startsWith(QStringLiteral("odf/"), Qt::CaseInsensitive) &&
        problem.file.endsWith(QStringLiteral(".odf"), Qt::CaseInsensitive))
        return problem.file;
    return {};
}

} // namespace velko
