#include "check/StringTableIndex.h"
#include "document/TooltipLookup.h"

#include <gtest/gtest.h>

using namespace velko;

namespace {

// The whole-tree lookup gives what the editor's lookup over the whole table gives, for
// identifiers found, missing, found only in other letter case or inside a longer
// identifier, and for lines that cannot be cut.
TEST(StringTableIndex, givesWhatTheEditorsLookupGives) {
    const std::vector<std::string> table = {
        "// strings",
        "\"ID_LONGER_TIP\", \"Longer\",",
        "\"ID_TIP\", \"Short\",",
        "\t\"id_case\", \"Lower\",",
        "\"ID_CASE\", \"Upper\",",
        "\"ID_NOCOMMA\" no comma here",
        "\"ID_NOTEXT\",x",
        "\"ID_TWICE\", \"First\",",
        "\"ID_TWICE\", \"Second\",",
        "NOUNDERSCORE, \"x\",",
    };
    const std::vector<std::string> identifiers = {
        "ID_TIP",     "ID_LONGER_TIP", "ID_CASE",  "id_case",      "ID_MISSING",
        "ID_NOCOMMA", "ID_NOTEXT",     "ID_TWICE", "NOUNDERSCORE", "ID"};
    const std::vector<TooltipFound> found = StringTableIndex(table).lookUp(identifiers);
    ASSERT_EQ(found.size(), identifiers.size());
    for (size_t i = 0; i < identifiers.size(); ++i) {
        SCOPED_TRACE(identifiers[i]);
        try {
            EXPECT_EQ(found[i].text, findTooltipText(table, identifiers[i]));
            EXPECT_TRUE(found[i].failure.empty());
        } catch (const TooltipLookupError& e) {
            EXPECT_EQ(found[i].failedLine, e.lineNumber());
            EXPECT_EQ(found[i].failure, e.reason());
        }
    }
    EXPECT_EQ(found[0].text, "Short");
    EXPECT_EQ(found[5].failedLine, 6);
}

} // namespace
