// Reading one object's entries from a full set of tech trees (36 trees of 3,000 lines),
// against merely listing the folder and reading the bytes of the same files.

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

#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

using namespace velko;
using velko::test::QuietPlatform;

namespace {

constexpr int kLinesPerTree = 3000;

/// Writes the 36 catalogued trees: comments, blank lines and entries of 3,000 objects
/// with states and prerequisite lists, the object's own entry somewhere in the middle.
void writeTrees(const QString& folder, const std::string& object) {
    QDir().mkpath(folder);
    int tree = 0;
    for (const CatalogueRow& row : kTreeCatalogue) {
        std::ofstream out(QDir(folder).filePath(QString::fromLatin1(row.fileName)).toStdString(),
                          std::ios::binary | std::ios::trunc);
        for (int i = 0; i < kLinesPerTree; ++i) {
            if (i == 1500 + tree * 7) {
                out << object << "\t3 yard" << tree << ".odf lab.odf dock.odf\r\n";
            } else if (i % 50 == 0) {
                out << "// Section " << i / 50 << " of the tree, kept by hand\r\n";
            } else if (i % 37 == 0) {
                out << "\r\n";
            } else {
                const int kind = (i * 7 + tree) % 5;
                out << "unit" << i << ".odf\t";
                if (kind == 0)
                    out << "0";
                else if (kind == 1)
                    out << "-1";
                else if (kind == 2)
                    out << "-2";
                else
                    out << kind - 1 << " unit" << i / 2 << ".odf unit" << i / 3 << ".odf";
                out << "\r\n";
            }
        }
        if (!out)
            throw std::runtime_error("cannot write the trees");
        ++tree;
    }
}

struct Setup {
    QTemporaryDir dir;
    QuietPlatform platform;
    std::unique_ptr<AppState> app;
    Document doc;
    QString folder;
};

Setup* g_setup = nullptr;

void BM_ReadTechTrees(benchmark::State& state) {
    for (auto _ : state) {
        g_setup->doc.TechTrees = ReadTechTrees(*g_setup->app, g_setup->doc);
        benchmark::DoNotOptimize(g_setup->doc.TechTrees.data());
    }
    if (g_setup->doc.TechTrees.size() != kTreeCatalogue.size() ||
        g_setup->doc.TechTrees.front().State != 3 || g_setup->platform.messages != 0)
        state.SkipWithError("the trees were not read as written");
}

void BM_PlainRead(benchmark::State& state) {
    for (auto _ : state) {
        qint64 bytes = 0;
        const QStringList names = QDir(g_setup->folder).entryList(QDir::Files, QDir::NoSort);
        for (const QString& name : names) {
            QFile f(QDir(g_setup->folder).filePath(name));
            if (f.open(QIODevice::ReadOnly))
                bytes += f.readAll().size();
        }
        benchmark::DoNotOptimize(bytes);
    }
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
    setup.folder = setup.dir.filePath("game/techtree");
    writeTrees(setup.folder, "fcruise.odf");
    setup.app = std::make_unique<AppState>(setup.platform, setup.dir.filePath("velko.txt"));
    setup.app->GameRoot = QDir::toNativeSeparators(setup.dir.filePath("game")) + QDir::separator();
    setup.doc.OdfFileName = QStringLiteral("fcruise.odf");

    benchmark::RegisterBenchmark("ReadTechTrees", BM_ReadTechTrees)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("PlainRead", BM_PlainRead)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto work = reporter.seconds.find("ReadTechTrees");
    const auto plain = reporter.seconds.find("PlainRead");
    if (work != reporter.seconds.end() && plain != reporter.seconds.end())
        std::printf("trees of one object: read %.2f ms, plain read of %zu trees of %d lines "
                    "%.2f ms, ratio %.2f\n",
                    work->second * 1e3, kTreeCatalogue.size(), kLinesPerTree, plain->second * 1e3,
                    work->second / plain->second);
    return 0;
}
