// Opening the sounds editor (every event of the object read out of the sound-event
// table) for an object with 25 events, on a generated table of 60,000 lines in 5,000
// blocks, against one plain read of the table's bytes.

#include "RatioReporter.h"
#include "document/Document.h"
#include "game/AppState.h"
#include "lists/SoundEvents.h"
#include "lists/SoundsEditor.h"
#include "platform/Platform.h"
#include "support/QuietPlatform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

using namespace velko;
using velko::test::QuietPlatform;

namespace {

constexpr int kBlocks = 5000;
constexpr int kEvents = 25;

const char* const kRaces[] = {"federation", "klingon", "romulan", "borg", "cardassian"};

std::string blockName(int b) {
    char name[32];
    std::snprintf(name, sizeof name, "event_%04d", b);
    return name;
}

/// Twelve lines per block: header, comment, eight sound lines, closing line, blank line.
std::string generateTable() {
    std::string t;
    for (int b = 0; b < kBlocks; ++b) {
        t += (b % 3 ? "" : "  ") + blockName(b) + "{\r\n";
        t += "\t// sounds of " + blockName(b) + "\r\n";
        for (int s = 0; s < 8; ++s)
            t += "\tSound <" + std::string(kRaces[(b + s) % 5]) + "> \"snd_" + std::to_string(b) +
                 "_" + std::to_string(s) + ".wav\"\r\n";
        t += "}\r\n\r\n";
    }
    return t;
}

struct Setup {
    QTemporaryDir dir;
    QuietPlatform platform;
    std::unique_ptr<AppState> app;
    QString table;
    std::vector<OdfEntry> sounds;
};
Setup* g_setup = nullptr;

void BM_OpenSoundsEditor(benchmark::State& state) {
    size_t listed = 0;
    for (auto _ : state) {
        Document doc;
        doc.InitStartupVars();
        doc.ObjectName = "Heavy dreadnought";
        doc.RaceKey = "federation";
        doc.Sounds = g_setup->sounds;
        doc.HasSounds = true;
        SoundsEditor editor(*g_setup->app, doc);
        editor.open();
        listed = editor.soundItems().size() + doc.EventBlocks.Blocks.size();
        benchmark::DoNotOptimize(listed);
    }
    if (listed == 0 || g_setup->platform.messages != 0)
        state.SkipWithError("the events were not read");
}

void BM_PlainRead(benchmark::State& state) {
    for (auto _ : state) {
        QFile f(g_setup->table);
        if (!f.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot read the table");
        benchmark::DoNotOptimize(f.readAll().size());
    }
}

void BM_ReadLines(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(g_setup->app->files().readLines(g_setup->table).size());
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Setup setup;
    g_setup = &setup;
    if (!setup.dir.isValid())
        return 1;
    setup.table = setup.dir.filePath("events.dat");
    {
        const std::string bytes = generateTable();
        QFile f(setup.table);
        if (!f.open(QIODevice::WriteOnly) ||
            f.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
            return 1;
        std::printf("Generated events.dat: %d blocks, %d lines, %zu bytes\n", kBlocks, kBlocks * 12,
                    bytes.size());
    }
    setup.app = std::make_unique<AppState>(setup.platform, setup.dir.filePath("velko.txt"));
    setup.app->GameRoot = QDir::toNativeSeparators(setup.dir.path()) + QDir::separator();
    // The object's events name blocks spread over the whole table, the last near its end.
    for (int e = 0; e < kEvents; ++e) {
        OdfEntry entry;
        entry.Key = "event" + std::to_string(e + 1);
        entry.Value = blockName(kBlocks - 1 - e * (kBlocks / kEvents));
        entry.ValueType = "String";
        setup.sounds.push_back(entry);
    }

    benchmark::RegisterBenchmark("OpenSoundsEditor", BM_OpenSoundsEditor)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PlainRead", BM_PlainRead)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ReadLines", BM_ReadLines)->Unit(benchmark::kMillisecond);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The table is a text file read line by line: one plain read of it is ReadLines.
    // PlainRead (the bytes alone, from the page cache) is shown for comparison.
    const double open = reporter.seconds["OpenSoundsEditor"];
    const double lines = reporter.seconds["ReadLines"];
    const double bytes = reporter.seconds["PlainRead"];
    if (open > 0 && lines > 0 && bytes > 0)
        std::printf("OpenSoundsEditor %.2f ms, ReadLines %.2f ms, ratio %.2f (target <= 2); "
                    "bytes alone %.3f ms\n",
                    open * 1e3, lines * 1e3, open / lines, bytes * 1e3);
    return 0;
}
