/*
 * Turns changes to loaded entries into edits of the object's own file. An entry from that file is
 * replaced or removed in place; an inherited one can only be overridden by an added line. Removals
 * are remembered, so that staying can list the included entries that still apply afterwards.
 */
#include "document/ChainEdits.h"

#include "document/OdfText.h"

#include <algorithm>
#include <optional>
#include <set>
#include <unordered_set>

namespace velko {
namespace {

/// The key of a line as the reader takes it, or nothing for a line that is no key line.
std::optional<std::string> keyOfLine(const std::string& line) {
    // A '#' anywhere disqualifies the line, even after the equals sign.
    if (line.starts_with("//") || trimSpaces(line).empty() || line.find('#') != std::string::npos)
        return std::nullopt;
    const size_t equals = line.find('=');
    if (equals == std::string::npos)
        return std::nullopt;
    // Only the first equals sign splits: "a=b=c" has the key "a".
    return trimSpaces(std::string_view(line).substr(0, equals));
}

bool byOrigin(const OdfEntry& a, const OdfEntry& b) {
    return std::pair(a.OriginFile, a.OriginLine) < std::pair(b.OriginFile, b.OriginLine);
}

} // namespace

void ChainEdits::change(const OdfEntry& loaded, std::string line, std::string_view section) {
    if (fromOwnFile(loaded))
        m_file.replace(ownLineOf(loaded), std::move(line));
    else
        add(std::move(line), section);
}

// Each section's end is looked up once and reused, so later additions to it go in at the same
// index.
size_t ChainEdits::sectionEnd(std::string_view section) {
    auto found = m_sectionEnds.find(section);
    if (found == m_sectionEnds.end())
        found = m_sectionEnds.emplace(std::string(section), m_file.sectionEnd(section)).first;
    return found->second;
}

void ChainEdits::add(std::string line, std::string_view section) {
    m_file.insert(sectionEnd(section), {std::move(line)});
}

void ChainEdits::addAfter(const OdfEntry& loaded, std::string line, std::string_view section) {
    if (fromOwnFile(loaded))
        m_file.insert(ownLineOf(loaded) + 1, {std::move(line)});
    else
        add(std::move(line), section);
}

void ChainEdits::remove(const OdfEntry& loaded) {
    if (fromOwnFile(loaded)) {
        m_file.remove(ownLineOf(loaded));
        // Kept because the removed line may have hidden an included one.
        m_removedOwnKeys.emplace_back(loaded.Key);
    } else {
        m_removedInherited.push_back(loaded);
    }
}

void ChainEdits::inheritedStays(const OdfEntry& included) {
    m_staying.push_back(included);
}

std::vector<OdfEntry> ChainEdits::staying() const {
    if (m_removedInherited.empty() && m_removedOwnKeys.empty() && m_staying.empty())
        return {};
    std::unordered_set<std::string> ownKeys;
    for (const std::string& line : m_file.lines())
        if (const auto key = keyOfLine(line))
            ownKeys.insert(*key);

    std::vector<OdfEntry> stays = m_staying;
    // An inherited entry whose key the file itself still sets is overridden, so it is not
    // reported.
    for (const OdfEntry& e : m_removedInherited)
        if (!ownKeys.contains(e.Key))
            stays.push_back(e);
    // An own line gone brings back the first included line of its key that it hid.
    std::set<std::string> gone;
    for (const std::string& key : m_removedOwnKeys)
        if (!ownKeys.contains(key))
            gone.insert(key);
    if (!gone.empty()) {
        std::vector<OdfEntry> hidden = m_doc.Chain.hidden;
        std::stable_sort(hidden.begin(), hidden.end(), byOrigin);
        for (const OdfEntry& e : hidden)
            if (gone.erase(e.Key) > 0)
                stays.push_back(e);
    }
    std::stable_sort(stays.begin(), stays.end(), byOrigin);
    stays.erase(std::unique(stays.begin(), stays.end(),
                            [](const OdfEntry& a, const OdfEntry& b) {
                                // Neither sorting before the other means same file and line, so an
                                // entry gathered twice is listed once.
                                return !byOrigin(a, b) && !byOrigin(b, a);
                            }),
                stays.end());
    return stays;
}

} // namespace velko
