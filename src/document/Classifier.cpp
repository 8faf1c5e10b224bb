// Classification of an object's entries: the thirty main properties fill the window's
// boxes, every other key goes to one of the category tables the list editors work on.

#include "document/ObjectLoader.h"

#include "document/MainProperties.h"
#include "document/OdfText.h"
#include "document/RaceSpecific.h"
#include "document/TooltipLookup.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"
#include "shell/AppState.h"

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

} // namespace

void ObjectLoader::PopulateForm() {
    try {
        for (size_t i = 0; i < m_doc.OdfProps.size(); ++i)
            classifyEntry(i);
        LoadImage();
        closingSteps();
    } catch (const std::exception& e) {
        LoadBroken = true;
        m_app.ReportHandledError(kPopulateLocation, QString(), QString::fromUtf8(e.what()));
    }
}

void ObjectLoader::classifyEntry(size_t index) {
    OdfEntry& entry = m_doc.OdfProps[index];
    const std::string lowerKey = toLowerAscii(entry.Key);
    const int property = mainPropertyIndex(lowerKey);
    if (property >= 0) {
        fillBox(index, property);
        return;
    }
    if (lowerKey == "possiblecraftnames") {
        m_doc.HasCraftNamesKey = true;
        if (!entry.Value.empty()) {
            m_doc.HasCraftNamesValue = true;
            m_doc.CraftNamesValue = entry.Value;
        }
        return;
    }
    fileIntoCategory(entry, lowerKey);
}

void ObjectLoader::fillBox(size_t index, int property) {
    OdfEntry& entry = m_doc.OdfProps[index];
    const MainProperty& main = kMainProperties[static_cast<size_t>(property)];
    FieldState& box = m_form.fields[static_cast<size_t>(property)];
    box.text = entry.Value;
    box.tag = std::to_string(toOneBased(index));
    entry.QuoteEach = false;
    entry.ValueType = std::string(main.valueType);
    entry.IsMain = true;
    if (main.lowerKey == "unitname") {
        IsGameObject = true;
    } else if (main.lowerKey == "race") {
        RaceSpecific(m_form, entry.Value);
    } else if (main.lowerKey == "tooltip" || main.lowerKey == "verbosetooltip") {
        box.lookedUp = false;
        box.lookedUpText.clear();
        box.identifier.clear();
        const std::string found =
            entry.Value.empty() ? std::string() : lookUpTooltip(box, entry.Value);
        (main.lowerKey == "tooltip" ? TooltipText : VerboseTooltipText) = found;
        box.text = found.empty() ? entry.Value : found;
    }
}

// The tests run in this order; a key that holds "hardpoint" is filed as a hardpoint
// whatever the weapon test said, and the later tests see whether it was filed.
void ObjectLoader::fileIntoCategory(OdfEntry& entry, const std::string& lowerKey) {
    Classified = false;
    OdfEntry element;
    element.Key = entry.Key;
    element.Value = entry.Value;
    element.RawValue = entry.RawValue;
    auto file = [&](std::vector<OdfEntry>& table, bool quoteEach, const char* valueType) {
        table.push_back(element);
        entry.QuoteEach = quoteEach;
        entry.ValueType = valueType;
        entry.IsMain = false;
        Classified = true;
    };

    if (lowerKey.find("weapon") != std::string::npos && isWeaponKey(entry.Key)) {
        element.Level = entry.Key.back() - '0'; // the slot digit: weapon12 is slot 2
        file(m_doc.Weapons, false, "String");
        m_doc.HasWeapons = true;
    }
    if (lowerKey.find("hardpoint") != std::string::npos) {
        element.Level = 0;
        if (lowerKey.find("weaponhardp") != std::string::npos) {
            file(m_doc.WeaponHardpoints, true, "String");
        } else {
            file(m_doc.Hardpoints, true, "String");
            m_doc.HasHardpoints = true;
        }
    }
    if (!Classified && lowerKey.find("builditem") != std::string::npos) {
        file(m_doc.BuildItems, false, "String");
        m_doc.HasBuildItems = true;
    }
    if (!Classified && lowerKey.starts_with("event")) {
        file(m_doc.Sounds, false, "String");
        m_doc.HasSounds = true;
    }
    if (!Classified) {
        m_doc.MiscProps.push_back(element);
        m_doc.HasMiscProps = true;
        entry.QuoteEach = lowerKey == "resourcescanhandle";
        entry.IsMain = false;
    }
    Classified = false;
}

// A failed lookup is reported, and the box shows the identifier as when the table does
// not name it; the classification always goes on, so that no later key is lost.
std::string ObjectLoader::lookUpTooltip(FieldState& box, const std::string& identifier) {
    const QString table = m_app.gamePath(QStringLiteral("dynamic_localized_strings.h"));
    const QString failure =
        QStringLiteral("The tooltip text for %1 cannot be looked up. ").arg(fromCp1252(identifier));
    std::string found;
    try {
        found = FindTooltipText(m_app.files().readLines(table), identifier);
    } catch (const FileError& e) {
        m_app.ReportHandledError(kPopulateLocation, QString(),
                                 failure + QString::fromUtf8(e.what()));
    } catch (const TooltipLookupError& e) {
        m_app.ReportHandledError(kPopulateLocation, QString(),
                                 failure + QStringLiteral("Line %1 of %2 %3.")
                                               .arg(e.lineNumber())
                                               .arg(QDir::toNativeSeparators(table),
                                                    QString::fromStdString(e.reason())));
    }
    if (!found.empty()) {
        box.lookedUp = true;
        box.lookedUpText = found;
        box.identifier = identifier;
    }
    return found;
}

void ObjectLoader::closingSteps() {
    m_doc.RaceKey = m_form.field("txtRace").text;
    if (const RaceAdaptation* race = findRaceAdaptation(m_doc.RaceKey))
        m_doc.RaceName = std::string(race->displayName);
    const std::string& className = m_form.field("txtClass").text;
    m_form.caption = m_doc.RaceName + " " + className;
    m_doc.ObjectName = className;
}

} // namespace velko
