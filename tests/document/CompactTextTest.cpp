// The 16-byte texts of an entry: texts inline and on the heap, on both sides of the
// boundary, copied, moved and assigned from themselves, compared and joined like text;
// texts borrowed from bytes kept elsewhere.

#include "document/CompactText.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>

using namespace velko;

namespace {

TEST(CompactText, keepsEveryLengthAcrossCopiesMovesAndSelfAssignment) {
    for (const size_t length : {0u, 1u, 14u, 15u, 16u, 17u, 300u}) {
        SCOPED_TRACE(length);
        std::string text;
        for (size_t i = 0; i < length; ++i)
            text += static_cast<char>('a' + i % 26);
        text += std::string("\0\xFF", length > 1 ? 2 : 0); // any byte, a zero byte too
        CompactText kept(text);
        EXPECT_EQ(kept.view(), text);
        EXPECT_EQ(kept.size(), text.size());
        EXPECT_EQ(kept.empty(), text.empty());

        CompactText copy = kept;
        EXPECT_EQ(copy, text);
        CompactText moved = std::move(copy);
        EXPECT_EQ(moved, text);
        EXPECT_TRUE(copy.empty());

        // From itself and from a part of itself.
        const CompactText& itself = moved;
        moved = itself;
        EXPECT_EQ(moved, text);
        moved = moved.view().substr(length / 2);
        EXPECT_EQ(moved, text.substr(length / 2));

        // Shorter and longer texts replace each other.
        CompactText other("x");
        other = kept;
        EXPECT_EQ(other, text);
        other = "y";
        EXPECT_EQ(other, "y");
        other = std::move(kept);
        EXPECT_EQ(other, text);
        other.clear();
        EXPECT_TRUE(other.empty());
    }
}

TEST(CompactText, aBorrowedTextPointsIntoItsBytesAndACopyHoldsItsOwn) {
    for (const size_t length : {0u, 15u, 16u, 300u}) {
        SCOPED_TRACE(length);
        std::string bytes(length, 'b');
        const CompactText borrowed = CompactText::borrowing(bytes);
        EXPECT_EQ(borrowed, bytes);
        EXPECT_EQ(borrowed.size(), length);
        // Only a text longer than the inline room points into the bytes it was made from.
        EXPECT_EQ(borrowed.data() == bytes.data(), length > CompactText::kInline);

        const CompactText copy = borrowed;
        CompactText moved = CompactText::borrowing(bytes);
        CompactText assigned("x");
        assigned = borrowed;
        std::fill(bytes.begin(), bytes.end(), 'c');
        EXPECT_EQ(copy, std::string(length, 'b'));
        EXPECT_EQ(assigned, std::string(length, 'b'));
        EXPECT_EQ(moved.view(), length > CompactText::kInline ? bytes : std::string(length, 'b'));
        // Replacing or dropping a borrowed text leaves the bytes alone.
        moved = std::string(40, 'd');
        EXPECT_EQ(moved, std::string(40, 'd'));
        EXPECT_EQ(bytes, std::string(length, 'c'));
    }
}

TEST(CompactText, comparesAndJoinsLikeText) {
    const CompactText key("weaponHardpoints12");
    const std::string same = "weaponHardpoints12";
    EXPECT_TRUE(key == same);
    EXPECT_TRUE(same == key);
    EXPECT_TRUE(key == "weaponHardpoints12");
    EXPECT_TRUE(key != "weaponHardpoints1");
    EXPECT_TRUE(key == CompactText(same));
    EXPECT_EQ(key + " = " + CompactText("1"), "weaponHardpoints12 = 1");
    EXPECT_EQ("[" + key, "[weaponHardpoints12");
    EXPECT_EQ(key.back(), '2');
    const std::string converted = key;
    EXPECT_EQ(converted, same);
}

TEST(ValueTypeName, takesOnlyTheThreeNames) {
    ValueTypeName type;
    EXPECT_TRUE(type.empty());
    for (const char* name : {"String", "Int", "Float", ""}) {
        type = name;
        EXPECT_EQ(type, name);
    }
    EXPECT_THROW(type = "Double", std::invalid_argument);
    EXPECT_EQ(type, "");
}

} // namespace
