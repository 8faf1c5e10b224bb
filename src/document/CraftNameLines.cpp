#include "document/CraftNameLines.h"

#include "document/OdfText.h"

#include <algorithm>

namespace velko {

namespace {

/// The 1-based position of the second double quote of text, 0 when there is none.
size_t secondQuote(std::string_view text) {
    const size_t first = text.find('"');
    if (first == std::string_view::npos)
        return 0;
    const size_t second = text.find('"', first + 1);
    return second == std::string_view::npos ? 0 : second + 1;
}

} // namespace

std::vector<std::string> RecursePCN(std::string_view text, size_t second) {
    // Each step takes the first name off the text and goes on with the rest, as long as
    // the rest holds a further pair of quotes. A loop, so that no line is too long.
    std::vector<std::string> names;
    while (true) {
        const size_t p = std::min(second, text.size());
        std::string name = trimSpaces(removeAll(text.substr(0, p), "\""));
        if (!name.empty())
            names.push_back(std::move(name));
        text.remove_prefix(p);
        second = secondQuote(text);
        if (second == 0)
            return names;
    }
}

std::vector<std::string> namesOfLine(std::string_view text) {
    return RecursePCN(text, secondQuote(text));
}

std::string craftNamesLineOf(const std::vector<std::string>& names) {
    std::string line = "\t";
    for (const std::string& name : names)
        line += '"' + name + "\" ";
    return line;
}

} // namespace velko
