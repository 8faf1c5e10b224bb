/*
 * Sorts the key lines of an object into main property boxes, the craft names key and the list
 * tables. classifyEntries walks doc.keyLines.OdfProps once in order: it marks each entry in place,
 * files copies of list entries into doc's tables, and returns the boxes, race values and lookup
 * problems. loadedLists applies the same tests to the entries that were read, but fills separate
 * tables and leaves doc alone. The chain-keeping writer compares the two results, so both must go
 * on sharing listKindOf, listElement and isListKey's rule, or untouched items would look changed.
 */
#include "document/Classifier.h"

#include "document/OdfText.h"
#include "document/TooltipLookup.h"
#include "game/AppState.h"
#include "platform/FileNames.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"

#include <algorithm>

namespace velko {

namespace {

const QString kPopulateLocation = QStringLiteral("ViewODF / PopulateForm");

/// "weapon" followed by a whole number from 0 to 40 without leading zeros, in exactly
/// that case.
bool isWeaponKey(const std::string& key) {
    for (int n = 0; n <= 40; ++n)
        if (key == "weapon" + std::to_string(n))
            return true;
    return false;
}

// A failed lookup is a problem, and the box shows the identifier as when the table does
// not name it; the classification always goes on, so that no later key is lost.
std::string lookUpTooltip(const AppState& app, const std::string& identifier, Problems& problems) {
    // The table is read again for each lookup, so one unreadable table gives a problem for each
    // tooltip entry that has a value.
    const QString table = app.gamePath(QStringLiteral("dynamic_localized_strings.h"));
    const QString failure =
        QStringLiteral("The tooltip text for %1 cannot be looked up. ").arg(fromCp1252(identifier));
    try {
        return findTooltipText(app.files().readBytes(table), identifier);
    } catch (const FileError& e) {
        problems.push_back({ProblemKind::UnreadableFile, table, 0,
                            failure + QString::fromUtf8(e.what()), kPopulateLocation, QString()});
    } catch (const TooltipLookupError& e) {
        problems.push_back(
            {ProblemKind::BadContent, table, e.lineNumber(),
             failure + QStringLiteral("Line %1 of %2 %3.")
                           .arg(e.lineNumber())
                           .arg(shownPath(table), QString::fromStdString(e.reason())),
             kPopulateLocation, QString()});
    }
    return {};
}

void fillBox(const AppState& app, Classification& out, OdfEntry& entry, size_t index,
             int property) {
    // kMainProperties and out.fields share one index. When a key occurs twice, the later entry
    // takes over the box.
    const MainProperty& main = kMainProperties[static_cast<size_t>(property)];
    MainField& box = out.fields[static_cast<size_t>(property)];
    box.entry = index;
    box.text = entry.Value;
    entry.QuoteEach = false;
    entry.ValueType = std::string(main.valueType);
    entry.IsMain = true;
    if (main.lowerKey == "unitname") {
        out.isGameObject = true;
    } else if (main.lowerKey == "race") {
        // Unlike the box, which keeps the last value, this list keeps every race line's value in
        // order, empty ones too.
        out.raceValues.push_back(entry.Value);
    } else if (main.lowerKey == "tooltip" || main.lowerKey == "verbosetooltip") {
        // An earlier line of the same key may have filled these, and its identifier must not stay
        // beside a later value that has no text.
        box.lookedUp = false;
        box.lookedUpText.clear();
        box.identifier.clear();
        const std::string found =
            entry.Value.empty() ? std::string() : lookUpTooltip(app, entry.Value, out.problems);
        if (!found.empty()) {
            // Only the box shows the found text; entry.Value keeps the identifier, which is also
            // stored so that it is not lost behind the text.
            box.lookedUp = true;
            box.lookedUpText = found;
            box.identifier = entry.Value;
            box.text = found;
        }
    }
}

/// The table of a kind in a Document or in ListTables, which name their tables alike.
template <typename Tables> std::vector<OdfEntry>& tableOf(Tables& tables, ListKind kind) {
    switch (kind) {
    case ListKind::Weapons:
        return tables.weapons.Weapons;
    case ListKind::WeaponHardpoints:
        return tables.weapons.WeaponHardpoints;
    case ListKind::Hardpoints:
        return tables.hardpoints.Hardpoints;
    case ListKind::BuildItems:
        return tables.buildMenu.BuildItems;
    case ListKind::Sounds:
        return tables.sounds.Sounds;
    case ListKind::Misc:
        break;
    }
    return tables.misc.MiscProps;
}

/// The list element of an entry: its key, values and origin; a weapon's Level is its slot
/// digit (weapon12 is slot 2).
OdfEntry listElement(const OdfEntry& entry, ListKind kind) {
    // QuoteEach, ValueType and IsMain are not copied. The origin must be, since fromOwnFile and
    // ownLineOf use it to choose between rewriting a line in place and adding an override.
    OdfEntry element;
    element.Key = entry.Key;
    element.Value = entry.Value;
    element.RawValue = entry.RawValue;
    element.OriginFile = entry.OriginFile;
    element.OriginLine = entry.OriginLine;
    // The Weapons kind guarantees a key that ends in a digit, so back() has a character to read;
    // weapon10 and weapon40 both give 0.
    if (kind == ListKind::Weapons)
        element.Level = entry.Key.back() - '0';
    return element;
}

void fileIntoCategory(Document& doc, OdfEntry& entry, const std::string& lowerKey) {
    const ListKind kind = listKindOf(entry.Key, lowerKey);
    tableOf(doc, kind).push_back(listElement(entry, kind));
    entry.IsMain = false;
    switch (kind) {
    case ListKind::Weapons:
        doc.weapons.HasWeapons = true;
        break;
    // These lines raise no flag: HasWeapons stands for weapon lines alone.
    case ListKind::WeaponHardpoints:
        break;
    case ListKind::Hardpoints:
        doc.hardpoints.HasHardpoints = true;
        break;
    case ListKind::BuildItems:
        doc.buildMenu.HasBuildItems = true;
        break;
    case ListKind::Sounds:
        doc.sounds.HasSounds = true;
        break;
    case ListKind::Misc:
        doc.misc.HasMiscProps = true;
        // Returns early so that a misc entry keeps the ValueType it came with.
        entry.QuoteEach = lowerKey == "resourcescanhandle";
        return;
    }
    entry.QuoteEach = kind == ListKind::WeaponHardpoints || kind == ListKind::Hardpoints;
    entry.ValueType = "String";
}

/// Whether a key is filed into a list: neither a main property nor the names key.
bool isListKey(const std::string& lowerKey) {
    return mainPropertyIndex(lowerKey) < 0 && lowerKey != "possiblecraftnames";
}

} // namespace

// The order of the tests decides: weaponHardpoints3 contains "weapon" but fails isWeaponKey, so it
// reaches the hardpoint test, while weapon41 or Weapon3 matches nothing and ends in Misc. lowerKey
// must be key in lower case.
ListKind listKindOf(const std::string& key, const std::string& lowerKey) {
    if (lowerKey.find("weapon") != std::string::npos && isWeaponKey(key))
        return ListKind::Weapons;
    if (lowerKey.find("hardpoint") != std::string::npos)
        return lowerKey.find("weaponhardp") != std::string::npos ? ListKind::WeaponHardpoints
                                                                 : ListKind::Hardpoints;
    if (lowerKey.find("builditem") != std::string::npos)
        return ListKind::BuildItems;
    if (lowerKey.starts_with("event"))
        return ListKind::Sounds;
    return ListKind::Misc;
}

// Tables are appended to and flags only ever set, so doc's lists must be empty beforehand or their
// items would appear twice.
Classification classifyEntries(const AppState& app, Document& doc) {
    Classification out;
    // Most keys of a large object are other keys: room for all at once, so that a table
    // of millions of them is not moved while it grows.
    doc.misc.MiscProps.reserve(doc.misc.MiscProps.size() + doc.keyLines.OdfProps.size());
    for (size_t i = 0; i < doc.keyLines.OdfProps.size(); ++i) {
        OdfEntry& entry = doc.keyLines.OdfProps[i];
        const std::string lowerKey = toLowerAscii(entry.Key);
        if (const int property = mainPropertyIndex(lowerKey); property >= 0) {
            fillBox(app, out, entry, i, property);
        } else if (lowerKey == "possiblecraftnames") {
            doc.craftNames.HasCraftNamesKey = true;
            // An empty names line still counts as having the key, but does not wipe a value from
            // an earlier line.
            if (!entry.Value.empty()) {
                doc.craftNames.HasCraftNamesValue = true;
                doc.craftNames.CraftNamesValue = entry.Value;
            }
        } else {
            fileIntoCategory(doc, entry, lowerKey);
        }
    }
    return out;
}

// Main properties are ruled out first, as in classifyEntries, so a key counts as a sound only if
// it would be filed there.
bool isSoundEventKey(std::string_view key) {
    const std::string text(key);
    const std::string lowerKey = toLowerAscii(text);
    return isListKey(lowerKey) && listKindOf(text, lowerKey) == ListKind::Sounds;
}

ListTables loadedLists(const Document& doc) {
    ListTables lists;
    lists.craftNames = doc.Chain.loadedNames;
    // Entries past readEntries did not come from the load, and min keeps the loop inside the list
    // if it is now shorter.
    const size_t read = std::min(doc.Chain.readEntries, doc.keyLines.OdfProps.size());
    for (size_t i = 0; i < read; ++i) {
        const OdfEntry& entry = doc.keyLines.OdfProps[i];
        const std::string lowerKey = toLowerAscii(entry.Key);
        // The names key needs no table here, as loadedNames already supplied its state.
        if (!isListKey(lowerKey))
            continue;
        const ListKind kind = listKindOf(entry.Key, lowerKey);
        tableOf(lists, kind).push_back(listElement(entry, kind));
    }
    return lists;
}

} // namespace velko
