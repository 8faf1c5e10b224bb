#include "document/ChainKeepingWriter.h"

#include "document/Classifier.h"
#include "document/MainProperties.h"
#include "document/ObjectWriter.h"
#include "document/OdfText.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

namespace velko {
namespace {

/// The lists a list editor changes, each written as one section of the sectioned layout.
enum class List { Weapons, Hardpoints, BuildItems, Sounds, CraftNames, Misc, Count };

/// The sections of the sectioned layout, in the order of List, and the main properties'.
constexpr std::array<const char*, static_cast<size_t>(List::Count)> kSections = {
    "weapons", "hardpoints", "build menu", "sounds", "ship names", "misc properties"};
constexpr const char* kMainSection = "main properties";

const char* sectionOf(List list) {
    return kSections[static_cast<size_t>(list)];
}

/// The list a key line is filed into by the classification (its tests in its order), or
/// nothing for a main property.
std::optional<List> listOfKey(const std::string& key) {
    const std::string lower = toLowerAscii(key);
    if (mainPropertyIndex(lower) >= 0)
        return std::nullopt;
    if (lower == "possiblecraftnames")
        return List::CraftNames;
    // A weapon line: "weapon" and a whole number from 0 to 40 without leading zeros, in
    // exactly that case.
    bool weapon = false;
    for (int n = 0; n <= 40 && !weapon; ++n)
        weapon = key == "weapon" + std::to_string(n);
    if (weapon || lower.find("weaponhardp") != std::string::npos)
        return List::Weapons;
    if (lower.find("hardpoint") != std::string::npos)
        return List::Hardpoints;
    if (lower.find("builditem") != std::string::npos)
        return List::BuildItems;
    if (lower.starts_with("event"))
        return List::Sounds;
    return List::Misc;
}

/// The key of a line as the reader takes it, or nothing for a line that is no key line.
std::optional<std::string> keyOfLine(const std::string& line) {
    if (line.starts_with("//") || trimSpaces(line).empty() || line.find('#') != std::string::npos)
        return std::nullopt;
    const size_t equals = line.find('=');
    if (equals == std::string::npos)
        return std::nullopt;
    return trimSpaces(std::string_view(line).substr(0, equals));
}

/// A continuation line of the names list, as the reader tells one.
bool isNameLine(const std::string& line) {
    return !line.starts_with("//") && !trimSpaces(line).empty() &&
           line.find('#') == std::string::npos && line.find('=') == std::string::npos;
}

bool sameItems(const std::vector<OdfEntry>& a, const std::vector<OdfEntry>& b) {
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(),
        [](const OdfEntry& x, const OdfEntry& y) { return x.Key == y.Key && x.Value == y.Value; });
}

bool listChanged(List list, const ListTables& now, const ListTables& loaded) {
    switch (list) {
    case List::Weapons:
        return !sameItems(now.Weapons, loaded.Weapons) ||
               !sameItems(now.WeaponHardpoints, loaded.WeaponHardpoints);
    case List::Hardpoints:
        return !sameItems(now.Hardpoints, loaded.Hardpoints);
    case List::BuildItems:
        return !sameItems(now.BuildItems, loaded.BuildItems);
    case List::Sounds:
        return !sameItems(now.Sounds, loaded.Sounds);
    case List::Misc:
        return !sameItems(now.MiscProps, loaded.MiscProps);
    case List::CraftNames:
        return now.CraftNamesValue != loaded.CraftNamesValue ||
               now.CraftNameLines != loaded.CraftNameLines ||
               now.HasCraftNamesKey != loaded.HasCraftNamesKey ||
               now.HasCraftNamesValue != loaded.HasCraftNamesValue ||
               now.HasCraftNameLines != loaded.HasCraftNameLines;
    case List::Count:
        break;
    }
    return false;
}

/// The lines of each section of the sectioned layout, without its markers and the blank
/// lines inside them. No key line can look like a marker: it always holds " = ".
std::map<std::string, std::vector<std::string>> sectionsOf(const std::vector<std::string>& lines) {
    std::map<std::string, std::vector<std::string>> sections;
    constexpr std::string_view kBegin = "// Begin ";
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].starts_with(kBegin))
            continue;
        const std::string name = lines[i].substr(kBegin.size());
        const std::string end = "// End " + name;
        const auto last = std::find(lines.begin() + static_cast<long>(i), lines.end(), end);
        if (last == lines.end())
            break;
        // Between the marker lines: a blank line, the section's lines, a blank line.
        sections[name].assign(lines.begin() + static_cast<long>(i) + 2, last - 1);
        i = static_cast<size_t>(last - lines.begin());
    }
    return sections;
}

/// The object's own file as lines with their own line ends, and the edits made to it.
class OwnFile {
public:
    explicit OwnFile(std::string_view bytes) {
        size_t start = 0;
        for (size_t i = 0; i < bytes.size(); ++i) {
            const char c = bytes[i];
            if (c != '\r' && c != '\n')
                continue;
            const size_t endLength =
                c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n' ? 2 : 1;
            m_lines.push_back({std::string(bytes.substr(start, i - start)),
                               std::string(bytes.substr(i, endLength)), std::nullopt, false});
            i += endLength - 1;
            start = i + 1;
        }
        if (start < bytes.size())
            m_lines.push_back(
                {std::string(bytes.substr(start)), std::string(), std::nullopt, false});
        // Added lines end like the file's lines do.
        if (!m_lines.empty() && !m_lines.front().end.empty())
            m_newline = m_lines.front().end;
        m_before.resize(m_lines.size() + 1);
    }

    size_t size() const { return m_lines.size(); }
    const std::string& text(size_t i) const { return m_lines[i].text; }

    void replace(size_t i, std::string text) { m_lines.at(i).replacement = std::move(text); }
    void remove(size_t i) { m_lines.at(i).removed = true; }
    /// Lines added before line i (at the end for size()), after those added there before.
    void insert(size_t i, const std::vector<std::string>& lines) {
        auto& at = m_before.at(i);
        at.insert(at.end(), lines.begin(), lines.end());
    }

    /// Where a line of the named section goes: after the section's last line that is not
    /// blank, or after the file's last line when the file has no such section.
    size_t sectionEnd(const std::string& section) const {
        const std::string end = toLowerAscii("// End " + section);
        for (size_t i = 0; i < m_lines.size(); ++i) {
            if (toLowerAscii(trimSpaces(m_lines[i].text)) != end)
                continue;
            while (i > 0 && trimSpaces(m_lines[i - 1].text).empty())
                --i;
            return i;
        }
        return m_lines.size();
    }

    /// The file's lines after the edits.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (size_t i = 0; i <= m_lines.size(); ++i) {
            out.insert(out.end(), m_before[i].begin(), m_before[i].end());
            if (i < m_lines.size() && !m_lines[i].removed)
                out.push_back(m_lines[i].replacement.value_or(m_lines[i].text));
        }
        return out;
    }

    /// The file's bytes after the edits: every line kept keeps its own line end; a line
    /// that had none gets one when a line follows it.
    std::string bytes() const {
        std::vector<std::pair<const std::string*, const std::string*>> out;
        for (size_t i = 0; i <= m_lines.size(); ++i) {
            for (const std::string& added : m_before[i])
                out.emplace_back(&added, &m_newline);
            if (i < m_lines.size() && !m_lines[i].removed) {
                const Line& line = m_lines[i];
                out.emplace_back(line.replacement ? &*line.replacement : &line.text, &line.end);
            }
        }
        std::string bytes;
        for (size_t i = 0; i < out.size(); ++i) {
            bytes += *out[i].first;
            bytes += out[i].second->empty() && i + 1 < out.size() ? m_newline : *out[i].second;
        }
        return bytes;
    }

private:
    struct Line {
        std::string text;
        std::string end;
        std::optional<std::string> replacement;
        bool removed = false;
    };
    std::vector<Line> m_lines;
    std::vector<std::vector<std::string>> m_before;
    std::string m_newline = "\r\n";
};

/// The original value of an entry the reader made (quotes removed as the reader does).
std::string valueAsRead(const OdfEntry& e) {
    return removeAll(e.RawValue, "\"");
}

bool fromOwnFile(const OdfEntry& e) {
    return e.OriginFile == 1 && e.OriginLine > 0;
}

void writeMainProperties(OwnFile& file, const Document& doc,
                         const std::vector<std::string>& mainLines) {
    std::vector<std::string> overrides;
    size_t k = 0;
    for (const OdfEntry& e : doc.OdfProps) {
        if (!e.IsMain)
            continue;
        const std::string& line = mainLines.at(k++);
        if (e.OriginFile == 0) {
            // A box the user filled in that no file of the chain sets; one left empty
            // adds nothing.
            if (!e.Value.empty())
                overrides.push_back(line);
        } else if (e.Value != valueAsRead(e)) {
            if (fromOwnFile(e))
                file.replace(static_cast<size_t>(e.OriginLine - 1), line);
            else
                overrides.push_back(line);
        }
    }
    file.insert(file.sectionEnd(kMainSection), overrides);
}

/// The own file's lines of a list as it was loaded.
std::vector<size_t> ownLinesOf(List list, const Document& doc, const ListTables& loaded,
                               const OwnFile& file) {
    std::vector<size_t> lines;
    auto add = [&](const std::vector<OdfEntry>& table) {
        for (const OdfEntry& e : table)
            if (fromOwnFile(e))
                lines.push_back(static_cast<size_t>(e.OriginLine - 1));
    };
    switch (list) {
    case List::Weapons:
        add(loaded.Weapons);
        add(loaded.WeaponHardpoints);
        break;
    case List::Hardpoints:
        add(loaded.Hardpoints);
        break;
    case List::BuildItems:
        add(loaded.BuildItems);
        break;
    case List::Sounds:
        add(loaded.Sounds);
        break;
    case List::Misc:
        add(loaded.MiscProps);
        break;
    case List::CraftNames:
        for (const OdfEntry& e : doc.OdfProps)
            if (fromOwnFile(e) && toLowerAscii(e.Key) == "possiblecraftnames")
                lines.push_back(static_cast<size_t>(e.OriginLine - 1));
        for (size_t i = 0; i < file.size(); ++i)
            if (isNameLine(file.text(i)))
                lines.push_back(i);
        break;
    case List::Count:
        break;
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

/// A changed list replaces its lines in the own file, where the first of them stood, or
/// goes where the sectioned layout puts it.
void writeList(OwnFile& file, List list, const Document& doc, const ListTables& loaded,
               const std::vector<std::string>& lines) {
    const std::vector<size_t> own = ownLinesOf(list, doc, loaded, file);
    for (size_t i : own)
        file.remove(i);
    file.insert(own.empty() ? file.sectionEnd(sectionOf(list)) : own.front(), lines);
}

/// What the next load reads from the included files that the user removed from a list
/// the save writes whole.
std::vector<OdfEntry> itemsStayingInherited(const Document& doc, const OwnFile& file,
                                            const std::set<List>& written) {
    std::set<std::string> ownKeys;
    for (const std::string& line : file.lines())
        if (const auto key = keyOfLine(line))
            ownKeys.insert(*key);

    std::vector<OdfEntry> included;
    for (const OdfEntry& e : doc.OdfProps)
        if (e.OriginFile > 1)
            included.push_back(e);
    included.insert(included.end(), doc.Chain.hidden.begin(), doc.Chain.hidden.end());
    std::stable_sort(included.begin(), included.end(), [](const OdfEntry& a, const OdfEntry& b) {
        return std::pair(a.OriginFile, a.OriginLine) < std::pair(b.OriginFile, b.OriginLine);
    });

    std::vector<OdfEntry> stays;
    std::set<std::string> taken = ownKeys;
    for (const OdfEntry& e : included) {
        if (!taken.insert(e.Key).second)
            continue;
        const std::optional<List> list = listOfKey(e.Key);
        if (list && written.contains(*list))
            stays.push_back(e);
    }
    // Names lines of included files are always read, after the own file's: a names list
    // written whole would have them twice.
    if (written.contains(List::CraftNames))
        stays.insert(stays.end(), doc.Chain.includedNameLines.begin(),
                     doc.Chain.includedNameLines.end());
    return stays;
}

} // namespace

ChainKeepingText writeChainKeeping(const Document& doc) {
    if (!doc.Chain.complete)
        throw std::runtime_error("The object's include chain was not read completely, so the "
                                 "object cannot be saved keeping it.");
    // The sectioned writer gives every line its form, and fails where it fails.
    const auto sections = sectionsOf(writeOdfLines(doc));
    auto linesOf = [&sections](const char* name) {
        const auto found = sections.find(name);
        return found == sections.end() ? std::vector<std::string>() : found->second;
    };

    OwnFile file(doc.Chain.ownFile ? std::string_view(*doc.Chain.ownFile) : std::string_view());
    writeMainProperties(file, doc, linesOf(kMainSection));

    const ListTables now = listTablesOf(doc);
    const ListTables loaded = loadedLists(doc);
    std::set<List> written;
    for (size_t i = 0; i < static_cast<size_t>(List::Count); ++i) {
        const auto list = static_cast<List>(i);
        if (!listChanged(list, now, loaded))
            continue;
        writeList(file, list, doc, loaded, linesOf(sectionOf(list)));
        written.insert(list);
    }
    return {file.bytes(), itemsStayingInherited(doc, file, written)};
}

} // namespace velko
