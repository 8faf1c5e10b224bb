// The line rules of an ODF. A line holding "=" or "#" is a data line: with "#" it is an
// #include directive or a comment, otherwise a key line split at its first "=". Any other
// line with text is a continuation line of the possibleCraftNames list. Blank lines and
// lines starting with "//" are dropped.

#include "document/ObjectLoader.h"

#include "document/OdfText.h"
#include "platform/Text.h"
#include "shell/AppState.h"

#include <stdexcept>

namespace velko {

namespace {

constexpr size_t kIncludeDirectiveLength = 9; // "#include" and the character after it

} // namespace

void ObjectLoader::ParseLine(const std::string& line) {
    try {
        parseLine(line);
    } catch (const std::exception& e) {
        m_app.ReportHandledError(QStringLiteral("ParseLine - likely integer overflow"), QString(),
                                 QString::fromUtf8(e.what()));
    }
}

void ObjectLoader::parseLine(const std::string& line) {
    DuplicateKey = false;
    ++LineCounter;
    const bool hasText = !trimSpaces(line).empty();
    const bool comment = line.starts_with("//");
    const bool hasHash = line.find('#') != std::string::npos;
    const bool hasEquals = line.find('=') != std::string::npos;
    if (!hasText || comment)
        return;
    if (hasHash) {
        // A "#" anywhere, also inside a value, makes the line a directive or a comment.
        if (!containsIgnoringCase(line, "#include"))
            return;
        if (line.size() < kIncludeDirectiveLength)
            throw std::runtime_error("The #include line \"" + fromCp1252(line).toStdString() +
                                     "\" names no file; it is ignored.");
        IncludeName = removeAll(std::string_view(line).substr(kIncludeDirectiveLength), "\"");
        IncludePending = true;
        return;
    }
    if (hasEquals) {
        storeKeyLine(line);
        return;
    }
    // Continuation line: tabs go, and spaces around them.
    std::string text = trimSpaces(replaceAll(line, "\t", "||"));
    text = trimSpaces(removeAll(text, "||"));
    ++NameLineCount;
    m_doc.CraftNameLines.resize(static_cast<size_t>(NameLineCount));
    m_doc.CraftNameLines[fromOneBased(NameLineCount)] = std::move(text);
    m_doc.HasCraftNameLines = true;
}

void ObjectLoader::storeKeyLine(const std::string& line) {
    const size_t equals = line.find('=');
    const std::string key = trimSpaces(std::string_view(line).substr(0, equals));
    // Keys that an earlier file of the chain defines are not taken from included files.
    if (IncludeLevel > 1 && keyAlreadyDefined(key)) {
        DuplicateKey = true;
        return;
    }
    OdfEntry entry;
    entry.Key = key;
    entry.RawValue = trimSpaces(std::string_view(line).substr(equals + 1));
    entry.Value = toLowerAscii(key) == "possiblecraftnames" ? entry.RawValue
                                                            : removeAll(entry.RawValue, "\"");
    entry.Level = IncludeLevel;
    entry.LineNo = LineCounter;

    // The table keeps its contents and grows to EntryCount; after the reset its one blank
    // element is overwritten by the first key line.
    ++EntryCount;
    const size_t before = m_doc.OdfProps.size();
    m_doc.OdfProps.resize(static_cast<size_t>(EntryCount));
    m_doc.OdfProps[fromOneBased(EntryCount)] = std::move(entry);
    if (static_cast<size_t>(EntryCount) > before && !m_knownKeysStale && m_knownKeysFor == before) {
        m_knownKeys.insert(key);
        m_knownKeysFor = m_doc.OdfProps.size();
    } else {
        m_knownKeysStale = true;
    }
}

bool ObjectLoader::keyAlreadyDefined(const std::string& key) {
    if (m_knownKeysStale || m_knownKeysFor != m_doc.OdfProps.size()) {
        m_knownKeys.clear();
        for (const OdfEntry& e : m_doc.OdfProps)
            m_knownKeys.insert(e.Key);
        m_knownKeysFor = m_doc.OdfProps.size();
        m_knownKeysStale = false;
    }
    return m_knownKeys.contains(key);
}

} // namespace velko
