#include "document/ChainKeepingWriter.h"

#include "document/ChainEdits.h"
#include "document/ChainKeepingLists.h"
#include "document/Classifier.h"
#include "document/CraftNameLines.h"
#include "document/ObjectWriter.h"
#include "document/OdfText.h"
#include "document/ParsedOdf.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace velko {
namespace {

constexpr const char* kMainSection = "main properties";
constexpr const char* kNamesSection = "ship names";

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

/// The original value of an entry the reader made (quotes removed as the reader does).
std::string valueAsRead(const OdfEntry& e) {
    return removeAll(e.RawValue, "\"");
}

void writeMainProperties(ChainEdits& edits, const Document& doc,
                         const std::vector<std::string>& mainLines) {
    size_t k = 0;
    for (const OdfEntry& e : doc.keyLines.OdfProps) {
        if (!e.IsMain)
            continue;
        const std::string& line = mainLines.at(k++);
        if (e.OriginFile == 0) {
            // A box the user filled in that no file of the chain sets; one left empty
            // adds nothing.
            if (!e.Value.empty())
                edits.add(line, kMainSection);
        } else if (e.Value.view() != valueAsRead(e)) {
            edits.change(e, line, kMainSection);
        }
    }
}

bool sameItems(const std::vector<OdfEntry>& a, const std::vector<OdfEntry>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const OdfEntry& x, const OdfEntry& y) {
                          return x.Key.view() == y.Key.view() && x.Value.view() == y.Value.view();
                      });
}

/// A continuation line of the names list, as the reader tells one.
bool isNameLine(const std::string& line) {
    return !line.starts_with("//") && !trimSpaces(line).empty() &&
           line.find('#') == std::string::npos && line.find('=') == std::string::npos;
}

/// The names the included files' continuation lines give; the reader always reads them,
/// after the own file's. A name of the list the user kept is taken off here, so that what
/// is left is what the user removed.
class IncludedNames {
public:
    explicit IncludedNames(const std::vector<OdfEntry>& lines) : m_lines(lines) {
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string text = continuationLineText(lines[i].Value);
            const std::vector<std::string> names = namesOfLine(text);
            m_left.push_back(names.empty() ? 1 : names.size());
            if (names.empty())
                m_unread[text].push_back(i);
            for (const std::string& name : names)
                m_names[name].push_back(i);
        }
        // Taken from the front: the first line of a name is used up first.
        for (auto& [name, at] : m_names)
            std::reverse(at.begin(), at.end());
        for (auto& [text, at] : m_unread)
            std::reverse(at.begin(), at.end());
    }

    /// Whether an included line gives this name (then it is taken off).
    bool take(const std::string& name) { return takeFrom(m_names, name); }
    /// Whether an included line that gives no name stands as this text.
    bool takeUnread(const std::string& text) { return takeFrom(m_unread, text); }

    /// The included lines of which something was not taken.
    std::vector<OdfEntry> left() const {
        std::vector<OdfEntry> lines;
        for (size_t i = 0; i < m_lines.size(); ++i)
            if (m_left[i] > 0)
                lines.push_back(m_lines[i]);
        return lines;
    }

private:
    bool takeFrom(std::map<std::string, std::vector<size_t>>& index, const std::string& text) {
        const auto found = index.find(text);
        if (found == index.end() || found->second.empty())
            return false;
        --m_left[found->second.back()];
        found->second.pop_back();
        return true;
    }

    const std::vector<OdfEntry>& m_lines;
    std::vector<size_t> m_left;
    std::map<std::string, std::vector<size_t>> m_names;
    std::map<std::string, std::vector<size_t>> m_unread;
};

/// A changed names list: the own file's key line and continuation lines give way to the
/// list in the sectioned layout's form, without the names that included files' lines
/// still give (the next load reads those again); the included names the user removed
/// stay inherited.
void writeNames(ChainEdits& edits, const Document& doc, const std::vector<std::string>& section) {
    IncludedNames included(doc.Chain.includedNameLines);
    std::vector<std::string> lines;
    if (doc.craftNames.HasCraftNamesKey) {
        lines.push_back(section.at(0));
        for (size_t k = 0;
             doc.craftNames.HasCraftNameLines && k < doc.craftNames.CraftNameLines.size(); ++k) {
            const std::string& written = section.at(k + 1);
            const std::string text = continuationLineText(doc.craftNames.CraftNameLines[k]);
            const std::vector<std::string> names = namesOfLine(text);
            if (names.empty()) {
                if (text.empty() || !included.takeUnread(text))
                    lines.push_back(written);
                continue;
            }
            std::vector<std::string> own;
            for (const std::string& name : names)
                if (!included.take(name))
                    own.push_back(name);
            if (own.size() == names.size())
                lines.push_back(written);
            else if (!own.empty())
                lines.push_back(craftNamesLine(craftNamesLineOf(own)));
        }
    }
    for (const OdfEntry& line : included.left())
        edits.inheritedStays(line);

    // The own file's lines of the list, wherever they stand; the new ones go where the
    // first of them stood.
    std::vector<size_t> own;
    const size_t read = std::min(doc.Chain.readEntries, doc.keyLines.OdfProps.size());
    for (size_t i = 0; i < read; ++i) {
        const OdfEntry& e = doc.keyLines.OdfProps[i];
        if (fromOwnFile(e) && toLowerAscii(e.Key) == "possiblecraftnames") {
            edits.remove(e);
            own.push_back(ownLineOf(e));
        }
    }
    OwnFileEdits& file = edits.file();
    for (size_t i = 0; i < file.size(); ++i) {
        if (isNameLine(file.text(i))) {
            file.remove(i);
            own.push_back(i);
        }
    }
    file.insert(own.empty() ? file.sectionEnd(kNamesSection)
                            : *std::min_element(own.begin(), own.end()),
                lines);
}

} // namespace

ChainKeepingText writeChainKeeping(const Document& doc) {
    if (!doc.Chain.complete)
        throw std::runtime_error("The object's include chain was not read completely, so the "
                                 "object cannot be saved keeping it.");
    // The sectioned writer gives the main properties and the names their lines, and fails
    // where it fails.
    const auto sections = sectionsOf(writeOdfLines(doc));
    auto linesOf = [&sections](const char* name) {
        const auto found = sections.find(name);
        return found == sections.end() ? std::vector<std::string>() : found->second;
    };

    OwnFileEdits file(doc.Chain.ownFile ? std::string_view(*doc.Chain.ownFile)
                                        : std::string_view());
    ChainEdits edits(doc, file);
    writeMainProperties(edits, doc, linesOf(kMainSection));

    // Each list in the order of the sectioned layout, so that lines added at one place
    // come in that order.
    const ListTables loaded = loadedLists(doc);
    const std::vector<OdfEntry> none;
    const auto& buildItems = doc.buildMenu.HasBuildItems ? doc.buildMenu.BuildItems : none;
    if (!sameItems(buildItems, loaded.buildMenu.BuildItems))
        writeBuildItems(edits, loaded.buildMenu.BuildItems, buildItems);
    const auto& weapons = doc.weapons.HasWeapons ? doc.weapons.Weapons : none;
    if (!sameItems(weapons, loaded.weapons.Weapons) ||
        !sameItems(doc.weapons.WeaponHardpoints, loaded.weapons.WeaponHardpoints))
        writeWeapons(edits, loaded, weapons, doc.weapons.WeaponHardpoints);
    const auto& hardpoints = doc.hardpoints.HasHardpoints ? doc.hardpoints.Hardpoints : none;
    if (!sameItems(hardpoints, loaded.hardpoints.Hardpoints))
        writeKeyedList(edits, ListKind::Hardpoints, loaded.hardpoints.Hardpoints, hardpoints);
    const auto& sounds = doc.sounds.HasSounds ? doc.sounds.Sounds : none;
    if (!sameItems(sounds, loaded.sounds.Sounds))
        writeKeyedList(edits, ListKind::Sounds, loaded.sounds.Sounds, sounds);
    if (doc.craftNames != loaded.craftNames)
        writeNames(edits, doc, linesOf(kNamesSection));
    const auto& misc = doc.misc.HasMiscProps ? doc.misc.MiscProps : none;
    if (!sameItems(misc, loaded.misc.MiscProps))
        writeKeyedList(edits, ListKind::Misc, loaded.misc.MiscProps, misc);
    return {file.bytes(), edits.staying()};
}

} // namespace velko
