/*
 * Ignores SIGXFSZ for the whole process, so one early call covers every thread.
 */
#include "platform/ProcessSetup.h"

#include <csignal>

namespace velko {

void prepareProcess() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

} // namespace velko
