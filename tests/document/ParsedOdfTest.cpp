// A file's bytes are parsed without splitting them into line strings first; the lines
// must be the ones splitLines gives (CR LF, LF and a lone CR each end a line, a last
// line without an end counts, a byte-order mark before the first line is dropped).

#include "document/ParsedOdf.h"
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

using namespace velko;

namespace {

/// Each meaningful line as kind, number in its file and texts, and the line count.
std::vector<std::string> described(const ParsedOdf& parsed) {
    std::vector<std::string> out;
    for (const ParsedOdfLine& line : parsed.lines)
        out.push_back(std::to_string(static_cast<int>(line.kind)) + " L" +
                      std::to_string(line.lineInFile) + " [" + std::string(parsed.text(line.key)) +
                      "] [" + std::string(parsed.text(line.value)) + "] [" +
                      std::string(parsed.text(line.rawValue)) + "]");
    out.push_back("lines " + std::to_string(parsed.lineCount) + ", keys " +
                  std::to_string(parsed.keyLines));
    return out;
}

/// The same file parsed line by line from splitLines.
ParsedOdf fromSplitLines(const std::string& bytes) {
    ParsedOdf parsed;
    const std::vector<std::string> lines = splitLines(bytes);
    for (size_t i = 0; i < lines.size(); ++i)
        parsed.addLine(i == 0 && lines[i].starts_with("\xEF\xBB\xBF")
                           ? std::string_view(lines[i]).substr(3)
                           : std::string_view(lines[i]));
    return parsed;
}

TEST(ParsedOdf, bytesGiveTheLinesThatSplitLinesGives) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"CR LF", "a = 1\r\nb = \"two\"\r\n#include \"base.odf\"\r\n"},
        {"LF", "a = 1\nb = 2\n"},
        {"lone CR", "a = 1\rb = 2\r"},
        {"mixed ends", "a = 1\r\n\rb = 2\n\r\nc = 3"},
        {"no end after the last line", "a = 1\r\nb = 2"},
        {"blank and comment lines", "\r\n  \r\n// note\r\na = 1\r\n\r\n"},
        {"byte-order mark", "\xEF\xBB\xBF#include \"base.odf\"\r\nunitName = \"X\"\r\n"},
        {"craft names", "possibleCraftNames = \"A\"\r\n\t\"B\"\t\r\n"},
        {"empty", ""},
        {"only line ends", "\r\n\n\r"},
        {"CR at the very end", "a = 1\r"},
    };
    for (const auto& [name, bytes] : cases) {
        EXPECT_EQ(described(parseOdf(bytes)), described(fromSplitLines(bytes))) << name;
        EXPECT_EQ(described(parseOdfInPlace(bytes)), described(fromSplitLines(bytes))) << name;
    }
}

TEST(ParsedOdf, inPlaceCopiesOnlyTheTextsTheFileDoesNotHoldAsTheyAre) {
    const std::string bytes =
        "weaponName = plain\r\nunitName = \"Quoted\"\r\n#include \"base.odf\"\r\n\t\"Name\"\t\r\n";
    const ParsedOdf parsed = parseOdfInPlace(bytes);
    ASSERT_EQ(parsed.lines.size(), 4u);
    // Keys and raw values point into the bytes.
    EXPECT_EQ(parsed.text(parsed.lines[0].key).data(), bytes.data());
    EXPECT_EQ(parsed.text(parsed.lines[1].rawValue).data(), bytes.data() + bytes.find('"'));
    // The value without its quotes, the include's name and the names-list line are made.
    EXPECT_EQ(parsed.texts, "Quotedbase.odf\"Name\"");
}

TEST(ParsedOdf, lineNumbersCountEveryLineEnd) {
    const ParsedOdf parsed = parseOdf("\r\n// c\ra = 1\n\r\nb = 2");
    ASSERT_EQ(parsed.lines.size(), 2u);
    EXPECT_EQ(parsed.lines[0].lineInFile, 3);
    EXPECT_EQ(parsed.lines[1].lineInFile, 5);
    EXPECT_EQ(parsed.lineCount, 5);
}

} // namespace
