/*
 * Turns the text of a manifest into a ParsedManifest and back. parseManifest decodes each line,
 * looks its keyword up in kLineKinds and lets that row's reader fill the shared result, while
 * manifestBytes writes the lines out in a fixed order. Reading doesn't stop at a problem: what
 * isn't understood goes into foreign and puts the whole manifest in doubt, while a bad path goes
 * into refused and costs only its own entry. The checks for missing lines and repeated paths need
 * the complete result, so they run after the last line.
 */
#include "game/BackupManifest.h"

#include "platform/FileSystem.h"

#include <QDir>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>

namespace velko {
namespace {

const QString kMagic = QStringLiteral("velko-manifest");
const QString kVersion = QStringLiteral("1");

struct CommandName {
    BackupCommand command;
    const char* name;
};
// Used in both directions, by readCommand and commandName. A command without a row here would be
// written with an empty name, which reading then reports as foreign.
constexpr CommandName kCommandNames[] = {
    {BackupCommand::Save, "save"},
    {BackupCommand::Restore, "restore"},
    {BackupCommand::Wizard, "wizard"},
};

struct StateName {
    TransactionState state;
    const char* name;
};
// Matched exactly, letter case included. As with the commands, each state needs its row, or its
// line can't be read back.
constexpr StateName kStateNames[] = {
    {TransactionState::Preparing, "preparing"},
    {TransactionState::Committing, "committing"},
    {TransactionState::Done, "done"},
    {TransactionState::Dropped, "dropped"},
};

// This covers TAB, CR and LF, so a path that passes can break neither a line nor the TAB-separated
// fields of a temp, new or remove line.
bool hasControlCharacter(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

void readSequence(ParsedManifest& out, const QString& value) {
    // At most 18 digits always fit a qint64, so toLongLong can't overflow; 18 nines is exactly
    // kMaxBackupSequence. Signs and spaces are no digits and leave number at 0, which the range
    // test below turns away.
    const bool digits =
        !value.isEmpty() && value.size() <= 18 &&
        std::all_of(value.begin(), value.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    const qint64 number = digits ? value.toLongLong() : 0;
    if (number < 1 || number > kMaxBackupSequence) {
        out.foreign << QStringLiteral("a sequence number %1").arg(value);
        return;
    }
    out.manifest.sequence = number;
    out.hasSequence = true;
}

void readCommand(ParsedManifest& out, const QString& value) {
    for (const CommandName& known : kCommandNames)
        if (value == QLatin1String(known.name)) {
            out.manifest.command = known.command;
            return;
        }
    out.foreign << QStringLiteral("a command %1").arg(value);
}

/// The path of an entry, or a refusal of it.
bool acceptedPath(ParsedManifest& out, const QString& keyword, const QString& path) {
    // A refused path leaves foreign alone, so the manifest's other entries stay usable.
    const QString problem = entryPathProblem(path);
    if (problem.isEmpty())
        return true;
    out.refused.push_back({keyword, path, problem});
    return false;
}

void readObject(ParsedManifest& out, const QString& value) {
    if (acceptedPath(out, QStringLiteral("object"), value))
        out.manifest.object = value;
}

void readObjectTarget(ParsedManifest& out, const QString& value) {
    // The reverse of the other path lines: here a relative path is refused, and so is an empty
    // one.
    if (!QDir::isAbsolutePath(value) || hasControlCharacter(value))
        out.refused.push_back(
            {QStringLiteral("object-target"), value, QStringLiteral("is not a full path")});
    else
        out.manifest.objectTarget = value;
}

void readObjectLink(ParsedManifest& out, const QString& value) {
    if (value.isEmpty() || value.contains(u' ') || hasControlCharacter(value))
        out.foreign << QStringLiteral("a link key %1").arg(value.left(40));
    else
        out.manifest.objectLinks << value;
}

void readState(ParsedManifest& out, const QString& value) {
    for (const StateName& known : kStateNames)
        if (value == QLatin1String(known.name)) {
            out.manifest.state = known.state;
            return;
        }
    out.foreign << QStringLiteral("a state %1").arg(value.left(40));
}

void readCopies(ParsedManifest& out, const QString& value) {
    // "none" is the one value known. Copies being kept is the default and has no line of its own,
    // so "copies all" would be foreign.
    if (value == QStringLiteral("none"))
        out.manifest.copies = false;
    else
        out.foreign << QStringLiteral("copies %1").arg(value.left(40));
}

/// An entry key: "device:number" in decimal.
bool isKey(const QString& value) {
    // "12:345" passes. ":345" fails because the colon is at 0, "12:" because nothing follows it,
    // "1:2:3" because of its second colon, and text without a colon because indexOf gives -1.
    const qsizetype colon = value.indexOf(u':');
    return colon > 0 && colon + 1 < value.size() &&
           std::all_of(value.begin(), value.end(),
                       [](QChar c) { return (c >= u'0' && c <= u'9') || c == u':'; }) &&
           value.count(u':') == 1;
}

void readFolder(ParsedManifest& out, const QString& value) {
    if (isKey(value))
        out.manifest.folderKey = value;
    else
        out.foreign << QStringLiteral("a folder key %1").arg(value.left(40));
}

/// A temporary's path: relative to the game root, or a full path.
bool temporaryPathAccepted(const QString& path) {
    return entryPathProblem(path).isEmpty() ||
           (QDir::isAbsolutePath(path) && !hasControlCharacter(path));
}

void readTemporary(ParsedManifest& out, const QString& keyword, const QString& value,
                   bool creates) {
    // Two fields mean the temporary has no key yet, three that it has one. A third field that is
    // present but empty is no key, so a line ending in a TAB after the temporary is foreign.
    const QStringList fields = value.split(u'\t');
    if (fields.size() < 2 || fields.size() > 3 || (fields.size() == 3 && !isKey(fields[2]))) {
        out.foreign << QStringLiteral("a %1 line that is not understood").arg(keyword);
        return;
    }
    // A malformed line was foreign above; from here on the line is well formed, and a bad path in
    // it is only refused.
    if (!acceptedPath(out, keyword, fields[0]))
        return;
    if (!temporaryPathAccepted(fields[1])) {
        out.refused.push_back({keyword, fields[1], QStringLiteral("is no temporary file's name")});
        return;
    }
    out.manifest.temporaries.push_back(
        {fields[0], fields[1], fields.size() == 3 ? fields[2] : QString(), creates});
}

void readReplaced(ParsedManifest& out, const QString& value) {
    readTemporary(out, QStringLiteral("temp"), value, false);
}

void readNew(ParsedManifest& out, const QString& value) {
    readTemporary(out, QStringLiteral("new"), value, true);
}

void readRemoval(ParsedManifest& out, const QString& value) {
    const QStringList fields = value.split(u'\t');
    // Unlike a temporary, a removal must always carry its key.
    if (fields.size() != 2 || !isKey(fields[1])) {
        out.foreign << QStringLiteral("a remove line that is not understood");
        return;
    }
    if (acceptedPath(out, QStringLiteral("remove"), fields[0]))
        out.manifest.removals.push_back({fields[0], fields[1]});
}

void readTime(ParsedManifest& out, const QString& value) {
    out.manifest.time = value;
}

void readKept(ParsedManifest& out, const QString& value) {
    if (acceptedPath(out, QStringLiteral("kept"), value))
        out.manifest.kept << value;
}

void readCreated(ParsedManifest& out, const QString& value) {
    if (acceptedPath(out, QStringLiteral("created"), value))
        out.manifest.created << value;
}

/// A kind of line the manifest may hold: its keyword, whether it may come more than once,
/// and what reading its value does.
struct LineKind {
    const char* keyword;
    bool repeats;
    void (*read)(ParsedManifest&, const QString&);
    /// The manifest is not understood without this line.
    bool required = false;
};

// A new kind of line needs a row here and its writing in manifestBytes. Rows may stand in any
// order, as lines are found by keyword; the order only decides how missing required lines are
// reported. Optional lines that are absent leave the defaults of BackupManifest, such as state
// Done.
const LineKind kLineKinds[] = {
    {"sequence", false, readSequence, true},
    {"command", false, readCommand, true},
    {"object", false, readObject},
    {"object-target", false, readObjectTarget},
    {"object-link", true, readObjectLink},
    {"time", false, readTime},
    {"kept", true, readKept},
    {"created", true, readCreated},
    {"state", false, readState},
    {"copies", false, readCopies},
    {"folder", false, readFolder},
    {"temp", true, readReplaced},
    {"new", true, readNew},
    {"remove", true, readRemoval},
};

/// A path listed a second time (in either list) is refused there.
void refuseRepeats(ParsedManifest& out) {
    // One set serves both lists, and paths are compared exactly, letter case included.
    QSet<QString> seen;
    auto keepFirst = [&](QStringList& paths, const QString& keyword) {
        QStringList kept;
        for (const QString& path : paths) {
            if (seen.contains(path)) {
                out.refused.push_back({keyword, path, QStringLiteral("is listed twice")});
                continue;
            }
            seen.insert(path);
            kept << path;
        }
        paths = kept;
    };
    // kept goes first, so a path named in both lists stays in kept and is refused in created.
    keepFirst(out.manifest.kept, QStringLiteral("kept"));
    keepFirst(out.manifest.created, QStringLiteral("created"));
}

} // namespace

QString stateName(TransactionState state) {
    for (const StateName& known : kStateNames)
        if (known.state == state)
            return QLatin1String(known.name);
    return {};
}

QString commandName(BackupCommand command) {
    for (const CommandName& known : kCommandNames)
        if (known.command == command)
            return QLatin1String(known.name);
    return {};
}

QString entryPathProblem(const QString& path) {
    if (path.isEmpty())
        return QStringLiteral("is empty");
    if (hasControlCharacter(path))
        return QStringLiteral("holds a control character");
    // Tested before the backslash, so "C:\x" is reported as a drive. Only ASCII letters count as
    // drive letters.
    if (path.size() >= 2 && path[1] == u':' && path[0].isLetter() && path[0].unicode() < 0x80)
        return QStringLiteral("names a drive");
    if (path.startsWith(u'/'))
        return QStringLiteral("is a full path, not one in the game folder");
    if (path.contains(u'\\'))
        return QStringLiteral("holds a backslash");
    // Splitting keeps empty parts, so "a//b" and "a/" are both caught.
    const QStringList parts = path.split(u'/');
    for (const QString& part : parts)
        if (part.isEmpty() || part == u'.' || part == QStringLiteral(".."))
            return QStringLiteral("has an empty, \".\" or \"..\" component");
    // Only the first component counts: "Velko-Backups/x" is refused in any letter case, while
    // "odf/velko-backups/x" is accepted.
    if (parts.front().compare(kBackupsFolderName, Qt::CaseInsensitive) == 0)
        return QStringLiteral("lies in the backups folder");
    return {};
}

ParsedManifest parseManifest(std::string_view bytes) {
    ParsedManifest out;
    QSet<QString> seen;
    bool first = true;
    for (const std::string& raw : splitLines(bytes)) {
        // A new decoder for each line keeps one line's error from reaching the next.
        // ConvertInitialBom keeps a byte order mark as a character; it would otherwise be dropped
        // at the start of every line. A manifest that begins with one thus fails the kMagic test.
        QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                        QStringDecoder::Flag::ConvertInitialBom);
        const QString line = decode(QByteArrayView(raw.data(), qsizetype(raw.size())));
        if (decode.hasError()) {
            out.foreign << QStringLiteral("a line that is not UTF-8 text");
            continue;
        }
        if (line.isEmpty())
            continue;
        // Only the first space separates, so a value may hold spaces: "kept odf/my file.odf" gives
        // the path "odf/my file.odf". A keyword alone has an empty value.
        const qsizetype space = line.indexOf(u' ');
        const QString keyword = space < 0 ? line : line.left(space);
        const QString value = space < 0 ? QString() : line.mid(space + 1);
        if (first) {
            first = false;
            if (keyword != kMagic)
                out.foreign << QStringLiteral("no manifest line at its start");
            else if (value != kVersion)
                out.foreign << QStringLiteral("version %1").arg(value);
            // A first line with another keyword is still read as an ordinary line, and reading
            // goes on after an unknown version, so the sequence number can be had from a foreign
            // manifest too.
            if (keyword == kMagic)
                continue;
        }
        const auto kind =
            std::find_if(std::begin(kLineKinds), std::end(kLineKinds),
                         [&](const LineKind& k) { return keyword == QLatin1String(k.keyword); });
        if (kind == std::end(kLineKinds)) {
            out.foreign << QStringLiteral("a line %1").arg(keyword.left(40));
            continue;
        }
        // The first value stands; the second line is reported and not read.
        if (!kind->repeats && seen.contains(keyword)) {
            out.foreign << QStringLiteral("a second %1 line").arg(keyword);
            continue;
        }
        // Noted even if the reader then rejects the value: "sequence x" is reported once, not also
        // as a missing sequence line.
        seen.insert(keyword);
        kind->read(out, value);
    }
    // Still true when there was no line but empty or undecodable ones. The required lines are then
    // reported as missing as well.
    if (first)
        out.foreign << QStringLiteral("no lines");
    for (const LineKind& kind : kLineKinds)
        if (kind.required && !seen.contains(QLatin1String(kind.keyword)))
            out.foreign << QStringLiteral("no %1 line").arg(QLatin1String(kind.keyword));
    refuseRepeats(out);
    return out;
}

std::string manifestBytes(const BackupManifest& manifest) {
    // The magic line must come first, as parseManifest tests it there. Values are written as they
    // stand, so paths have to satisfy entryPathProblem beforehand.
    QStringList lines = {kMagic + u' ' + kVersion,
                         QStringLiteral("sequence %1").arg(manifest.sequence),
                         QStringLiteral("command ") + commandName(manifest.command)};
    // An empty value means no line, since "object " with nothing after it would be refused on
    // reading.
    if (!manifest.object.isEmpty())
        lines << QStringLiteral("object ") + manifest.object;
    if (!manifest.objectTarget.isEmpty())
        lines << QStringLiteral("object-target ") + manifest.objectTarget;
    for (const QString& key : manifest.objectLinks)
        lines << QStringLiteral("object-link ") + key;
    if (!manifest.time.isEmpty())
        lines << QStringLiteral("time ") + manifest.time;
    for (const QString& path : manifest.kept)
        lines << QStringLiteral("kept ") + path;
    for (const QString& path : manifest.created)
        lines << QStringLiteral("created ") + path;
    lines << QStringLiteral("state ") + stateName(manifest.state);
    if (!manifest.copies)
        lines << QStringLiteral("copies none");
    if (!manifest.folderKey.isEmpty())
        lines << QStringLiteral("folder ") + manifest.folderKey;
    for (const TemporaryEntry& entry : manifest.temporaries) {
        // The keyword alone carries creates: readNew sets it to true, readReplaced to false.
        QString line = (entry.creates ? QStringLiteral("new ") : QStringLiteral("temp ")) +
                       entry.target + u'\t' + entry.temporary;
        // Without a key the TAB must go too, or readTemporary would see an empty third field and
        // reject the line.
        if (!entry.key.isEmpty())
            line += u'\t' + entry.key;
        lines << line;
    }
    for (const RemovalEntry& entry : manifest.removals)
        lines << QStringLiteral("remove ") + entry.target + u'\t' + entry.key;
    std::vector<std::string> out;
    for (const QString& line : lines)
        out.push_back(line.toUtf8().toStdString());
    return joinLinesCrLf(out);
}

} // namespace velko
