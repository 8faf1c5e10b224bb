#pragma once
// The text of a key or a value of an ODF line, kept in 16 bytes: up to 15 bytes in the
// object itself, a longer text on the heap. An object of millions of key
// lines keeps several such texts per line, where std::string would take twice the room.
// A text may also point into bytes kept elsewhere (CompactText::borrowing), which a scan
// over many objects uses for the lines of files it has parsed once for all of them.
// It converts to std::string and std::string_view and compares with any text. An
// entry's value type, one of three names, takes one byte.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

namespace velko {

class CompactText {
public:
    static constexpr size_t kInline = 15;

    CompactText() { setInlineSize(0); }
    explicit CompactText(std::string_view text) {
        if (text.size() <= kInline)
            assignInline(text);
        else
            assign(text);
    }
    explicit CompactText(const char* text) : CompactText(std::string_view(text)) {}
    explicit CompactText(const std::string& text) : CompactText(std::string_view(text)) {}
    CompactText(const CompactText& other) {
        // A text kept inline is copied as its 16 bytes.
        if (other.byPointer())
            assign(other.view());
        else
            std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
    }
    CompactText(CompactText&& other) noexcept {
        std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
        other.setInlineSize(0);
    }
    ~CompactText() { release(); }
    /// The text without a copy of its bytes when it is longer than kInline: they must stay
    /// in place for as long as the result (or what it is moved into) lives. A copy of it
    /// holds its own bytes.
    static CompactText borrowing(std::string_view text) {
        CompactText borrowed;
        if (text.size() <= kInline)
            borrowed.assignInline(text);
        else
            borrowed.point(text.data(), text.size(), kBorrowed);
        return borrowed;
    }

    CompactText& operator=(const CompactText& other) {
        if (this != &other && !other.byPointer()) {
            release();
            std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
            return *this;
        }
        return this != &other ? *this = other.view() : *this;
    }
    CompactText& operator=(CompactText&& other) noexcept {
        if (this != &other) {
            release();
            std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
            other.setInlineSize(0);
        }
        return *this;
    }
    CompactText& operator=(std::string_view text);
    CompactText& operator=(const char* text) { return *this = std::string_view(text); }
    CompactText& operator=(const std::string& text) { return *this = std::string_view(text); }

    std::string_view view() const { return {data(), size()}; }
    operator std::string_view() const { return view(); }
    operator std::string() const { return std::string(view()); }

    const char* data() const { return byPointer() ? pointedData() : m_bytes; }
    size_t size() const {
        if (!byPointer())
            return kInline - static_cast<unsigned char>(m_bytes[kInline]);
        uint32_t size = 0;
        std::memcpy(&size, m_bytes + kSizeAt, sizeof size);
        return size;
    }
    bool empty() const { return size() == 0; }
    const char* begin() const { return data(); }
    const char* end() const { return data() + size(); }
    char back() const { return data()[size() - 1]; }
    void clear() { *this = std::string_view(); }

private:
    /// The last byte: kInline minus the size for a text kept inline, kHeap for one on the
    /// heap, whose pointer and 32-bit size then fill the bytes before, kBorrowed for one
    /// kept elsewhere, held the same way but not freed.
    static constexpr unsigned char kHeap = 0xFF;
    static constexpr unsigned char kBorrowed = 0xFE;
    static constexpr size_t kSizeAt = 8;

    unsigned char mark() const { return static_cast<unsigned char>(m_bytes[kInline]); }
    /// Whether the bytes lie elsewhere (on the heap or borrowed).
    bool byPointer() const { return mark() == kHeap || mark() == kBorrowed; }
    const char* pointedData() const {
        const char* data = nullptr;
        std::memcpy(&data, m_bytes, sizeof data);
        return data;
    }
    void setInlineSize(size_t size) { m_bytes[kInline] = static_cast<char>(kInline - size); }
    void assign(std::string_view text);
    /// Holds a text of at most kInline bytes in the object itself.
    void assignInline(std::string_view text) {
        if (!text.empty())
            std::memcpy(m_bytes, text.data(), text.size());
        setInlineSize(text.size());
    }
    /// Holds the pointer and size of a text longer than kInline, with its mark.
    void point(const char* data, size_t size, unsigned char mark);
    void release() {
        if (mark() == kHeap)
            delete[] pointedData();
        setInlineSize(0);
    }

    alignas(8) char m_bytes[16] = {};
};

/// The value type of an entry in one byte: "String", "Int", "Float" or empty.
class ValueTypeName {
public:
    ValueTypeName() = default;
    /// Throws std::invalid_argument for any other name.
    ValueTypeName& operator=(std::string_view name);
    ValueTypeName& operator=(const char* name) { return *this = std::string_view(name); }
    ValueTypeName& operator=(const std::string& name) { return *this = std::string_view(name); }

    std::string_view view() const;
    operator std::string_view() const { return view(); }
    operator std::string() const { return std::string(view()); }
    bool empty() const { return m_index == 0; }

private:
    unsigned char m_index = 0;
};

/// What compares and joins like text here.
template <typename T>
inline constexpr bool isCompactText =
    std::is_same_v<T, CompactText> || std::is_same_v<T, ValueTypeName>;
template <typename T> using IfCompactText = std::enable_if_t<isCompactText<T>, int>;

template <typename T, typename U, IfCompactText<T> = 0,
          std::enable_if_t<std::is_convertible_v<const U&, std::string_view>, int> = 0>
bool operator==(const T& a, const U& b) {
    return a.view() == std::string_view(b);
}

template <typename T, IfCompactText<T> = 0> std::string operator+(const T& a, std::string_view b) {
    std::string joined(a.view());
    joined += b;
    return joined;
}
template <typename T, IfCompactText<T> = 0> std::string operator+(std::string a, const T& b) {
    a += b.view();
    return a;
}
template <typename T, IfCompactText<T> = 0> std::string operator+(const T& a, const T& b) {
    return a + b.view();
}

inline std::ostream& operator<<(std::ostream& out, const CompactText& text) {
    return out << text.view();
}
inline std::ostream& operator<<(std::ostream& out, const ValueTypeName& name) {
    return out << name.view();
}

} // namespace velko
