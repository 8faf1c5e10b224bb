/*
 * Builds a folder of files inside a temporary directory and reads it back, so that a test can
 * compare the tree at two moments. Relative paths are resolved against m_dir, which removes the
 * folder when the object goes.
 */
#include "support/GameTree.h"

#include "support/ScriptedPlatform.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QImage>

namespace velko::test {

GameTree::GameTree(const TreeFiles& files) {
    for (const auto& [relative, bytes] : files)
        add(relative, bytes);
}

QString GameTree::root() const {
    return QDir::toNativeSeparators(m_dir.path() + "/");
}

QString GameTree::path(const QString& relative) const {
    return QDir::toNativeSeparators(m_dir.filePath(relative));
}

void GameTree::add(const QString& relative, const std::string& bytes) {
    writeFile(m_dir.filePath(relative), bytes);
}

void GameTree::addFolder(const QString& relative) {
    QDir(m_dir.path()).mkpath(relative);
}

std::string GameTree::read(const QString& relative) const {
    return readFile(m_dir.filePath(relative));
}

std::map<QString, std::string> GameTree::snapshot() const {
    std::map<QString, std::string> files;
    // Hidden files must be asked for, or a comparison would miss them. Empty folders never appear,
    // since only files are listed.
    QDirIterator it(m_dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    const QDir base(m_dir.path());
    while (it.hasNext()) {
        const QString file = it.next();
        files[base.relativeFilePath(file)] = readFile(file);
    }
    return files;
}

std::string bitmapBytes(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray data;
    // The buffer writes into data, so data must outlive it.
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return data.toStdString();
}

} // namespace velko::test
