#include "platform/qt/FontWarmUp.h"

#ifdef VELKO_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace velko {

FontWarmUp::FontWarmUp() {
#ifdef VELKO_HAVE_FONTCONFIG
    // fontconfig keeps one configuration for the process and takes the first one that is
    // complete; Qt's own call then finds it loaded.
    m_thread = std::thread([] { FcInit(); });
#endif
}

void FontWarmUp::wait() {
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace velko
