// Opening the sounds editor (every event of the object read out of the sound-event
// table) for an object with 25 events, on a generated table of 60,000 lines in 5,000
// blocks, against one plain read of the table's bytes; the heap the opening holds; and the
// opening at 10,000 to 1,000,000 lines, for the time per line.

#include "PlainRead.h"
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
#include <malloc.h>
#include <map>
#include <string>

using namespace velko;
using velko::test::QuietPlatform;

namespace {

/// Twelve lines per block; the full-size table and the sizes whose time per line shows the
/// scaling.
constexpr int kLinesPerBlock = 12;
constexpr int kFullSize = 60000;
constexpr int kScalingSizes[] = {10000, 100000, 1000000};
constexpr int kEvents = 25;

const char* const kRaces[] = {"federation", "klingon", "romulan", "borg", "cardassian"};

std::string blockName(int b) {
    char name[32];
    std::snprintf(name, sizeof name, "event_%05d", b);
    return name;
}

/// Header, comment, eight sound lines, closing line, blank line.
std::string generateTable(int blocks) {
    std::string t;
    for (int b = 0; b < blocks; ++b) {
        t += (b % 3 ? "" : "  ") + blockName(b) + "{\r\n";
        t += "\t// sounds of " + blockName(b) + "\r\n";
        for (int s = 0; s < 8; ++s)
            t += "\tSound <" + std::string(kRaces[(b + s) % 5]) + "> \"snd_" + std::to_string(b) +
                 "_" + std::to_string(s) + ".wav\"\r\n";
        t += "}\r\n\r\n";
    }
    return t;
}

/// One game root with a table of one size, and the object's events spread over the table,
/// the first near its end.
struct Table {
    int lines = 0;
    size_t bytes = 0;
    QString path;
    std::unique_ptr<AppState> app;
    std::vector<OdfEntry> sounds;
};

QuietPlatform* g_platform = nullptr;

/// The object's document as its editor window holds it.
void prepareDocument(Table& table, Document& doc) {
    doc.InitStartupVars();
    doc.ObjectName = "Heavy dreadnought";
    doc.RaceKey = "federation";
    doc.sounds.Sounds = table.sounds;
    doc.sounds.HasSounds = true;
}

/// The sounds editor opened for the object: every event read into the editor's copy of
/// the document's sounds, the first one selected. Gives the number of blocks read.
size_t openEditor(Table& table, Document& doc) {
    prepareDocument(table, doc);
    SoundsEditor editor(*table.app, doc);
    editor.open();
    benchmark::DoNotOptimize(editor.soundItems().size());
    return editor.part().EventBlocks.Blocks.size();
}

void BM_OpenSoundsEditor(benchmark::State& state, Table* table) {
    size_t blocks = 0;
    for (auto _ : state) {
        Document doc;
        blocks = openEditor(*table, doc);
    }
    if (blocks != kEvents || g_platform->messages != 0)
        state.SkipWithError("the events were not read");
}

void BM_PlainRead(benchmark::State& state, Table* table) {
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::plainRead(table->path).size());
}

/// The heap that an opened editor holds beside its document, in bytes.
size_t heldByOpening(Table& table) {
    Document doc;
    prepareDocument(table, doc);
    const size_t before = ::mallinfo2().uordblks;
    SoundsEditor editor(*table.app, doc);
    editor.open();
    return ::mallinfo2().uordblks - before;
}

} // namespace

int main(int argc, char** argv) {
    if (!bench::takeBenchmarkArguments(argc, argv))
        return 1;
    QTemporaryDir dir;
    QuietPlatform platform;
    g_platform = &platform;
    if (!dir.isValid())
        return 1;
    std::vector<int> sizes = {kFullSize};
    sizes.insert(sizes.end(), std::begin(kScalingSizes), std::end(kScalingSizes));
    std::map<int, Table> all;
    for (const int lines : sizes) {
        Table& t = all[lines];
        t.lines = lines;
        const int blocks = lines / kLinesPerBlock;
        const QString game = dir.filePath(QStringLiteral("game%1").arg(lines));
        QDir().mkpath(game);
        t.path = game + QStringLiteral("/events.dat");
        const std::string bytes = generateTable(blocks);
        t.bytes = bytes.size();
        QFile f(t.path);
        if (!f.open(QIODevice::WriteOnly) ||
            f.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
            return 1;
        t.app = std::make_unique<AppState>(platform, dir.filePath("velko.txt"));
        t.app->GameRoot = QDir::toNativeSeparators(game) + QDir::separator();
        for (int e = 0; e < kEvents; ++e) {
            OdfEntry entry;
            entry.Key = "event" + std::to_string(e + 1);
            entry.Value = blockName(blocks - 1 - e * (blocks / kEvents));
            entry.ValueType = "String";
            t.sounds.push_back(entry);
        }
        std::printf("Generated events.dat: %d blocks, %d lines, %zu bytes\n", blocks, lines,
                    bytes.size());
    }
    for (auto& [lines, table] : all) {
        benchmark::RegisterBenchmark(bench::sizedName("OpenSoundsEditor", lines).c_str(),
                                     BM_OpenSoundsEditor, &table)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(bench::sizedName("PlainRead", lines).c_str(), BM_PlainRead,
                                     &table)
            ->Unit(benchmark::kMillisecond);
    }
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    Table& table = all[kFullSize];
    reporter.printRatio("opening the sounds editor, table of " + std::to_string(kFullSize) +
                            " lines",
                        bench::sizedName("OpenSoundsEditor", kFullSize), "plain read of the table",
                        bench::sizedName("PlainRead", kFullSize), 2.5);
    const size_t held = heldByOpening(table);
    const double memory = static_cast<double>(held) / static_cast<double>(table.bytes);
    std::printf("memory of the opening: %.2f MB held for a table of %.2f MB, ratio %.2f (target "
                "1.5) %s\n",
                static_cast<double>(held) / 1e6, static_cast<double>(table.bytes) / 1e6, memory,
                memory <= 1.5 ? "holds" : "MISSED");
    reporter.printScaling("OpenSoundsEditor",
                          std::vector<int>(std::begin(kScalingSizes), std::end(kScalingSizes)), 1,
                          1.3);
    return 0;
}
