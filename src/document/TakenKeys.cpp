/*
 * Tells whether a key was taken, through a hash table whose slots hold indexes into the caller's
 * entries, stepping to the next slot on a collision. Keys are read back from those entries to
 * compare and rehash, so calls must pass the same list with the noted keys unchanged. Growing
 * before the table is over half full also leaves the free slot that ends a search.
 */
#include "document/TakenKeys.h"

#include "platform/ContentHash.h"

#include <stdexcept>

namespace velko {

size_t TakenKeys::slotOf(std::string_view key, const std::vector<OdfEntry>& entries) const {
    // Masking needs a power of two: sizes start at 16 and double.
    const size_t mask = m_slots.size() - 1;
    size_t slot = static_cast<size_t>(contentHashOf(key)) & mask;
    while (m_slots[slot] != kFree && std::string_view(entries[m_slots[slot]].Key) != key)
        slot = (slot + 1) & mask;
    return slot;
}

bool TakenKeys::contains(std::string_view key, const std::vector<OdfEntry>& entries) const {
    return !m_slots.empty() && m_slots[slotOf(key, entries)] != kFree;
}

void TakenKeys::add(size_t index, const std::vector<OdfEntry>& entries) {
    if (index >= kFree)
        throw std::length_error("An object cannot have more than 4,294,967,294 key lines.");
    // At most half the slots are used, so that a search ends soon.
    if ((m_count + 1) * 2 > m_slots.size())
        grow(entries);
    const size_t slot = slotOf(entries[index].Key, entries);
    // For equal keys the first index noted stays.
    if (m_slots[slot] != kFree)
        return;
    m_slots[slot] = static_cast<uint32_t>(index);
    ++m_count;
}

void TakenKeys::reserve(size_t keys, const std::vector<OdfEntry>& entries) {
    size_t slots = m_slots.empty() ? 16 : m_slots.size();
    while ((keys + 1) * 2 > slots)
        slots *= 2;
    if (slots > m_slots.size())
        rehash(slots, entries);
}

void TakenKeys::rehash(size_t slots, const std::vector<OdfEntry>& entries) {
    std::vector<uint32_t> old(slots, kFree);
    old.swap(m_slots);
    for (const uint32_t index : old)
        if (index != kFree)
            m_slots[slotOf(entries[index].Key, entries)] = index;
}

} // namespace velko
