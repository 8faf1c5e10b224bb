// The sound-event table: reading the object's events, the sounds editor's edits and the
// rewrite by SaveEvents. Input, in parts separated by NUL bytes: the table; the object's
// event names, one a line (without them, the table's first block names); the edits, one
// byte each (select an event or a sound, add, change, remove); the file names the
// open-file dialog gives for adds and changes, one a line.
// Properties: rewriting the table with no edits keeps every line exactly once; after
// edits every line that is not one of the object's sound lines is kept exactly once, and
// the table read again shows each event with the sounds the editor showed; no temporary
// file stays.

#include "FuzzInput.h"
#include "FuzzPlatform.h"

#include "document/Document.h"
#include "game/AppState.h"
#include "lists/EventTableGrammar.h"
#include "lists/SoundEvents.h"
#include "lists/SoundsEditor.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <map>

using namespace velko;
using namespace velko::fuzz;

namespace {

constexpr size_t kMaxEvents = 8;
constexpr size_t kMaxEdits = 24;

using LineCounts = std::map<std::string, long>;

LineCounts counted(const std::vector<std::string>& lines) {
    LineCounts counts;
    for (const std::string& line : lines)
        ++counts[line];
    return counts;
}

std::vector<std::string> eventNames(std::string_view part, const std::vector<std::string>& table) {
    std::vector<std::string> names;
    for (const std::string& line : splitLines(part))
        if (names.size() < kMaxEvents)
            names.push_back(line);
    if (!names.empty())
        return names;
    // The names of the table's first blocks, as their headers spell them.
    for (const std::string& line : table) {
        const size_t brace = line.find('{');
        if (brace != std::string::npos && names.size() < kMaxEvents)
            names.push_back(line.substr(0, brace));
    }
    return names;
}

void writeTable(const QString& path, std::string_view bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail("cannot write the scratch table");
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void prepare(Document& doc, const std::vector<std::string>& names) {
    doc.InitStartupVars();
    doc.ObjectName = "Fuzz Class";
    doc.RaceKey = "federation";
    for (size_t i = 0; i < names.size(); ++i) {
        OdfEntry e;
        e.Key = "event" + std::to_string(i + 1);
        e.Value = names[i];
        e.ValueType = "String";
        doc.sounds.Sounds.push_back(e);
    }
    doc.sounds.HasSounds = !doc.sounds.Sounds.empty();
}

/// A name as a file dialog gives it: no control characters, no spaces at either end
/// (a sound line's name is read trimmed, so such a name is another file to the game).
bool plainFileName(std::string_view name) {
    if (name.empty() || name.front() == ' ' || name.back() == ' ')
        return false;
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

/// The sounds the editor lists for each event.
std::vector<std::vector<std::string>> shownSounds(SoundsEditor& editor, size_t events) {
    std::vector<std::vector<std::string>> shown;
    for (size_t i = 0; i < events; ++i) {
        editor.selectEvent(int(i));
        shown.push_back(editor.soundItems());
    }
    return shown;
}

/// The object's sound lines of every block read, as they stand.
LineCounts ownLines(const SoundEventList& sounds) {
    LineCounts own;
    for (const EventBlock& block : sounds.EventBlocks.Blocks)
        for (const std::string& line : block.Own)
            ++own[line];
    return own;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string_view> parts = splitParts(data, size, 4);
    const std::string_view tableBytes = parts[0];
    const std::vector<std::string> table = splitLines(tableBytes);
    const std::vector<std::string> names =
        eventNames(parts.size() > 1 ? parts[1] : std::string_view(), table);
    const std::string_view edits =
        parts.size() > 2 ? parts[2].substr(0, kMaxEdits) : std::string_view();

    static FuzzPlatform platform;
    static AppState app(platform, QString());
    app.GameRoot = scratchGameRoot();
    platform.chosenFolder = app.GameRoot + QStringLiteral("sounds") + QDir::separator();
    platform.reset();
    if (parts.size() > 3)
        for (const std::string& name : splitLines(parts[3]))
            if (plainFileName(name))
                platform.fileNames.push_back(fromCp1252(name));
    const QString path = eventTablePath(app);
    writeTable(path, tableBytes);

    Document doc;
    prepare(doc, names);
    SoundsEditor editor(app, doc);
    editor.open();
    const LineCounts ownBefore = ownLines(editor.part());
    for (const char c : edits) {
        const auto op = static_cast<unsigned char>(c);
        switch (op % 5) {
        case 0:
            editor.selectEvent(int(op / 5 % std::max<size_t>(1, names.size())));
            break;
        case 1:
            editor.selectSound(int(op / 5 % 4));
            break;
        case 2:
            editor.addSound();
            break;
        case 3:
            editor.changeSound();
            break;
        case 4:
            editor.removeSound();
            break;
        }
    }
    const std::vector<std::vector<std::string>> shown = shownSounds(editor, names.size());
    const LineCounts ownAfter = ownLines(editor.part());
    doc.sounds = editor.part();
    check(SaveEvents(app, doc), "SaveEvents failed on a writable table");

    const std::vector<std::string> written = app.files().readLines(path);
    if (!doc.sounds.SoundsChanged) {
        check(counted(written) == counted(table),
              "a rewrite without edits did not keep every line exactly once");
    } else {
        // The table's lines less the object's own as read, plus the own lines as edited.
        LineCounts expected = counted(table);
        for (const auto& [line, n] : ownBefore)
            expected[line] -= n;
        for (const auto& [line, n] : ownAfter)
            expected[line] += n;
        std::erase_if(expected, [](const auto& entry) { return entry.second == 0; });
        check(counted(written) == expected,
              "the rewrite lost or doubled a line that is not the object's");
    }
    Document again;
    prepare(again, names);
    SoundsEditor reread(app, again);
    reread.open();
    const std::vector<std::vector<std::string>> shownAgain = shownSounds(reread, names.size());
    if (shownAgain != shown) {
        for (size_t i = 0; i < names.size(); ++i) {
            std::fprintf(stderr, "event \"%s\":", names[i].c_str());
            for (const std::string& s : shown[i])
                std::fprintf(stderr, " [%s]", s.c_str());
            std::fprintf(stderr, " / read again:");
            for (const std::string& s : shownAgain[i])
                std::fprintf(stderr, " [%s]", s.c_str());
            std::fprintf(stderr, "\n");
        }
        fail("the table read again shows other sounds than the editor did");
    }
    check(QDir(app.GameRoot).entryList(QDir::Files | QDir::Hidden).size() == 1,
          "a temporary file stayed beside the table");
    return 0;
}
