#include "check/GameIndex.h"

#include "document/OdfText.h"
#include "platform/Text.h"

#include <algorithm>
#include <cstring>

// The lines of the files the index read: found when first asked for, as splitLines finds
// them, and searched for a word in any letter case.

namespace velko {

namespace {

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

} // namespace

bool containsWordIgnoringCase(std::string_view text, std::string_view lower) {
    if (lower.empty())
        return true;
    for (size_t i = 0; i + lower.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < lower.size() && lowerAscii(text[i + k]) == lower[k])
            ++k;
        if (k == lower.size())
            return true;
    }
    return false;
}

// Lines end as splitLines ends them: at CR LF, LF or a lone CR.
const std::vector<std::pair<size_t, size_t>>* GameIndex::spansOf(const QString& path) const {
    const std::string* bytes = m_disk.bytesOf(path);
    if (!bytes)
        return nullptr;
    auto found = m_lineSpans.find(indexPathKey(path));
    if (found == m_lineSpans.end()) {
        LineSpans lines;
        const char* data = bytes->data();
        const size_t size = bytes->size();
        for (size_t start = 0; start < size;) {
            const void* lf = std::memchr(data + start, '\n', size - start);
            const size_t newline =
                lf ? static_cast<size_t>(static_cast<const char*>(lf) - data) : size;
            size_t end = newline;
            size_t next = newline + 1;
            if (const void* cr = std::memchr(data + start, '\r', newline - start)) {
                end = static_cast<size_t>(static_cast<const char*>(cr) - data);
                if (end + 1 != newline)
                    next = end + 1;
            }
            lines.spans.emplace_back(start, end);
            start = next;
        }
        found = m_lineSpans.insert(indexPathKey(path), std::move(lines));
    }
    return &found->spans;
}

QString GameIndex::lineText(const QString& path, int line) const {
    const std::vector<std::pair<size_t, size_t>>* spans = spansOf(path);
    if (!spans || line < 1 || static_cast<size_t>(line) > spans->size())
        return {};
    const auto [from, to] = (*spans)[static_cast<size_t>(line) - 1];
    return fromCp1252(std::string_view(*m_disk.bytesOf(path)).substr(from, to - from));
}

void GameIndex::forEachLine(const IndexedTable& table, std::string_view word,
                            const std::function<void(int, std::string_view)>& visit) const {
    const std::vector<std::pair<size_t, size_t>>* spans = spansOf(table.path);
    if (!spans)
        return;
    const std::string_view bytes = *m_disk.bytesOf(table.path);
    const auto lineOf = [&](size_t i) {
        const auto [from, to] = (*spans)[i];
        return bytes.substr(from, to - from);
    };
    // A word with letters beyond ASCII may stand in the file in other letters than it
    // folds to: every line is given.
    if (!std::all_of(word.begin(), word.end(), [](char c) { return (c & 0x80) == 0; })) {
        for (size_t i = 0; i < spans->size(); ++i)
            visit(static_cast<int>(i) + 1, lineOf(i));
        return;
    }
    // The word is looked for in the file's bytes in lower case, made once.
    auto lowered = m_lowered.find(table.path);
    if (lowered == m_lowered.end())
        lowered = m_lowered.insert(table.path, toLowerAscii(bytes));
    const std::string_view lower(*lowered);
    size_t lastLine = spans->size();
    for (size_t at = lower.find(word); at != std::string_view::npos;
         at = lower.find(word, at + 1)) {
        const size_t line = static_cast<size_t>(lineAt(table.path, at)) - 1;
        if (line == lastLine || line >= spans->size())
            continue;
        lastLine = line;
        // A word across a line end is in no line.
        if (at + word.size() <= (*spans)[line].second)
            visit(static_cast<int>(line) + 1, lineOf(line));
    }
}

int GameIndex::lineAt(const QString& path, size_t offset) const {
    const std::vector<std::pair<size_t, size_t>>* spans = spansOf(path);
    if (!spans)
        return 0;
    const auto after = std::upper_bound(
        spans->begin(), spans->end(), offset,
        [](size_t at, const std::pair<size_t, size_t>& span) { return at < span.first; });
    return static_cast<int>(after - spans->begin());
}

const std::string* GameIndex::bytesOf(const QString& path) const {
    return m_disk.bytesOf(path);
}

} // namespace velko
