// The whole-tree game check on the generated full-size tree (about 3,000 ODFs) with its
// shared files (tech trees, sound-event table, sounds, sprite table), against
// grep -r -c "=" over the same files in the same run.

#include "BenchGame.h"
#include "CommandBaseline.h"
#include "RatioReporter.h"
#include "SharedFiles.h"
#include "check/GameCheck.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace velko;

namespace {

// Lives in main until the results are printed, since the temporary folder is deleted with it. The
// check works on a FileSystem and a root folder, so no AppState is made.
struct Setup {
    QTemporaryDir dir;
    bench::GeneratedTree tree;
    FileSystem disk;
    CheckResult last;
};

Setup* g_setup = nullptr;

// The benchmark's argument is passed on as the thread count. Each result replaces the one before
// in g_setup->last, which is tested after the loop and read again by main.
void BM_CheckGameTree(benchmark::State& state) {
    for (auto _ : state) {
        g_setup->last =
            checkGameTree(g_setup->disk, g_setup->tree.root, {}, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(g_setup->last.problems.data());
    }
    // Keeps a check that stopped early or missed folders from counting as a fast one; a higher
    // count than the ODFs is accepted.
    if (g_setup->last.filesChecked < g_setup->tree.odfCount)
        state.SkipWithError("the check did not read every ODF");
}

void BM_GrepCount(benchmark::State& state) {
    // grep exits with 0 when a line matched.
    bench::runCommandPerIteration(state,
                                  {"grep", "-r", "-c", "=", g_setup->tree.root.toStdString()});
}

} // namespace

int main(int argc, char** argv) {
    if (!bench::takeBenchmarkArguments(argc, argv))
        return 1;
    Setup setup;
    g_setup = &setup;
    if (!setup.dir.isValid())
        return 1;
    setup.tree = bench::takeGameTree(setup.dir.path());
    bench::writeSharedFiles(setup.tree);

    // As many threads as the check chooses for the tree, and one thread.
    benchmark::RegisterBenchmark("CheckGameTree", BM_CheckGameTree)
        ->Arg(0)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("CheckGameTreeOneThread", BM_CheckGameTree)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("GrepCount", BM_GrepCount)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    reporter.printRatio("game check of " + std::to_string(setup.tree.odfCount) + " ODFs (" +
                            std::to_string(setup.last.problems.size()) + " problems)",
                        "CheckGameTree", "grep -r -c \"=\" over the same tree", "GrepCount", 2);
    const double oneThread = reporter.secondsOf("CheckGameTreeOneThread");
    const double grep = reporter.secondsOf("GrepCount");
    if (oneThread > 0 && grep > 0)
        std::printf("on one thread: %.1f ms, %.1f times the grep\n", oneThread * 1e3,
                    oneThread / grep);
    return 0;
}
