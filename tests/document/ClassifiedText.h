/*
 * Renders a classified document as a flat list of strings, so one vector comparison covers boxes,
 * entries, tables and flags at once. The order is fixed by the code and not by the object's file,
 * and the flags line is pushed last in every case. Box tags and entry lines both count entries
 * from 1, so a tag can be matched with its entry line by number.
 */
#pragma once
// An object's classification as lines of text, so that a test compares it whole.

#include "document/Classifier.h"
#include "document/Document.h"
#include "document/MainProperties.h"

#include <string>
#include <utility>
#include <vector>

namespace velko::test {

// Names follow the order of the array below, whatever order the flags were set in. With no flag
// set the result is the bare word "flags"; with weapons and misc properties it is "flags
// HasWeapons HasMiscProps".
inline std::string flagsOf(const Document& d) {
    std::string out = "flags";
    const std::pair<bool, const char*> flags[] = {
        {d.weapons.HasWeapons, "HasWeapons"},
        {d.hardpoints.HasHardpoints, "HasHardpoints"},
        {d.buildMenu.HasBuildItems, "HasBuildItems"},
        {d.sounds.HasSounds, "HasSounds"},
        {d.misc.HasMiscProps, "HasMiscProps"},
        {d.craftNames.HasCraftNamesKey, "HasCraftNamesKey"},
        {d.craftNames.HasCraftNamesValue, "HasCraftNamesValue"},
        {d.craftNames.HasCraftNameLines, "HasCraftNameLines"}};
    for (const auto& [set, name] : flags)
        if (set)
            out += std::string(" ") + name;
    return out;
}

// The classified object as text: filled boxes (fields: the thirty main fields, each with
// its text and entry), every entry's classification, the category tables and the section
// flags.
template <typename Fields>
std::vector<std::string> classified(const Document& doc, const Fields& fields) {
    std::vector<std::string> out;
    for (int i = 0; i < kMainPropertyCount; ++i) {
        const MainField& f = fields[static_cast<size_t>(i)];
        const std::string control(kMainProperties[static_cast<size_t>(i)].control);
        // An entry with an empty value still counts as filling its box: "race =" as the second
        // entry gives "box txtRace [] tag 2".
        if (!f.text.empty() || f.entry)
            out.push_back("box " + control + " [" + f.text + "] tag " +
                          (f.entry ? std::to_string(*f.entry + 1) : ""));
    }
    for (size_t i = 0; i < doc.keyLines.OdfProps.size(); ++i) {
        const OdfEntry& e = doc.keyLines.OdfProps[i];
        std::string line = "entry " + std::to_string(i + 1) + " " + e.Key;
        if (e.IsMain)
            line += " main";
        if (e.QuoteEach)
            line += " each";
        // An entry without a value type ends after its key or its marks, as in "entry 5 Weapon3".
        if (!e.ValueType.empty())
            line += " " + e.ValueType;
        out.push_back(line);
    }
    const std::pair<const std::vector<OdfEntry>*, const char*> tables[] = {
        {&doc.weapons.Weapons, "Weapons"},
        {&doc.weapons.WeaponHardpoints, "WeaponHardpoints"},
        {&doc.hardpoints.Hardpoints, "Hardpoints"},
        {&doc.buildMenu.BuildItems, "BuildItems"},
        {&doc.sounds.Sounds, "Sounds"},
        {&doc.misc.MiscProps, "MiscProps"}};
    // Only the weapons table shows its level, as the slot; it is recognised by its address, since
    // the array holds pointers to the document's own vectors.
    for (const auto& [table, name] : tables)
        for (const OdfEntry& e : *table)
            out.push_back(
                std::string(name) + " " + e.Key + "=[" + e.Value + "]" +
                (table == &doc.weapons.Weapons ? " slot " + std::to_string(e.Level) : ""));
    if (doc.craftNames.HasCraftNamesValue)
        out.push_back("CraftNamesValue [" + doc.craftNames.CraftNamesValue + "]");
    out.push_back(flagsOf(doc));
    return out;
}

} // namespace velko::test
