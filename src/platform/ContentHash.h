#pragma once
// A fast 64-bit hash of a file's bytes, taken while they are read, so that a later look
// at the file can tell whether its bytes are still the ones read without keeping them:
// XXH3 of the system's xxHash library. It guards against another program's changes, not
// against an attacker, and its value is only ever compared within one run of the program.

#include <cstdint>
#include <memory>
#include <string_view>

namespace velko {

class ContentHash {
public:
    ContentHash();
    ~ContentHash();
    ContentHash(const ContentHash&) = delete;
    ContentHash& operator=(const ContentHash&) = delete;

    /// Adds the next bytes; the hash of bytes added in pieces is that of the bytes whole,
    /// wherever they were cut.
    void add(std::string_view bytes);
    /// The hash of every byte added so far.
    std::uint64_t value() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

/// The hash of bytes whole, as ContentHash gives it.
std::uint64_t contentHashOf(std::string_view bytes);

} // namespace velko
