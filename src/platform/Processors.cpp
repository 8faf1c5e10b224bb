/*
 * Counts the processors in the calling thread's affinity mask, or the machine's hardware threads
 * when no mask can be read.
 */
#include "platform/Processors.h"

#include <algorithm>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace velko {

int usableProcessors() {
#ifdef __linux__
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return std::max(1, CPU_COUNT(&allowed));
#endif
    // hardware_concurrency() gives 0 when the number is unknown, hence the floor of 1.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

} // namespace velko
