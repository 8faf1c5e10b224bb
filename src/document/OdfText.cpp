/*
 * Cuts, compares and rewrites byte strings without a locale: only ASCII A-Z change case, and only
 * the space character is trimmed. The substring test lowers copies of both sides first, while the
 * equality test folds its first argument byte by byte and copies nothing. Removal is replacement
 * by an empty text, except for a one-byte pattern.
 */
#include "document/OdfText.h"

#include <algorithm>
#include <charconv>

namespace velko {

std::string_view trimmedSpaces(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    // Empty and all-space texts end here, so last below is found and the length cannot wrap.
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string trimSpaces(std::string_view text) {
    return std::string(trimmedSpaces(text));
}

bool equalsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Only text is folded, so an upper-case letter in lower never matches.
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lower[i])
            return false;
    }
    return true;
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
    // An empty pattern would be found at start again and again without moving it, and the loop
    // would not end.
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
    // One byte taken out (a quote, nearly always) is a copy that skips it.
    if (what.size() == 1) {
        std::string out(text.size(), '\0');
        const auto end = std::remove_copy(text.begin(), text.end(), out.begin(), what[0]);
        out.resize(static_cast<size_t>(end - out.begin()));
        return out;
    }
    return replaceAll(text, what, {});
}

int trailingNumber(std::string_view key) {
    size_t start = key.size();
    while (start > 0 && key[start - 1] >= '0' && key[start - 1] <= '9')
        --start;
    if (start == key.size())
        return -1;
    // Leading zeros still name the same slot; skip them so that long digit runs cannot
    // overflow the conversion.
    while (start + 1 < key.size() && key[start] == '0')
        ++start;
    // Nine digits reach at most 999,999,999, which a 32-bit int holds; longer runs give -1, as a
    // key without a number does. A key ending in 0000000012 has been cut to 12 by now and passes.
    if (key.size() - start > 9)
        return -1;
    int number = 0;
    std::from_chars(key.data() + start, key.data() + key.size(), number);
    return number;
}

} // namespace velko
