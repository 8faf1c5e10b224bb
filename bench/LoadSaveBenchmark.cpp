// Load + classify + save of one object in a full-size game tree, against the time the
// system alone takes for the same disk work: every folder the load and the save list,
// listed with readdir; every file the load opens, read with one read; and every write,
// sync and rename the save makes, made again as they were asked for.

#include "BenchGame.h"
#include "PlainRead.h"
#include "RatioReporter.h"
#include "RecordingFileSystem.h"
#include "support/QuietPlatform.h"

#include "editor/ObjectEditor.h"
#include "editor/SaveObject.h"
#include "game/AppState.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

using namespace velko;
using velko::test::QuietPlatform;

namespace {

struct Object {
    QString path;
    std::string original; ///< the ODF's bytes, put back after each save
    bench::RecordingFileSystem touched;
};

struct Setup : bench::BenchGame {
    Object heavy, ordinary, chained;
};

Setup* g_setup = nullptr;

/// Takes away what the save made anew, so that the writes can be made again as new.
void undoWrites(const Object& object) {
    bench::undoNewEntries(object.touched.writes);
}

std::string readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return f.readAll().toStdString();
}

void putBack(const Object& object) {
    QFile f(object.path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(object.original.data(), static_cast<qint64>(object.original.size())) !=
            static_cast<qint64>(object.original.size()))
        throw std::runtime_error("cannot restore " + object.path.toStdString());
}

/// One editor window's load of the object, then its save. Returns false when the load
/// or the save failed.
bool loadClassifySave(AppState& app, const QString& path) {
    Document doc;
    ObjectEditor editor(app, doc);
    if (editor.load(path) != LoadOutcome::Loaded)
        return false;
    return saveObject(app, doc, editor.form());
}

void prepare(Object& object, const QString& path) {
    object.path = QDir::toNativeSeparators(path);
    object.original = readAll(object.path);
    g_setup->platform.useFiles(&object.touched);
    const int before = g_setup->platform.messages;
    const bool ok = loadClassifySave(*g_setup->app, object.path);
    g_setup->platform.useFiles(nullptr);
    putBack(object);
    // The save's only message is its success message.
    if (!ok || g_setup->platform.messages != before + 1)
        throw std::runtime_error("load and save failed for " + path.toStdString());
    // The save also lists the object's folder when it picks the temporary file's name.
    object.touched.listings.push_back(QFileInfo(object.path).path());
    // Only the save writes, and it writes the object's file. What it made anew goes, so
    // that the floor makes it anew too.
    if (object.touched.writes.empty())
        throw std::runtime_error("the save of " + path.toStdString() + " wrote nothing");
    undoWrites(object);
}

constexpr int kChainLength = 1000;

/// A ship at the end of a chain of base files lying directly in the odf folder, each
/// including the next; gives the ship's path.
QString writeIncludeChain(const QString& root, int length) {
    auto write = [](const QString& path, const std::string& bytes) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) ||
            f.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
                static_cast<qint64>(bytes.size()))
            throw std::runtime_error("cannot write " + path.toStdString());
    };
    const QDir odf(QDir(root).filePath("odf"));
    for (int i = 0; i < length; ++i) {
        std::string body = "chainKey" + std::to_string(i) + " = " + std::to_string(i) + "\r\n";
        if (i + 1 < length)
            body += "#include chainbase" + std::to_string(i + 1) + ".odf\r\n";
        write(odf.filePath(QStringLiteral("chainbase%1.odf").arg(i)), body);
    }
    const QString ship = odf.filePath("ships/fchained.odf");
    write(ship, "unitName = \"Chained\"\r\nrace = \"federation\"\r\n#include chainbase0.odf\r\n");
    return ship;
}

void BM_LoadClassifySave(benchmark::State& state, Object* object) {
    for (auto _ : state) {
        if (!loadClassifySave(*g_setup->app, object->path))
            state.SkipWithError("load or save failed");
        state.PauseTiming();
        putBack(*object);
        state.ResumeTiming();
    }
    state.counters["filesRead"] = static_cast<double>(object->touched.reads.size());
    state.counters["foldersListed"] = static_cast<double>(object->touched.listings.size());
}

void BM_PlainRead(benchmark::State& state, Object* object) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench::replayPlainly(object->touched));
        state.PauseTiming();
        undoWrites(*object);
        putBack(*object);
        state.ResumeTiming();
    }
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
    prepare(setup.heavy, setup.tree.heavyShip);
    prepare(setup.ordinary, setup.tree.ordinaryShip);
    prepare(setup.chained, writeIncludeChain(setup.tree.root, kChainLength));

    const std::pair<const char*, Object*> objects[] = {
        {"heavy", &setup.heavy}, {"ordinary", &setup.ordinary}, {"chain", &setup.chained}};
    for (const auto& [name, object] : objects) {
        benchmark::RegisterBenchmark((std::string("LoadClassifySave/") + name).c_str(),
                                     BM_LoadClassifySave, object)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("PlainRead/") + name).c_str(), BM_PlainRead,
                                     object)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bool held = true;
    for (const auto& [name, object] : objects) {
        const std::string label = std::string(name) + " ship: load + classify + save";
        const std::string floor = "readdir of " + std::to_string(object->touched.listings.size()) +
                                  " folders, one read of each of " +
                                  std::to_string(object->touched.reads.size()) + " files, the " +
                                  std::to_string(object->touched.writes.size()) +
                                  " writes, syncs and renames of the save";
        held = reporter.printRatio(label, std::string("LoadClassifySave/") + name, floor,
                                   std::string("PlainRead/") + name, 2) &&
               held;
    }
    std::printf("every ratio %s its target\n", held ? "holds" : "does NOT hold");
    return 0;
}
