/*
 * Writes problems as sorted, tab-separated lines, reads such lines back as counts, and subtracts
 * those counts from a later set of problems. baselineEntry is the key for both writing and
 * comparing, so any change to it stops existing baselines from matching.
 */
#include "check/CheckBaseline.h"

#include "platform/FileNames.h"

#include <QStringList>
#include <algorithm>

namespace velko {
namespace {

const QString kHeader = QStringLiteral("velko-baseline 1");

} // namespace

QString baselineEntry(const CheckProblem& problem) {
    return QStringList{kindId(problem.kind), shownText(problem.file), shownText(problem.key),
                       shownText(problem.value)}
        .join(u'\t');
}

QByteArray formatBaseline(const std::vector<CheckProblem>& problems) {
    QStringList entries;
    for (const CheckProblem& problem : problems)
        entries << baselineEntry(problem);
    entries.sort();
    QByteArray out = kHeader.toUtf8() + '\n';
    for (const QString& entry : entries)
        out += entry.toUtf8() + '\n';
    return out;
}

BaselineRead parseBaseline(const std::string& bytes) {
    QStringList lines =
        QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).split(u'\n');
    // Splitting leaves an empty piece after the final line end. Empty input is one such piece, so
    // no line remains and the header test refuses it.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    if (lines.isEmpty() || lines.first() != kHeader)
        return {std::nullopt,
                QStringLiteral("it does not begin with the line \"%1\".").arg(kHeader)};
    Baseline baseline;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        // Three tabs make four fields, and a field may be empty. The message adds 1 because the
        // list counts from 0.
        if (lines[i].count(u'\t') != 3)
            return {std::nullopt,
                    QStringLiteral("line %1 is not a kind, a file, a key and a value separated "
                                   "by tabs.")
                        .arg(i + 1)};
        ++baseline.counts[lines[i]];
    }
    return {std::move(baseline), QString()};
}

std::vector<CheckProblem> newProblems(const std::vector<CheckProblem>& problems,
                                      const Baseline& baseline) {
    // A copy to use up: if the baseline holds an entry twice and three alike problems come, the
    // first two are dropped and the third is reported.
    QHash<QString, int> left = baseline.counts;
    std::vector<CheckProblem> out;
    for (const CheckProblem& problem : problems) {
        auto it = left.find(baselineEntry(problem));
        if (it != left.end() && *it > 0)
            --*it;
        else
            out.push_back(problem);
    }
    return out;
}

} // namespace velko
