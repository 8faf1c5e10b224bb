// Writes the full-size generated game tree into a folder, for bench/run.sh to hand to every
// benchmark (VELKO_BENCH_TREE); with --shared-files also the tech trees, sound-event table,
// sounds and sprite table that the game check reads, for timing `velko --check` as a
// process.

#include "SharedFiles.h"
#include "support/GameTreeGenerator.h"

#include <QDir>
#include <QString>

#include <cstdio>
#include <cstring>
#include <exception>

int main(int argc, char** argv) {
    const bool shared = argc == 3 && std::strcmp(argv[1], "--shared-files") == 0;
    if (argc != 2 && !shared) {
        std::fprintf(stderr, "usage: %s [--shared-files] <empty folder>\n", argv[0]);
        return 2;
    }
    const char* name = argv[argc - 1];
    const QString folder = QString::fromLocal8Bit(name);
    if (!QDir(folder).exists() || !QDir(folder).isEmpty()) {
        std::fprintf(stderr, "%s is no empty folder\n", name);
        return 2;
    }
    try {
        const velko::bench::GeneratedTree tree = velko::bench::generateGameTree(folder);
        if (shared)
            velko::bench::writeSharedFiles(tree);
        std::printf("Generated %d ODFs under %s\n", tree.odfCount,
                    qPrintable(QDir::toNativeSeparators(folder)));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
