#pragma once
// The system's font configuration read on a thread of its own at start-up.
//
// The frame window's menu bar and status bar are laid out before the window is shown,
// and laying out their text needs the font configuration (fontconfig: some hundred
// configuration files and the font caches), which Qt otherwise reads on the main thread
// when the first text is laid out. Read on a thread while the application connects to
// the display, it is ready by then; the window comes up sooner and shows the same.

#include <thread>

namespace velko {

class FontWarmUp {
public:
    /// Starts the reading where the fonts are found through fontconfig; else nothing.
    FontWarmUp();
    /// Waits for the reading to end. Called before the first text is laid out, so that Qt
    /// does not read the configuration a second time beside it.
    void wait();
    ~FontWarmUp() { wait(); }
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

private:
    std::thread m_thread;
};

} // namespace velko
