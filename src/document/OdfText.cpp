#include "document/OdfText.h"

#include <algorithm>

namespace velko {

std::string trimSpaces(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string toLowerAscii(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return out;
}

bool containsIgnoringCase(std::string_view text, std::string_view part) {
    return toLowerAscii(text).find(toLowerAscii(part)) != std::string::npos;
}

std::string replaceAll(std::string_view text, std::string_view what, std::string_view with) {
    if (what.empty())
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    for (size_t hit = text.find(what); hit != std::string_view::npos;
         hit = text.find(what, start)) {
        out.append(text.substr(start, hit - start));
        out.append(with);
        start = hit + what.size();
    }
    out.append(text.substr(start));
    return out;
}

std::string removeAll(std::string_view text, std::string_view what) {
    return replaceAll(text, what, {});
}

} // namespace velko
