#pragma once
// The lines of one ODF filed once, before an include chain decides which of its keys are
// taken: a scan over many objects that include the same base files parses each file once
// and lets every object's reader take from it (OdfReader::useParsedFiles).

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velko {

/// A text of a parsed file: where it stands in the file's bytes, when it was parsed in
/// place and the text stands there as it is, or else in the file's texts after them.
struct ParsedText {
    uint32_t offset = 0;
    uint32_t size = 0;
};

/// One line of an ODF that means something to the reader; its texts are kept in the
/// file's ParsedOdf, all in one piece.
struct ParsedOdfLine {
    enum class Kind : unsigned char {
        /// A key line: key, value and rawValue as OdfEntry has them.
        Key,
        /// An #include line: key holds the file name, rawValue the whole line.
        Include,
        /// An #include line naming no file: rawValue holds the line.
        EmptyInclude,
        /// A continuation line of the names list: key holds its text.
        CraftName,
    };
    Kind kind = Kind::Key;
    /// 1-based number of the line within its file.
    int lineInFile = 0;
    ParsedText key;
    ParsedText value;
    ParsedText rawValue;
};

struct ParsedOdf {
    /// The lines that mean something, in file order.
    std::vector<ParsedOdfLine> lines;
    /// Every line of the file, blank and comment lines too.
    int lineCount = 0;
    int keyLines = 0;
    /// The file's bytes, when it was parsed in place (parseOdfInPlace): the texts that
    /// stand in them as they are point into them.
    std::string_view source;
    /// The texts of the lines that do not stand in source, one after the other.
    std::string texts;

    std::string_view text(ParsedText t) const {
        if (t.offset < source.size())
            return source.substr(t.offset, t.size);
        return std::string_view(texts).substr(t.offset - source.size(), t.size);
    }
    /// Files one more line of the file; false for blank lines, comments and other
    /// directives.
    bool addLine(std::string_view line);
};

/// A file's bytes, split into lines as splitLines splits them, parsed.
ParsedOdf parseOdf(std::string_view bytes);
/// The same, the texts that stand in the bytes as they are (keys, raw values, values
/// without quotes) pointing into them instead of copied: the bytes must stay in place for
/// as long as the result (or a copy of it) lives.
ParsedOdf parseOdfInPlace(std::string_view bytes);

/// The first line of a file without the UTF-8 byte-order mark it may start with.
std::string_view withoutByteOrderMark(std::string_view firstLine);

/// A continuation line of the names list as the reader keeps it: its tabs removed, and the
/// spaces before and after the text.
std::string continuationLineText(std::string_view line);

/// Parsed files kept by a scan for its readers.
class ParsedOdfSource {
public:
    virtual ~ParsedOdfSource() = default;
    /// The file's lines, parsed; throws FileError as reading the file does.
    virtual std::shared_ptr<const ParsedOdf> parsedOdf(const QString& path) const = 0;
};

} // namespace velko
