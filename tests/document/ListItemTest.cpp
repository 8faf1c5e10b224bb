// List items "name | file": the file is after the last separator.

#include "document/ListItem.h"

#include <gtest/gtest.h>

using namespace velko;

namespace {

// Expected values are compared exactly, so a space that stays in the name has to be written in its
// column.
struct ParseRow {
    const char* text;
    const char* name;
    const char* file;
};

// The name keeps its leading space but loses the one before the separator; the file loses both.
// Text with no separator is all file, so "  lone.odf " gives an empty name and "lone.odf".
const ParseRow kParseRows[] = {
    {" Phaser | phaser.odf", " Phaser", "phaser.odf"},
    {"Pipe | Name | pipe.odf", "Pipe | Name", "pipe.odf"},
    {"A|b.odf ", "A", "b.odf"},
    {"  lone.odf ", "", "lone.odf"},
    {"Empty | ", "Empty", ""},
};

TEST(ListItem, fileIsAfterTheLastSeparator) {
    for (const ParseRow& row : kParseRows) {
        SCOPED_TRACE(row.text);
        const ListItem item = parseListItem(row.text);
        EXPECT_EQ(item.name, row.name);
        EXPECT_EQ(item.file, row.file);
    }
}

TEST(ListItem, formattedItemParsesBack) {
    const std::string text = formatListItem(" Disruptor | Mk II", "disr2.odf");
    EXPECT_EQ(text, " Disruptor | Mk II | disr2.odf");
    EXPECT_EQ(parseListItem(text).file, "disr2.odf");
    EXPECT_EQ(parseListItem(text).name, " Disruptor | Mk II");
}

} // namespace
