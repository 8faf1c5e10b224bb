/*
 * Builds the preview of a save: previewSave asks the save plan for the targets of a copied
 * document, composes the bytes of the files that are still to be written and hands them with the
 * bytes on disk to lineDiff. lineDiff flattens both versions into one list of marked lines, cuts
 * it into stretches of changes with context, and lets hunkText print them. An empty diff carries
 * meaning between the two: it says that both versions split into the same lines.
 */
#include "editor/ShowChanges.h"

#include "document/ChainKeepingWriter.h"
#include "document/Document.h"
#include "editor/FormState.h"
#include "editor/SavePlan.h"
#include "game/AppState.h"
#include "platform/Text.h"

#include <dtl/dtl.hpp>

#include <algorithm>

namespace velko {
namespace {

// The text points into the line vectors of lineDiff, so a DiffLine must not outlive them. The
// number is the old one for a removed line and the new one otherwise.
struct DiffLine {
    char mark;
    long long number;
    const std::string* text;
};

QString hunkText(const std::vector<DiffLine>& lines, size_t first, size_t last,
                 const std::vector<long long>& oldAt, const std::vector<long long>& newAt) {
    long long oldCount = 0;
    long long newCount = 0;
    for (size_t i = first; i <= last; ++i) {
        if (lines[i].mark != '+')
            ++oldCount;
        if (lines[i].mark != '-')
            ++newCount;
    }
    QString out = QStringLiteral("@@ -%1,%2 +%3,%4 @@\n")
                      .arg(oldAt[first])
                      .arg(oldCount)
                      .arg(newAt[first])
                      .arg(newCount);
    // The file's text is put in by the last arg call. Put in earlier, a "%1" within the text would
    // be taken for a place marker and replaced.
    for (size_t i = first; i <= last; ++i)
        out += QStringLiteral("%1 %2  %3\n")
                   .arg(QChar::fromLatin1(lines[i].mark))
                   .arg(lines[i].number, 5)
                   .arg(fromCp1252(*lines[i].text));
    return out;
}

/// A save that keeps the include chain asks first when items the user removed would stay
/// inherited, and Yes writes the object flattened: the preview of its lines says so.
QString chainQuestionNote(const AppState& app, const Document& doc, const SaveTarget& target) {
    if (target.kind != SavedFile::Object || !app.KeepIncludeChain)
        return {};
    // The object is composed here just to learn how many items would stay; the note is empty when
    // there are none.
    const size_t staying = writeChainKeeping(doc).staysInherited.size();
    if (staying == 0)
        return {};
    return QStringLiteral("The save asks first: %1 that the included files still set would "
                          "stay. Yes saves the object flattened instead of the lines below; No "
                          "cancels the save.\n")
        .arg(staying == 1 ? QStringLiteral("1 removed item")
                          : QStringLiteral("%1 removed items").arg(staying));
}

} // namespace

QString lineDiff(std::string_view before, std::string_view after, int context) {
    const std::vector<std::string> a = splitLines(before);
    const std::vector<std::string> b = splitLines(after);
    // The script that getSes hands out below exists only after compose has run.
    dtl::Diff<std::string, std::vector<std::string>> diff(a, b);
    diff.compose();

    // Every line of both versions in order, with the old and the new line number at it;
    // in each run of changes the removed lines come before the added ones.
    std::vector<DiffLine> lines;
    std::vector<long long> oldAt;
    std::vector<long long> newAt;
    long long oldLine = 1;
    long long newLine = 1;
    std::vector<DiffLine> added;
    // Added lines wait here until the next unchanged line or the end. A script that gives "+x" and
    // then "-y" is thus listed as "-y", "+x". The new line number advances as they are let out,
    // while the old one stands still.
    auto flushAdded = [&] {
        for (const DiffLine& line : added) {
            oldAt.push_back(oldLine);
            newAt.push_back(newLine++);
            lines.push_back(line);
        }
        added.clear();
    };
    const auto ses = diff.getSes();
    // The indices in the script count from 1, hence the minus 1 at each access to a and b.
    for (const auto& [text, info] : ses.getSequence()) {
        if (info.type == dtl::SES_ADD) {
            added.push_back({'+', info.afterIdx, &b[size_t(info.afterIdx - 1)]});
            continue;
        }
        // A removed line does not release the waiting ones, which is what puts it ahead of them.
        if (info.type == dtl::SES_COMMON)
            flushAdded();
        oldAt.push_back(oldLine);
        newAt.push_back(newLine);
        if (info.type == dtl::SES_DELETE) {
            lines.push_back({'-', info.beforeIdx, &a[size_t(info.beforeIdx - 1)]});
            ++oldLine;
        } else {
            lines.push_back({' ', info.afterIdx, &b[size_t(info.afterIdx - 1)]});
            ++oldLine;
            ++newLine;
        }
    }
    // Lines added at the very end have no unchanged line after them to release them.
    flushAdded();
    // The changes with their context, joined where the context of two would meet.
    QString out;
    const size_t n = lines.size();
    size_t i = 0;
    while (i < n) {
        if (lines[i].mark == ' ') {
            ++i;
            continue;
        }
        // Compared before subtracting, since the index is unsigned: with a context of 3, a change
        // at index 10 starts its stretch at 7, and one at index 2 starts it at 0.
        const size_t first = i > size_t(context) ? i - size_t(context) : 0;
        size_t last = i;
        size_t scan = i;
        while (scan < n) {
            if (lines[scan].mark != ' ') {
                last = scan;
                ++scan;
                continue;
            }
            // With a context of 3, changes at indices 10 and 17 share a stretch, as the six lines
            // between them are context of one or the other. Changes at 10 and 18 are split: the
            // first stretch ends at 13, the second starts at 15.
            if (scan - last > size_t(2 * context))
                break;
            ++scan;
        }
        const size_t end = std::min(n - 1, last + size_t(context));
        out += hunkText(lines, first, end, oldAt, newAt);
        i = end + 1;
    }
    return out;
}

QString statusText(FileChange::Status status) {
    switch (status) {
    case FileChange::Status::Unchanged:
        return QStringLiteral("unchanged");
    case FileChange::Status::Changed:
        return QStringLiteral("changed");
    case FileChange::Status::Created:
        return QStringLiteral("new file");
    case FileChange::Status::Deleted:
        return QStringLiteral("deleted on disk: not written");
    }
    return {};
}

std::vector<FileChange> previewSave(AppState& app, const Document& doc, const FormState& form) {
    // The save copies the boxes into the entries first; here a copy takes them.
    Document saved = doc;
    copyFieldsToEntries(saved, form);
    FileSystem& files = app.files();
    std::vector<FileChange> changes;
    for (const SaveTarget& target : saveTargets(app, saved)) {
        FileChange change;
        change.path = target.path;
        change.name = shownName(app, target.path);
        const bool exists = files.fileExists(target.path);
        try {
            // A missing file with a stamp was read once and is gone now; one without a stamp is to
            // be created, and its lines are compared with an empty text.
            if (!exists && target.asRead.taken) {
                change.status = FileChange::Status::Deleted;
            } else {
                const std::string after = plannedBytes(app, saved, target);
                const std::string before = exists ? files.readBytes(target.path) : std::string();
                if (!exists)
                    change.status = FileChange::Status::Created;
                else if (before != after)
                    change.status = FileChange::Status::Changed;
                if (before != after) {
                    change.diff = lineDiff(before, after);
                    // The bytes can differ while the split lines are equal, so the empty diff is
                    // explained instead of shown.
                    if (change.diff.isEmpty())
                        change.diff = QStringLiteral("Only the line ends change: every line is "
                                                     "written ending with CR LF.");
                }
                // Put in front whatever the comparison gave, so the question is announced even
                // where the bytes are equal.
                change.diff.prepend(chainQuestionNote(app, saved, target));
            }
        } catch (const std::exception& e) {
            // Caught per file, so that one failure leaves the other files in the list. Status and
            // text set before the exception are replaced.
            change.status = FileChange::Status::Changed;
            change.diff = QStringLiteral("The save's text for this file cannot be made: %1")
                              .arg(QString::fromUtf8(e.what()));
        }
        changes.push_back(std::move(change));
    }
    return changes;
}

} // namespace velko
