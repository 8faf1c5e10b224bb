#include "lists/EventTableGrammar.h"

#include "document/OdfText.h"
#include "platform/LineScan.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <cstring>

namespace velko {

std::string headerKeyOfLine(std::string_view line) {
    const size_t brace = line.find('{');
    if (brace == std::string_view::npos)
        return {};
    return toLowerAscii(trimSpaces(line.substr(0, brace + 1)));
}

std::string headerKeyOfEvent(std::string_view eventName) {
    return toLowerAscii(trimSpaces(eventName)) + '{';
}

namespace {

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// A quick mark of a header form: its length and its last eight letters, case folded
/// loosely. Equal forms have equal marks; the exact comparison follows a match.
size_t markOf(std::string_view form) {
    // A form of eight letters or more takes one load of eight bytes: copying fewer into the
    // word would have the processor wait for the pieces of a store it cannot forward.
    std::uint64_t tail = 0;
    if (form.size() >= 8)
        std::memcpy(&tail, form.data() + form.size() - 8, 8);
    else
        std::memcpy(&tail, form.data(), form.size());
    tail |= 0x2020202020202020ULL;
    return static_cast<size_t>(((tail + form.size()) * 0x9E3779B97F4A7C15ULL) >> 54);
}

/// A quicker mark of the four bytes that end a form, "{" included, folded as markOf
/// folds; it needs no line start.
size_t tailMarkOf(const char* fourBytes) {
    std::uint32_t tail = 0;
    std::memcpy(&tail, fourBytes, 4);
    tail |= 0x20202020u;
    return static_cast<size_t>((tail * 0x9E3779B1u) >> 22);
}

/// Whether the four bytes that end at the "{" at brace are the last four of its line's
/// form: none of the three before it is a line end or a space (the form starts at the
/// line's first non-space).
bool endsAFormOfFour(std::string_view bytes, size_t brace) {
    if (brace < 3)
        return false;
    for (size_t i = brace - 3; i < brace; ++i)
        if (bytes[i] == ' ' || bytes[i] == '\n' || bytes[i] == '\r')
            return false;
    return true;
}

} // namespace

std::unordered_map<std::string, std::optional<size_t>>
indexHeaders(std::string_view bytes, const std::vector<std::string>& keys) {
    std::unordered_map<std::string, std::optional<size_t>> index;
    std::bitset<1024> marks;
    // The tail marks of the forms of four bytes or more: a "{" whose four bytes make none
    // of them is passed over without looking for its line's start or end.
    std::bitset<1024> tails;
    for (const std::string& key : keys) {
        index.emplace(key, std::nullopt);
        if (!key.empty())
            marks.set(markOf(key));
        if (key.size() >= 4)
            tails.set(tailMarkOf(key.data() + key.size() - 4));
    }
    size_t missing = index.size();
    const char* const data = bytes.data();
    std::string form;
    for (size_t pos = 0; missing > 0 && pos < bytes.size();) {
        const void* hit = std::memchr(data + pos, '{', bytes.size() - pos);
        if (!hit)
            break;
        const size_t brace = static_cast<size_t>(static_cast<const char*>(hit) - data);
        pos = brace + 1;
        if (endsAFormOfFour(bytes, brace) && !tails.test(tailMarkOf(data + brace - 3)))
            continue;
        // The line's form runs from its first non-space through its first "{": a line
        // with an earlier "{" has its form already decided.
        size_t start = brace;
        while (start > 0 && data[start - 1] != '\n' && data[start - 1] != '\r' &&
               data[start - 1] != '{')
            --start;
        if (start > 0 && data[start - 1] == '{')
            continue;
        size_t first = start;
        while (bytes[first] == ' ')
            ++first;
        const std::string_view text = bytes.substr(first, brace + 1 - first);
        if (!marks.test(markOf(text)))
            continue;
        form.resize(text.size());
        std::transform(text.begin(), text.end(), form.begin(), lowerAscii);
        const auto found = index.find(form);
        if (found == index.end() || found->second)
            continue;
        found->second = start;
        --missing;
    }
    return index;
}

std::unordered_map<std::string, size_t> indexHeaders(const std::vector<std::string>& lines) {
    std::unordered_map<std::string, size_t> index;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find('{') != std::string::npos)
            index.emplace(headerKeyOfLine(lines[i]), i);
    return index;
}

size_t blockLineCount(const std::vector<std::string>& lines, size_t header) {
    size_t end = header + 1;
    while (end < lines.size() && lines[end].find('{') == std::string::npos)
        ++end;
    return end - header;
}

bool isBlockHeader(std::string_view line, std::string_view eventName) {
    return line.find('{') != std::string_view::npos &&
           headerKeyOfLine(line) == headerKeyOfEvent(eventName);
}

std::string normaliseBodyLine(std::string_view raw) {
    // Tabs become spaces and the spaces at both ends go: trimmed first, tabs counted as
    // spaces, so that the line is copied once.
    const size_t first = raw.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const size_t last = raw.find_last_not_of(" \t");
    std::string spaced(raw.substr(first, last - first + 1));
    std::replace(spaced.begin(), spaced.end(), '\t', ' ');
    return spaced;
}

std::optional<SoundLine> parseSoundLine(std::string_view normalised) {
    if (normalised.size() < 6 || toLowerAscii(normalised.substr(0, 6)) != "sound ")
        return std::nullopt;
    // Both brackets are searched from the fifth character on.
    constexpr size_t kFrom = 4;
    const size_t open = normalised.find('<', kFrom);
    const size_t close = normalised.find('>', kFrom);
    if (close == std::string_view::npos)
        throw EventTableError("The sound line has no \">\" after its race tag.");
    if (open != std::string_view::npos && close < open)
        throw EventTableError("The sound line has \">\" before \"<\".");
    const size_t tagStart = open == std::string_view::npos ? 0 : open + 1;
    SoundLine line;
    line.tag = std::string(normalised.substr(tagStart, close - tagStart));
    line.name = trimSpaces(removeAll(normalised.substr(close + 1), "\""));
    return line;
}

std::string soundLineFor(std::string_view raceKey, std::string_view fileName) {
    std::string line = "\tSound <";
    line += raceKey;
    line += "> \"";
    line += fileName;
    line += '"';
    return line;
}

std::string removalNameOf(std::string_view raw) {
    const std::string normalised = normaliseBodyLine(raw);
    const size_t close = normalised.rfind('>');
    const std::string_view after = close == std::string::npos
                                       ? std::string_view(normalised)
                                       : std::string_view(normalised).substr(close + 1);
    return trimSpaces(removeAll(after, "\""));
}

namespace {

/// The lines of the table's bytes from one line start on, as the file layer splits them.
class LineCursor {
public:
    LineCursor(std::string_view bytes, size_t offset) : m_bytes(bytes), m_pos(offset) {}
    bool atEnd() const { return m_pos >= m_bytes.size(); }
    size_t position() const { return m_pos; }
    std::string_view next() {
        const size_t end = endOfLine(m_bytes, m_pos);
        const std::string_view line = m_bytes.substr(m_pos, end - m_pos);
        m_pos = end < m_bytes.size() ? afterLineEnd(m_bytes, end) : end;
        return line;
    }

private:
    std::string_view m_bytes;
    size_t m_pos;
};

void appendLine(std::string& out, std::string_view line) {
    out += line;
    out += "\r\n";
}

/// The lines of bytes[from, to), each followed by CR LF.
void appendLines(std::string& out, std::string_view bytes, size_t from, size_t to) {
    for (LineCursor lines(bytes, from); lines.position() < to;)
        appendLine(out, lines.next());
}

} // namespace

EventBlock readEventBlock(std::string_view bytes, size_t offset, std::string_view raceKey) {
    EventBlock block;
    block.Offset = offset;
    LineCursor lines(bytes, offset);
    block.Head.emplace_back(lines.next());
    bool soundOrClosingSeen = false;
    while (!lines.atEnd()) {
        const size_t start = lines.position();
        const std::string_view raw = lines.next();
        // The next line containing "{" (normally the next block's header) is outside.
        if (raw.find('{') != std::string_view::npos) {
            lines = LineCursor(bytes, start);
            break;
        }
        if (!block.ReadFailure.empty())
            continue;
        const std::string normalised = normaliseBodyLine(raw);
        std::optional<SoundLine> sound;
        try {
            sound = parseSoundLine(normalised);
        } catch (const EventTableError& e) {
            // The line's number is counted only for the report.
            block.ReadFailure = "Line " + std::to_string(countLineEnds(bytes, 0, start) + 1) +
                                " of events.dat cannot be read: " + e.what() +
                                " The line is: " + normalised;
            continue;
        }
        if (sound) {
            soundOrClosingSeen = true;
            (sound->tag == raceKey ? block.Own : block.Others).emplace_back(raw);
            continue;
        }
        if (normalised.find('}') != std::string::npos)
            soundOrClosingSeen = true;
        (soundOrClosingSeen ? block.Tail : block.Head).emplace_back(raw);
    }
    block.Extent = lines.position() - offset;
    return block;
}

std::string composeTable(std::string_view bytes, const std::vector<EventBlock>& blocks) {
    std::vector<const EventBlock*> order;
    size_t extra = 0;
    for (const EventBlock& b : blocks) {
        order.push_back(&b);
        for (const std::string& line : b.Own)
            extra += line.size() + 2;
    }
    std::sort(order.begin(), order.end(),
              [](const EventBlock* a, const EventBlock* b) { return a->Offset < b->Offset; });

    std::string out;
    // Every line gains at most one byte (a lone line end becomes CR LF), the last one two.
    out.reserve(bytes.size() + bytes.size() / 8 + extra + 2);
    size_t next = 0; // where the next line of the table starts
    for (const EventBlock* b : order) {
        const size_t end = b->Offset + b->Extent;
        if (b->Offset < next || end > bytes.size() || b->Extent == 0)
            throw std::logic_error("The sound-event blocks do not fit the table as read.");
        appendLines(out, bytes, next, b->Offset);
        if (!b->ReadFailure.empty()) {
            appendLines(out, bytes, b->Offset, end);
        } else {
            for (const auto* part : {&b->Head, &b->Own, &b->Others, &b->Tail})
                for (const std::string& line : *part)
                    appendLine(out, line);
        }
        next = end;
    }
    appendLines(out, bytes, next, bytes.size());
    return out;
}

} // namespace velko
