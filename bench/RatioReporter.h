#pragma once
// Keeps every benchmark run's time per iteration, so that a benchmark can print the
// ratios of its runs at the end. With --benchmark_repetitions each figure is the fastest
// of the repetitions. Every figure printed tells the processors the program may run on
// (as nproc counts them, under taskset too) and the load average of its moment.

#include "MachineNote.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace velko::bench {

/// Takes Google Benchmark's own arguments; false (after saying so) on any other.
inline bool takeBenchmarkArguments(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    return !benchmark::ReportUnrecognizedArguments(argc, argv);
}

/// A benchmark's name for one size: base, "/" and the size.
inline std::string sizedName(const std::string& base, int size) {
    std::string name = base;
    name += '/';
    name += std::to_string(size);
    return name;
}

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

    /// The seconds of the benchmark, or 0 when it did not run.
    double secondsOf(const std::string& name) const {
        const auto it = seconds.find(name);
        return it == seconds.end() ? 0 : it->second;
    }

    /// Prints "<label> (nproc N, load L): <work> ms, <floorLabel> <floor> ms, ratio R
    /// (target T)" and whether the ratio holds; returns whether it holds (false when either
    /// did not run).
    bool printRatio(const std::string& label, const std::string& work,
                    const std::string& floorLabel, const std::string& floor, double target) const {
        const double w = secondsOf(work);
        const double f = secondsOf(floor);
        if (w <= 0 || f <= 0)
            return false;
        const double ratio = w / f;
        const bool holds = ratio <= target;
        std::printf("%s (%s): %.3f ms, %s %.3f ms, ratio %.2f (target %g) %s\n", label.c_str(),
                    machineNote().c_str(), w * 1e3, floorLabel.c_str(), f * 1e3, ratio, target,
                    holds ? "holds" : "MISSED");
        return holds;
    }

    /// Prints the time per line of the benchmark base at each size (sizes in lines;
    /// linesPerSize: how many lines one unit of size stands for, e.g. the number of
    /// trees) and the ratio of the time per line at the largest size to that at the
    /// smallest, beside the target; returns whether it holds.
    bool printScaling(const std::string& base, const std::vector<int>& sizes, double linesPerSize,
                      double target) const {
        std::map<int, double> perLine;
        for (const int size : sizes) {
            const double t = secondsOf(sizedName(base, size));
            if (t <= 0)
                continue;
            perLine[size] = t / (linesPerSize * size);
            std::printf("scaling: %8d lines, %.3f ms, %.2f ns per line\n", size, t * 1e3,
                        perLine[size] * 1e9);
        }
        if (perLine.size() != sizes.size() || perLine.empty())
            return false;
        const double ratio = perLine.rbegin()->second / perLine.begin()->second;
        const bool holds = ratio <= target;
        std::printf("scaling (%s): time per line at %d lines against %d lines, ratio %.2f "
                    "(target %g) %s\n",
                    machineNote().c_str(), perLine.rbegin()->first, perLine.begin()->first, ratio,
                    target, holds ? "holds" : "MISSED");
        return holds;
    }
};

/// Prints "<label>: peak P MB, limit L MB (T x files read F MB + bare window B MB), ratio R
/// (target T)", R being the peak beyond the bare window's over the bytes read, and whether
/// it holds; returns whether it holds.
inline bool printPeakRatio(const std::string& label, double peakBytes, double fileBytes,
                           double bareBytes, double target) {
    if (fileBytes <= 0)
        return false;
    const double ratio = (peakBytes - bareBytes) / fileBytes;
    const bool holds = ratio <= target;
    std::printf("%s (%s): peak %.1f MB, limit %.1f MB (%.0f x files read %.1f MB + bare window "
                "%.1f MB), ratio %.2f (target %.1f) %s\n",
                label.c_str(), machineNote().c_str(), peakBytes / 1e6,
                (target * fileBytes + bareBytes) / 1e6, target, fileBytes / 1e6, bareBytes / 1e6,
                ratio, target, holds ? "holds" : "MISSED");
    return holds;
}

} // namespace velko::bench
