#pragma once
// A fast 64-bit hash of a file's bytes, taken while they are read, so that a later look
// at the file can tell whether its bytes are still the ones read without keeping them.
// It guards against another program's changes, not against an attacker, and its value is
// only ever compared within one run of the program.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velko {

class ContentHash {
public:
    /// Bytes are hashed in blocks of this size; fewer wait for the next piece.
    static constexpr std::size_t kBlockSize = 512;
    static constexpr std::size_t kLanes = 8;

    ContentHash();
    /// Adds the next bytes; the hash of bytes added in pieces is that of the bytes whole,
    /// wherever they were cut.
    void add(std::string_view bytes);
    /// The hash of every byte added so far.
    std::uint64_t value() const;

private:
    std::uint64_t m_lanes[kLanes];
    char m_pending[kBlockSize];
    std::size_t m_pendingSize = 0;
    std::uint64_t m_size = 0;
};

/// The hash of bytes whole, as ContentHash gives it.
std::uint64_t contentHashOf(std::string_view bytes);

/// The same through the plain loop that processors without AVX2 take, for the test that
/// both loops give one hash.
std::uint64_t portableContentHashOf(std::string_view bytes);

} // namespace velko
