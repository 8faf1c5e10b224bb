/*
 * Keeps a text of up to 15 bytes in the object and a longer one behind a pointer with a 32-bit
 * size. The last byte tells the forms apart, so whatever fills the bytes sets it too. A value type
 * is kept as its index in a fixed table.
 */
#include "document/CompactText.h"

#include <cstring>
#include <iterator>
#include <stdexcept>

namespace velko {

namespace {

// ValueTypeName stores the position, and its empty() tests for 0, so the empty name must stay
// first.
constexpr std::string_view kValueTypes[] = {"", "String", "Int", "Float"};

} // namespace

CompactText& CompactText::operator=(std::string_view text) {
    // The text may lie in this object's own bytes: it is copied before they change.
    if (text.size() <= kInline) {
        char copy[kInline];
        if (!text.empty())
            std::memcpy(copy, text.data(), text.size());
        release();
        if (!text.empty())
            std::memcpy(m_bytes, copy, text.size());
        setInlineSize(text.size());
        return *this;
    }
    // The copy is finished before the move frees the old bytes, so text may point into them, and a
    // failed allocation leaves this object unchanged.
    CompactText made(text);
    return *this = std::move(made);
}

void CompactText::point(const char* data, size_t size, unsigned char mark) {
    if (size > UINT32_MAX)
        throw std::length_error("A text of an ODF line cannot be longer than 4 GB.");
    const auto size32 = static_cast<uint32_t>(size);
    std::memcpy(m_bytes, &data, sizeof data);
    std::memcpy(m_bytes + kSizeAt, &size32, sizeof size32);
    m_bytes[kInline] = static_cast<char>(mark);
}

// Frees nothing held before, so it suits only an object under construction.
void CompactText::assign(std::string_view text) {
    if (text.size() <= kInline) {
        if (!text.empty())
            std::memcpy(m_bytes, text.data(), text.size());
        setInlineSize(text.size());
        return;
    }
    // Tested before the allocation, since a throw from point would leak the array.
    if (text.size() > UINT32_MAX)
        throw std::length_error("A text of an ODF line cannot be longer than 4 GB.");
    char* data = new char[text.size()];
    std::memcpy(data, text.data(), text.size());
    point(data, text.size(), kHeap);
}

ValueTypeName& ValueTypeName::operator=(std::string_view name) {
    for (size_t i = 0; i < std::size(kValueTypes); ++i) {
        if (kValueTypes[i] == name) {
            m_index = static_cast<unsigned char>(i);
            return *this;
        }
    }
    throw std::invalid_argument("No value type is named " + std::string(name));
}

std::string_view ValueTypeName::view() const {
    return kValueTypes[m_index];
}

} // namespace velko
