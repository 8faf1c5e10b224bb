#pragma once
// The full-size game tree a benchmark works on. Alone, a benchmark generates it in its own
// folder. bench/run.sh generates it once for all of them and names it in the environment
// variable VELKO_BENCH_TREE; each benchmark then takes a copy made of hard links (a new
// folder tree whose files are the shared tree's), which is quick and leaves the shared
// tree as it was whatever the benchmark adds, removes or replaces: every save replaces a
// file by a new one and never writes into the old one.

#include "support/GameTreeGenerator.h"

#include <QDir>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace velko::bench {

inline const char* const kSharedTreeVariable = "VELKO_BENCH_TREE";

/// The shared tree's folder, or empty when the benchmark runs alone.
inline QString sharedTreeFolder() {
    const char* folder = std::getenv(kSharedTreeVariable);
    return folder && *folder ? QString::fromLocal8Bit(folder) : QString();
}

/// The full-size tree below root (which must exist and be empty): a copy of the shared
/// tree when there is one, else generated there. Throws when the shared tree is not the
/// full-size generated tree or cannot be copied.
inline GeneratedTree takeGameTree(const QString& root) {
    const QString shared = sharedTreeFolder();
    if (shared.isEmpty())
        return generateGameTree(root);
    namespace fs = std::filesystem;
    const fs::path from(shared.toStdU16String());
    const fs::path to(root.toStdU16String());
    const GeneratedTree tree = describeGameTree(root);
    if (!fs::is_regular_file(from /
                             fs::path(tree.heavyShip.mid(tree.root.size()).toStdU16String())))
        throw std::runtime_error(shared.toStdString() + " holds no generated game tree");
    try {
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::create_hard_links);
    } catch (const fs::filesystem_error&) {
        // Another file system: a plain copy.
        fs::remove_all(to);
        fs::create_directories(to);
        fs::copy(from, to, fs::copy_options::recursive);
    }
    std::printf("Took the game tree of %s\n", qPrintable(QDir::toNativeSeparators(shared)));
    return tree;
}

} // namespace velko::bench
