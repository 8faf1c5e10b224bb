#include "techtree/TreeEntryReader.h"

#include "platform/Text.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace velko {
namespace {

bool isBlank(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

/// The token that starts at the first non-space from pos on, and the position after it.
std::pair<std::string, size_t> nextToken(const std::string& line, size_t pos) {
    const size_t start = line.find_first_not_of(' ', pos);
    if (start == std::string::npos)
        return {std::string(), line.size()};
    const size_t end = std::min(line.find(' ', start), line.size());
    return {line.substr(start, end - start), end};
}

/// A whole number: an optional sign and at least one digit, nothing else, within the
/// range of a state.
std::optional<int> wholeNumber(const std::string& token) {
    size_t i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == '-' || token[i] == '+'))
        negative = token[i++] == '-';
    if (i == token.size())
        return std::nullopt;
    long value = 0;
    for (; i < token.size(); ++i) {
        if (token[i] < '0' || token[i] > '9')
            return std::nullopt;
        value = value * 10 + (token[i] - '0');
        if (value > kMaxPreReqCount + 1L)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > kMaxPreReqCount)
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace

TreeEntryReader::TreeEntryReader(TechTree& record, std::string objectFile)
    : m_record(record), m_objectFile(std::move(objectFile)) {}

void TreeEntryReader::problem(const char* location, const QString& what) {
    m_problems.push_back(
        {QString::fromLatin1(location), QStringLiteral("Line %1 of the tech tree %2: %3")
                                            .arg(m_lineCounter)
                                            .arg(m_record.FileName, what)});
}

void TreeEntryReader::ParseLine(std::string_view text) {
    ++m_lineCounter;
    // Only a line that starts with the object's name and a blank can be its entry; every
    // other line is passed over without being copied.
    if (m_objectFile.empty() || text.size() <= m_objectFile.size() || text[0] != m_objectFile[0] ||
        !text.starts_with(m_objectFile) ||
        (text[m_objectFile.size()] != ' ' && text[m_objectFile.size()] != '\t'))
        return;
    std::string line(text);
    if (isBlank(line) || line.starts_with("//") || line.starts_with('#'))
        return;
    std::replace(line.begin(), line.end(), '\t', ' ');
    const size_t space = line.find(' ');
    if (line.front() == ' ' || space == std::string::npos)
        return;
    if (std::string_view(line).substr(0, space) != m_objectFile)
        return;
    // A later line with the same name reads again: the last entry wins.
    m_record.LineNo = m_lineCounter;
    GetValues(line, space);
}

void TreeEntryReader::GetValues(const std::string& line, size_t spacePos) {
    const auto [token, after] = nextToken(line, spacePos);
    const std::optional<int> value = wholeNumber(token);
    if (!value || *value < kStateNegTwo) {
        const QString shown = fromCp1252(token);
        if (token.empty())
            problem("Tech Trees / GetValues ", QStringLiteral("the entry has no value."));
        else if (value)
            problem("Tech Trees / GetValues ",
                    QStringLiteral("the value %1 is not a state (-2, -1, 0 or a count of "
                                   "prerequisites).")
                        .arg(shown));
        else
            problem("Tech Trees / GetValues ",
                    QStringLiteral("the value \"%1\" is not a whole number from -2 to %2.")
                        .arg(shown)
                        .arg(kMaxPreReqCount));
        return;
    }
    switch (*value) {
    case -2:
        m_record.State = kStateNegTwo;
        return;
    case -1:
        m_record.State = kStateNegOne;
        return;
    case 0:
        m_record.State = kStateFree;
        return;
    default:
        m_record.PreReqs.assign(static_cast<size_t>(*value), std::string());
        m_record.State = *value;
        GetPreReqs(line, after, *value);
    }
}

void TreeEntryReader::GetPreReqs(const std::string& line, size_t pos, int count) {
    for (int stored = 0; stored < count; ++stored) {
        auto [name, after] = nextToken(line, pos);
        if (name.empty()) {
            // The names read stay; the missing ones stay empty.
            problem("Tech Trees / GetPreReqs ",
                    QStringLiteral("the entry names %1 of its %2 prerequisites.")
                        .arg(stored)
                        .arg(count));
            return;
        }
        m_record.PreReqs[static_cast<size_t>(stored)] = std::move(name);
        pos = after;
    }
}

TreeEntryResult readTreeEntry(const QString& fileName, const std::vector<std::string>& lines,
                              std::string_view objectFile) {
    TreeEntryResult result;
    result.record.FileName = fileName;
    TreeEntryReader reader(result.record, std::string(objectFile));
    for (const std::string& line : lines)
        reader.ParseLine(line);
    result.problems = reader.problems();
    return result;
}

TreeEntryResult readTreeEntryFromBytes(const QString& fileName, std::string_view bytes,
                                       std::string_view objectFile) {
    TreeEntryResult result;
    result.record.FileName = fileName;
    TreeEntryReader reader(result.record, std::string(objectFile));
    // CR LF, LF and a lone CR each end a line; a last line without a line end is a line.
    // The next CR and the next LF are each searched for once and kept until passed.
    const char* const data = bytes.data();
    const size_t size = bytes.size();
    auto next = [&](char c, size_t from) {
        const void* found = std::memchr(data + from, c, size - from);
        return found ? static_cast<size_t>(static_cast<const char*>(found) - data) : size;
    };
    size_t start = 0;
    size_t cr = next('\r', 0);
    size_t lf = next('\n', 0);
    while (start < size) {
        if (cr < start)
            cr = next('\r', start);
        if (lf < start)
            lf = next('\n', start);
        const size_t end = std::min(cr, lf);
        reader.ParseLine(bytes.substr(start, end - start));
        if (end == size)
            break;
        start = end + 1;
        if (end == cr && start < size && data[start] == '\n')
            ++start;
    }
    result.problems = reader.problems();
    return result;
}

} // namespace velko
