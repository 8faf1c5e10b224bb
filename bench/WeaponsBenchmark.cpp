// Opening the weapons editor for the heavy ship (40 weapons) on the generated full-size
// tree: every weapon's ODF found in the odf folder or below it and read for its display
// name, then every file of the weapon folders read for the weapons that may be added.
// Against it, in the same run: grep listing the files of the same weapon folders that
// name a weapon.

#include "BenchGame.h"
#include "CommandBaseline.h"
#include "RatioReporter.h"
#include "document/Document.h"
#include "editor/ObjectEditor.h"
#include "game/AppState.h"
#include "lists/WeaponsEditor.h"
#include "support/QuietPlatform.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

using namespace velko;
using velko::test::QuietPlatform;

namespace {

/// Each benchmark runs this often; the ratio compares the fastest runs.
constexpr int kRounds = 5;

struct Setup : bench::BenchGame {
    /// The heavy ship as its editor window loaded it.
    Document heavy;
    std::vector<std::string> grep;
    size_t weapons = 0;
    size_t candidates = 0;
};
Setup* g_setup = nullptr;

void BM_OpenWeaponsEditor(benchmark::State& state) {
    for (auto _ : state) {
        // The opening reads the document and changes nothing in it.
        WeaponsEditor editor(*g_setup->app, g_setup->heavy);
        editor.activate(false);
        g_setup->weapons = editor.weaponItems().size();
        g_setup->candidates = editor.candidateItems().size();
        benchmark::DoNotOptimize(g_setup->candidates);
    }
    if (g_setup->weapons != 41 || g_setup->candidates == 0 || g_setup->platform.messages != 0)
        state.SkipWithError("the weapons were not read");
}

void BM_GrepWpnName(benchmark::State& state) {
    bench::runCommandPerIteration(state, g_setup->grep);
}

} // namespace

int main(int argc, char** argv) {
    if (!bench::takeBenchmarkArguments(argc, argv))
        return 1;
    Setup setup;
    g_setup = &setup;
    if (!setup.open())
        return 1;
    std::printf("Generated %d ODFs under %s\n", setup.tree.odfCount,
                qPrintable(QDir::toNativeSeparators(setup.tree.root)));

    {
        ObjectEditor editor(*setup.app, setup.heavy);
        // Its own 40 weapons and the one its class base gives every ship of the class.
        if (editor.load(QDir::toNativeSeparators(setup.tree.heavyShip)) != LoadOutcome::Loaded ||
            setup.heavy.weapons.Weapons.size() != 41) {
            std::printf("The heavy ship did not load with its weapons.\n");
            return 1;
        }
    }
    const QString weapons = setup.tree.root + "odf/weapons";
    const QString special = setup.tree.root + "odf/special_weapons";
    setup.grep = {
        "grep", "-r", "-i", "-l", "wpnname", weapons.toStdString(), special.toStdString()};

    // The two take turns, so that a machine busy with other work slows both alike.
    for (int round = 0; round < kRounds; ++round) {
        benchmark::RegisterBenchmark("OpenWeaponsEditor", BM_OpenWeaponsEditor)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark("GrepWpnName", BM_GrepWpnName)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    reporter.printRatio("opening the weapons editor, 41 weapons and " +
                            std::to_string(setup.candidates) + " offered",
                        "OpenWeaponsEditor", "grep -r -i -l wpnname", "GrepWpnName", 1.3);
    return 0;
}
