#pragma once
// Keeps every benchmark run's time per iteration, so that a benchmark can print the
// ratios of its runs at the end. With --benchmark_repetitions each figure is the median
// of the repetitions.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace velko::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                m_times[name].push_back(run.real_accumulated_time /
                                        static_cast<double>(run.iterations));
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                m_medians[name] = run.GetAdjustedRealTime() /
                                  benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    /// Seconds per iteration of the benchmark (the median of its repetitions), or 0 when
    /// it did not run.
    double seconds(const std::string& name) const {
        if (const auto m = m_medians.find(name); m != m_medians.end())
            return m->second;
        const auto t = m_times.find(name);
        if (t == m_times.end() || t->second.empty())
            return 0;
        std::vector<double> v = t->second;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

    /// Prints "<label>: <work> ms, <floorLabel> <floor> ms, ratio R (target T)" and whether
    /// the ratio holds; returns whether it holds (false when either did not run).
    bool printRatio(const std::string& label, const std::string& work,
                    const std::string& floorLabel, const std::string& floor,
                    double target) const {
        const double w = seconds(work);
        const double f = seconds(floor);
        if (w <= 0 || f <= 0)
            return false;
        const double ratio = w / f;
        const bool holds = ratio <= target;
        std::printf("%s: %.3f ms, %s %.3f ms, ratio %.2f (target %.1f) %s\n", label.c_str(),
                    w * 1e3, floorLabel.c_str(), f * 1e3, ratio, target,
                    holds ? "holds" : "MISSED");
        return holds;
    }

private:
    std::map<std::string, std::vector<double>> m_times;
    std::map<std::string, double> m_medians;
};

} // namespace velko::bench
