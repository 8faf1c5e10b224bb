// The whole-tree game check on the generated full-size tree (about 3,000 ODFs) with its
// shared files (tech trees, sound-event table, sounds, sprite table), against
// grep -r -c "=" over the same files in the same run.

#include "BenchGame.h"
#include "CommandBaseline.h"
#include "RatioReporter.h"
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

// Both the number of sound files written and the modulus of the file names in the event table, so
// the blocks refer only to snd0.wav to snd59.wav, which exist.
constexpr int kSoundFiles = 60;
constexpr std::array<const char*, 6> kTrees = {"tech1.tt", "fulltech.tt", "freetech.tt",
                                               "nosci.tt", "nospweap.tt", "nosuper.tt"};

// Makes the parent folder first, then replaces the file's content. Binary mode keeps the CRLF
// written here as it is on any platform.
void writeLines(const QString& path, const std::vector<std::string>& lines) {
    QDir().mkpath(QFileInfo(path).path());
    std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines)
        out << line << "\r\n";
    // A stream that has failed stays failed, so one test after the loop covers the opening and the
    // writes before it.
    if (!out)
        throw std::runtime_error("cannot write " + path.toStdString());
}

/// Trees naming every object, blocks for the objects' sound events, the sound files and
/// the sprite entries, as a game tree of that size has them.
void writeSharedFiles(const bench::GeneratedTree& tree) {
    std::vector<std::string> names;
    for (const QString& path : tree.objects)
        names.push_back(QFileInfo(path).completeBaseName().toStdString());

    // The tree's index t shifts the choice of state, so an object differs from tree to tree.
    // Object 5 gets -1 in tree 0 (5 % 4 = 1), state 2 with objects 4 and 3 as prerequisites in
    // tree 1 (6 % 4 = 2), and 0 in tree 3 (8 % 4 = 0).
    for (size_t t = 0; t < kTrees.size(); ++t) {
        std::vector<std::string> lines = {"// Tech tree of the generated game", ""};
        for (size_t i = 0; i < names.size(); ++i) {
            if (i % 40 == 0)
                lines.push_back("// Section " + std::to_string(i / 40));
            std::string line = names[i] + ".odf\t";
            // The first two objects always take state 0, because the last branch reads names[i -
            // 1] and names[i - 2].
            if (i < 2 || (i + t) % 4 == 0)
                line += "0";
            else if ((i + t) % 4 == 1)
                line += "-1";
            else
                line += "2 " + names[i - 1] + ".odf " + names[i - 2] + ".odf";
            lines.push_back(line);
        }
        // The path is joined without a separator, so tree.root has to end with one.
        writeLines(tree.root + "techtree/" + kTrees[t], lines);
    }

    // A set, so a block name that comes up twice is written once, and the sorted order gives the
    // same numbering n for the same objects.
    std::set<std::string> blocks = {"fdie", "kdie", "rdie", "bdie", "cdie", "sdie"};
    for (const char* race : {"f", "k", "r", "b", "c", "s"})
        for (const char* cls : {"scout", "destroyer", "cruiser", "battleship", "transport"})
            blocks.insert(std::string(race) + cls + "_start");
    for (const std::string& name : names)
        for (const char* event : {"_sel", "_move", "_build"})
            blocks.insert(name + event);
    std::vector<std::string> events = {"// Sound events of the generated game", ""};
    int n = 0;
    for (const std::string& block : blocks) {
        events.push_back(block + "{");
        events.push_back("\tSound <federation> \"snd" + std::to_string(n % kSoundFiles) + ".wav\"");
        // Seven files on from the first sound, wrapping at the end: block 55 names snd55.wav and
        // snd2.wav (62 % 60). The two never coincide.
        events.push_back("\tSound <klingon> \"snd" + std::to_string((n + 7) % kSoundFiles) +
                         ".wav\"");
        events.push_back("}");
        ++n;
    }
    writeLines(tree.root + "events.dat", events);
    for (int i = 0; i < kSoundFiles; ++i)
        writeLines(tree.root + "sounds/snd" + QString::number(i) + ".wav", {"RIFF"});

    std::vector<std::string> sprites = {"# Interface pictures of the generated game", ""};
    for (const std::string& name : names) {
        // Repeated for each object, ahead of its six entries: five numbered ones that share one
        // wf_ texture name, and one b_ entry.
        sprites.push_back("@tmaterial=interface");
        for (int w = 1; w <= 5; ++w)
            sprites.push_back(name + "w" + std::to_string(w) + "\twf_" + name + "\t0\t0\t128\t128");
        sprites.push_back("b_" + name + "\tbb_" + name + "\t0\t0\t64\t64");
    }
    writeLines(tree.root + "sprites/gui_global.spr", sprites);
}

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
    // The new temporary folder itself becomes the root, as takeGameTree wants an existing, empty
    // one.
    setup.tree = bench::takeGameTree(setup.dir.path());
    // Has to come before the benchmarks run, so that the check and grep read the same files and
    // the writing is not timed.
    writeSharedFiles(setup.tree);

    // As many threads as the check chooses for the tree, and one thread.
    benchmark::RegisterBenchmark("CheckGameTree", BM_CheckGameTree)
        ->Arg(0)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    // Registered under its own name, because the times are looked up by name below and an argument
    // is not part of the function name.
    benchmark::RegisterBenchmark("CheckGameTreeOneThread", BM_CheckGameTree)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    // Real time is what counts here: grep works in a child process, whose processor time the
    // benchmark's own thread does not show.
    benchmark::RegisterBenchmark("GrepCount", BM_GrepCount)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // The problem count is that of the check that ran last, whichever thread count it had.
    reporter.printRatio("game check of " + std::to_string(setup.tree.odfCount) + " ODFs (" +
                            std::to_string(setup.last.problems.size()) + " problems)",
                        "CheckGameTree", "grep -r -c \"=\" over the same tree", "GrepCount", 2);
    const double oneThread = reporter.secondsOf("CheckGameTreeOneThread");
    const double grep = reporter.secondsOf("GrepCount");
    // Needs both times, and the test also keeps the division away from zero.
    if (oneThread > 0 && grep > 0)
        std::printf("on one thread: %.1f ms, %.1f times the grep\n", oneThread * 1e3,
                    oneThread / grep);
    return 0;
}
