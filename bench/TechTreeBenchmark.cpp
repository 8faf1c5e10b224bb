// Reading one object's entries from a full set of tech trees (36 trees of 3,000 lines),
// against merely listing the folder and reading the bytes of the same files; and the same
// at 1,000 to 100,000 lines per tree, for the time per line.

#include "PlainRead.h"
#include "RatioReporter.h"
#include "document/Document.h"
#include "game/AppState.h"
#include "platform/Platform.h"
#include "support/QuietPlatform.h"
#include "techtree/TechTreeFiles.h"
#include "techtree/TreeCatalogue.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>

using namespace velko;
using velko::test::QuietPlatform;

namespace {

/// The full-size figure, and the sizes whose time per line shows the scaling.
constexpr int kLinesPerTree = 3000;
constexpr int kScalingSizes[] = {1000, 10000, 100000};

/// Writes the 36 catalogued trees: comments, blank lines and entries of objects with
/// states and prerequisite lists, the object's own entry in the middle.
void writeTrees(const QString& folder, const std::string& object, int lines) {
    QDir().mkpath(folder);
    int tree = 0;
    for (const CatalogueRow& row : kTreeCatalogue) {
        std::string t;
        auto odf = [&](int n) {
            t += "unit";
            t += std::to_string(n);
            t += ".odf";
        };
        for (int i = 0; i < lines; ++i) {
            if (i == lines / 2 + tree * 7) {
                t += object;
                t += "\t3 yard";
                t += std::to_string(tree);
                t += ".odf lab.odf dock.odf";
            } else if (i % 50 == 0) {
                t += "// Section ";
                t += std::to_string(i / 50);
                t += " of the tree, kept by hand";
            } else if (i % 37 != 0) {
                const int kind = (i * 7 + tree) % 5;
                odf(i);
                t += '\t';
                if (kind < 3) {
                    t += kind == 0 ? "0" : kind == 1 ? "-1" : "-2";
                } else {
                    t += std::to_string(kind - 1);
                    t += ' ';
                    odf(i / 2);
                    t += ' ';
                    odf(i / 3);
                }
            }
            t += "\r\n";
        }
        QFile out(QDir(folder).filePath(QString::fromLatin1(row.fileName)));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            out.write(t.data(), static_cast<qint64>(t.size())) != static_cast<qint64>(t.size()))
            throw std::runtime_error("cannot write the trees");
        ++tree;
    }
}

/// One game root with 36 trees of one size.
struct Trees {
    int lines = 0;
    QString folder;
    std::unique_ptr<AppState> app;
    Document doc;
};

QuietPlatform* g_platform = nullptr;

void BM_ReadTechTrees(benchmark::State& state, Trees* trees) {
    for (auto _ : state) {
        trees->doc.trees.TechTrees = ReadTechTrees(*trees->app, trees->doc).trees;
        benchmark::DoNotOptimize(trees->doc.trees.TechTrees.data());
    }
    const auto& read = trees->doc.trees.TechTrees;
    if (read.size() != kTreeCatalogue.size() || g_platform->messages != 0 ||
        std::any_of(read.begin(), read.end(), [&](const TechTree& t) {
            return t.State != 3 || t.LineNo <= trees->lines / 2;
        }))
        state.SkipWithError("the trees were not read as written");
}

/// Listing the folder with readdir and reading each tree's bytes with one read.
void BM_PlainRead(benchmark::State& state, Trees* trees) {
    const QString folder = trees->folder + u'/';
    for (auto _ : state) {
        size_t bytes = 0;
        for (const std::string& name : bench::plainList(trees->folder))
            bytes += bench::plainRead(folder + QString::fromStdString(name)).size();
        benchmark::DoNotOptimize(bytes);
    }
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
    std::vector<int> sizes = {kLinesPerTree};
    sizes.insert(sizes.end(), std::begin(kScalingSizes), std::end(kScalingSizes));
    std::map<int, Trees> all;
    for (const int lines : sizes) {
        Trees& t = all[lines];
        t.lines = lines;
        const QString game = dir.filePath(QStringLiteral("game%1").arg(lines));
        t.folder = game + QStringLiteral("/techtree");
        writeTrees(t.folder, "fcruise.odf", lines);
        t.app = std::make_unique<AppState>(platform, dir.filePath("velko.txt"));
        t.app->GameRoot = QDir::toNativeSeparators(game) + QDir::separator();
        t.doc.OdfFileName = QStringLiteral("fcruise.odf");
    }
    for (auto& [lines, trees] : all) {
        benchmark::RegisterBenchmark(bench::sizedName("ReadTechTrees", lines).c_str(),
                                     BM_ReadTechTrees, &trees)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(bench::sizedName("PlainRead", lines).c_str(), BM_PlainRead,
                                     &trees)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    reporter.printRatio("trees of one object, " + std::to_string(kTreeCatalogue.size()) +
                            " trees of " + std::to_string(kLinesPerTree) + " lines",
                        bench::sizedName("ReadTechTrees", kLinesPerTree), "plain read",
                        bench::sizedName("PlainRead", kLinesPerTree), 1.5);
    // Lines per tree: the time per line counts the lines of all the trees.
    reporter.printScaling("ReadTechTrees",
                          std::vector<int>(std::begin(kScalingSizes), std::end(kScalingSizes)),
                          static_cast<double>(kTreeCatalogue.size()), 1.3);
    return 0;
}
