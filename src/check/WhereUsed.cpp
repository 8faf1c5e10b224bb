#include "check/WhereUsed.h"

#include "check/GameIndex.h"
#include "document/Classifier.h"
#include "document/OdfText.h"
#include "lists/EventTableGrammar.h"
#include "platform/FileNames.h"
#include "platform/GameFileNames.h"
#include "platform/Text.h"

#include <QDir>

namespace velko {
namespace {

QString lineText(const CachedFileSystem::Lines& lines, int line) {
    if (!lines || line < 1 || static_cast<size_t>(line) > lines->size())
        return {};
    return fromCp1252((*lines)[static_cast<size_t>(line) - 1]);
}

/// name in lower case, as the game compares file names.
QString folded(const std::string& name) {
    return foldedName(fromCp1252(name));
}

bool isTooltipKey(const std::string& key) {
    return equalsIgnoringCase(key, "tooltip") || equalsIgnoringCase(key, "verbosetooltip");
}

bool isIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

/// The first line of the string table naming identifier as a whole word.
int stringTableLine(const std::vector<std::string>& lines, const std::string& identifier) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        for (size_t at = line.find(identifier); at != std::string::npos;
             at = line.find(identifier, at + 1)) {
            const size_t end = at + identifier.size();
            if ((at == 0 || !isIdentifierChar(line[at - 1])) &&
                (end == line.size() || !isIdentifierChar(line[end])))
                return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

void includesOf(const GameIndex& index, const QString& target, std::vector<GameFileRef>& out) {
    for (const IndexedOdf& odf : index.odfs()) {
        for (size_t i = 1; i < odf.chain.size(); ++i) {
            if (odf.chain[i] != target)
                continue;
            const QString kind =
                i == 1 ? QStringLiteral("include")
                       : QStringLiteral("include (through %1)").arg(fileNameOf(odf.chain[1]));
            out.push_back({odf.relative, odf.includeLine, kind,
                           lineText(odf.lines, odf.includeLine),
                           odf.isObject ? odf.relative : QString()});
            break;
        }
    }
}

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
            out.push_back({odf.relative, named.line, kind, lineText(odf.lines, named.line),
                           odf.isObject ? odf.relative : QString()});
        }
}

void treesOf(const GameIndex& index, const QString& fileName, std::vector<GameFileRef>& out) {
    const QString wanted = foldedName(fileName);
    for (const IndexedTree& tree : index.trees())
        for (const IndexedTreeEntry& entry : tree.entries) {
            const IndexedOdf* named = index.odfNamed(fromCp1252(entry.name));
            const QString object = named ? named->relative : QString();
            if (folded(entry.name) == wanted)
                out.push_back({tree.relative, entry.line, QStringLiteral("tech tree entry"),
                               lineText(tree.lines, entry.line), object});
            for (const std::string& preReq : entry.preReqs)
                if (folded(preReq) == wanted) {
                    out.push_back({tree.relative, entry.line, QStringLiteral("prerequisite"),
                                   lineText(tree.lines, entry.line), object});
                    break;
                }
        }
}

// The sprite table names an object's wireframes "<odf name>w1" to "w5" and its build
// button "b_<odf name>".
void spritesOf(const GameIndex& index, const IndexedOdf* odf, const QString& fileName,
               std::vector<GameFileRef>& out) {
    const IndexedTable& table = index.spriteTable();
    if (!table.lines)
        return;
    const QString stem = foldedName(fileName.left(fileName.size() - 4));
    for (size_t i = 0; i < table.lines->size(); ++i) {
        const std::string& line = (*table.lines)[i];
        const size_t end = line.find_first_of(" \t");
        if (end == 0 || end == std::string::npos || line.starts_with('#') || line.starts_with('@'))
            continue;
        const QString field = folded(line.substr(0, end));
        const bool wireframe = field.size() == stem.size() + 2 && field.startsWith(stem) &&
                               field[stem.size()] == u'w' && field.back() >= u'1' &&
                               field.back() <= u'5';
        if (wireframe || field == QStringLiteral("b_") + stem)
            out.push_back({table.relative, static_cast<int>(i) + 1, QStringLiteral("sprite"),
                           fromCp1252(line), odf && odf->isObject ? odf->relative : QString()});
    }
}

void soundLinesOf(const GameIndex& index, const QString& target, std::vector<GameFileRef>& out) {
    const IndexedTable& table = index.eventTable();
    if (!table.lines || index.soundsFolder().isEmpty())
        return;
    const QString below = index.soundsFolder() + u'/';
    if (!target.startsWith(below))
        return;
    const QString inSounds = target.mid(below.size());
    const QString fileName = foldedName(fileNameOf(target));
    // A plain name is the file of that name directly in the sounds folder, or, when there
    // is none, one below it.
    const bool plainNameFinds =
        !inSounds.contains(u'/') || !index.soundsFolderNames().contains(fileName);
    for (size_t i = 0; i < table.lines->size(); ++i) {
        std::optional<SoundLine> sound;
        try {
            sound = parseSoundLine(normaliseBodyLine((*table.lines)[i]));
        } catch (const EventTableError&) {
            continue;
        }
        if (!sound)
            continue;
        QString name = fromCp1252(sound->name);
        // A name with a folder is taken below the sounds folder; a plain one is found in
        // it or any folder below.
        const bool named =
            name.contains(u'\\') || name.contains(u'/')
                ? foldedName(QDir::cleanPath(name.replace(u'\\', u'/'))) == foldedName(inSounds)
                : plainNameFinds && foldedName(name) == fileName;
        if (named)
            out.push_back({table.relative, static_cast<int>(i) + 1, QStringLiteral("sound"),
                           fromCp1252((*table.lines)[i]), QString()});
    }
}

void usesOf(const GameIndex& index, const IndexedOdf& odf, std::vector<GameFileRef>& out) {
    const IndexedTable& events = index.eventTable();
    const IndexedTable& strings = index.stringTable();
    std::optional<std::unordered_map<std::string, size_t>> headers;
    if (events.lines)
        headers = indexHeaders(*events.lines);
    for (const OdfEntry& entry : odf.entries) {
        const std::string key = entry.Key;
        const std::string value = entry.Value;
        if (isSoundEventKey(key) && headers) {
            const auto header = headers->find(headerKeyOfEvent(value));
            if (header != headers->end()) {
                const int line = static_cast<int>(header->second) + 1;
                out.push_back({events.relative, line,
                               QStringLiteral("sound block (%1)").arg(fromCp1252(key)),
                               lineText(events.lines, line), odf.relative});
            }
        } else if (isTooltipKey(key) && !value.empty() && strings.lines) {
            if (const int line = stringTableLine(*strings.lines, value))
                out.push_back({strings.relative, line,
                               QStringLiteral("tooltip (%1)").arg(fromCp1252(key)),
                               lineText(strings.lines, line), odf.relative});
        }
    }
}

} // namespace

WhereUsedResult whereUsed(const GameIndex& index, const QString& path) {
    WhereUsedResult result;
    const QString target = QDir::cleanPath(QDir::fromNativeSeparators(path));
    const QString fileName = fileNameOf(target);
    const IndexedOdf* odf = index.odfAt(target);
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
