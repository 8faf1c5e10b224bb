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
constexpr CommandName kCommandNames[] = {
    {BackupCommand::Save, "save"},
    {BackupCommand::Restore, "restore"},
    {BackupCommand::Wizard, "wizard"},
};

bool hasControlCharacter(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

void readSequence(ParsedManifest& out, const QString& value) {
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

const LineKind kLineKinds[] = {
    {"sequence", false, readSequence, true},
    {"command", false, readCommand, true},
    {"object", false, readObject},
    {"object-target", false, readObjectTarget},
    {"object-link", true, readObjectLink},
    {"time", false, readTime},
    {"kept", true, readKept},
    {"created", true, readCreated},
};

/// A path listed a second time (in either list) is refused there.
void refuseRepeats(ParsedManifest& out) {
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
    keepFirst(out.manifest.kept, QStringLiteral("kept"));
    keepFirst(out.manifest.created, QStringLiteral("created"));
}

} // namespace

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
    if (path.size() >= 2 && path[1] == u':' && path[0].isLetter() && path[0].unicode() < 0x80)
        return QStringLiteral("names a drive");
    if (path.startsWith(u'/'))
        return QStringLiteral("is a full path, not one in the game folder");
    if (path.contains(u'\\'))
        return QStringLiteral("holds a backslash");
    const QStringList parts = path.split(u'/');
    for (const QString& part : parts)
        if (part.isEmpty() || part == u'.' || part == QStringLiteral(".."))
            return QStringLiteral("has an empty, \".\" or \"..\" component");
    if (parts.front().compare(kBackupsFolderName, Qt::CaseInsensitive) == 0)
        return QStringLiteral("lies in the backups folder");
    return {};
}

ParsedManifest parseManifest(std::string_view bytes) {
    ParsedManifest out;
    QSet<QString> seen;
    bool first = true;
    for (const std::string& raw : splitLines(bytes)) {
        QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                        QStringDecoder::Flag::ConvertInitialBom);
        const QString line = decode(QByteArrayView(raw.data(), qsizetype(raw.size())));
        if (decode.hasError()) {
            out.foreign << QStringLiteral("a line that is not UTF-8 text");
            continue;
        }
        if (line.isEmpty())
            continue;
        const qsizetype space = line.indexOf(u' ');
        const QString keyword = space < 0 ? line : line.left(space);
        const QString value = space < 0 ? QString() : line.mid(space + 1);
        if (first) {
            first = false;
            if (keyword != kMagic)
                out.foreign << QStringLiteral("no manifest line at its start");
            else if (value != kVersion)
                out.foreign << QStringLiteral("version %1").arg(value);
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
        if (!kind->repeats && seen.contains(keyword)) {
            out.foreign << QStringLiteral("a second %1 line").arg(keyword);
            continue;
        }
        seen.insert(keyword);
        kind->read(out, value);
    }
    if (first)
        out.foreign << QStringLiteral("no lines");
    for (const LineKind& kind : kLineKinds)
        if (kind.required && !seen.contains(QLatin1String(kind.keyword)))
            out.foreign << QStringLiteral("no %1 line").arg(QLatin1String(kind.keyword));
    refuseRepeats(out);
    return out;
}

std::string manifestBytes(const BackupManifest& manifest) {
    QStringList lines = {kMagic + u' ' + kVersion,
                         QStringLiteral("sequence %1").arg(manifest.sequence),
                         QStringLiteral("command ") + commandName(manifest.command)};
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
    std::vector<std::string> out;
    for (const QString& line : lines)
        out.push_back(line.toUtf8().toStdString());
    return joinLinesCrLf(out);
}

} // namespace velko
