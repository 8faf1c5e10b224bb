#pragma once
// The load of one editor window over a small game tree, with the scripted platform
// around it.

#include "editor/FormState.h"
#include "editor/ObjectEditor.h"
#include "support/GameFixture.h"

#include <QFileInfo>
#include <initializer_list>
#include <string>
#include <utility>

namespace velko::test {

struct LoaderHarness : GameFixture {
    explicit LoaderHarness(const TreeFiles& treeFiles = {}, FileSystem* fs = nullptr)
        : GameFixture(treeFiles, fs) {}
    LoaderHarness(std::initializer_list<std::pair<QString, std::string>> treeFiles,
                  FileSystem* fs = nullptr)
        : LoaderHarness(TreeFiles(treeFiles), fs) {}

    /// Loads a file of the tree as the wizard and the writer do: without the dialog.
    void loadGiven(const QString& relative) { outcome = editor.load(tree.path(relative)); }
    /// Loads the file that the open dialog answers with.
    void loadChosen(const QString& relative) {
        platform.openFiles.push_back(
            OpenFileChoice{tree.path(relative), QFileInfo(relative).fileName()});
        outcome = editor.load();
    }
    const FieldState& box(std::string_view control) const { return form.field(control); }

    /// The entry a box shows, counted from 1 as the game counts them; 0 for none.
    int entryNumber(std::string_view control) const {
        const auto& entry = form.field(control).entry;
        return entry ? static_cast<int>(*entry) + 1 : 0;
    }

    ObjectEditor editor{app, doc};
    FormState& form = editor.form();
    LoadOutcome outcome = LoadOutcome::Cancelled;
};

} // namespace velko::test
