#pragma once
// The baselines the benchmarks print beside their figures: a command such as grep over
// the same files, started directly (no shell in between), its output thrown away.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace velko::bench {

/// Runs args (the program first, found on PATH) once per iteration of state; a command
/// that cannot start or does not exit with 0 (grep: nothing matched) ends the run with
/// an error.
inline void runCommandPerIteration(benchmark::State& state, std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t child = 0;
        if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("the baseline command cannot be run");
            break;
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the baseline command failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}

} // namespace velko::bench
