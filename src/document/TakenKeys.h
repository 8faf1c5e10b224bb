#pragma once
// The keys an object's reader has taken, as places in its entries rather than copies of
// the keys: an open-addressing table of entry numbers, a few bytes per key, so that a file
// of millions of key lines costs no node per key.

#include "document/OdfEntry.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace velko {

class TakenKeys {
public:
    /// Whether an entry of entries has this key.
    bool contains(std::string_view key, const std::vector<OdfEntry>& entries) const;
    /// Notes entries[index]'s key (a key already noted is noted once).
    void add(size_t index, const std::vector<OdfEntry>& entries);
    /// Makes room for this many keys at once, instead of doubling the table step by step.
    void reserve(size_t keys, const std::vector<OdfEntry>& entries);

private:
    static constexpr uint32_t kFree = UINT32_MAX;
    /// The slot holding key, or the free slot where it would go.
    size_t slotOf(std::string_view key, const std::vector<OdfEntry>& entries) const;
    void grow(const std::vector<OdfEntry>& entries) {
        rehash(m_slots.empty() ? 16 : m_slots.size() * 2, entries);
    }
    void rehash(size_t slots, const std::vector<OdfEntry>& entries);

    std::vector<uint32_t> m_slots;
    size_t m_count = 0;
};

} // namespace velko
