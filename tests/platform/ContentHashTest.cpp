// The hash a read takes of a file's bytes: the same wherever the read cut the bytes into
// pieces, and another for every change that keeps the size.

#include "platform/ContentHash.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace velko;

namespace {

/// A length around which hashes work in blocks (XXH3's stripes and blocks are shorter).
constexpr size_t kBlock = 1024;

/// Lines as a tech tree holds them, of varied lengths.
std::string treeText(size_t size) {
    std::string t;
    for (int i = 0; t.size() < size; ++i)
        t += "unit" + std::to_string(i * 37 % 1009) + ".odf\t" + std::to_string(i % 5 - 2) +
             " yard.odf\r\n";
    t.resize(size);
    return t;
}

TEST(ContentHash, piecesHashAsTheWhole) {
    const size_t sizes[] = {0,
                            1,
                            16,
                            17,
                            128,
                            129,
                            240,
                            241,
                            63,
                            64,
                            65,
                            kBlock - 1,
                            kBlock,
                            kBlock + 1,
                            5 * kBlock + 300,
                            256 * 1024 + 7};
    const size_t pieceSizes[] = {1, 7, 64, kBlock - 1, kBlock, kBlock + 3, 100000};
    for (const size_t size : sizes) {
        SCOPED_TRACE(size);
        const std::string bytes = treeText(size);
        const std::uint64_t whole = contentHashOf(bytes);
        for (const size_t pieceSize : pieceSizes) {
            ContentHash pieces;
            for (size_t at = 0; at < bytes.size(); at += pieceSize)
                pieces.add(std::string_view(bytes).substr(at, pieceSize));
            EXPECT_EQ(pieces.value(), whole) << "pieces of " << pieceSize;
        }
        // Empty pieces between the others change nothing.
        ContentHash withEmpty;
        withEmpty.add({});
        withEmpty.add(std::string_view(bytes).substr(0, size / 2));
        withEmpty.add({});
        withEmpty.add(std::string_view(bytes).substr(size / 2));
        EXPECT_EQ(withEmpty.value(), whole);
    }
}

struct ChangeRow {
    const char* name;
    std::function<void(std::string&)> change;
};

/// Changes another program might make to a file of 3 blocks and a rest; all but the
/// last keep its size.
const std::vector<ChangeRow> kChanges = {
    {"firstByte", [](std::string& b) { b[0] = 'X'; }},
    {"lastByteOfTheRest", [](std::string& b) { b.back() = 'X'; }},
    {"topBitOfAWord", [](std::string& b) { b[kBlock + 7] ^= '\x80'; }},
    {"lowBitOfAWord", [](std::string& b) { b[kBlock + 8] ^= 1; }},
    {"lastByteOfABlock", [](std::string& b) { b[2 * kBlock - 1] ^= 4; }},
    {"stripesOfABlockSwapped",
     [](std::string& b) {
         const std::string first = b.substr(kBlock, 64);
         b.replace(kBlock, 64, b.substr(kBlock + 128, 64));
         b.replace(kBlock + 128, 64, first);
     }},
    {"blocksSwapped",
     [](std::string& b) {
         const std::string first = b.substr(0, kBlock);
         b.replace(0, kBlock, b.substr(kBlock, kBlock));
         b.replace(kBlock, kBlock, first);
     }},
    {"wordsOfAStripeSwapped",
     [](std::string& b) {
         const std::string first = b.substr(0, 8);
         b.replace(0, 8, b.substr(8, 8));
         b.replace(8, 8, first);
     }},
    {"zeroByteAppended", [](std::string& b) { b += '\0'; }},
    {"allBytesZeroed", [](std::string& b) { b.assign(b.size(), '\0'); }},
};

TEST(ContentHash, everyChangeGivesAnotherHash) {
    const std::string base = treeText(3 * kBlock + 100);
    std::set<std::uint64_t> seen = {contentHashOf(base)};
    for (const ChangeRow& row : kChanges) {
        SCOPED_TRACE(row.name);
        std::string changed = base;
        row.change(changed);
        ASSERT_NE(changed, base);
        EXPECT_TRUE(seen.insert(contentHashOf(changed)).second);
    }
    // Every single bit flipped, in the blocks and in the rest.
    const std::string small = treeText(2 * kBlock + 40);
    std::set<std::uint64_t> flips = {contentHashOf(small)};
    for (size_t at = 0; at < small.size(); ++at)
        for (int bit = 0; bit < 8; ++bit) {
            std::string changed = small;
            changed[at] = static_cast<char>(changed[at] ^ (1 << bit));
            EXPECT_TRUE(flips.insert(contentHashOf(changed)).second) << at << " bit " << bit;
        }
}

} // namespace
