#pragma once
// A small game tree in a temporary folder, built from (relative path, content) pairs,
// and the loader with the scripted platform around it.

#include "document/Document.h"
#include "document/FormState.h"
#include "document/ObjectLoader.h"
#include "shell/AppState.h"
#include "support/ScriptedPlatform.h"

#include <QTemporaryDir>
#include <initializer_list>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

/// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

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

/// The real file layer, except that reading a file of the given name fails as an
/// unreadable file does (tests may run as a user who can read everything).
class RefusingFileSystem : public FileSystem {
public:
    explicit RefusingFileSystem(QString refusedName) : m_refused(std::move(refusedName)) {}
    std::string readBytes(const QString& path) const override;

private:
    QString m_refused;
};

/// Bytes of a small valid Windows bitmap.
std::string bitmapBytes(int width = 4, int height = 3);

/// The loader of one editor window over a game tree.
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

    GameTree tree;
    ScriptedPlatform platform;
    AppState app;
    Document doc;
    FormState form;
    ObjectLoader loader;
};

/// Text that starts every error report in these tests.
inline const QString kPrefix = QStringLiteral("ERR|");
/// The handled-error report as the tests see it.
QString report(const QString& location, const QString& extra, const QString& description);

} // namespace velko::test
