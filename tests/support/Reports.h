#pragma once
// The handled-error report as the tests see it: tests set the error prefix to this short
// text, so that the expected reports stay readable.

#include <QString>

namespace velko::test {

/// Text that starts every error report in these tests.
inline const QString kPrefix = QStringLiteral("ERR|");

/// The report of a failure: the prefix, location, extra text, a carriage return and the
/// description.
inline QString report(const QString& location, const QString& extra, const QString& description) {
    return kPrefix + location + extra + QChar('\r') + description;
}

} // namespace velko::test
