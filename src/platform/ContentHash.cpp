#include "platform/ContentHash.h"

#include <algorithm>
#include <cstring>

#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#include <immintrin.h>
#define VELKO_AVX2_HASH 1
#endif

// GCC unrolls the eight stripes of a block fully and then runs out of vector registers;
// one stripe at a time is a third faster.
#if defined(__GNUC__) && !defined(__clang__)
#define VELKO_ONE_STRIPE_AT_A_TIME _Pragma("GCC unroll 1")
#else
#define VELKO_ONE_STRIPE_AT_A_TIME
#endif

namespace velko {
namespace {

// Each block is eight stripes of 64 bytes, one 64-bit word per lane. A word w of a stripe
// adds (low half of w ^ key) * (high half of w ^ key) to its lane, and w itself to its
// neighbour lane, so that no byte is lost where a half is zero; each stripe of a block has
// keys of its own, so that swapped stripes change the sum. After each block every lane is
// scrambled by a bijection, which keeps the order of the blocks in the hash. The 32-by-32
// bit products are what AVX2 multiplies four at a time.
constexpr std::size_t kStripeSize = 64;
constexpr std::size_t kStripes = ContentHash::kBlockSize / kStripeSize;
constexpr std::size_t kLanes = ContentHash::kLanes;
constexpr std::uint64_t kScramblePrime = 0x9E3779B1u;
constexpr std::uint64_t kMixPrime = 0x9E3779B185EBCA87ull;

struct Keys {
    std::uint64_t stripe[kStripes][kLanes];
    std::uint64_t scramble[kLanes];
    std::uint64_t start[kLanes];
};

constexpr std::uint64_t nextKey(std::uint64_t& state) {
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr Keys makeKeys() {
    Keys keys{};
    std::uint64_t state = 0x56454C4B4FULL;
    for (auto& stripe : keys.stripe)
        for (std::uint64_t& key : stripe)
            key = nextKey(state);
    for (std::uint64_t& key : keys.scramble)
        key = nextKey(state);
    for (std::uint64_t& key : keys.start)
        key = nextKey(state);
    return keys;
}

alignas(32) constexpr Keys kKeys = makeKeys();

std::uint64_t mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 33);
}

void hashBlocksPortable(std::uint64_t* lanes, const char* data, std::size_t blocks) {
    for (std::size_t b = 0; b < blocks; ++b) {
        for (std::size_t s = 0; s < kStripes; ++s, data += kStripeSize) {
            std::uint64_t words[kLanes];
            std::memcpy(words, data, kStripeSize);
            for (std::size_t l = 0; l < kLanes; ++l) {
                const std::uint64_t keyed = words[l] ^ kKeys.stripe[s][l];
                lanes[l] += (keyed & 0xFFFFFFFFu) * (keyed >> 32);
                lanes[l ^ 1] += words[l];
            }
        }
        for (std::size_t l = 0; l < kLanes; ++l)
            lanes[l] = (lanes[l] ^ (lanes[l] >> 47) ^ kKeys.scramble[l]) * kScramblePrime;
    }
}

#if defined(VELKO_AVX2_HASH)
[[gnu::target("avx2")]] inline __m256i loadWords(const void* p) {
    return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}

[[gnu::target("avx2")]] inline __m256i stripeStep(__m256i lane, __m256i words, __m256i key) {
    const __m256i keyed = _mm256_xor_si256(words, key);
    lane = _mm256_add_epi64(lane, _mm256_mul_epu32(keyed, _mm256_srli_epi64(keyed, 32)));
    // Each word to its neighbour lane: 0 and 1, 2 and 3 change places.
    return _mm256_add_epi64(lane, _mm256_shuffle_epi32(words, _MM_SHUFFLE(1, 0, 3, 2)));
}

[[gnu::target("avx2")]] inline __m256i scramble(__m256i lane, __m256i key) {
    lane = _mm256_xor_si256(_mm256_xor_si256(lane, _mm256_srli_epi64(lane, 47)), key);
    const __m256i prime = _mm256_set1_epi64x(static_cast<long long>(kScramblePrime));
    const __m256i low = _mm256_mul_epu32(lane, prime);
    const __m256i high = _mm256_mul_epu32(_mm256_srli_epi64(lane, 32), prime);
    return _mm256_add_epi64(low, _mm256_slli_epi64(high, 32));
}

[[gnu::target("avx2")]] void hashBlocksAvx2(std::uint64_t* lanes, const char* data,
                                            std::size_t blocks) {
    __m256i first = loadWords(lanes);
    __m256i second = loadWords(lanes + 4);
    for (std::size_t b = 0; b < blocks; ++b) {
        VELKO_ONE_STRIPE_AT_A_TIME
        for (std::size_t s = 0; s < kStripes; ++s, data += kStripeSize) {
            first = stripeStep(first, loadWords(data), loadWords(kKeys.stripe[s]));
            second = stripeStep(second, loadWords(data + 32), loadWords(kKeys.stripe[s] + 4));
        }
        first = scramble(first, loadWords(kKeys.scramble));
        second = scramble(second, loadWords(kKeys.scramble + 4));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(lanes), first);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(lanes + 4), second);
}
#endif

void hashBlocks(std::uint64_t* lanes, const char* data, std::size_t blocks) {
    if (blocks == 0)
        return;
#if defined(VELKO_AVX2_HASH)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        hashBlocksAvx2(lanes, data, blocks);
        return;
    }
#endif
    hashBlocksPortable(lanes, data, blocks);
}

using BlockStep = void (*)(std::uint64_t*, const char*, std::size_t);

/// The hash of lanes that took every whole block, of the bytes left after them and of the
/// number of bytes: the rest is padded with zeros to a block, which the count tells apart.
std::uint64_t finish(const std::uint64_t* taken, const char* rest, std::size_t restSize,
                     std::uint64_t size, BlockStep step) {
    std::uint64_t lanes[kLanes];
    std::memcpy(lanes, taken, sizeof lanes);
    if (restSize > 0) {
        char block[ContentHash::kBlockSize] = {};
        std::memcpy(block, rest, restSize);
        step(lanes, block, 1);
    }
    std::uint64_t h = size * kMixPrime;
    for (const std::uint64_t lane : lanes)
        h = (h ^ mix(lane)) * kMixPrime + 0x27D4EB2F165667C5ull;
    return mix(h);
}

} // namespace

ContentHash::ContentHash() {
    std::memcpy(m_lanes, kKeys.start, sizeof m_lanes);
}

void ContentHash::add(std::string_view bytes) {
    if (bytes.empty())
        return;
    m_size += bytes.size();
    if (m_pendingSize > 0) {
        const std::size_t taken = std::min(bytes.size(), kBlockSize - m_pendingSize);
        std::memcpy(m_pending + m_pendingSize, bytes.data(), taken);
        m_pendingSize += taken;
        bytes.remove_prefix(taken);
        if (m_pendingSize < kBlockSize)
            return;
        hashBlocks(m_lanes, m_pending, 1);
        m_pendingSize = 0;
    }
    const std::size_t blocks = bytes.size() / kBlockSize;
    hashBlocks(m_lanes, bytes.data(), blocks);
    bytes.remove_prefix(blocks * kBlockSize);
    if (!bytes.empty())
        std::memcpy(m_pending, bytes.data(), bytes.size());
    m_pendingSize = bytes.size();
}

std::uint64_t ContentHash::value() const {
    return finish(m_lanes, m_pending, m_pendingSize, m_size, hashBlocks);
}

std::uint64_t contentHashOf(std::string_view bytes) {
    ContentHash hash;
    hash.add(bytes);
    return hash.value();
}

std::uint64_t portableContentHashOf(std::string_view bytes) {
    std::uint64_t lanes[kLanes];
    std::memcpy(lanes, kKeys.start, sizeof lanes);
    const std::size_t blocks = bytes.size() / ContentHash::kBlockSize;
    hashBlocksPortable(lanes, bytes.data(), blocks);
    const std::size_t whole = blocks * ContentHash::kBlockSize;
    return finish(lanes, bytes.data() + whole, bytes.size() - whole, bytes.size(),
                  hashBlocksPortable);
}

} // namespace velko
