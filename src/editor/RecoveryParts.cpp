#include "editor/RecoveryParts.h"

#include "document/Document.h"
#include "editor/FormState.h"
#include "editor/RecoveryRecord.h"
#include "lists/SoundEvents.h"

#include <QJsonArray>

namespace velko {
namespace {

using Table = std::vector<OdfEntry> Document::*;

struct NamedTable {
    const char* name;
    Table table;
};
const NamedTable kTables[] = {
    {"props", &Document::OdfProps},
    {"weapons", &Document::Weapons},
    {"weaponHardpoints", &Document::WeaponHardpoints},
    {"hardpoints", &Document::Hardpoints},
    {"buildItems", &Document::BuildItems},
    {"sounds", &Document::Sounds},
    {"misc", &Document::MiscProps},
};

struct NamedFlag {
    const char* name;
    bool Document::*flag;
};
const NamedFlag kFlags[] = {
    {"hasWeapons", &Document::HasWeapons},
    {"hasHardpoints", &Document::HasHardpoints},
    {"hasBuildItems", &Document::HasBuildItems},
    {"hasSounds", &Document::HasSounds},
    {"hasMiscProps", &Document::HasMiscProps},
    {"hasCraftNamesKey", &Document::HasCraftNamesKey},
    {"hasCraftNamesValue", &Document::HasCraftNamesValue},
    {"hasCraftNameLines", &Document::HasCraftNameLines},
};

bool sameEntry(const OdfEntry& a, const OdfEntry& b) {
    return a.Key.view() == b.Key.view() && a.Value.view() == b.Value.view() &&
           a.RawValue.view() == b.RawValue.view() && a.LineNo == b.LineNo &&
           a.OriginLine == b.OriginLine && a.OriginFile == b.OriginFile && a.Level == b.Level &&
           a.ValueType.view() == b.ValueType.view() && a.QuoteEach == b.QuoteEach &&
           a.IsMain == b.IsMain;
}

bool sameTable(const std::vector<OdfEntry>& a, const std::vector<OdfEntry>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameEntry);
}

QJsonArray entriesJson(const std::vector<OdfEntry>& table) {
    QJsonArray rows;
    for (const OdfEntry& e : table)
        rows.append(QJsonArray{bytesText(e.Key.view()), bytesText(e.Value.view()),
                               bytesText(e.RawValue.view()), e.LineNo, e.OriginLine,
                               int(e.OriginFile), int(e.Level), bytesText(e.ValueType.view()),
                               e.QuoteEach, e.IsMain});
    return rows;
}

std::vector<OdfEntry> jsonEntries(const QJsonValue& value) {
    if (!value.isArray())
        throw RecoveryBroken("a table of entries is not a list");
    std::vector<OdfEntry> table;
    for (const QJsonValue& rowValue : value.toArray()) {
        const QJsonArray row = rowValue.toArray();
        if (row.size() != 10)
            throw RecoveryBroken("an entry has not the fields of an entry");
        OdfEntry e;
        e.Key = textBytes(row[0].toString());
        e.Value = textBytes(row[1].toString());
        e.RawValue = textBytes(row[2].toString());
        e.LineNo = row[3].toInt();
        e.OriginLine = row[4].toInt();
        e.OriginFile = int16_t(row[5].toInt());
        e.Level = int16_t(row[6].toInt());
        e.ValueType = textBytes(row[7].toString());
        e.QuoteEach = row[8].toBool();
        e.IsMain = row[9].toBool();
        table.push_back(std::move(e));
    }
    return table;
}

QJsonArray linesJson(const std::vector<std::string>& lines) {
    QJsonArray array;
    for (const std::string& line : lines)
        array.append(bytesText(line));
    return array;
}

std::vector<std::string> jsonLines(const QJsonValue& value) {
    if (!value.isArray())
        throw RecoveryBroken("a list of lines is not a list");
    std::vector<std::string> lines;
    for (const QJsonValue& line : value.toArray())
        lines.push_back(textBytes(line.toString()));
    return lines;
}

QJsonObject stampJson(const FileStamp& asRead) {
    const FileStamp stamp = storedStamp(asRead);
    QJsonObject json{{"taken", stamp.taken},
                     {"size", QString::number(stamp.size)},
                     {"modifiedNs", QString::number(stamp.modifiedNs)}};
    if (stamp.contentHash)
        json.insert("hash", QString::number(*stamp.contentHash, 16));
    return json;
}

FileStamp jsonStamp(const QJsonValue& value) {
    const QJsonObject json = value.toObject();
    FileStamp stamp;
    stamp.taken = json.value("taken").toBool();
    stamp.size = json.value("size").toString().toLongLong();
    stamp.modifiedNs = json.value("modifiedNs").toString().toLongLong();
    if (json.contains("hash"))
        stamp.contentHash = json.value("hash").toString().toULongLong(nullptr, 16);
    return stamp;
}

QJsonObject treesJson(const Document& doc) {
    QJsonArray trees;
    for (const TechTree& tree : doc.TechTrees)
        trees.append(QJsonObject{{"file", tree.FileName},
                                 {"preReqs", linesJson(tree.PreReqs)},
                                 {"line", tree.LineNo},
                                 {"state", tree.State},
                                 {"asRead", stampJson(tree.AsRead)}});
    return QJsonObject{{"pending", doc.TreeEditsPending}, {"trees", trees}};
}

QJsonObject soundLinesJson(const Document& doc) {
    QJsonArray events;
    const SoundEventBlocks& blocks = doc.EventBlocks;
    for (size_t i = 0; i < blocks.Events.size(); ++i) {
        const int block = blocks.Events[i].Block;
        if (block >= 0 && size_t(block) < blocks.Blocks.size())
            events.append(QJsonObject{{"event", int(i)},
                                      {"own", linesJson(blocks.Blocks[size_t(block)].Own)}});
    }
    return QJsonObject{{"asRead", stampJson(blocks.TableAsRead)}, {"events", events}};
}

int entryNumber(const std::optional<size_t>& entry) {
    return entry ? int(*entry) : -1;
}

} // namespace

QJsonObject changedParts(const Document& doc, const FormState& form, const Document& loaded,
                         const FormState& loadedForm) {
    QJsonObject parts;
    for (const NamedTable& t : kTables)
        if (!sameTable(doc.*t.table, loaded.*t.table))
            parts.insert(t.name, entriesJson(doc.*t.table));
    QJsonObject flags;
    bool flagsChanged = false;
    for (const NamedFlag& f : kFlags) {
        flags.insert(f.name, doc.*f.flag);
        flagsChanged = flagsChanged || doc.*f.flag != loaded.*f.flag;
    }
    if (flagsChanged)
        parts.insert("flags", flags);
    if (doc.CraftNamesValue != loaded.CraftNamesValue ||
        doc.CraftNameLines != loaded.CraftNameLines)
        parts.insert("craftNames", QJsonObject{{"value", bytesText(doc.CraftNamesValue)},
                                               {"lines", linesJson(doc.CraftNameLines)}});
    if (doc.TreeEditsPending)
        parts.insert("techTrees", treesJson(doc));
    if (doc.SoundsChanged)
        parts.insert("soundLines", soundLinesJson(doc));
    QJsonArray boxes;
    for (size_t i = 0; i < form.fields.size(); ++i) {
        const FieldState& now = form.fields[i];
        const FieldState& then = loadedForm.fields[i];
        if (now.shown() == then.shown() && now.entry == then.entry)
            continue;
        const std::string_view control = kMainProperties[i].control;
        boxes.append(
            QJsonObject{{"control", QString::fromLatin1(control.data(), qsizetype(control.size()))},
                        {"typed", now.shown()},
                        {"entry", entryNumber(now.entry)}});
    }
    if (!boxes.isEmpty())
        parts.insert("boxes", boxes);
    return parts;
}

void applyParts(AppState& app, Document& doc, FormState& form, const QJsonObject& parts) {
    for (const NamedTable& t : kTables)
        if (parts.contains(t.name))
            doc.*t.table = jsonEntries(parts.value(t.name));
    if (parts.contains("flags")) {
        const QJsonObject flags = parts.value("flags").toObject();
        for (const NamedFlag& f : kFlags)
            doc.*f.flag = flags.value(f.name).toBool();
    }
    if (parts.contains("craftNames")) {
        const QJsonObject names = parts.value("craftNames").toObject();
        doc.CraftNamesValue = textBytes(names.value("value").toString());
        doc.CraftNameLines = jsonLines(names.value("lines"));
    }
    if (parts.contains("techTrees")) {
        const QJsonObject trees = parts.value("techTrees").toObject();
        doc.TechTrees.clear();
        for (const QJsonValue& value : trees.value("trees").toArray()) {
            const QJsonObject json = value.toObject();
            TechTree tree(json.value("file").toString(), jsonLines(json.value("preReqs")),
                          json.value("line").toInt(), json.value("state").toInt());
            tree.AsRead = jsonStamp(json.value("asRead"));
            doc.TechTrees.push_back(std::move(tree));
        }
        doc.TreeEditsPending = trees.value("pending").toBool();
    }
    const size_t entries = doc.OdfProps.size();
    for (const QJsonValue& value : parts.value("boxes").toArray()) {
        const QJsonObject box = value.toObject();
        const int field = mainPropertyByControl(box.value("control").toString().toStdString());
        if (field < 0)
            throw RecoveryBroken("it names a box the editor does not have");
        const int entry = box.value("entry").toInt(-1);
        if (entry >= int(entries))
            throw RecoveryBroken("a box names an entry the object does not have");
        FieldState& state = form.fields[size_t(field)];
        state.entry = entry < 0 ? std::nullopt : std::optional<size_t>(size_t(entry));
        form.type(field, box.value("typed").toString());
    }
    if (parts.contains("soundLines")) {
        const QJsonObject sounds = parts.value("soundLines").toObject();
        extendEventBlocks(doc);
        for (const QJsonValue& value : sounds.value("events").toArray()) {
            const QJsonObject json = value.toObject();
            const int event = json.value("event").toInt(-1);
            if (event < 0 || size_t(event) >= doc.EventBlocks.Events.size())
                throw RecoveryBroken("it names a sound event the object does not have");
            GetEvent(app, doc, event);
            const int block = doc.EventBlocks.Events[size_t(event)].Block;
            if (block >= 0)
                doc.EventBlocks.Blocks[size_t(block)].Own = jsonLines(json.value("own"));
        }
        if (doc.EventBlocks.TableRead)
            doc.EventBlocks.TableAsRead = jsonStamp(sounds.value("asRead"));
        doc.SoundsChanged = true;
    }
}

} // namespace velko
