/*
 * Builds a folder of test files and reads it back as bytes for comparison. Names given as QString
 * go through Qt and the shared readFile and writeFile, while names given as bytes go straight to
 * system calls, which take them unchanged. Both routes work below the same temporary folder, which
 * the destructor removes whole.
 */
#include "support/GameTree.h"

#include "support/ScriptedPlatform.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace velko::test {

GameTree::GameTree(const TreeFiles& files) {
    for (const auto& [relative, bytes] : files)
        add(relative, bytes);
}

GameTree::~GameTree() {
    // A path given to std::filesystem as bytes is used as it is.
    std::error_code ignored;
    // The error_code overload reports a failed removal instead of throwing, since an exception
    // leaving a destructor would end the test process.
    std::filesystem::remove_all(m_dir.path().toStdString(), ignored);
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

void GameTree::addNamedByBytes(const std::string& relative, const std::string& bytes) {
    writeFileNamedByBytes(m_dir.path().toStdString() + '/' + relative, bytes);
}

std::string GameTree::read(const QString& relative) const {
    return readFile(m_dir.filePath(relative));
}

std::map<QString, std::string> GameTree::snapshot() const {
    std::map<QString, std::string> files;
    // Hidden is needed so that a leftover dot file shows up in a comparison. Folders are not
    // listed, so an empty one leaves no trace in the map.
    QDirIterator it(m_dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    const QDir base(m_dir.path());
    while (it.hasNext()) {
        const QString file = it.next();
        files[base.relativeFilePath(file)] = readFile(file);
    }
    return files;
}

std::map<QString, std::string> GameTree::gameFiles() const {
    std::map<QString, std::string> files = snapshot();
    // The slash is part of the prefix: "velko-backups/1/a" is dropped, but a file called
    // "velko-backups.txt" stays.
    std::erase_if(files, [](const auto& file) { return file.first.startsWith("velko-backups/"); });
    return files;
}

void writeFileNamedByBytes(const std::string& path, const std::string& bytes) {
    // The search starts at 1 to skip the leading slash of an absolute path. For "/tmp/t/odf/a" it
    // makes "/tmp", "/tmp/t" and "/tmp/t/odf", and leaves "a" to open; folders that exist already
    // are accepted through EEXIST.
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        if (::mkdir(path.substr(0, slash).c_str(), 0777) != 0 && errno != EEXIST)
            throw std::runtime_error("test cannot make the folders of " + path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        throw std::runtime_error("test cannot create " + path);
    const bool whole = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    // close stands first in the condition so that the descriptor is released even after a short
    // write.
    if (::close(fd) != 0 || !whole)
        throw std::runtime_error("test cannot write " + path);
}

std::optional<std::string> readFileNamedByBytes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string bytes;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, size_t(got));
    ::close(fd);
    // An empty file gives an empty string, which the caller can tell from nullopt.
    return bytes;
}

std::string bitmapBytes(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // The format must be named, because a buffer has no file suffix to derive it from.
    image.save(&buffer, "BMP");
    return data.toStdString();
}

} // namespace velko::test
