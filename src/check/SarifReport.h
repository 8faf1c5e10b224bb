#pragma once
// The check's findings as one SARIF 2.1.0 document, the format code scanning services read:
// one run of the tool "velko", one result per line of the text report, each with its rule
// (the problem's kind), its level, its text and its file and line.

#include "check/CheckProblem.h"
#include "check/ReportPaths.h"

#include <QByteArray>
#include <QString>

namespace velko {

/// version: the program's, as "2.1.5". A relative path is given with the base "%SRCROOT%",
/// the folder the command ran in; an absolute one as a file: URI.
QByteArray formatProblemsSarif(const CheckResult& result, const ReportPaths& paths,
                               const QString& version);

} // namespace velko
