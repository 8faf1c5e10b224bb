#include "document/Classifier.h"

#include "document/OdfText.h"
#include "document/TooltipLookup.h"
#include "game/AppState.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"

#include <QDir>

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

// A failed lookup is reported, and the box shows the identifier as when the table does
// not name it; the classification always goes on, so that no later key is lost.
std::string lookUpTooltip(AppState& app, const std::string& identifier) {
    const QString table = app.gamePath(QStringLiteral("dynamic_localized_strings.h"));
    const QString failure =
        QStringLiteral("The tooltip text for %1 cannot be looked up. ").arg(fromCp1252(identifier));
    try {
        return findTooltipText(app.files().readBytes(table), identifier);
    } catch (const FileError& e) {
        app.ReportHandledError(kPopulateLocation, QString(), failure + QString::fromUtf8(e.what()));
    } catch (const TooltipLookupError& e) {
        app.ReportHandledError(kPopulateLocation, QString(),
                               failure + QStringLiteral("Line %1 of %2 %3.")
                                             .arg(e.lineNumber())
                                             .arg(QDir::toNativeSeparators(table),
                                                  QString::fromStdString(e.reason())));
    }
    return {};
}

void fillBox(AppState& app, Classification& out, OdfEntry& entry, size_t index, int property) {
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
        out.raceValues.push_back(entry.Value);
    } else if (main.lowerKey == "tooltip" || main.lowerKey == "verbosetooltip") {
        box.lookedUp = false;
        box.lookedUpText.clear();
        box.identifier.clear();
        const std::string found =
            entry.Value.empty() ? std::string() : lookUpTooltip(app, entry.Value);
        if (!found.empty()) {
            box.lookedUp = true;
            box.lookedUpText = found;
            box.identifier = entry.Value;
            box.text = found;
        }
    }
}

// The tests run in this order; a key that holds "hardpoint" is filed as a hardpoint
// whatever the weapon test said, and the later tests see whether it was filed.
void fileIntoCategory(Document& doc, OdfEntry& entry, const std::string& lowerKey) {
    bool classified = false;
    OdfEntry element;
    element.Key = entry.Key;
    element.Value = entry.Value;
    element.RawValue = entry.RawValue;
    element.OriginFile = entry.OriginFile;
    element.OriginLine = entry.OriginLine;
    auto file = [&](std::vector<OdfEntry>& table, bool quoteEach) {
        table.push_back(element);
        entry.QuoteEach = quoteEach;
        entry.ValueType = "String";
        entry.IsMain = false;
        classified = true;
    };

    if (lowerKey.find("weapon") != std::string::npos && isWeaponKey(entry.Key)) {
        element.Level = entry.Key.back() - '0'; // the slot digit: weapon12 is slot 2
        file(doc.Weapons, false);
        doc.HasWeapons = true;
    }
    if (lowerKey.find("hardpoint") != std::string::npos) {
        element.Level = 0;
        if (lowerKey.find("weaponhardp") != std::string::npos) {
            file(doc.WeaponHardpoints, true);
        } else {
            file(doc.Hardpoints, true);
            doc.HasHardpoints = true;
        }
    }
    if (!classified && lowerKey.find("builditem") != std::string::npos) {
        file(doc.BuildItems, false);
        doc.HasBuildItems = true;
    }
    if (!classified && lowerKey.starts_with("event")) {
        file(doc.Sounds, false);
        doc.HasSounds = true;
    }
    if (!classified) {
        doc.MiscProps.push_back(std::move(element));
        doc.HasMiscProps = true;
        entry.QuoteEach = lowerKey == "resourcescanhandle";
        entry.IsMain = false;
    }
}

} // namespace

Classification classifyEntries(AppState& app, Document& doc) {
    Classification out;
    for (size_t i = 0; i < doc.OdfProps.size(); ++i) {
        OdfEntry& entry = doc.OdfProps[i];
        const std::string lowerKey = toLowerAscii(entry.Key);
        if (const int property = mainPropertyIndex(lowerKey); property >= 0) {
            fillBox(app, out, entry, i, property);
        } else if (lowerKey == "possiblecraftnames") {
            doc.HasCraftNamesKey = true;
            if (!entry.Value.empty()) {
                doc.HasCraftNamesValue = true;
                doc.CraftNamesValue = entry.Value;
            }
        } else {
            fileIntoCategory(doc, entry, lowerKey);
        }
    }
    return out;
}

} // namespace velko
