#pragma once
// A small game tree in a temporary folder, built from (relative path, content) pairs.

#include <QString>
#include <QTemporaryDir>
#include <map>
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
    /// The bytes of a file given relative to the root.
    std::string read(const QString& relative) const;
    /// Every file below the root (relative path with '/') with its bytes.
    std::map<QString, std::string> snapshot() const;

private:
    QTemporaryDir m_dir;
};

/// Bytes of a small valid Windows bitmap.
std::string bitmapBytes(int width = 4, int height = 3);

} // namespace velko::test
