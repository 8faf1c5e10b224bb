// Opening the build menu editor for a station with 12 build items on the generated
// full-size game tree: each item's ODF found (three of them in a subfolder of odf/ships)
// and read for its unit name, then every file directly in odf/ships and odf/stations
// read for the candidates. Against it, grep -i -l unitname over the same files, run in
// the same process's time.

#include "BenchGame.h"
#include "CommandBaseline.h"
#include "RatioReporter.h"
#include "document/Document.h"
#include "game/AppState.h"
#include "platform/FileSystem.h"
#include "support/QuietPlatform.h"
#include "techtree/BuildMenuEditor.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace velko;
using velko::test::QuietPlatform;

namespace {

constexpr int kItems = 12;
/// The opening and grep run this often, taking turns; the ratio compares the fastest runs.
constexpr int kRounds = 5;

struct Setup : bench::BenchGame {
    std::vector<OdfEntry> items;
    /// Every file directly in odf/ships and odf/stations.
    std::vector<std::string> scanned;
    size_t candidates = 0;
};
Setup* g_setup = nullptr;

void BM_OpenBuildMenu(benchmark::State& state) {
    size_t listed = 0;
    for (auto _ : state) {
        Document doc;
        doc.InitStartupVars();
        doc.ObjectName = "Federation Starbase";
        doc.buildMenu.BuildItems = g_setup->items;
        doc.buildMenu.HasBuildItems = true;
        BuildMenuEditor editor(*g_setup->app, doc);
        editor.PopulateForm();
        listed = editor.itemTexts().size() + editor.candidates().size();
        benchmark::DoNotOptimize(listed);
        for (const std::string& item : editor.itemTexts())
            if (item.starts_with('('))
                state.SkipWithError("an item was not found");
    }
    if (listed != kItems + g_setup->candidates || g_setup->platform.messages != 0)
        state.SkipWithError("the build menu was not read");
}

void BM_LoadNewOnly(benchmark::State& state) {
    for (auto _ : state) {
        Document doc;
        doc.InitStartupVars();
        BuildMenuEditor editor(*g_setup->app, doc);
        editor.PopulateForm();
        benchmark::DoNotOptimize(editor.candidates().size());
    }
}

void BM_ReadBytes(benchmark::State& state) {
    FileSystem files;
    for (auto _ : state)
        for (const std::string& f : g_setup->scanned)
            benchmark::DoNotOptimize(files.readBytes(QString::fromStdString(f)).size());
}

/// grep -i -l unitname over the scanned files, its output thrown away.
void BM_GrepUnitName(benchmark::State& state) {
    std::vector<std::string> args = {"grep", "-i", "-l", "unitname"};
    args.insert(args.end(), g_setup->scanned.begin(), g_setup->scanned.end());
    bench::runCommandPerIteration(state, std::move(args));
}

} // namespace

int main(int argc, char** argv) {
    if (!bench::takeBenchmarkArguments(argc, argv))
        return 1;
    Setup setup;
    g_setup = &setup;
    if (!setup.open())
        return 1;
    const bench::GeneratedTree& tree = setup.tree;

    // Nine ships lying directly in odf/ships and three of odf/ships/variants.
    QStringList direct, variants;
    for (const QString& object : tree.objects) {
        if (object.contains("/odf/ships/variants/"))
            variants << object;
        else if (object.contains("/odf/ships/"))
            direct << object;
    }
    QStringList chosen;
    for (int i = 0; i < 9; ++i)
        chosen << direct[static_cast<qsizetype>(i) * direct.size() / 9];
    for (int i = 0; i < 3; ++i)
        chosen << variants[static_cast<qsizetype>(i) * variants.size() / 3];
    for (int i = 0; i < kItems; ++i) {
        OdfEntry item;
        item.Key = "buildItem" + std::to_string(i);
        item.Value = QFileInfo(chosen[i]).completeBaseName().toStdString();
        setup.items.push_back(item);
    }
    for (const char* folder : {"odf/ships", "odf/stations"}) {
        const QString path = QDir(tree.root).filePath(QString::fromLatin1(folder));
        for (const QString& file : FileSystem().listFiles(path))
            setup.scanned.push_back(QDir(path).filePath(file).toStdString());
    }
    {
        Document doc;
        doc.InitStartupVars();
        BuildMenuEditor editor(*setup.app, doc);
        editor.PopulateForm();
        setup.candidates = editor.candidates().size();
    }
    std::printf("Generated tree: %d ODFs; %zu files directly in odf/ships and odf/stations, "
                "%zu candidates\n",
                tree.odfCount, setup.scanned.size(), setup.candidates);

    // The two take turns, so that a machine busy with other work slows both alike.
    for (int round = 0; round < kRounds; ++round) {
        benchmark::RegisterBenchmark("OpenBuildMenu", BM_OpenBuildMenu)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark("GrepUnitName", BM_GrepUnitName)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::RegisterBenchmark("LoadNewOnly", BM_LoadNewOnly)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ReadBytes", BM_ReadBytes)->Unit(benchmark::kMillisecond);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printRatio("opening the build menu editor, 12 items and " +
                            std::to_string(setup.candidates) + " candidates",
                        "OpenBuildMenu", "grep -i -l unitname", "GrepUnitName", 1.5);
    return 0;
}
