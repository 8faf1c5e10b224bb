#include "platform/LineScan.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace velko {
namespace {

// The vector loops are built by GCC; clang (the fuzz build) refuses to pass 32-byte vectors
// between functions without AVX and takes the plain loops, which give the same counts.
#if defined(__GNUC__) && !defined(__clang__)
#define VELKO_VECTOR_SCAN 1
#endif

bool isLineEnd(char c) {
    return c == '\n' || c == '\r';
}

#if defined(VELKO_VECTOR_SCAN)
// Thirty-two bytes at a time through the compiler's vector types (one AVX2 register where
// the processor has it, else two SSE2 or NEON halves); a comparison gives -1 in each byte
// where it holds.
using Bytes = signed char __attribute__((vector_size(32)));
/// Counts per byte lane, which wrap around as unsigned numbers do.
using Counts = unsigned char __attribute__((vector_size(32)));
constexpr size_t kWidth = 32;

// The helpers are inlined into the loops, so the way a 32-byte vector would be passed to a
// function of its own never matters.
#pragma GCC diagnostic ignored "-Wpsabi"

[[gnu::always_inline]] inline Bytes load(const char* p) {
    Bytes v;
    std::memcpy(&v, p, kWidth);
    return v;
}

[[gnu::always_inline]] inline Bytes splat(char c) {
    return Bytes{} + static_cast<signed char>(c);
}

[[gnu::always_inline]] inline bool any(Bytes v) {
    std::uint64_t parts[kWidth / 8];
    std::memcpy(parts, &v, kWidth);
    std::uint64_t all = 0;
    for (const std::uint64_t part : parts)
        all |= part;
    return all != 0;
}
#endif

// The bulk loops are built for AVX2 and for the baseline on x86-64 Linux, and the
// processor's variant is chosen when the program starts.
#if defined(VELKO_VECTOR_SCAN) && defined(__x86_64__) && defined(__linux__)
#define VELKO_BULK __attribute__((target_clones("avx2", "default")))
#else
#define VELKO_BULK
#endif

} // namespace

VELKO_BULK size_t countLineEnds(std::string_view bytes, size_t from, size_t to) {
    const char* const p = bytes.data();
    size_t count = 0;
    size_t i = from;
    // Only bytes with a next byte are counted in bulk; the next byte tells a CR of a pair.
    const size_t paired = to < bytes.size() ? to : bytes.size() - (bytes.empty() ? 0 : 1);
#if defined(VELKO_VECTOR_SCAN)
    const Bytes lf = splat('\n');
    const Bytes cr = splat('\r');
    while (i + kWidth <= paired) {
        // Each byte of the sum counts at most 255 blocks before it is added up.
        Counts sum{};
        for (int blocks = 0; blocks < 255 && i + kWidth <= paired; ++blocks, i += kWidth) {
            const Bytes here = load(p + i);
            const Bytes next = load(p + i + 1);
            sum -= reinterpret_cast<Counts>((here == lf) | ((here == cr) & (next != lf)));
        }
        unsigned char lanes[kWidth];
        std::memcpy(lanes, &sum, kWidth);
        for (const unsigned char lane : lanes)
            count += lane;
    }
#endif
    for (; i < paired; ++i)
        count += p[i] == '\n' || (p[i] == '\r' && p[i + 1] != '\n');
    for (; i < to; ++i)
        count += isLineEnd(p[i]);
    return count;
}

VELKO_BULK size_t findLineStartingWith(std::string_view bytes, size_t from, char first,
                                       size_t& lineEnds) {
    const char* const p = bytes.data();
    const size_t size = bytes.size();
    if (from >= size)
        return std::string_view::npos;
    if ((from == 0 || isLineEnd(p[from - 1])) && p[from] == first)
        return from;
    // Invariant: the line ends before position i - 1 are counted.
    size_t i = from + 1;
#if defined(VELKO_VECTOR_SCAN)
    // A candidate is a byte equal to first whose previous byte ends a line. Four blocks are
    // tested together: candidates are rare, and the test is what costs. The line ends among
    // the previous bytes are counted on the way.
    const Bytes lf = splat('\n');
    const Bytes cr = splat('\r');
    const Bytes wanted = splat(first);
    while (i + 4 * kWidth <= size) {
        Counts sum{};
        bool found = false;
        // Each byte of the sum counts at most 4 line ends per round, 63 rounds.
        for (int rounds = 0; rounds < 63 && i + 4 * kWidth <= size; ++rounds) {
            Bytes hits{};
            Counts ends{};
            for (size_t k = 0; k < 4; ++k) {
                const Bytes before = load(p + i + k * kWidth - 1);
                const Bytes here = load(p + i + k * kWidth);
                const Bytes lfBefore = before == lf;
                const Bytes crBefore = before == cr;
                hits |= (here == wanted) & (lfBefore | crBefore);
                ends -= reinterpret_cast<Counts>(lfBefore | (crBefore & (here != lf)));
            }
            if (any(hits)) {
                found = true;
                break;
            }
            sum += ends;
            i += 4 * kWidth;
        }
        unsigned char lanes[kWidth];
        std::memcpy(lanes, &sum, kWidth);
        for (const unsigned char lane : lanes)
            lineEnds += lane;
        if (found)
            break;
    }
#endif
    for (; i < size; ++i) {
        lineEnds += p[i - 1] == '\n' || (p[i - 1] == '\r' && p[i] != '\n');
        if (p[i] == first && isLineEnd(p[i - 1]))
            return i;
    }
    lineEnds += isLineEnd(p[size - 1]);
    return std::string_view::npos;
}

size_t endOfLine(std::string_view bytes, size_t pos) {
    // The line's end is looked for with memchr a stretch at a time: first the LF, then a
    // CR before it; the stretch keeps a file of CR line ends from being searched to its
    // end for each line.
    constexpr size_t kStretch = 256;
    const size_t size = bytes.size();
    if (pos >= size)
        return pos;
    const char* const p = bytes.data();
    while (pos < size) {
        const size_t stretchEnd = std::min(size, pos + kStretch);
        const auto* lf = static_cast<const char*>(std::memchr(p + pos, '\n', stretchEnd - pos));
        const size_t limit = lf ? static_cast<size_t>(lf - p) : stretchEnd;
        if (const auto* cr = static_cast<const char*>(std::memchr(p + pos, '\r', limit - pos)))
            return static_cast<size_t>(cr - p);
        if (lf)
            return limit;
        pos = stretchEnd;
    }
    return size;
}

size_t startOfLine(std::string_view bytes, size_t pos) {
    while (pos > 0 && !isLineEnd(bytes[pos - 1]))
        --pos;
    return pos;
}

size_t afterLineEnd(std::string_view bytes, size_t pos) {
    if (bytes[pos] == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n')
        return pos + 2;
    return pos + 1;
}

} // namespace velko
