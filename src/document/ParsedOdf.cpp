#include "document/ParsedOdf.h"

#include "document/OdfText.h"
#include "platform/LineScan.h"

namespace velko {
namespace {

constexpr size_t kIncludeDirectiveLength = 9; // "#include" and the character after it

} // namespace

// A file saved by a modern text editor may start with the UTF-8 byte-order mark; it is no
// text of the file, and before an #include or a key it would hide them.
std::string_view withoutByteOrderMark(std::string_view firstLine) {
    if (firstLine.starts_with("\xEF\xBB\xBF"))
        firstLine.remove_prefix(3);
    return firstLine;
}

std::string continuationLineText(std::string_view line) {
    // Tabs go, and the spaces around them at either end.
    const std::string text = trimSpaces(replaceAll(line, "\t", "||"));
    return trimSpaces(removeAll(text, "||"));
}

bool ParsedOdf::addLine(std::string_view line) {
    const int lineInFile = ++lineCount;
    const size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos || line.starts_with("//"))
        return false;
    ParsedOdfLine parsed;
    parsed.lineInFile = lineInFile;
    // A text that stands in the bytes parsed in place is kept as its place there.
    const auto keep = [this](std::string_view text) {
        if (!source.empty() && text.data() >= source.data() &&
            text.data() + text.size() <= source.data() + source.size() &&
            static_cast<size_t>(text.data() - source.data()) < source.size())
            return ParsedText{static_cast<uint32_t>(text.data() - source.data()),
                              static_cast<uint32_t>(text.size())};
        const ParsedText kept{static_cast<uint32_t>(source.size() + texts.size()),
                              static_cast<uint32_t>(text.size())};
        texts += text;
        return kept;
    };
    if (line.find('#') != std::string_view::npos) {
        // A "#" anywhere, also inside a value, makes the line a directive or a comment.
        if (!containsIgnoringCase(line, "#include"))
            return false;
        if (line.size() < kIncludeDirectiveLength) {
            parsed.kind = ParsedOdfLine::Kind::EmptyInclude;
        } else {
            parsed.kind = ParsedOdfLine::Kind::Include;
            parsed.key = keep(removeAll(line.substr(kIncludeDirectiveLength), "\""));
        }
        parsed.rawValue = keep(line);
    } else if (const size_t equals = line.find('='); equals != std::string_view::npos) {
        ++keyLines;
        const std::string_view key = trimmedSpaces(line.substr(0, equals));
        const std::string_view raw = trimmedSpaces(line.substr(equals + 1));
        parsed.key = keep(key);
        parsed.rawValue = keep(raw);
        if (equalsIgnoringCase(key, "possiblecraftnames") ||
            raw.find('"') == std::string_view::npos)
            parsed.value = parsed.rawValue;
        else
            parsed.value = keep(removeAll(raw, "\""));
    } else {
        parsed.kind = ParsedOdfLine::Kind::CraftName;
        parsed.key = keep(continuationLineText(line));
    }
    lines.push_back(parsed);
    return true;
}

namespace {

ParsedOdf parsedLines(std::string_view bytes, bool inPlace) {
    ParsedOdf parsed;
    parsed.lines.reserve(countLineEnds(bytes, 0, bytes.size()) + 1);
    if (inPlace) {
        parsed.source = bytes;
        // Only the values without their quotes, include names and names-list lines.
        parsed.texts.reserve(bytes.size() / 4);
    } else {
        parsed.texts.reserve(bytes.size() + bytes.size() / 2);
    }
    for (size_t start = 0; start < bytes.size();) {
        const size_t end = endOfLine(bytes, start);
        const std::string_view line = bytes.substr(start, end - start);
        parsed.addLine(start == 0 ? withoutByteOrderMark(line) : line);
        start = end < bytes.size() ? afterLineEnd(bytes, end) : end;
    }
    return parsed;
}

} // namespace

ParsedOdf parseOdf(std::string_view bytes) {
    return parsedLines(bytes, false);
}

ParsedOdf parseOdfInPlace(std::string_view bytes) {
    return parsedLines(bytes, true);
}

} // namespace velko
