#pragma once
// What every benchmark figure is printed with: the processors the program may run on (as
// nproc counts them, under taskset too) and the load average of its moment, since a
// figure of a shared machine means little without them.

#include <sched.h>

#include <fstream>
#include <string>

namespace velko::bench {

/// "nproc N, load L": the processors this program may run on and the load average over
/// the last minute.
inline std::string machineNote() {
    cpu_set_t set;
    CPU_ZERO(&set);
    const int processors = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
    std::string load = "?";
    std::ifstream("/proc/loadavg") >> load;
    return "nproc " + std::to_string(processors) + ", load " + load;
}

} // namespace velko::bench
