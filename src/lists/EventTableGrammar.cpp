#include "lists/EventTableGrammar.h"

#include "document/OdfText.h"

#include <algorithm>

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

std::unordered_map<std::string, size_t> indexHeaders(const std::vector<std::string>& lines) {
    std::unordered_map<std::string, size_t> index;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find('{') != std::string::npos)
            index.emplace(headerKeyOfLine(lines[i]), i);
    return index;
}

bool isBlockHeader(std::string_view line, std::string_view eventName) {
    return line.find('{') != std::string_view::npos &&
           headerKeyOfLine(line) == headerKeyOfEvent(eventName);
}

std::string normaliseBodyLine(std::string_view raw) {
    std::string spaced(raw);
    std::replace(spaced.begin(), spaced.end(), '\t', ' ');
    return trimSpaces(spaced);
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

EventBlock readEventBlock(const std::vector<std::string>& lines, size_t header,
                          std::string_view raceKey) {
    EventBlock block;
    block.HeaderLine = static_cast<int>(header) + 1;
    block.Head.push_back(lines.at(header));
    bool soundOrClosingSeen = false;
    size_t i = header + 1;
    for (; i < lines.size(); ++i) {
        const std::string& raw = lines[i];
        // The next line containing "{" (normally the next block's header) is outside.
        if (raw.find('{') != std::string::npos)
            break;
        if (!block.ReadFailure.empty())
            continue;
        const std::string normalised = normaliseBodyLine(raw);
        std::optional<SoundLine> sound;
        try {
            sound = parseSoundLine(normalised);
        } catch (const EventTableError& e) {
            block.ReadFailure = "Line " + std::to_string(i + 1) +
                                " of events.dat cannot be read: " + e.what() +
                                " The line is: " + normalised;
            continue;
        }
        if (sound) {
            soundOrClosingSeen = true;
            (sound->tag == raceKey ? block.Own : block.Others).push_back(raw);
            continue;
        }
        if (normalised.find('}') != std::string::npos)
            soundOrClosingSeen = true;
        (soundOrClosingSeen ? block.Tail : block.Head).push_back(raw);
    }
    block.LineCount = static_cast<int>(i - header);
    return block;
}

std::vector<std::string> composeTable(const std::vector<std::string>& lines,
                                      const std::vector<EventBlock>& blocks) {
    std::vector<const EventBlock*> order;
    size_t extra = 0;
    for (const EventBlock& b : blocks) {
        order.push_back(&b);
        extra += b.Own.size();
    }
    std::sort(order.begin(), order.end(), [](const EventBlock* a, const EventBlock* b) {
        return a->HeaderLine < b->HeaderLine;
    });

    std::vector<std::string> out;
    out.reserve(lines.size() + extra);
    size_t next = 0;
    for (const EventBlock* b : order) {
        const size_t header = static_cast<size_t>(b->HeaderLine - 1);
        const size_t end = header + static_cast<size_t>(b->LineCount);
        if (b->HeaderLine < 1 || header < next || end > lines.size())
            throw std::logic_error("The sound-event blocks do not fit the table as read.");
        out.insert(out.end(), lines.begin() + static_cast<std::ptrdiff_t>(next),
                   lines.begin() + static_cast<std::ptrdiff_t>(header));
        if (!b->ReadFailure.empty()) {
            out.insert(out.end(), lines.begin() + static_cast<std::ptrdiff_t>(header),
                       lines.begin() + static_cast<std::ptrdiff_t>(end));
        } else {
            for (const auto* part : {&b->Head, &b->Own, &b->Others, &b->Tail})
                out.insert(out.end(), part->begin(), part->end());
        }
        next = end;
    }
    out.insert(out.end(), lines.begin() + static_cast<std::ptrdiff_t>(next), lines.end());
    return out;
}

} // namespace velko
