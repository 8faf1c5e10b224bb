#pragma once
// Keeps every benchmark run's time per iteration, so that a benchmark can print the
// ratios of its runs at the end.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace velko::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    /// Seconds per iteration by benchmark name; of a benchmark run several times (or
    /// registered several times under one name), the fastest run, which a busy machine
    /// disturbed least.
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0 || run.error_occurred)
                continue;
            const double time = run.real_accumulated_time / static_cast<double>(run.iterations);
            const auto [it, added] = seconds.emplace(run.run_name.function_name, time);
            if (!added && time < it->second)
                it->second = time;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace velko::bench
