// The processors a thread may run on follow its CPU affinity, not the machine's count.

#include "platform/Processors.h"

#include <gtest/gtest.h>

#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

using namespace velko;

TEST(Processors, atLeastOne) {
    EXPECT_GE(usableProcessors(), 1);
}

#ifdef __linux__
// A thread pinned to one or two of the processors it may use counts those, as a process
// started under `taskset` does. The pinning is done on a thread of its own, so that the
// other tests keep theirs.
TEST(Processors, followTheAffinity) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    EXPECT_EQ(usableProcessors(), CPU_COUNT(&allowed));
    std::vector<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE && cpus.size() < 2; ++cpu)
        if (CPU_ISSET(cpu, &allowed))
            cpus.push_back(cpu);
    for (size_t pinned = 1; pinned <= cpus.size(); ++pinned) {
        int seen = 0;
        std::thread([&] {
            cpu_set_t some;
            CPU_ZERO(&some);
            for (size_t i = 0; i < pinned; ++i)
                CPU_SET(cpus[i], &some);
            ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
            seen = usableProcessors();
        }).join();
        EXPECT_EQ(seen, static_cast<int>(pinned));
    }
}
#endif
