// The heavy ship's save with its entries in 36 full-size tech trees and its lines in a
// sound-event table of 60,000 lines, with the backup of every file it replaces and
// without (backups=0): what the backup adds to a save.

#include "BenchGame.h"
#include "RatioReporter.h"
#include "support/QuietPlatform.h"

#include "editor/ObjectEditor.h"
#include "editor/SaveObject.h"
#include "game/AppState.h"
#include "game/BackupSet.h"
#include "lists/SoundEvents.h"
#include "techtree/TechTreeFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

using namespace velko;
using velko::test::QuietPlatform;

namespace {

constexpr int kTrees = 36;
constexpr int kLinesPerTree = 3000;
constexpr int kTableBlocks = 5000;

void writeFile(const QString& path, const std::string& bytes) {
    std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out)
        throw std::runtime_error("cannot write " + path.toStdString());
}

/// Trees of entries with states and prerequisites and comment lines, the heavy ship's
/// entry in the middle of each.
void writeTrees(const QString& folder) {
    QDir().mkpath(folder);
    for (int tree = 0; tree < kTrees; ++tree) {
        std::string t;
        for (int i = 0; i < kLinesPerTree; ++i) {
            if (i == 1500 + tree * 7)
                t += "fheavy.odf\t3 yard" + std::to_string(tree) + ".odf lab.odf dock.odf\r\n";
            else if (i % 50 == 0)
                t += "// Section " + std::to_string(i / 50) + " of the tree\r\n";
            else
                t += "unit" + std::to_string(i) + ".odf\t" + std::to_string(i % 4) + " unit" +
                     std::to_string(i / 2) + ".odf\r\n";
        }
        writeFile(QDir(folder).filePath(QStringLiteral("tree%1.tt").arg(tree)), t);
    }
}

/// Twelve lines per block (header, comment, eight sounds, closing line, blank line), and
/// one block for each of the heavy ship's events.
void writeTable(const QString& path, const std::vector<OdfEntry>& events) {
    static const char* const races[] = {"federation", "klingon", "romulan", "borg", "cardassian"};
    std::string t;
    auto block = [&](const std::string& name, int b) {
        t += name + "{\r\n\t// sounds of " + name + "\r\n";
        for (int s = 0; s < 8; ++s)
            t += "\tSound <" + std::string(races[(b + s) % 5]) + "> \"snd_" + std::to_string(b) +
                 "_" + std::to_string(s) + ".wav\"\r\n";
        t += "}\r\n\r\n";
    };
    for (int b = 0; b < kTableBlocks; ++b) {
        block("event_" + std::to_string(b), b);
        if (b % 200 == 0 && size_t(b / 200) < events.size())
            block(events[size_t(b / 200)].Value, b);
    }
    writeFile(path, t);
}

struct Setup : bench::BenchGame {
    Document doc;
    std::unique_ptr<ObjectEditor> editor;
};
Setup* g_setup = nullptr;

/// Keeps the processor time per iteration beside the real time, since the real time of a
/// save is mostly the file system's, which other work on the machine disturbs.
class TimesReporter : public bench::RatioReporter {
public:
    std::map<std::string, double> cpuSeconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0 || run.error_occurred)
                continue;
            const double time = run.cpu_accumulated_time / static_cast<double>(run.iterations);
            const auto [it, added] = cpuSeconds.emplace(run.run_name.function_name, time);
            if (!added && time < it->second)
                it->second = time;
        }
        RatioReporter::ReportRuns(runs);
    }
};

void BM_Save(benchmark::State& state, bool backups) {
    AppState& app = *g_setup->app;
    app.Backups = backups;
    const int before = g_setup->platform.messages;
    for (auto _ : state)
        if (!saveObject(app, g_setup->doc, g_setup->editor->form()))
            state.SkipWithError("the save failed");
    // One success message per save, nothing else.
    if (g_setup->platform.messages - before != static_cast<int>(state.iterations()))
        state.SkipWithError("the save said more than its success");
    state.counters["backups"] = static_cast<double>(backupFoldersInOrder(app).size());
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
    writeTrees(QDir(tree.root).filePath("techtree"));

    // The heavy ship loaded, its state chosen in every tree, a sound added to its first
    // event: each save rewrites the ODF, the 36 trees and the table.
    setup.editor = std::make_unique<ObjectEditor>(*setup.app, setup.doc);
    if (setup.editor->load(QDir::toNativeSeparators(tree.heavyShip)) != LoadOutcome::Loaded)
        return 1;
    writeTable(eventTablePath(*setup.app), setup.doc.sounds.Sounds);
    setup.doc.trees.TechTrees = ReadTechTrees(*setup.app, setup.doc).trees;
    for (TechTree& record : setup.doc.trees.TechTrees)
        record.State = kStateFree;
    extendEventBlocks(setup.doc.sounds);
    for (size_t i = 0; i < setup.doc.sounds.Sounds.size(); ++i)
        GetEvent(*setup.app, setup.doc, setup.doc.sounds, static_cast<int>(i));
    appendOwnSound(setup.doc, setup.doc.sounds, 0, "added.wav");
    setup.doc.sounds.SoundsChanged = true;
    if (setup.doc.trees.TechTrees.size() != kTrees || setup.doc.sounds.EventBlocks.Blocks.empty()) {
        std::printf("The heavy ship's trees or sound blocks were not read.\n");
        return 1;
    }
    std::printf("Heavy ship with %d trees of %d lines and a table of %zu lines\n", kTrees,
                kLinesPerTree, splitLines(setup.doc.sounds.EventBlocks.tableBytes()).size());

    // Each twice, in turn, so that neither has the machine to itself; the fastest run of
    // each counts.
    for (int round = 0; round < 2; ++round) {
        benchmark::RegisterBenchmark("Save/withoutBackup", BM_Save, false)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark("Save/withBackup", BM_Save, true)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    reporter.printRatio("heavy ship's save with its backup", "Save/withBackup",
                        "the same save without", "Save/withoutBackup", 1.1);
    const auto alone = reporter.seconds.find("Save/withoutBackup");
    const auto backed = reporter.seconds.find("Save/withBackup");
    if (alone != reporter.seconds.end() && backed != reporter.seconds.end()) {
        const double aloneCpu = reporter.cpuSeconds["Save/withoutBackup"];
        const double backedCpu = reporter.cpuSeconds["Save/withBackup"];
        std::printf("heavy ship's save with 36 trees and the sound table: %.2f ms alone, %.2f ms "
                    "with its backup, %+.1f %% (target < 10 %%); processor time %.2f ms and "
                    "%.2f ms, %+.1f %%\n",
                    alone->second * 1e3, backed->second * 1e3,
                    (backed->second / alone->second - 1) * 100, aloneCpu * 1e3, backedCpu * 1e3,
                    (backedCpu / aloneCpu - 1) * 100);
    }
    return 0;
}
