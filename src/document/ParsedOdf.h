#pragma once
// The lines of one ODF filed once, before an include chain decides which of its keys are
// taken: a scan over many objects that include the same base files parses each file once
// and lets every object's reader take from it (OdfReader::useParsedFiles).

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velko {

/// One line of an ODF that means something to the reader.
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
    std::string key;
    std::string value;
    std::string rawValue;
};

struct ParsedOdf {
    /// The lines that mean something, in file order.
    std::vector<ParsedOdfLine> lines;
    /// Every line of the file, blank and comment lines too.
    int lineCount = 0;
    int keyLines = 0;
};

/// Files one line of a file; nothing for blank lines, comments and other directives.
std::optional<ParsedOdfLine> ParseOdfLine(const std::string& line, int lineInFile);
ParsedOdf ParseOdf(const std::vector<std::string>& lines);

/// Parsed files kept by a scan for its readers.
class ParsedOdfSource {
public:
    virtual ~ParsedOdfSource() = default;
    /// The file's lines, parsed; throws FileError as reading the file does.
    virtual std::shared_ptr<const ParsedOdf> parsedOdf(const QString& path) const = 0;
};

} // namespace velko
