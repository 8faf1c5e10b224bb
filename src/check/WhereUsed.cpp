/*
 * Collects the lines of the game tree that refer to one file and, if it is an indexed ODF, the
 * table lines it uses itself. whereUsed cleans the path and chooses the searches by the file's
 * ending; each search appends to a shared output list, so the order of the calls is the order of
 * the results. The table searches share a pattern: the index hands over the lines that hold a
 * lowered word, and the callback then applies the exact rule to each. Nothing is cached here, and
 * the index is only read.
 */
#include "check/WhereUsed.h"

#include "check/GameIndex.h"
#include "document/Classifier.h"
#include "document/OdfText.h"
#include "document/TechTree.h"
#include "lists/EventTableGrammar.h"
#include "platform/FileNames.h"
#include "platform/GameFileNames.h"
#include "platform/Text.h"
#include "techtree/TreeEntryReader.h"

#include <QDir>

namespace velko {
namespace {

/// name in lower case, as the game compares file names.
QString folded(const std::string& name) {
    return foldedName(fromCp1252(name));
}

bool isTooltipKey(const std::string& key) {
    return equalsIgnoringCase(key, "tooltip") || equalsIgnoringCase(key, "verbosetooltip");
}

// The cast matters for bytes above 127, such as accented Windows-1252 letters: as negative char
// values they would be undefined input for isalnum.
bool isIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

/// The lowered ASCII form of a name, the word the lines that may name it hold.
std::string wordOf(const QString& name) {
    return toLowerAscii(gameFileBytes(name));
}

/// The first line of the string table naming identifier as a whole word.
int stringTableLine(const GameIndex& index, const std::string& identifier) {
    // 0 stands for "no line", which the caller tests for. The identifier must not be empty; usesOf
    // filters empty values out before calling.
    int found = 0;
    index.forEachLine(index.stringTable(), toLowerAscii(identifier),
                      [&](int number, std::string_view line) {
                          // The walk cannot be stopped from the callback, so lines after the first
                          // hit are passed over here.
                          if (found)
                              return;
                          // Goes on past a hit inside a longer word: for "SCOUT" in "SCOUT_A,
                          // SCOUT" the first hit fails because "_" follows it, the second one ends
                          // the line and counts. The case must agree here, though the lines were
                          // picked by the lowered word.
                          for (size_t at = line.find(identifier); at != std::string::npos;
                               at = line.find(identifier, at + 1)) {
                              const size_t end = at + identifier.size();
                              if ((at == 0 || !isIdentifierChar(line[at - 1])) &&
                                  (end == line.size() || !isIdentifierChar(line[end]))) {
                                  found = number;
                                  return;
                              }
                          }
                      });
    return found;
}

void includesOf(const GameIndex& index, const QString& target, std::vector<GameFileRef>& out) {
    for (const IndexedOdf& odf : index.odfs()) {
        // Starts at 1, as entry 1 is what the file's own #include line brings in and later entries
        // come through it. With a chain of a, b, c and target c, the match at 2 gives "include
        // (through b.odf)", still placed at the #include line of a.
        for (size_t i = 1; i < odf.chain.size(); ++i) {
            if (odf.chain[i] != target)
                continue;
            const QString kind =
                i == 1 ? QStringLiteral("include")
                       : QStringLiteral("include (through %1)").arg(fileNameOf(odf.chain[1]));
            out.push_back({odf.relative, odf.includeLine, kind,
                           index.lineText(odf.path, odf.includeLine),
                           odf.isObject ? odf.relative : QString()});
            // One reference per including file, even if the target stands in its chain again.
            break;
        }
    }
}

// An ODF that names the target on several lines gives one reference for each. The special weapon
// label depends on the target's folder alone, so it is worked out once, and a build item keeps its
// own label even in that folder.
void namesOf(const GameIndex& index, const QString& target, std::vector<GameFileRef>& out) {
    const bool special = index.relative(target).startsWith(QStringLiteral("odf/special_weapons/"),
                                                           Qt::CaseInsensitive);
    for (const IndexedOdf& odf : index.odfs())
        for (const NamedFile& named : odf.named) {
            if (named.target != target)
                continue;
            const QString kind = named.kind == NameKind::BuildItem ? QStringLiteral("build item")
                                 : special ? QStringLiteral("special weapon")
                                           : QStringLiteral("weapon");
            out.push_back({odf.relative, named.line, kind, index.lineText(odf.path, named.line),
                           odf.isObject ? odf.relative : QString()});
        }
}

// Each tree line that holds the name is read by the tree reader as the dependencies editor
// reads an entry.
void treesOf(const GameIndex& index, const QString& fileName, std::vector<GameFileRef>& out) {
    const QString wanted = foldedName(fileName);
    // Cuts the four characters of ".odf", which whereUsed has checked before it calls. The shorter
    // word only picks lines to look at; the comparisons below use the full name.
    const std::string word = wordOf(fileName.left(fileName.size() - 4));
    for (const IndexedTable& tree : index.trees()) {
        const QString treeName = fileNameOf(tree.path);
        index.forEachLine(tree, word, [&](int number, std::string_view text) {
            // An entry's name must start the line and be followed by a blank, so indented lines
            // and lines of a single word are passed over.
            const size_t blank = text.find_first_of(" \t");
            if (blank == 0 || blank == std::string_view::npos)
                return;
            const std::string name(text.substr(0, blank));
            // A new record for each line, with the line's own first word as the name to read, so
            // that nothing carries over from the line before and any entry can be read, not just
            // the target's.
            TechTree record;
            record.FileName = treeName;
            TreeEntryReader reader(record, name);
            reader.ParseLineAt(number, text);
            // The reader did not take the line as an entry, so it has no prerequisites to look
            // through.
            if (record.LineNo == kNoEntryLine)
                return;
            // The object is the one the entry belongs to, also when the target is merely its
            // prerequisite; it stays empty if no ODF of that name is found.
            const IndexedOdf* named = index.odfNamed(fromCp1252(name));
            const QString object = named ? named->relative : QString();
            if (folded(name) == wanted)
                out.push_back({tree.relative, number, QStringLiteral("tech tree entry"),
                               fromCp1252(text), object});
            // Separate from the test above, so an entry that lists itself gives both kinds of
            // reference. A prerequisite repeated on the line counts once, by the break.
            for (const std::string& preReq : record.PreReqs)
                if (folded(preReq) == wanted) {
                    out.push_back({tree.relative, number, QStringLiteral("prerequisite"),
                                   fromCp1252(text), object});
                    break;
                }
        });
    }
}

// The sprite table names an object's wireframes "<odf name>w1" to "w5" and its build
// button "b_<odf name>".
void spritesOf(const GameIndex& index, const IndexedOdf* odf, const QString& fileName,
               std::vector<GameFileRef>& out) {
    // Needs a name ending in ".odf", as treesOf does. Folding the stem and the table's field alike
    // makes the match ignore case.
    const QString stem = foldedName(fileName.left(fileName.size() - 4));
    index.forEachLine(index.spriteTable(), wordOf(stem), [&](int number, std::string_view line) {
        // The first field must start the line and have something after it; lines starting with "#"
        // or "@" are not taken as sprites.
        const size_t end = line.find_first_of(" \t");
        if (end == 0 || end == std::string_view::npos || line.starts_with('#') ||
            line.starts_with('@'))
            return;
        const QString field = foldedName(fromCp1252(line.substr(0, end)));
        // For the stem "fscout", "fscoutw3" has 6 + 2 characters, a "w" at index 6 and a last
        // digit from 1 to 5. "fscoutw6" and "fscoutw12" fail. The size is tested first, which
        // keeps the index within the field.
        const bool wireframe = field.size() == stem.size() + 2 && field.startsWith(stem) &&
                               field[stem.size()] == u'w' && field.back() >= u'1' &&
                               field.back() <= u'5';
        if (wireframe || field == QStringLiteral("b_") + stem)
            out.push_back({index.spriteTable().relative, number, QStringLiteral("sprite"),
                           fromCp1252(line), odf && odf->isObject ? odf->relative : QString()});
    });
}

void soundLinesOf(const GameIndex& index, const QString& target, std::vector<GameFileRef>& out) {
    const IndexedTable& table = index.eventTable();
    if (table.path.isEmpty() || index.soundsFolder().isEmpty())
        return;
    // The slash belongs to the prefix: without it a file in a folder "sounds2" would pass as being
    // in "sounds".
    const QString below = index.soundsFolder() + u'/';
    if (!target.startsWith(below))
        return;
    // Path below the sounds folder, so "ui/click.wav" for a file in its folder "ui". A plain
    // "click.wav" in the table then counts for it only if the sounds folder itself holds no file
    // of that name.
    const QString inSounds = target.mid(below.size());
    const QString fileName = foldedName(fileNameOf(target));
    // A plain name is the file of that name directly in the sounds folder, or, when there
    // is none, one below it.
    const bool plainNameFinds =
        !inSounds.contains(u'/') || !index.soundsFolderNames().contains(fileName);
    // Looked up by the bare file name, as a line may give the sound with or without its folder.
    index.forEachLine(table, wordOf(fileNameOf(target)), [&](int number, std::string_view line) {
        std::optional<SoundLine> sound;
        // A line the grammar refuses is skipped alone; an exception let out here would end the
        // whole search.
        try {
            sound = parseSoundLine(normaliseBodyLine(line));
        } catch (const EventTableError&) {
            return;
        }
        if (!sound)
            return;
        // For the target "ui/click.wav", a line with "UI\click.wav" matches through the first
        // branch: slashes turned, path cleaned, case folded. A name with a folder never falls back
        // to the plain name rule.
        QString name = fromCp1252(sound->name);
        // A name with a folder is taken below the sounds folder; a plain one is found in
        // it or any folder below.
        const bool named =
            name.contains(u'\\') || name.contains(u'/')
                ? foldedName(QDir::cleanPath(name.replace(u'\\', u'/'))) == foldedName(inSounds)
                : plainNameFinds && foldedName(name) == fileName;
        if (named)
            out.push_back(
                {table.relative, number, QStringLiteral("sound"), fromCp1252(line), QString()});
    });
}

void usesOf(const GameIndex& index, const IndexedOdf& odf, std::vector<GameFileRef>& out) {
    const IndexedTable& events = index.eventTable();
    const IndexedTable& strings = index.stringTable();
    // Entries are walked twice: first to gather the event names, so that the table is searched
    // once for them all, then to write the references in the order of the ODF's entries.
    const std::vector<OdfEntry>& entries = index.entriesOf(odf);
    // The blocks the events name, each found once in the table's bytes.
    std::vector<std::string> headers;
    for (const OdfEntry& entry : entries)
        if (isSoundEventKey(entry.Key))
            headers.push_back(headerKeyOfEvent(entry.Value));
    std::unordered_map<std::string, std::optional<size_t>> blocks;
    if (!headers.empty() && !events.path.isEmpty())
        blocks = indexHeaders(*index.bytesOf(events.path), headers);
    for (const OdfEntry& entry : entries) {
        const std::string key = entry.Key;
        const std::string value = entry.Value;
        if (isSoundEventKey(key)) {
            // The key must be made by headerKeyOfEvent as in the first walk, or the lookup misses.
            // A block is reported only if the map holds an offset for it, which lineAt turns into
            // a line number.
            const auto block = blocks.find(headerKeyOfEvent(value));
            if (block != blocks.end() && block->second) {
                const int line = index.lineAt(events.path, *block->second);
                out.push_back({events.relative, line,
                               QStringLiteral("sound block (%1)").arg(fromCp1252(key)),
                               index.lineText(events.path, line), odf.relative});
            }
        } else if (isTooltipKey(key) && !value.empty() && !strings.path.isEmpty()) {
            // A tooltip whose identifier no line holds as a whole word gives 0 and is left out.
            if (const int line = stringTableLine(index, value))
                out.push_back({strings.relative, line,
                               QStringLiteral("tooltip (%1)").arg(fromCp1252(key)),
                               index.lineText(strings.path, line), odf.relative});
        }
    }
}

} // namespace

WhereUsedResult whereUsed(const GameIndex& index, const QString& path) {
    WhereUsedResult result;
    // Targets are compared exactly with the paths in the index, so "odf\x\..\a.odf" has to become
    // "odf/a.odf" first.
    const QString target = QDir::cleanPath(QDir::fromNativeSeparators(path));
    const QString fileName = fileNameOf(target);
    // Null when the index has no ODF at this path. A name ending in ".odf" is still searched for
    // then, but has no uses and gives its sprite lines no object.
    const IndexedOdf* odf = index.odfAt(target);
    // Guards the searches that cut four characters off the name. The results come grouped:
    // includes, build items and weapons, tech trees, then sprites.
    if (fileName.endsWith(QStringLiteral(".odf"), Qt::CaseInsensitive)) {
        includesOf(index, target, result.usedBy);
        namesOf(index, target, result.usedBy);
        treesOf(index, fileName, result.usedBy);
        spritesOf(index, odf, fileName, result.usedBy);
    } else {
        soundLinesOf(index, target, result.usedBy);
    }
    if (odf)
        usesOf(index, *odf, result.uses);
    return result;
}

} // namespace velko
