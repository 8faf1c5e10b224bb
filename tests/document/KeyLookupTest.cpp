// The two key lookups every key line of an object goes through: the main properties by
// their lower-case key, and the keys an object's reader has taken, with the room made for
// them at once or step by step.

#include "document/MainProperties.h"
#include "document/TakenKeys.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace velko;

namespace {

TEST(MainPropertyIndex, findsEveryMainPropertyAndNoOtherKey) {
    for (int i = 0; i < kMainPropertyCount; ++i)
        EXPECT_EQ(mainPropertyIndex(kMainProperties[i].lowerKey), i) << kMainProperties[i].lowerKey;
    for (const std::string& key :
         std::vector<std::string>{"", "unitName", "unitnam", "unitnamex", "weapon1",
                                  std::string(200, 'r'), "possiblecraftnames"})
        EXPECT_EQ(mainPropertyIndex(key), -1) << key;
}

std::vector<OdfEntry> entriesWithKeys(int count) {
    std::vector<OdfEntry> entries(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        entries[static_cast<size_t>(i)].Key = "key" + std::to_string(i % 700); // repeats
    return entries;
}

TEST(TakenKeys, findsTheKeysNotedWithRoomMadeAtOnceOrStepByStep) {
    const std::vector<OdfEntry> entries = entriesWithKeys(1000);
    for (const bool reserved : {false, true}) {
        SCOPED_TRACE(reserved);
        TakenKeys keys;
        EXPECT_FALSE(keys.contains("key1", entries));
        for (size_t i = 0; i < 500; ++i) {
            if (reserved && i == 10)
                keys.reserve(entries.size(), entries);
            keys.add(i, entries);
        }
        EXPECT_TRUE(keys.contains("key0", entries));
        EXPECT_TRUE(keys.contains("key499", entries));
        EXPECT_FALSE(keys.contains("key500", entries));
        for (size_t i = 500; i < entries.size(); ++i)
            keys.add(i, entries);
        EXPECT_TRUE(keys.contains("key699", entries));
        EXPECT_FALSE(keys.contains("key700", entries));
        EXPECT_FALSE(keys.contains("", entries));
    }
}

} // namespace
