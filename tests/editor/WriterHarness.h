#pragma once
// Saves a built object over a small ODF in a temporary folder and gives back what is on
// disk afterwards, with the messages the save showed.

#include "WriterDocBuilder.h"

#include "editor/SaveObject.h"
#include "game/AppState.h"
#include "support/ScriptedPlatform.h"

#include <QDir>
#include <QTemporaryDir>

#include <ostream>
#include <utility>

namespace velko::test {

inline const std::string kOldOdf = "unitName = \"old\"\r\n";

struct SaveOutcome {
    bool ok = false;
    /// The ODF's bytes after the save.
    std::string bytes;
    /// The folder's files after the save.
    QStringList files;
    std::vector<RecordedMessage> messages;
};

/// Saves b as "fgalaxy.odf" (holding kOldOdf before) in a fresh folder. prepare may put
/// more files into the folder first.
template <typename Prepare>
SaveOutcome saveInTempFolder(WriterDocBuilder& b, FileSystem* files, Prepare&& prepare) {
    QTemporaryDir dir;
    const QString path = dir.filePath("fgalaxy.odf");
    writeFile(path, kOldOdf);
    prepare(dir);
    b.doc.DocPath = QDir::toNativeSeparators(path);
    b.doc.OdfPath = b.doc.DocPath;
    b.doc.OdfFileName = "fgalaxy.odf";
    ScriptedPlatform platform(files);
    AppState app(platform, dir.filePath("velko.txt"));
    app.ErrorPrefix = buildErrorPrefix();
    SaveOutcome out;
    out.ok = saveObject(app, b.doc, b.form);
    out.bytes = readFile(path);
    out.files = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    out.messages = platform.messages;
    return out;
}

inline SaveOutcome saveInTempFolder(WriterDocBuilder& b, FileSystem* files = nullptr) {
    return saveInTempFolder(b, files, [](QTemporaryDir&) {});
}

using Section = std::pair<std::string, std::vector<std::string>>;

/// The expected file: the main section with these lines, then the given sections, each
/// framed by its begin and end comments and blank lines.
inline std::string layout(const std::vector<std::string>& mainLines,
                          const std::vector<Section>& sections = {}) {
    std::vector<std::string> lines{"// Begin main properties", ""};
    lines.insert(lines.end(), mainLines.begin(), mainLines.end());
    lines.insert(lines.end(), {"", "// End main properties"});
    for (const auto& [name, body] : sections) {
        lines.insert(lines.end(), {"", "// Begin " + name, ""});
        lines.insert(lines.end(), body.begin(), body.end());
        lines.insert(lines.end(), {"", "// End " + name});
    }
    return crlf(lines);
}

} // namespace velko::test
