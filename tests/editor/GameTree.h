#pragma once
// A small game tree in a temporary folder, built from (relative path, content) pairs,
// and the editor's load with the scripted platform around it.

#include "document/Document.h"
#include "editor/FormState.h"
#include "editor/ObjectEditor.h"
#include "game/AppState.h"
#include "support/FailingFileSystem.h"
#include "support/Reports.h"
#include "support/ScriptedPlatform.h"

#include <QTemporaryDir>
#include <initializer_list>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace velko::test {

using TreeFiles = std::vector<std::pair<QString, std::string>>;

class GameTree {
public:
    explicit GameTree(const TreeFiles& files = {});
    /// The game root, ending with the path separator.
    QString root() const;
    /// Native path of a file or folder given relative to the root with '/'.
    QString path(const QString& relative) const;
    void add(const QString& relative, const std::string& bytes);
    void addFolder(const QString& relative);
    /// Every file below the root (relative path with '/') with its bytes.
    std::map<QString, std::string> snapshot() const;

private:
    QTemporaryDir m_dir;
};

/// Bytes of a small valid Windows bitmap.
std::string bitmapBytes(int width = 4, int height = 3);

/// The load of one editor window over a game tree.
struct LoaderHarness {
    explicit LoaderHarness(const TreeFiles& files = {}, FileSystem* fs = nullptr);
    LoaderHarness(std::initializer_list<std::pair<QString, std::string>> files,
                  FileSystem* fs = nullptr)
        : LoaderHarness(TreeFiles(files), fs) {}

    /// Loads a file of the tree as the wizard and the writer do: without the dialog.
    void loadGiven(const QString& relative);
    /// Loads the file that the open dialog answers with.
    void loadChosen(const QString& relative);
    const FieldState& box(std::string_view control) const { return form.field(control); }
    /// Message texts shown so far.
    QStringList messages() const { return platform.texts(); }

    /// The entry a box shows, counted from 1 as the game counts them; 0 for none.
    int entryNumber(std::string_view control) const {
        const auto& entry = form.field(control).entry;
        return entry ? static_cast<int>(*entry) + 1 : 0;
    }

    GameTree tree;
    ScriptedPlatform platform;
    AppState app;
    Document doc;
    ObjectEditor editor{app, doc};
    FormState& form = editor.form();
    LoadOutcome outcome = LoadOutcome::Cancelled;
};

} // namespace velko::test
