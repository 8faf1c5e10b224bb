#include "document/ParsedOdf.h"

#include "document/OdfText.h"

namespace velko {
namespace {

constexpr size_t kIncludeDirectiveLength = 9; // "#include" and the character after it

} // namespace

std::optional<ParsedOdfLine> ParseOdfLine(const std::string& line, int lineInFile) {
    const size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos || line.starts_with("//"))
        return std::nullopt;
    ParsedOdfLine parsed;
    parsed.lineInFile = lineInFile;
    if (line.find('#') != std::string::npos) {
        // A "#" anywhere, also inside a value, makes the line a directive or a comment.
        if (!containsIgnoringCase(line, "#include"))
            return std::nullopt;
        if (line.size() < kIncludeDirectiveLength) {
            parsed.kind = ParsedOdfLine::Kind::EmptyInclude;
        } else {
            parsed.kind = ParsedOdfLine::Kind::Include;
            parsed.key = removeAll(std::string_view(line).substr(kIncludeDirectiveLength), "\"");
        }
        parsed.rawValue = line;
        return parsed;
    }
    if (const size_t equals = line.find('='); equals != std::string::npos) {
        parsed.key = trimSpaces(std::string_view(line).substr(0, equals));
        parsed.rawValue = trimSpaces(std::string_view(line).substr(equals + 1));
        parsed.value = toLowerAscii(parsed.key) == "possiblecraftnames"
                           ? parsed.rawValue
                           : removeAll(parsed.rawValue, "\"");
        return parsed;
    }
    // Continuation line: tabs go, and spaces around them.
    parsed.kind = ParsedOdfLine::Kind::CraftName;
    const std::string text = trimSpaces(replaceAll(line, "\t", "||"));
    parsed.key = trimSpaces(removeAll(text, "||"));
    return parsed;
}

ParsedOdf ParseOdf(const std::vector<std::string>& lines) {
    ParsedOdf parsed;
    parsed.lineCount = static_cast<int>(lines.size());
    parsed.lines.reserve(lines.size());
    int lineInFile = 0;
    for (const std::string& line : lines)
        if (std::optional<ParsedOdfLine> one = ParseOdfLine(line, ++lineInFile)) {
            if (one->kind == ParsedOdfLine::Kind::Key)
                ++parsed.keyLines;
            parsed.lines.push_back(std::move(*one));
        }
    return parsed;
}

} // namespace velko
