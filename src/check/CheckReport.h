#pragma once
// The check's findings as text for a terminal, an editor or a CI log, and as JSON for
// scripts.

#include "check/CheckProblem.h"

#include <QByteArray>
#include <QString>

namespace velko {

/// One line per problem, "path:line: error: text [object]" ("path: warning: ..." when
/// the problem has no line; the object only when it is not the file itself), then the
/// summary line. Paths are relative to the game root. Each problem is one line: names that
/// are not valid UTF-8 and control characters are written as shownText writes them.
QString formatProblemsText(const CheckResult& result);
/// "2 errors and 1 warning in 45 files." (or "No problems in 45 files.").
QString summaryLine(const CheckResult& result);
/// The problems as one JSON document: filesChecked, errors, warnings, cancelled and the
/// problems, each with severity, file, line (null when none), object (null when none),
/// otherObjects and text, written as in the text.
QByteArray formatProblemsJson(const CheckResult& result);

} // namespace velko
