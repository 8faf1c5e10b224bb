// The object's load: the ODF reader with its include chain, the classification into the
// boxes and tables, the tooltip lookup, the race and the picture step, and the writer
// over what was loaded. Input: files separated by NUL bytes, each its path below the game
// root on the first line ("odf/ships/fscout.odf") and its bytes after; the first file is
// the object. Property: the load ends (loaded, refused or broken off with a report) and
// a loaded object can be written.

#include "FuzzInput.h"
#include "FuzzPlatform.h"

#include "document/Document.h"
#include "document/ObjectWriter.h"
#include "editor/ObjectEditor.h"
#include "game/AppState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cctype>

using namespace velko;
using namespace velko::fuzz;

namespace {

constexpr size_t kMaxFiles = 6;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzPlatform platform;
    static AppState app(platform, QString());
    platform.reset();
    app.GameRoot = scratchGameRoot();
    QDir root(scratchRoot().path());
    for (const QString& entry : root.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        QFileInfo(root.filePath(entry)).isDir()
            ? void(QDir(root.filePath(entry)).removeRecursively())
            : void(root.remove(entry));

    QString objectPath;
    for (const std::string_view part : splitParts(data, size, kMaxFiles)) {
        const size_t lineEnd = part.find('\n');
        const std::string_view path = part.substr(0, lineEnd);
        if (!plainPath(path)) {
            if (objectPath.isEmpty())
                return 0;
            continue;
        }
        const QString full =
            root.filePath(QString::fromLatin1(path.data(), qsizetype(path.size())));
        if (QFileInfo(full).isDir())
            continue;
        root.mkpath(QFileInfo(full).path());
        QFile file(full);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            continue;
        const std::string_view bytes =
            lineEnd == std::string_view::npos ? std::string_view() : part.substr(lineEnd + 1);
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        if (objectPath.isEmpty())
            objectPath = full;
    }
    if (objectPath.isEmpty() || !QFileInfo(objectPath).isFile())
        return 0;

    Document doc;
    ObjectEditor editor(app, doc);
    if (editor.load(QDir::toNativeSeparators(objectPath)) == LoadOutcome::Loaded) {
        const std::vector<std::string> lines = writeOdfLines(doc);
        check(!lines.empty(), "a loaded object writes no lines");
    }
    return 0;
}
