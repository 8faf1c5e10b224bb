/*
 * Turns the edits of an open object into JSON and puts them back onto the same object freshly
 * loaded. changedParts compares each part with its loaded counterpart and stores a differing part
 * whole, so applyParts can replace it without merging; a part absent from the JSON stays as
 * loaded. The functions come in pairs, one writing and one reading the same names and positions,
 * and must be changed together. Key lines have to be put back before the boxes, which refer to
 * them by index.
 */
#include "editor/RecoveryParts.h"

#include "document/Document.h"
#include "editor/FormState.h"
#include "editor/RecoveryRecord.h"
#include "editor/SameParts.h"
#include "lists/SoundEvents.h"

#include <QJsonArray>

namespace velko {
namespace {

// An entry is stored by position, without names. The order and the count of ten are shared with
// jsonEntries, which refuses rows of another length, so a new field means a change in both and
// makes rows written before it unreadable.
QJsonArray entriesJson(const std::vector<OdfEntry>& table) {
    QJsonArray rows;
    for (const OdfEntry& e : table)
        rows.append(QJsonArray{bytesText(e.Key.view()), bytesText(e.Value.view()),
                               bytesText(e.RawValue.view()), e.LineNo, e.OriginLine,
                               int(e.OriginFile), int(e.Level), bytesText(e.ValueType.view()),
                               e.QuoteEach, e.IsMain});
    return rows;
}

// A missing table is an error, not an empty one: looking up an absent name gives an undefined
// value, which is no array and throws. An empty array is valid and gives an empty table.
std::vector<OdfEntry> jsonEntries(const QJsonValue& value) {
    if (!value.isArray())
        throw RecoveryBroken("a table of entries is not a list");
    std::vector<OdfEntry> table;
    for (const QJsonValue& rowValue : value.toArray()) {
        const QJsonArray row = rowValue.toArray();
        // Catches a row that is no array as well, since toArray then gives an empty one of size 0.
        if (row.size() != 10)
            throw RecoveryBroken("an entry has not the fields of an entry");
        OdfEntry e;
        e.Key = textBytes(row[0].toString());
        e.Value = textBytes(row[1].toString());
        e.RawValue = textBytes(row[2].toString());
        // From here the fields are converted without a check of their type: what is not a number
        // reads as 0, what is not a flag as false.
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

// As with the entries, an absent list throws while an empty one is valid. An element that is not a
// string becomes an empty line, so the number of lines is kept.
std::vector<std::string> jsonLines(const QJsonValue& value) {
    if (!value.isArray())
        throw RecoveryBroken("a list of lines is not a list");
    std::vector<std::string> lines;
    for (const QJsonValue& line : value.toArray())
        lines.push_back(textBytes(line.toString()));
    return lines;
}

// Size and time are written as text because a JSON number read as a double is exact only up to
// 2^53, about 9.0e15, while a time in nanoseconds such as 1.7e18 lies far above that and would
// come back rounded.
QJsonObject stampJson(const FileStamp& asRead) {
    const FileStamp stamp = storedStamp(asRead);
    QJsonObject json{{"taken", stamp.taken},
                     {"size", QString::number(stamp.size)},
                     {"modifiedNs", QString::number(stamp.modifiedNs)}};
    // Left out when the stamp has no hash, so that jsonStamp can tell "no hash" from a hash of 0.
    // Both sides use base 16: a hash of 255 is stored as "ff".
    if (stamp.contentHash)
        json.insert("hash", QString::number(*stamp.contentHash, 16));
    return json;
}

// Does not throw: absent fields give a stamp that is not taken, with size and time 0 and no hash.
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

// Index 0 is a real entry, so "no entry" needs a value outside the range: -1.
int entryNumber(const std::optional<size_t>& entry) {
    return entry ? int(*entry) : -1;
}

// Stricter than a plain toBool, which would turn a missing flag into false and so quietly change
// the object.
bool flagOf(const QJsonObject& json, const char* name) {
    const QJsonValue value = json.value(QLatin1String(name));
    if (!value.isBool())
        throw RecoveryBroken(std::string("its flag \"") + name + "\" is missing");
    return value.toBool();
}

// Each part: whether it differs from the part as loaded, its data, and the data put back.

QJsonObject keyLinesJson(const KeyLines& part) {
    return {{"OdfProps", entriesJson(part.OdfProps)}};
}
void applyKeyLines(KeyLines& part, const QJsonObject& json) {
    part.OdfProps = jsonEntries(json.value("OdfProps"));
}

QJsonObject weaponsJson(const WeaponList& part) {
    return {{"Weapons", entriesJson(part.Weapons)},
            {"WeaponHardpoints", entriesJson(part.WeaponHardpoints)},
            {"HasWeapons", part.HasWeapons}};
}
void applyWeapons(WeaponList& part, const QJsonObject& json) {
    part.Weapons = jsonEntries(json.value("Weapons"));
    part.WeaponHardpoints = jsonEntries(json.value("WeaponHardpoints"));
    part.HasWeapons = flagOf(json, "HasWeapons");
}

QJsonObject hardpointsJson(const HardpointKeys& part) {
    return {{"Hardpoints", entriesJson(part.Hardpoints)}, {"HasHardpoints", part.HasHardpoints}};
}
void applyHardpoints(HardpointKeys& part, const QJsonObject& json) {
    part.Hardpoints = jsonEntries(json.value("Hardpoints"));
    part.HasHardpoints = flagOf(json, "HasHardpoints");
}

QJsonObject buildMenuJson(const BuildMenu& part) {
    return {{"BuildItems", entriesJson(part.BuildItems)}, {"HasBuildItems", part.HasBuildItems}};
}
void applyBuildMenu(BuildMenu& part, const QJsonObject& json) {
    part.BuildItems = jsonEntries(json.value("BuildItems"));
    part.HasBuildItems = flagOf(json, "HasBuildItems");
}

QJsonObject craftNamesJson(const CraftNames& part) {
    return {{"CraftNamesValue", bytesText(part.CraftNamesValue)},
            {"CraftNameLines", linesJson(part.CraftNameLines)},
            {"HasCraftNamesKey", part.HasCraftNamesKey},
            {"HasCraftNamesValue", part.HasCraftNamesValue},
            {"HasCraftNameLines", part.HasCraftNameLines}};
}
void applyCraftNames(CraftNames& part, const QJsonObject& json) {
    // A missing value reads as empty text here, whereas missing lines or flags throw below.
    part.CraftNamesValue = textBytes(json.value("CraftNamesValue").toString());
    part.CraftNameLines = jsonLines(json.value("CraftNameLines"));
    part.HasCraftNamesKey = flagOf(json, "HasCraftNamesKey");
    part.HasCraftNamesValue = flagOf(json, "HasCraftNamesValue");
    part.HasCraftNameLines = flagOf(json, "HasCraftNameLines");
}

QJsonObject miscJson(const MiscKeys& part) {
    return {{"MiscProps", entriesJson(part.MiscProps)}, {"HasMiscProps", part.HasMiscProps}};
}
void applyMisc(MiscKeys& part, const QJsonObject& json) {
    part.MiscProps = jsonEntries(json.value("MiscProps"));
    part.HasMiscProps = flagOf(json, "HasMiscProps");
}

/// The sound events, and the object's sound lines of each event read from the table.
QJsonObject soundsJson(const SoundEventList& part) {
    QJsonArray own;
    const SoundEventBlocks& blocks = part.EventBlocks;
    for (size_t i = 0; i < blocks.Events.size(); ++i) {
        const int block = blocks.Events[i].Block;
        // Events without a block in range are skipped, so the event's number is stored beside its
        // lines instead of being implied by position. With three blocks, events whose Block is 2,
        // -1 and 0 give items for events 0 and 2.
        if (block >= 0 && size_t(block) < blocks.Blocks.size())
            own.append(QJsonObject{{"event", int(i)},
                                   {"lines", linesJson(blocks.Blocks[size_t(block)].Own)}});
    }
    return {{"Sounds", entriesJson(part.Sounds)},
            {"HasSounds", part.HasSounds},
            {"SoundsChanged", part.SoundsChanged},
            {"tableAsRead", stampJson(blocks.TableAsRead)},
            {"own", own}};
}
/// The table is read again as the sounds editor reads it, and the object's lines of each
/// event put back into its block.
void applySounds(const AppState& app, const Document& doc, SoundEventList& part,
                 const QJsonObject& json) {
    part.Sounds = jsonEntries(json.value("Sounds"));
    part.HasSounds = flagOf(json, "HasSounds");
    // The blocks of the loaded table belong to the old sounds, so they are dropped and laid out
    // again for the restored ones. This has to follow the assignment of Sounds and precede the
    // range check below, which uses the new Events.
    part.EventBlocks.clear();
    extendEventBlocks(part);
    const QJsonArray own = json.value("own").toArray();
    for (const QJsonValue& value : own) {
        const QJsonObject event = value.toObject();
        // A missing number becomes -1 and is refused together with the numbers out of range.
        const int number = event.value("event").toInt(-1);
        if (number < 0 || size_t(number) >= part.EventBlocks.Events.size())
            throw RecoveryBroken("it names a sound event the object does not have");
        // Comes before the look at Block, since this call reads the event's block from the table.
        // doc already shows the restored sounds here, because applyParts passes doc.sounds as
        // part.
        GetEvent(app, doc, part, number);
        const int block = part.EventBlocks.Events[size_t(number)].Block;
        // An event that has no block after the reading has no place for its recorded lines, and
        // they are passed over.
        if (block >= 0)
            part.EventBlocks.Blocks[size_t(block)].Own = jsonLines(event.value("lines"));
    }
    // Replaces the stamp of the reading just made by the recorded one, so that a table changed
    // since the edits still compares as changed. It must stay after the loop, where GetEvent reads
    // the table. Without recorded lines the present stamp is kept.
    if (part.EventBlocks.TableRead && !own.isEmpty())
        part.EventBlocks.TableAsRead = jsonStamp(json.value("tableAsRead"));
    // Set last, so that the recorded flag stands whatever the reading above did to the part.
    part.SoundsChanged = flagOf(json, "SoundsChanged");
}

QJsonObject treesJson(const TreeStates& part) {
    QJsonArray trees;
    for (const TechTree& tree : part.TechTrees)
        trees.append(QJsonObject{{"FileName", pathJson(tree.FileName)},
                                 {"PreReqs", linesJson(tree.PreReqs)},
                                 {"LineNo", tree.LineNo},
                                 {"State", tree.State},
                                 {"AsRead", stampJson(tree.AsRead)}});
    return {{"TechTrees", trees}, {"TreeEditsPending", part.TreeEditsPending}};
}
// Unlike the sounds, the trees are not read from their files again: entries, line numbers, states
// and stamps all come from the record. An absent list gives no trees, but an absent
// TreeEditsPending throws.
void applyTrees(TreeStates& part, const QJsonObject& json) {
    part.TechTrees.clear();
    for (const QJsonValue& value : json.value("TechTrees").toArray()) {
        const QJsonObject tree = value.toObject();
        TechTree read(jsonPath(tree.value("FileName")), jsonLines(tree.value("PreReqs")),
                      tree.value("LineNo").toInt(), tree.value("State").toInt());
        read.AsRead = jsonStamp(tree.value("AsRead"));
        part.TechTrees.push_back(std::move(read));
    }
    part.TreeEditsPending = flagOf(json, "TreeEditsPending");
}

} // namespace

QJsonObject changedParts(const Document& doc, const FormState& form, const Document& loaded,
                         const FormState& loadedForm) {
    QJsonObject parts;
    if (!samePart(doc.keyLines, loaded.keyLines))
        parts.insert("keyLines", keyLinesJson(doc.keyLines));
    if (!samePart(doc.weapons, loaded.weapons))
        parts.insert("weapons", weaponsJson(doc.weapons));
    if (!samePart(doc.hardpoints, loaded.hardpoints))
        parts.insert("hardpoints", hardpointsJson(doc.hardpoints));
    if (!samePart(doc.buildMenu, loaded.buildMenu))
        parts.insert("buildMenu", buildMenuJson(doc.buildMenu));
    if (!(doc.craftNames == loaded.craftNames))
        parts.insert("craftNames", craftNamesJson(doc.craftNames));
    if (!samePart(doc.misc, loaded.misc))
        parts.insert("misc", miscJson(doc.misc));
    // SoundsChanged is tested by itself because the object's sound lines lie in the event blocks,
    // which the two other comparisons do not look at.
    if (doc.sounds.SoundsChanged || !sameTable(doc.sounds.Sounds, loaded.sounds.Sounds) ||
        doc.sounds.HasSounds != loaded.sounds.HasSounds)
        parts.insert("sounds", soundsJson(doc.sounds));
    // Trees that the dependencies editor read are written by the save, changed or not.
    if (doc.trees.TreeEditsPending || !(doc.trees.TechTrees == loaded.trees.TechTrees))
        parts.insert("trees", treesJson(doc.trees));
    QJsonArray boxes;
    // The fields of both forms and kMainProperties run in parallel, so loadedForm needs at least
    // as many fields as form.
    for (size_t i = 0; i < form.fields.size(); ++i) {
        const FieldState& now = form.fields[i];
        const FieldState& then = loadedForm.fields[i];
        if (now.shown() == then.shown() && now.entry == then.entry)
            continue;
        // The box is stored by its control's name, not its index, so a reordered kMainProperties
        // does not put the text into another box. The length is passed along because a string_view
        // need not end in a null character.
        const std::string_view control = kMainProperties[i].control;
        boxes.append(
            QJsonObject{{"control", QString::fromLatin1(control.data(), qsizetype(control.size()))},
                        {"typed", now.shown()},
                        {"entry", entryNumber(now.entry)}});
    }
    // An empty list is not inserted, as the result must be empty when nothing differs.
    if (!boxes.isEmpty())
        parts.insert("boxes", boxes);
    return parts;
}

// Works on doc and form in place and takes nothing back: when a part throws, those before it are
// already replaced and the failing one may be half done. After an exception neither object can be
// taken for the loaded one.
void applyParts(AppState& app, Document& doc, FormState& form, const QJsonObject& parts) {
    const auto part = [&](const char* name) { return parts.value(QLatin1String(name)).toObject(); };
    if (parts.contains("keyLines"))
        applyKeyLines(doc.keyLines, part("keyLines"));
    if (parts.contains("weapons"))
        applyWeapons(doc.weapons, part("weapons"));
    if (parts.contains("hardpoints"))
        applyHardpoints(doc.hardpoints, part("hardpoints"));
    if (parts.contains("buildMenu"))
        applyBuildMenu(doc.buildMenu, part("buildMenu"));
    if (parts.contains("craftNames"))
        applyCraftNames(doc.craftNames, part("craftNames"));
    if (parts.contains("misc"))
        applyMisc(doc.misc, part("misc"));
    if (parts.contains("sounds"))
        applySounds(app, doc, doc.sounds, part("sounds"));
    if (parts.contains("trees"))
        applyTrees(doc.trees, part("trees"));
    // Counted after the key lines are put back, because the boxes' numbers refer to the restored
    // table. If 40 lines were loaded and 42 restored, entry 41 is valid and 42 is refused.
    const size_t entries = doc.keyLines.OdfProps.size();
    for (const QJsonValue& value : parts.value("boxes").toArray()) {
        const QJsonObject box = value.toObject();
        const int field = mainPropertyByControl(box.value("control").toString().toStdString());
        if (field < 0)
            throw RecoveryBroken("it names a box the editor does not have");
        const int entry = box.value("entry").toInt(-1);
        if (entry >= int(entries))
            throw RecoveryBroken("a box names a key line the object does not have");
        // Any negative number, which includes a missing one read as -1, leaves the box without a
        // key line.
        form.fields[size_t(field)].entry =
            entry < 0 ? std::nullopt : std::optional<size_t>(size_t(entry));
        form.type(field, box.value("typed").toString());
    }
}

} // namespace velko
