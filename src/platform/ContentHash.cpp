/*
 * Feeds bytes to an XXH3 streaming state held behind a private pointer; contentHashOf takes the
 * one-call route to the same value.
 */
#include "platform/ContentHash.h"

#include <new>
#include <xxhash.h>

namespace velko {

struct ContentHash::State {
    XXH3_state_t* xxh = XXH3_createState();
    State() {
        // Throwing here skips the destructor, which has nothing to free.
        if (!xxh)
            throw std::bad_alloc();
        XXH3_64bits_reset(xxh);
    }
    ~State() { XXH3_freeState(xxh); }
    State(const State&) = delete;
    State& operator=(const State&) = delete;
};

ContentHash::ContentHash() : m_state(std::make_unique<State>()) {}

ContentHash::~ContentHash() = default;

void ContentHash::add(std::string_view bytes) {
    if (!bytes.empty())
        XXH3_64bits_update(m_state->xxh, bytes.data(), bytes.size());
}

std::uint64_t ContentHash::value() const {
    // The digest leaves the state untouched, so adding may continue afterwards.
    return XXH3_64bits_digest(m_state->xxh);
}

std::uint64_t contentHashOf(std::string_view bytes) {
    return XXH3_64bits(bytes.data(), bytes.size());
}

} // namespace velko
