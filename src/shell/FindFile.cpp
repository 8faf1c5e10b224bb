#include "shell/FindFile.h"

#include "document/Document.h"
#include "platform/Text.h"
#include "shell/AppState.h"

namespace velko {
namespace {

void reportListingError(AppState& app, const Document& doc, const QString& name,
                        const FileError& error) {
    app.ReportHandledError(QStringLiteral("Recurse - file: "), name + fromCp1252(doc.ObjectName),
                           QString::fromUtf8(error.what()));
}

// One level of the search: the subfolders of a folder, already listed.
void searchSubfolders(AppState& app, Document& doc, const QString& folder,
                      const QStringList& subfolders, const QString& name) {
    doc.FileFound = false;
    FileSystem& fs = app.files();
    for (const QString& sub : subfolders) {
        const QString subPath = joinPath(folder, sub);
        // A subfolder that cannot be listed is reported and skipped; the search goes on
        // with its next sibling.
        try {
            for (const QString& file : fs.listFiles(subPath)) {
                if (file.compare(name, Qt::CaseInsensitive) == 0) {
                    doc.FoundPath = joinPath(subPath, name);
                    doc.FileFound = true;
                    break;
                }
            }
            // After a match the later siblings are still compared, but nothing more is
            // descended into.
            if (doc.FileFound)
                continue;
            const QStringList below = fs.listSubfolders(subPath);
            if (!below.isEmpty())
                searchSubfolders(app, doc, subPath, below, name);
        } catch (const FileError& e) {
            reportListingError(app, doc, name, e);
        }
    }
}

} // namespace

void FindFile(AppState& app, Document& doc, const QString& folder, const QString& name) {
    doc.FileFound = false;
    QStringList subfolders;
    try {
        subfolders = app.files().listSubfolders(folder);
    } catch (const FileError& e) {
        reportListingError(app, doc, name, e);
        return;
    }
    searchSubfolders(app, doc, folder, subfolders, name);
}

} // namespace velko
