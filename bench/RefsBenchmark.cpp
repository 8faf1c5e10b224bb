// Where Used and Find in Game Files on the generated full-size tree (about 3,000 ODFs)
// with its shared files, in the process as the windows ask: the first question (the
// index built) against grep -r -i -n of the same name over the same tree, and a second
// question on the index kept (brought up to date from the files' stamps) against the
// first. The whole process of the command line is timed by bench/refs_process.sh.

#include "BenchGame.h"
#include "CommandBaseline.h"
#include "RatioReporter.h"
#include "SharedFiles.h"
#include "check/FindInGameFiles.h"
#include "check/GameIndex.h"
#include "check/WhereUsed.h"
#include "platform/FileSystem.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace velko;

namespace {

struct Setup {
    QTemporaryDir dir;
    bench::GeneratedTree tree;
    size_t found = 0;
};

Setup* g_setup = nullptr;

void whereUsedOn(GameIndex& index, benchmark::State& state) {
    if (!index.update()) {
        state.SkipWithError("no game tree");
        return;
    }
    const WhereUsedResult result = whereUsed(index, g_setup->tree.ordinaryShip);
    g_setup->found = result.usedBy.size();
    benchmark::DoNotOptimize(result.usedBy.data());
}

void BM_WhereUsedFirst(benchmark::State& state) {
    for (auto _ : state) {
        GameIndex index(g_setup->tree.root);
        whereUsedOn(index, state);
    }
}

void BM_WhereUsedAgain(benchmark::State& state) {
    GameIndex index(g_setup->tree.root);
    index.update();
    for (auto _ : state)
        whereUsedOn(index, state);
    if (index.builds() != 1)
        state.SkipWithError("the index was built again for an unchanged tree");
}

void BM_UpdateUnchanged(benchmark::State& state) {
    GameIndex index(g_setup->tree.root);
    index.update();
    for (auto _ : state)
        benchmark::DoNotOptimize(index.update());
}

/// What Find asks: a key, some 1,600 lines of the tree.
const QString kFindQuery = QStringLiteral("weapon1");

void findOn(GameIndex& index, benchmark::State& state) {
    if (!index.update()) {
        state.SkipWithError("no game tree");
        return;
    }
    const ParsedFindQuery parsed = parseFindQuery(kFindQuery, false, false);
    benchmark::DoNotOptimize(findInGameFiles(index, *parsed.query).data());
}

void BM_FindFirst(benchmark::State& state) {
    for (auto _ : state) {
        GameIndex index(g_setup->tree.root);
        findOn(index, state);
    }
}

void BM_FindAgain(benchmark::State& state) {
    GameIndex index(g_setup->tree.root);
    findOn(index, state);
    for (auto _ : state)
        findOn(index, state);
}

void BM_GrepName(benchmark::State& state) {
    const QString name = fileNameOf(g_setup->tree.ordinaryShip).chopped(4);
    bench::runCommandPerIteration(
        state, {"grep", "-r", "-i", "-n", name.toStdString(), g_setup->tree.root.toStdString()});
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

    using Benchmark = void (*)(benchmark::State&);
    const std::pair<const char*, Benchmark> benchmarks[] = {{"WhereUsedFirst", BM_WhereUsedFirst},
                                                            {"WhereUsedAgain", BM_WhereUsedAgain},
                                                            {"FindFirst", BM_FindFirst},
                                                            {"FindAgain", BM_FindAgain},
                                                            {"UpdateUnchanged", BM_UpdateUnchanged},
                                                            {"GrepName", BM_GrepName}};
    for (const auto& [name, run] : benchmarks)
        benchmark::RegisterBenchmark(name, run)->Unit(benchmark::kMillisecond)->UseRealTime();
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const std::string lines = " (" + std::to_string(setup.found) + " lines)";
    reporter.printRatio("Where Used, first question" + lines, "WhereUsedFirst",
                        "grep -r -i -n of the name over the same tree", "GrepName", 2);
    reporter.printRatio("Where Used, second question on the kept index", "WhereUsedAgain",
                        "the first question", "WhereUsedFirst", 0.1);
    reporter.printRatio("Find " + kFindQuery.toStdString() + ", second question on the kept index",
                        "FindAgain", "the first question", "FindFirst", 0.1);
    return 0;
}
