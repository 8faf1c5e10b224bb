// The tech-tree reader and writer. Input: the object's ODF name on the first line, then
// the tree's bytes; the last byte chooses the state the user sets. The tree is read as the
// dependencies editor reads it, the state set (a tree without an entry gets one planned,
// as the editor plans it) and the tree saved with SaveTTs. Properties: every line but the
// object's entry comes back byte for byte in its place; the entry reads back as set; no
// temporary file stays; reading from bytes and from lines agree.

#include "FuzzInput.h"
#include "FuzzPlatform.h"

#include "document/Document.h"
#include "game/AppState.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"
#include "techtree/TechTreeFiles.h"
#include "techtree/TreeEntryReader.h"

#include <QDir>
#include <QFile>
#include <cctype>

using namespace velko;
using namespace velko::fuzz;

namespace {

// Names the rewrite can hold: a tree line separates its fields by blanks, and a line
// beginning with "//" or "#" is a comment.
bool writableName(std::string_view name) {
    if (name.empty() || name.size() > 64 || !std::isalnum(static_cast<unsigned char>(name[0])))
        return false;
    for (char c : name)
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            return false;
    return true;
}

TechTree chosenState(TechTree record, uint8_t choice) {
    record.PreReqs.clear();
    switch (choice % 5) {
    case 0:
        record.State = kStateFree;
        break;
    case 1:
        record.State = kStateNegOne;
        break;
    case 2:
        record.State = kStateNegTwo;
        break;
    default: {
        const int count = 1 + choice % 3;
        for (int i = 0; i < count; ++i)
            record.PreReqs.push_back("pre" + std::to_string(i) + ".odf");
        record.State = count;
    }
    }
    if (record.LineNo == kNoEntryLine)
        record.LineNo = kAppendEntry;
    return record;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t lineEnd = input.find('\n');
    if (lineEnd == std::string_view::npos || size < 2)
        return 0;
    const std::string objectFile(input.substr(0, lineEnd));
    const std::string tree(input.substr(lineEnd + 1, input.size() - lineEnd - 2));
    const uint8_t choice = data[size - 1];

    // The reader on bytes and on the file layer's lines sees the same entry.
    const TreeEntryResult fromBytes = readTreeEntryFromBytes("t.tt", tree, objectFile);
    const std::vector<std::string> lines = splitLines(tree);
    const TreeEntryResult fromLines = readTreeEntry("t.tt", lines, objectFile);
    check(fromBytes.record == fromLines.record && fromBytes.problems == fromLines.problems,
          "reading a tree from bytes and from lines differs");
    if (!writableName(objectFile))
        return 0;

    static FuzzPlatform platform;
    static AppState app(platform, QString());
    platform.reset();
    app.GameRoot = scratchGameRoot();
    const QString folder = app.GameRoot + QStringLiteral("techtree");
    QDir().mkpath(folder);
    const QString path = folder + QDir::separator() + QStringLiteral("t.tt");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail("cannot write the scratch tree");
        file.write(tree.data(), static_cast<qint64>(tree.size()));
    }

    Document doc;
    doc.InitStartupVars();
    doc.OdfFileName = fromCp1252(objectFile);
    doc.ObjectName = "Fuzz Class";
    doc.trees.TechTrees = ReadTechTrees(app, doc).trees;
    check(doc.trees.TechTrees.size() == 1, "the scratch tree is not listed");
    check(doc.trees.TechTrees[0] == fromBytes.record, "ReadTechTrees reads another entry");
    const TechTree set = chosenState(doc.trees.TechTrees[0], choice);
    doc.trees.TechTrees[0] = set;
    check(SaveTTs(app, doc), "SaveTTs failed on a writable tree");

    const std::vector<std::string> written = app.files().readLines(path);
    const std::string entry = treeEntryLine(set, objectFile);
    if (set.LineNo == kAppendEntry) {
        check(written.size() == lines.size() + 1, "an appended entry changed the line count");
        check(written.back() == entry, "the appended entry is not the object's line");
    } else {
        check(written.size() == lines.size(), "a rewritten tree changed its line count");
        check(written[size_t(set.LineNo) - 1] == entry, "the entry is not the object's line");
    }
    for (size_t i = 0; i < lines.size(); ++i)
        if (int(i) + 1 != set.LineNo)
            check(written[i] == lines[i], "a line other than the object's entry changed");

    const TreeEntryResult reread = readTreeEntry("t.tt", written, objectFile);
    // The names mean something only while the state is a count of prerequisites.
    check(reread.record.State == set.State &&
              (set.State < 1 || reread.record.PreReqs == set.PreReqs),
          "the saved entry reads back as another state");
    check(QDir(folder).entryList(QDir::Files | QDir::Hidden).size() == 1,
          "a temporary file stayed beside the tree");
    return 0;
}
