#pragma once
// What a test of the program's rules starts from: a game root in a temporary folder, the
// scripted platform (it answers message boxes and dialogs from its queues) over a file
// layer that the test can make fail, the application state on that root and a fresh
// document. Every test folder from document up builds its fixture on it.

#include "document/Document.h"
#include "game/AppState.h"
#include "support/FailingFileSystem.h"
#include "support/GameTree.h"
#include "support/Reports.h"
#include "support/ScriptedPlatform.h"

namespace velko::test {

struct GameFixture {
    /// files: the tree's files. fs: the file layer under the platform; without one, the
    /// failing layer below, which fails nothing until the test says so.
    explicit GameFixture(const TreeFiles& treeFiles = {}, FileSystem* fs = nullptr)
        : tree(treeFiles), platform(fs ? fs : &files), app(platform, tree.path("velko.txt")) {
        app.GameRoot = tree.root();
        app.ErrorPrefix = kPrefix;
        doc.InitStartupVars();
    }

    /// Message texts shown so far.
    QStringList messages() const { return platform.texts(); }

    GameTree tree;
    FailingFileSystem files;
    ScriptedPlatform platform;
    AppState app;
    Document doc;
};

} // namespace velko::test
