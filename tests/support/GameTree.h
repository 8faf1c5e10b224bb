#pragma once
// A small game tree in a temporary folder, built from (relative path, content) pairs.

#include <QString>
#include <QTemporaryDir>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velko::test {

using TreeFiles = std::vector<std::pair<QString, std::string>>;

class GameTree {
public:
    explicit GameTree(const TreeFiles& files = {});
    /// Removes the tree whatever its names, also those that Qt cannot name.
    ~GameTree();
    GameTree(const GameTree&) = delete;
    GameTree& operator=(const GameTree&) = delete;
    /// The game root, ending with the path separator.
    QString root() const;
    /// Native path of a file or folder given relative to the root with '/'.
    QString path(const QString& relative) const;
    void add(const QString& relative, const std::string& bytes);
    void addFolder(const QString& relative);
    /// A file whose path below the root ('/' between folders) is given as bytes, whatever
    /// they are: a name that is not UTF-8, a line break. Made with the system's own calls,
    /// never through the file layer's names, so that it names the file the bytes say.
    void addNamedByBytes(const std::string& relative, const std::string& bytes);
    /// The bytes of a file given relative to the root.
    std::string read(const QString& relative) const;
    /// Every file below the root (relative path with '/') with its bytes.
    std::map<QString, std::string> snapshot() const;
    /// The snapshot without the backups (velko-backups/).
    std::map<QString, std::string> gameFiles() const;

private:
    QTemporaryDir m_dir;
};

/// Creates the file at path (bytes, whatever they are) with these contents, and the
/// folders on the way; throws std::runtime_error when the system refuses.
void writeFileNamedByBytes(const std::string& path, const std::string& bytes);
/// The contents of the file at path (bytes), or nothing when there is none.
std::optional<std::string> readFileNamedByBytes(const std::string& path);

/// Bytes of a small valid Windows bitmap.
std::string bitmapBytes(int width = 4, int height = 3);

} // namespace velko::test
