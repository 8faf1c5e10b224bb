// The scans over a file's bytes agree with the lines the file layer splits them into.

#include "platform/LineScan.h"
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace velko;

namespace {

/// Tables of every kind of line end, short and long enough for the bulk loops, with the
/// lines' first bytes varied.
std::vector<std::string> tables() {
    std::vector<std::string> out = {"",     "a",    "\r",           "\n",
                                    "\r\n", "\n\r", "a\rb\r\nc\nd", "x\r\r\n\n"};
    const char* const ends[] = {"\r\n", "\n", "\r"};
    for (int variant = 0; variant < 6; ++variant) {
        std::string t;
        for (int i = 0; i < 300; ++i) {
            t += (i * 7 + variant) % 5 == 0 ? "ship.odf 0" : "unit" + std::to_string(i);
            t += ends[(i * (variant + 1)) % 3];
        }
        if (variant % 2)
            t += "ship.odf last";
        out.push_back(t);
    }
    // Long runs without a candidate, for the counts kept over many blocks.
    for (const char* end : ends) {
        std::string t;
        for (int i = 0; i < 4000; ++i)
            t += "unit" + std::to_string(i) + end;
        out.push_back(t + "ship.odf 0" + end + t + "ship.odf 1");
    }
    // Lines longer than the stretches a line's end is searched in, the end of each
    // falling at another place of its stretch.
    for (const char* end : ends) {
        std::string t;
        for (int i = 0; i < 12; ++i)
            t += std::string(static_cast<size_t>(250 + 37 * i), 'v') + end;
        out.push_back(t + std::string(700, 'w'));
    }
    return out;
}

/// Line starts and line numbers as splitLines gives them.
std::vector<size_t> lineStarts(const std::string& bytes) {
    std::vector<size_t> starts;
    size_t pos = 0;
    for (const std::string& line : splitLines(bytes)) {
        starts.push_back(pos);
        pos += line.size();
        if (pos < bytes.size())
            pos += bytes[pos] == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n' ? 2 : 1;
    }
    return starts;
}

TEST(LineScan, countsAndLineStartsAgreeWithSplitLines) {
    for (const std::string& t : tables()) {
        SCOPED_TRACE(t.substr(0, 40));
        const std::vector<size_t> starts = lineStarts(t);
        const std::vector<std::string> lines = splitLines(t);
        // The lines before each line start, counted from the line before and now and then
        // from the start.
        for (size_t k = 0; k < starts.size(); ++k) {
            if (k % 97 == 0 || k + 1 == starts.size()) {
                EXPECT_EQ(countLineEnds(t, 0, starts[k]), k);
            }
            if (k > 0) {
                EXPECT_EQ(countLineEnds(t, starts[k - 1], starts[k]), 1u);
            }
            EXPECT_EQ(startOfLine(t, starts[k]), starts[k]);
            const size_t end = endOfLine(t, starts[k]);
            EXPECT_EQ(end - starts[k], lines[k].size());
            if (end < t.size() && k + 1 < starts.size()) {
                EXPECT_EQ(afterLineEnd(t, end), starts[k + 1]);
            }
        }
        EXPECT_EQ(countLineEnds(t, 0, t.size()) +
                      (t.empty() || t.back() == '\r' || t.back() == '\n' ? 0 : 1),
                  starts.size());
        // Every line starting with "s" is found, in order, and nothing else.
        std::vector<size_t> expected;
        for (const size_t s : starts)
            if (s < t.size() && t[s] == 's')
                expected.push_back(s);
        // The line ends before each found line are counted on the way.
        std::vector<size_t> found;
        size_t ends = 0;
        for (size_t at = findLineStartingWith(t, 0, 's', ends); at != std::string::npos;
             at = findLineStartingWith(t, at + 1, 's', ends)) {
            found.push_back(at);
            EXPECT_EQ(ends, countLineEnds(t, 0, at));
        }
        EXPECT_EQ(found, expected);
        EXPECT_EQ(ends, countLineEnds(t, 0, t.size()));
    }
}

} // namespace
