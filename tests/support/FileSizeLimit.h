#pragma once
// Runs a check in a process that starts as the program does and may write only small
// files (`ulimit -f`). Meant as the statement of EXPECT_EXIT: the child ends with code 0
// when the check held, 1 when it did not; a child killed by the file-size signal fails
// the expectation.

#include "platform/ProcessSetup.h"

#include <csignal>
#include <cstdlib>
#include <functional>
#include <sys/resource.h>

namespace velko::test {

[[noreturn]] inline void runUnderFileSizeLimit(rlim_t bytes, const std::function<bool()>& check) {
    // The test process may ignore the signal already; the child starts from the system's
    // default, as a freshly started program does.
    std::signal(SIGXFSZ, SIG_DFL);
    prepareProcess();
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::_Exit(check() ? 0 : 1);
}

} // namespace velko::test
