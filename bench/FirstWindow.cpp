// Cold start to first window, measured from outside the program: on an X display without
// a window manager (as under xvfb-run) every top-level window is mapped straight onto the
// root window, so with SubstructureNotify selected on the root the first MapNotify that is
// not a pop-up's (override-redirect) is the moment the program's first window is shown.
// Starts the program and a baseline program in turns, times each from just before the
// fork to that MapNotify, ends the program and compares the fastest runs.
//
//   velko_first_window [--runs N] [--target T] -- program [args] -- baseline [args]
//   (a target of 0 prints the ratio for comparison only)

#include "MachineNote.h"

#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Command {
    std::vector<std::string> args;
    std::vector<double> seconds;

    /// The program's file name and its arguments.
    std::string name() const {
        const std::string& program = args.front();
        const size_t slash = program.rfind('/');
        std::string text = slash == std::string::npos ? program : program.substr(slash + 1);
        for (size_t i = 1; i < args.size(); ++i)
            text += ' ' + args[i];
        return text;
    }
    double fastest() const { return *std::min_element(seconds.begin(), seconds.end()); }
    double median() const {
        std::vector<double> sorted = seconds;
        std::sort(sorted.begin(), sorted.end());
        const size_t n = sorted.size();
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
};

constexpr int kTimeoutMs = 30000;

/// Takes every event waiting; gives whether one was the map of a top-level window.
bool drainEvents(xcb_connection_t* x, xcb_window_t root) {
    bool mapped = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (map->event == root && !map->override_redirect)
                mapped = true;
        }
        std::free(event);
    }
    return mapped;
}

/// The server has handled every request and its events are read.
void sync(xcb_connection_t* x) {
    std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
}

/// Starts the command and gives the seconds to its first top-level map; negative when it
/// exited or timed out first.
double timeFirstWindow(xcb_connection_t* x, xcb_window_t root, const Command& command) {
    std::vector<char*> argv;
    for (const std::string& arg : command.args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    sync(x);
    drainEvents(x, root);
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        execvp(argv[0], argv.data());
        std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(errno));
        _exit(127);
    }
    double seconds = -1;
    pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
    while (seconds < 0) {
        if (drainEvents(x, root)) {
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
            break;
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "%s exited before showing a window\n", argv[0]);
            return -1;
        }
        if (xcb_connection_has_error(x))
            break;
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        if (waited.count() > kTimeoutMs) {
            std::fprintf(stderr, "%s showed no window in %d s\n", argv[0], kTimeoutMs / 1000);
            break;
        }
        poll(&fd, 1, 50);
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    // The server closes the program's windows when its connection goes; let it, so that
    // their events do not reach the next run.
    usleep(100 * 1000);
    sync(x);
    drainEvents(x, root);
    return seconds;
}

int usage(const char* self) {
    std::fprintf(stderr, "usage: %s [--runs N] [--target T] -- program [args] -- baseline [args]\n",
                 self);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 10;
    double target = 1.15;
    std::vector<Command> commands;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            commands.emplace_back();
        } else if (!commands.empty()) {
            commands.back().args.push_back(arg);
        } else if (arg == "--runs" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else if (arg == "--target" && i + 1 < argc) {
            target = std::atof(argv[++i]);
        } else {
            return usage(argv[0]);
        }
    }
    if (commands.size() != 2 || commands[0].args.empty() || commands[1].args.empty() || runs < 1)
        return usage(argv[0]);

    int screenNumber = 0;
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> x(
        xcb_connect(nullptr, &screenNumber), xcb_disconnect);
    if (xcb_connection_has_error(x.get())) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x.get()));
    for (int s = 0; s < screenNumber; ++s)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x.get(), root, XCB_CW_EVENT_MASK, &mask);
    sync(x.get());

    // In turns, so that a machine busy with other work slows both alike.
    for (int run = 0; run < runs; ++run)
        for (Command& command : commands) {
            const double seconds = timeFirstWindow(x.get(), root, command);
            if (seconds < 0)
                return 1;
            command.seconds.push_back(seconds);
        }

    for (const Command& command : commands)
        std::printf("first window of %s: fastest %.1f ms, median %.1f ms of %d runs\n",
                    command.name().c_str(), command.fastest() * 1e3, command.median() * 1e3, runs);
    const double ratio = commands[0].fastest() / commands[1].fastest();
    char verdict[64] = "(for comparison)";
    if (target > 0)
        std::snprintf(verdict, sizeof verdict, "(target %.2f) %s", target,
                      ratio <= target ? "holds" : "MISSED");
    std::printf("cold start to first window (%s): %s %.1f ms, %s %.1f ms, ratio %.2f %s\n",
                velko::bench::machineNote().c_str(), commands[0].name().c_str(),
                commands[0].fastest() * 1e3, commands[1].name().c_str(),
                commands[1].fastest() * 1e3, ratio, verdict);
    std::printf("medians: ratio %.2f\n", commands[0].median() / commands[1].median());
    return 0;
}
