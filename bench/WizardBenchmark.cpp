// The creation of a new ship through the new object wizard's rules on the generated
// full-size tree (1,050 ODFs directly in odf/ships, a sprite table with the entries of
// every ship and station): the four steps filled in as a user fills them, then Finish,
// which refuses an ODF existing in any letter case, writes the new ODF and appends its
// block to the sprite table. Against it, the floor of its target: the disk work of a first
// creation, noted through the file layer, made again with the system alone (every folder
// listed with readdir, every file read with one read, every write, sync and rename as the
// creation asked for it). For comparison: the same bytes of the ODF and of the block
// written with plain system calls (one open, one write, one close each, no sync), alone
// and after one plain read of the names in odf/ships.

#include "BenchGame.h"
#include "RatioReporter.h"
#include "RecordingFileSystem.h"
#include "support/QuietPlatform.h"

#include "game/AppState.h"
#include "game/BackupSet.h"
#include "platform/FileSystem.h"
#include "wizard/NewObjectFiles.h"
#include "wizard/ObjectWizard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

using namespace velko;
using velko::test::QuietPlatform;

namespace {

const QString kSpriteTable = QStringLiteral("sprites/gui_global.spr");

struct Setup : bench::BenchGame {
    /// The disk work of a first creation without backups.
    bench::RecordingFileSystem creation;
    QString odf;          ///< the new ship's ODF
    QString folder;       ///< its folder
    QString table;        ///< the sprite table
    qint64 tableSize = 0; ///< the table's size before a creation
    std::string odfBytes;
    std::string blockBytes;
};
Setup* g_setup = nullptr;

/// The wireframe and build button entries of every ship and station, as the table of a
/// game of that size holds them.
void writeSpriteTable(const QString& path, const QStringList& objects) {
    QDir().mkpath(QFileInfo(path).path());
    std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
    out << "# Interface pictures of the generated game\r\n\r\n";
    for (const QString& object : objects) {
        const std::string name = QFileInfo(object).completeBaseName().toStdString();
        out << "@tmaterial=interface\r\n";
        for (int w = 1; w <= 5; ++w)
            out << name << 'w' << w << "\twf_" << name << "\t0\t0\t128\t128\r\n";
        out << "b_" << name << "\tbb_" << name << "\t0\t0\t64\t64\r\n";
    }
    if (!out)
        throw std::runtime_error("cannot write " + path.toStdString());
}

/// The wizard's four steps as a user goes through them for a Federation light cruiser;
/// gives the new ODF's path, or nothing when Finish created nothing.
std::optional<QString> createShipThroughWizard(AppState& app) {
    ObjectWizard wizard(app);
    wizard.next();
    const QString names[] = {QStringLiteral("galaxy.odf"), QStringLiteral("wf_galaxy.tga"),
                             QStringLiteral("bb_galaxy.tga")};
    for (int box = kOdfNameBox; box <= kBuildTargaBox; ++box) {
        wizard.setText(box, names[box]);
        if (!wizard.leaveFileNameBox(box))
            return std::nullopt;
    }
    wizard.next();
    wizard.next();
    wizard.setText(kClassBox, QStringLiteral("Galaxy"));
    const QString row[kValuesPerRow] = {"0", "0", "64", "64"};
    for (int r = 0; r < kWireframeRows; ++r)
        for (int v = 0; v < kValuesPerRow; ++v)
            wizard.setText(wireframeBox(r, v), row[v]);
    wizard.setText(kWireframeReferenceBox, QStringLiteral("256"));
    const QString button[kValuesPerRow] = {"64", "0", "32", "32"};
    for (int v = 0; v < kValuesPerRow; ++v)
        wizard.setText(buildButtonBox(v), button[v]);
    wizard.setText(kBuildReferenceBox, QStringLiteral("128"));
    wizard.chooseRace(static_cast<int>(raceEntries().indexOf(QStringLiteral("Federation"))));
    wizard.chooseShip();
    wizard.chooseShipType(
        static_cast<int>(shipTypeEntries().indexOf(QStringLiteral("Light Cruiser"))));
    return wizard.next();
}

/// Puts the tree back as it was before a creation: no new ODF, the table at its old
/// size, no backup folders.
void undoCreation(Setup& s) {
    if (!QFile::remove(s.odf) || !QFile::resize(s.table, s.tableSize))
        throw std::runtime_error("cannot undo the creation");
    for (const QString& folder : backupFoldersInOrder(*s.app))
        QDir(joinPath(backupsFolder(*s.app), folder)).removeRecursively();
}

void BM_CreateShip(benchmark::State& state, bool backups) {
    Setup& s = *g_setup;
    s.app->Backups = backups;
    const int before = s.platform.messages;
    for (auto _ : state) {
        if (createShipThroughWizard(*s.app) != s.odf)
            state.SkipWithError("the wizard did not create the ship");
        state.PauseTiming();
        undoCreation(s);
        state.ResumeTiming();
    }
    // One success message per creation, nothing else.
    if (s.platform.messages - before != static_cast<int>(state.iterations()))
        state.SkipWithError("the creation said more than its success");
}

void writeAll(int fd, const std::string& bytes) {
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("plain write failed");
    ::close(fd);
}

/// The new ODF and the block written with plain system calls; withListing: after reading
/// every name of the ODF's folder.
void BM_PlainWrites(benchmark::State& state, bool withListing) {
    Setup& s = *g_setup;
    const QByteArray odf = QFile::encodeName(s.odf);
    const QByteArray table = QFile::encodeName(s.table);
    const QByteArray folder = QFile::encodeName(s.folder);
    size_t names = 0;
    for (auto _ : state) {
        if (withListing) {
            DIR* handle = ::opendir(folder.constData());
            if (!handle)
                throw std::runtime_error("cannot list the folder");
            while (const dirent* entry = ::readdir(handle))
                names += entry->d_name[0] != 0;
            ::closedir(handle);
        }
        writeAll(::open(odf.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644),
                 s.odfBytes);
        writeAll(::open(table.constData(), O_WRONLY | O_APPEND | O_CLOEXEC), s.blockBytes);
        state.PauseTiming();
        undoCreation(s);
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(names);
}

/// The first creation's disk work made again with the system alone.
void BM_PlainReplay(benchmark::State& state) {
    Setup& s = *g_setup;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench::replayPlainly(s.creation));
        state.PauseTiming();
        undoCreation(s);
        bench::undoNewEntries(s.creation.writes);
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
    const bench::GeneratedTree& tree = setup.tree;
    setup.table = setup.app->gamePath(kSpriteTable);
    writeSpriteTable(setup.table, tree.objects);
    setup.tableSize = QFileInfo(setup.table).size();
    setup.folder = setup.app->gamePath(QStringLiteral("odf/ships"));
    setup.odf = QDir::toNativeSeparators(setup.folder + QStringLiteral("/galaxy.odf"));

    // The bytes a creation writes, taken from a first creation through the wizard, whose
    // disk work is noted.
    setup.app->Backups = false;
    setup.platform.useFiles(&setup.creation);
    const std::optional<QString> first = createShipThroughWizard(*setup.app);
    setup.platform.useFiles(nullptr);
    if (first != setup.odf) {
        std::printf("The wizard did not create the new ship.\n");
        return 1;
    }
    {
        FileSystem files;
        setup.odfBytes = files.readBytes(setup.odf);
        setup.blockBytes =
            files.readBytes(setup.table).substr(static_cast<size_t>(setup.tableSize));
    }
    undoCreation(setup);
    bench::undoNewEntries(setup.creation.writes);
    std::printf(
        "Generated %d ODFs, %zu in odf/ships; sprite table of %lld bytes; the creation "
        "writes %zu + %zu bytes\n",
        tree.odfCount,
        static_cast<size_t>(QDir(setup.app->gamePath("odf/ships")).entryList(QDir::Files).size()),
        static_cast<long long>(setup.tableSize), setup.odfBytes.size(), setup.blockBytes.size());

    // In turns, so that a machine busy with other work slows each alike.
    for (int round = 0; round < 3; ++round) {
        benchmark::RegisterBenchmark("CreateShip/withoutBackup", BM_CreateShip, false)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark("PlainWrites", BM_PlainWrites, false)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark("PlainWrites/afterListing", BM_PlainWrites, true)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark("PlainReplay", BM_PlainReplay)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark("CreateShip/withBackup", BM_CreateShip, true)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double alone = reporter.secondsOf("CreateShip/withoutBackup");
    const double plain = reporter.secondsOf("PlainWrites");
    if (alone > 0 && plain > 0)
        std::printf("new ship through the wizard, backups off: %.3f ms, plain writes of its ODF "
                    "and sprite block %.3f ms, %.1f times\n",
                    alone * 1e3, plain * 1e3, alone / plain);
    reporter.printRatio("new ship through the wizard, backups off", "CreateShip/withoutBackup",
                        "readdir of " + std::to_string(setup.creation.listings.size()) +
                            " folders, one read of each of " +
                            std::to_string(setup.creation.reads.size()) + " files, the " +
                            std::to_string(setup.creation.writes.size()) +
                            " writes, syncs and renames of the creation",
                        "PlainReplay", 2);
    const double listedWrites = reporter.secondsOf("PlainWrites/afterListing");
    if (alone > 0 && listedWrites > 0)
        std::printf("against one plain read of the names in odf/ships and the writes without "
                    "sync: %.3f ms, %.1f times\n",
                    listedWrites * 1e3, alone / listedWrites);
    const double backed = reporter.secondsOf("CreateShip/withBackup");
    if (alone > 0 && backed > 0)
        std::printf("new ship through the wizard with its backup (the sprite table copied): "
                    "%.3f ms, %+.0f %% over the creation without\n",
                    backed * 1e3, (backed / alone - 1) * 100);
    return 0;
}
