#include "check/CheckPlatform.h"

#include "platform/Text.h"

namespace velko {

MsgAnswer CheckPlatform::message(const QString& text, const QString&, MsgButtons buttons, MsgIcon) {
    // A handled-error report is its location, a line break and the description.
    const qsizetype lineBreak = text.indexOf(QChar(CR));
    m_reports << (lineBreak < 0 ? text : text.mid(lineBreak + 1));
    return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
}

QStringList CheckPlatform::takeReports() {
    QStringList reports;
    reports.swap(m_reports);
    return reports;
}

} // namespace velko
