#include "shell/FindFile.h"

#include "document/Document.h"
#include "platform/Text.h"
#include "shell/AppState.h"

namespace velko {

void FindFile(AppState& app, Document& doc, const QString& folder, const QString& name) {
    doc.FileFound = false;
    FileSystem& fs = app.files();
    const QString wanted = name.toLower();
    try {
        for (const QString& sub : fs.listSubfolders(folder)) {
            const QString subPath = joinPath(folder, sub);
            for (const QString& file : fs.listFiles(subPath)) {
                if (file.toLower() == wanted) {
                    doc.FoundPath = joinPath(subPath, name);
                    doc.FileFound = true;
                    break;
                }
            }
            if (!doc.FileFound && !fs.listSubfolders(subPath).isEmpty())
                FindFile(app, doc, subPath, name);
        }
    } catch (const FileError& e) {
        app.ReportHandledError(QStringLiteral("Recurse - file: "),
                               name + fromCp1252(doc.ObjectName), QString::fromUtf8(e.what()));
    }
}

} // namespace velko
