#pragma once
// What most benchmarks start from: a temporary folder with the full-size game tree in its
// "game" folder (takeGameTree), and the program's state over that tree, with a platform
// that answers nothing.

#include "BenchTree.h"
#include "game/AppState.h"
#include "support/QuietPlatform.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace velko::bench {

struct BenchGame {
    QTemporaryDir dir;
    test::QuietPlatform platform;
    GeneratedTree tree;
    std::unique_ptr<AppState> app;

    /// Writes or copies the tree and makes the state over it (settings file beside the
    /// tree); false when the temporary folder cannot be made.
    bool open() {
        if (!dir.isValid())
            return false;
        const QString game = dir.filePath("game");
        QDir().mkpath(game);
        tree = takeGameTree(game);
        app = std::make_unique<AppState>(platform, dir.filePath("velko.txt"));
        app->GameRoot = QDir::toNativeSeparators(tree.root);
        return true;
    }
};

} // namespace velko::bench
