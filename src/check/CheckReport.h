#pragma once
// The check's findings as text for a terminal, an editor or a CI log, and as JSON for
// scripts, each written as bytes into one buffer.

#include "check/CheckProblem.h"
#include "check/ReportPaths.h"

#include <QByteArray>
#include <QString>

namespace velko {

/// The line a report gives the problem at: its own, or 1 for a problem of the whole file
/// (or of a file or folder that is missing), so that every line reads "path:line:".
int reportedLine(const CheckProblem& problem);
/// What follows "error: " on the problem's line: its text and, when the object it concerns
/// is not the file itself, the object in brackets, paths printed as paths gives them.
QString reportedText(const CheckProblem& problem, const ReportPaths& paths = {});
/// The problem's file as paths prints it, on one line.
QString reportedFile(const CheckProblem& problem, const ReportPaths& paths = {});

/// One line per problem, "path:line: error: text [object]", in UTF-8. Each problem is one
/// line: names that are not valid UTF-8 and control characters are written as shownText
/// writes them.
QByteArray problemLines(const CheckResult& result, const ReportPaths& paths = {});
/// problemLines with paths relative to the game root, then the summary line.
QString formatProblemsText(const CheckResult& result);
/// "2 errors and 1 warning in 45 files." (or "No problems in 45 files.").
QString summaryLine(const CheckResult& result);
/// The problems as one JSON document: filesChecked, errors, warnings, cancelled and the
/// problems, each with severity, file, line, object (null when none), otherObjects (how
/// many further objects have the problem at that place) and text, written as in the text.
QByteArray formatProblemsJson(const CheckResult& result, const ReportPaths& paths = {});

} // namespace velko
