// The numeric test that decides whether a misc value is written without quotes.

#include "document/ObjectWriter.h"

#include <gtest/gtest.h>

using velko::isNumeric;

namespace {

struct NumericCase {
    const char* text;
    bool numeric;
};

// At least one digit is needed, on either side of the point, and an exponent needs its own digits:
// "0." and ".5" pass, "." and "1e+" do not. The exponent takes no point, so "1e5.0" fails. Only
// spaces may surround the number, not tabs, and none may follow the sign.
TEST(WriterNumeric, acceptsSignedDecimalsWithExponentAndSurroundingSpaces) {
    const std::vector<NumericCase> cases = {
        {"0", true},      {"10", true},     {"-1", true},     {"+7", true},    {"0.", true},
        {".5", true},     {"-.5", true},    {"3.25", true},   {"1e5", true},   {"1E+5", true},
        {"2.5e-3", true}, {"  42  ", true}, {" -3.0 ", true}, {"", false},     {" ", false},
        {"-", false},     {"+", false},     {".", false},     {"-.", false},   {"e5", false},
        {"1e", false},    {"1e+", false},   {"1.2.3", false}, {"1 2", false},  {"- 1", false},
        {"12f", false},   {"abc", false},   {"0x10", false},  {"1,5", false},  {"\t1", false},
        {"1\t", false},   {"--1", false},   {"1e5.0", false}, {"\xb2", false},
    };
    // The quotes in the message make surrounding spaces visible.
    for (const auto& c : cases)
        EXPECT_EQ(isNumeric(c.text), c.numeric) << '"' << c.text << '"';
}

} // namespace
