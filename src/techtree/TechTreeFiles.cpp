/*
 * Carries one object's entry from the files of the tree folder into the document and back.
 * ReadTechTrees makes a record for each listed file, and SaveTTs later turns those records into
 * lines through rewriteTree and treeEntryLine. The two directions meet in a record's LineNo, the
 * 1-based place of the entry in its tree. SaveTTs reads each tree again before it changes the
 * line, so LineNo must still fit the file as it is then.
 */
#include "techtree/TechTreeFiles.h"

#include "game/AppState.h"
#include "game/SaveReport.h"
#include "game/Transaction.h"
#include "platform/FileStamp.h"
#include "platform/GameFileNames.h"
#include "platform/Text.h"
#include "techtree/TreeEntryReader.h"

namespace velko {
namespace {

const QString kTreeFolder = QStringLiteral("techtree");

} // namespace

TreesRead ReadTechTrees(const AppState& app, const Document& doc) {
    FileSystem& fs = app.files();
    const QString folder = app.gamePath(kTreeFolder);
    const std::string objectFile = gameFileBytes(doc.OdfFileName);
    const QString extra = fromCp1252(doc.ObjectName);
    TreesRead out;
    for (const QString& name : fs.listFiles(folder)) {
        const QString path = joinPath(folder, name);
        TreeEntryResult read = readTreeEntryFromFile(fs, path, name, objectFile);
        for (const TreeProblem& p : read.problems)
            out.problems.push_back(
                {ProblemKind::BadContent, path, p.line, p.description, p.location, extra});
        out.trees.push_back(std::move(read.record));
    }
    return out;
}

std::string treeEntryLine(const TechTree& record, std::string_view objectFile) {
    std::string line(objectFile);
    line += '\t';
    // GetValues turns a 0 in the file into kStateFree, and this branch turns it back. Names still
    // held in PreReqs are not written.
    if (record.State == kStateFree) {
        line += '0';
        return line;
    }
    line += std::to_string(record.State);
    // The count comes from State and the names from PreReqs, so the two must agree: State 2 with
    // a.odf and b.odf gives "2 a.odf b.odf" after the TAB. A negative state is written without
    // names.
    if (record.State >= 1)
        for (const std::string& name : record.PreReqs) {
            line += ' ';
            line += name;
        }
    return line;
}

std::vector<std::string> rewriteTree(const std::vector<std::string>& lines, const TechTree& record,
                                     std::string_view objectFile) {
    std::vector<std::string> out = lines;
    // LineNo 3 replaces out[2]. A LineNo past the end that is not kAppendEntry leaves the lines as
    // they were.
    if (record.LineNo >= 1 && static_cast<size_t>(record.LineNo) <= out.size())
        out[static_cast<size_t>(record.LineNo) - 1] = treeEntryLine(record, objectFile);
    else if (record.LineNo == kAppendEntry)
        out.push_back(treeEntryLine(record, objectFile));
    return out;
}

bool SaveTTs(AppState& app, Document& doc, QStringList& saved) {
    const bool written =
        reportSaveFailures(app, QStringLiteral("SaveTTs "), displayName(doc), saved, [&] {
            FileSystem& fs = app.files();
            const QString folder = app.gamePath(kTreeFolder);
            const std::string objectFile = gameFileBytes(doc.OdfFileName);
            for (TechTree& record : doc.trees.TechTrees) {
                const QString path = joinPath(folder, record.FileName);
                // A file staged by the running transaction is not replaced yet.
                bool replaced = false;
                try {
                    fs.resetAttributes(path);
                    if (record.State == kStateNone)
                        continue;
                    const std::vector<std::string> lines =
                        rewriteTree(fs.readLines(path), record, objectFile);
                    replaced = writeGameFile(app, path, joinLinesCrLf(lines),
                                             path + QStringLiteral(".mod"));
                    // The appended entry is now a line of the tree: a later save rewrites it
                    // there instead of appending it again.
                    if (record.LineNo == kAppendEntry)
                        record.LineNo = static_cast<int>(lines.size());
                } catch (const FileError& e) {
                    // Thrown again with the tree's path in the text, which also ends the loop
                    // before the next tree.
                    throw FileError(saveFailureText(path, e), e.reason());
                }
                if (replaced)
                    saved << path;
            }
        });
    // The trees now hold what the dependencies editor confirmed.
    if (written)
        doc.trees.TreeEditsPending = false;
    return written;
}

bool SaveTTs(AppState& app, Document& doc) {
    QStringList saved;
    return SaveTTs(app, doc, saved);
}

} // namespace velko
