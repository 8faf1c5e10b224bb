#include "platform/ProcessSetup.h"

#include <csignal>

namespace velko {

void PrepareProcess() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

} // namespace velko
