#pragma once
// Builds an open object the way loading and editing leave it, without reading files:
// each line becomes an entry of OdfProps and, unless it is a main property, an element
// of its category table with the section flag set. Main properties fill their box.

#include "document/Document.h"
#include "document/MainProperties.h"
#include "editor/FormState.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

namespace velko::test {

class WriterDocBuilder {
public:
    Document doc;
    FormState form;

    WriterDocBuilder() { doc.InitStartupVars(); }

    /// A main property line read from the file at the given include level.
    WriterDocBuilder& main(const std::string& key, const std::string& value, int level = 1) {
        const int p = mainProperty(key);
        OdfEntry& e = append(key, value, level);
        e.IsMain = true;
        e.ValueType = std::string(kMainProperties[p].valueType);
        FieldState& f = form.fields[static_cast<size_t>(p)];
        f.text = value;
        f.entry = doc.keyLines.OdfProps.size() - 1;
        return *this;
    }
    /// A box the user visited although the file had no line for it: the window appends
    /// an entry with the key it creates and an empty value.
    WriterDocBuilder& visited(const std::string& control) {
        const int p = mainPropertyByControl(control);
        if (p < 0)
            throw std::invalid_argument(control);
        const MainProperty& m = kMainProperties[static_cast<size_t>(p)];
        OdfEntry& e = append(std::string(m.createKey), "", 1);
        e.IsMain = true;
        e.ValueType = std::string(m.valueType);
        form.fields[static_cast<size_t>(p)].entry = doc.keyLines.OdfProps.size() - 1;
        return *this;
    }
    /// A tooltip line whose identifier was found in the string table as text.
    WriterDocBuilder& tooltipFound(const std::string& key, const std::string& id,
                                   const std::string& text) {
        main(key, id);
        FieldState& f = form.fields[static_cast<size_t>(mainProperty(key))];
        f.text = text;
        f.lookedUp = true;
        f.lookedUpText = text;
        f.identifier = id;
        return *this;
    }
    FieldState& box(const std::string& control) { return form.field(control); }

    WriterDocBuilder& weapon(const std::string& key, const std::string& value) {
        OdfEntry& e = listEntry(key, value, false);
        OdfEntry w = e;
        w.Level = key.back() - '0';
        doc.weapons.Weapons.push_back(w);
        doc.weapons.HasWeapons = true;
        return *this;
    }
    WriterDocBuilder& weaponHardpoint(const std::string& key, const std::string& value) {
        doc.weapons.WeaponHardpoints.push_back(listEntry(key, value, true));
        return *this;
    }
    WriterDocBuilder& hardpoint(const std::string& key, const std::string& value) {
        doc.hardpoints.Hardpoints.push_back(listEntry(key, value, true));
        doc.hardpoints.HasHardpoints = true;
        return *this;
    }
    WriterDocBuilder& buildItem(const std::string& key, const std::string& value) {
        doc.buildMenu.BuildItems.push_back(listEntry(key, value, false));
        doc.buildMenu.HasBuildItems = true;
        return *this;
    }
    WriterDocBuilder& sound(const std::string& key, const std::string& value) {
        doc.sounds.Sounds.push_back(listEntry(key, value, false));
        doc.sounds.HasSounds = true;
        return *this;
    }
    /// Any other line; raw is the value as it stood in the file, quotes kept (by
    /// default the value itself, as for a value written without quotes).
    WriterDocBuilder& misc(const std::string& key, const std::string& value,
                           const std::string* raw = nullptr) {
        OdfEntry& e = append(key, value, 1);
        e.RawValue = raw ? *raw : value;
        e.QuoteEach = lower(key) == "resourcescanhandle";
        doc.misc.MiscProps.push_back(e);
        doc.misc.HasMiscProps = true;
        return *this;
    }
    WriterDocBuilder& miscRaw(const std::string& key, const std::string& raw) {
        std::string value;
        for (char c : raw)
            if (c != '"')
                value += c;
        return misc(key, value, &raw);
    }
    /// The possibleCraftNames line; an empty value sets only the key flag.
    WriterDocBuilder& craftNames(const std::string& value) {
        append("possibleCraftNames", value, 1).RawValue = value;
        doc.craftNames.HasCraftNamesKey = true;
        if (!value.empty()) {
            doc.craftNames.HasCraftNamesValue = true;
            doc.craftNames.CraftNamesValue = value;
        }
        return *this;
    }
    WriterDocBuilder& craftNameLine(const std::string& line) {
        if (!doc.craftNames.HasCraftNameLines)
            doc.craftNames.CraftNameLines.clear();
        doc.craftNames.CraftNameLines.push_back(line);
        doc.craftNames.HasCraftNameLines = true;
        return *this;
    }

    static std::string lower(std::string s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    }

private:
    bool m_first = true;

    static int mainProperty(const std::string& key) {
        const int p = mainPropertyIndex(lower(key));
        if (p < 0)
            throw std::invalid_argument("not a main property: " + key);
        return p;
    }
    OdfEntry& append(const std::string& key, const std::string& value, int level) {
        if (m_first)
            doc.keyLines.OdfProps.clear();
        m_first = false;
        OdfEntry e;
        e.Key = key;
        e.Value = value;
        e.RawValue = value;
        e.Level = static_cast<int16_t>(level);
        e.LineNo = static_cast<int>(doc.keyLines.OdfProps.size()) + 1;
        doc.keyLines.OdfProps.push_back(e);
        return doc.keyLines.OdfProps.back();
    }
    OdfEntry& listEntry(const std::string& key, const std::string& value, bool quoteEach) {
        OdfEntry& e = append(key, value, 1);
        e.ValueType = "String";
        e.QuoteEach = quoteEach;
        return e;
    }
};

/// The lines joined as the writer must write them: each ended by CR LF.
inline std::string crlf(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines)
        out += l + "\r\n";
    return out;
}

} // namespace velko::test
