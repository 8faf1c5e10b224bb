#include "techtree/TreeEntryReader.h"

#include "platform/FileStamp.h"
#include "platform/FileSystem.h"
#include "platform/LineScan.h"
#include "platform/Text.h"

#include <algorithm>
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
    m_problems.push_back({QString::fromLatin1(location),
                          QStringLiteral("Line %1 of the tech tree %2: %3")
                              .arg(m_lineCounter)
                              .arg(m_record.FileName, what),
                          m_lineCounter, what});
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

namespace {

/// Reads a tree's bytes as they arrive, piece after piece, into the reader. Only a line
/// that starts with the object's name and a blank can be its entry, so within a piece only
/// the lines starting with the name's first byte are looked at, and the line ends before
/// such a line are counted in bulk for its number. A line cut by the end of a piece is
/// kept until its end arrives.
class TreeBytes {
public:
    TreeBytes(TreeEntryReader& reader, std::string_view objectFile)
        : m_reader(reader), m_name(objectFile),
          // A name holding a line end is on no line.
          m_searching(!objectFile.empty() &&
                      objectFile.find_first_of("\r\n") == std::string_view::npos) {}

    void feed(std::string_view piece) {
        if (!m_searching)
            return;
        size_t pos = 0;
        // The LF of a CR LF that the last piece ended inside.
        if (m_afterCr && !piece.empty() && piece[0] == '\n')
            pos = 1;
        m_afterCr = false;
        if (m_cutLine) {
            const size_t end = endOfLine(piece, pos);
            m_carry.append(piece.substr(pos, end - pos));
            if (end == piece.size())
                return;
            m_reader.ParseLineAt(++m_lines, m_carry);
            m_carry.clear();
            m_cutLine = false;
            pos = pastLineEnd(piece, end);
        }
        // The whole lines of the piece; what follows the last line end is cut.
        size_t last = piece.size();
        while (last > pos && piece[last - 1] != '\r' && piece[last - 1] != '\n')
            --last;
        if (last > pos) {
            const size_t regionEnd = last - 1 == piece.size() - 1 && piece[last - 1] == '\r'
                                         ? pastLineEnd(piece, last - 1)
                                         : last;
            scan(piece.substr(pos, regionEnd - pos));
            pos = regionEnd;
        }
        if (pos < piece.size()) {
            m_carry.assign(piece.substr(pos));
            m_cutLine = true;
        }
    }

    /// The last line, when the tree does not end with a line end.
    void finish() {
        if (m_cutLine)
            m_reader.ParseLineAt(++m_lines, m_carry);
    }

private:
    /// The position after the line end at pos; a CR that ends the piece may be the first
    /// half of a CR LF, which the next piece then begins with.
    size_t pastLineEnd(std::string_view piece, size_t pos) {
        if (piece[pos] == '\r' && pos + 1 == piece.size()) {
            m_afterCr = true;
            return piece.size();
        }
        return afterLineEnd(piece, pos);
    }

    /// Whole lines, each with its line end.
    void scan(std::string_view region) {
        const char* const data = region.data();
        const size_t size = region.size();
        const size_t nameSize = m_name.size();
        size_t ends = 0; // the line ends before the position looked at
        for (size_t at = findLineStartingWith(region, 0, m_name[0], ends);
             at != std::string_view::npos;
             at = findLineStartingWith(region, at + 1, m_name[0], ends)) {
            const size_t after = at + nameSize;
            if (after >= size || (data[after] != ' ' && data[after] != '\t') ||
                region.compare(at, nameSize, m_name) != 0)
                continue;
            const size_t end = endOfLine(region, after);
            m_reader.ParseLineAt(m_lines + static_cast<int>(ends) + 1, region.substr(at, end - at));
            // The search goes on from the line's end, which it counts.
            at = end - 1;
        }
        m_lines += static_cast<int>(ends);
    }

    TreeEntryReader& m_reader;
    std::string_view m_name;
    bool m_searching;
    /// Lines passed so far.
    int m_lines = 0;
    std::string m_carry;
    bool m_cutLine = false;
    bool m_afterCr = false;
};

} // namespace

TreeEntryResult readTreeEntryFromBytes(const QString& fileName, std::string_view bytes,
                                       std::string_view objectFile) {
    TreeEntryResult result;
    result.record.FileName = fileName;
    TreeEntryReader reader(result.record, std::string(objectFile));
    TreeBytes tree(reader, objectFile);
    tree.feed(bytes);
    tree.finish();
    result.problems = reader.problems();
    return result;
}

TreeEntryResult readTreeEntryFromFile(const FileSystem& files, const QString& path,
                                      const QString& fileName, std::string_view objectFile) {
    TreeEntryResult result;
    result.record.FileName = fileName;
    TreeEntryReader reader(result.record, std::string(objectFile));
    TreeBytes tree(reader, objectFile);
    result.record.AsRead =
        readStampedInPieces(files, path, [&](std::string_view piece) { tree.feed(piece); });
    tree.finish();
    result.problems = reader.problems();
    return result;
}

} // namespace velko
