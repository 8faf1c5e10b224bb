// Writes the full-size generated game tree into a folder, for bench/run.sh to hand to every
// benchmark (VELKO_BENCH_TREE).

#include "support/GameTreeGenerator.h"

#include <QDir>
#include <QString>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <empty folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir(folder).exists() || !QDir(folder).isEmpty()) {
        std::fprintf(stderr, "%s is no empty folder\n", argv[1]);
        return 2;
    }
    try {
        const velko::bench::GeneratedTree tree = velko::bench::generateGameTree(folder);
        std::printf("Generated %d ODFs under %s\n", tree.odfCount,
                    qPrintable(QDir::toNativeSeparators(folder)));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
