#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace velko {
namespace {

std::filesystem::path toStdPath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

QDir::Filters listingFilter(QDir::Filters kind) {
    return kind | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
}

QStringList listEntries(const QString& folder, QDir::Filters kind) {
    QDir dir(folder);
    if (!dir.exists())
        throw FileError(QStringLiteral("Folder not found: %1").arg(QDir::toNativeSeparators(folder)));
    if (!QFileInfo(folder).isReadable())
        throw FileError(QStringLiteral("Folder cannot be listed: %1").arg(QDir::toNativeSeparators(folder)));
    QStringList names = dir.entryList(listingFilter(kind), QDir::NoSort);
    sortListing(names);
    return names;
}

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

} // namespace

FileError::FileError(const QString& description)
    : std::runtime_error(description.toStdString()) {}

QChar pathSeparator() { return QDir::separator(); }

QString joinPath(const QString& folder, const QString& name) {
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(u'/') || folder.endsWith(pathSeparator()))
        return folder + name;
    return folder + pathSeparator() + name;
}

QString fileNameOf(const QString& path) { return QFileInfo(path).fileName(); }

std::vector<std::string> splitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.emplace_back(bytes.substr(start, i - start));
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.emplace_back(bytes.substr(start));
    return lines;
}

std::string joinLinesCrLf(const std::vector<std::string>& lines) {
    size_t total = 0;
    for (const auto& line : lines)
        total += line.size() + 2;
    std::string out;
    out.reserve(total);
    for (const auto& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

void sortListing(QStringList& names) {
    // Sorted on case-folded copies made once, not folded again at every comparison.
    std::vector<std::pair<QString, QString>> keyed;
    keyed.reserve(static_cast<size_t>(names.size()));
    for (QString& name : names)
        keyed.emplace_back(name.toCaseFolded(), std::move(name));
    std::sort(keyed.begin(), keyed.end());
    for (qsizetype i = 0; i < names.size(); ++i)
        names[i] = std::move(keyed[static_cast<size_t>(i)].second);
}

bool FileSystem::fileExists(const QString& path) const {
    QFileInfo info(path);
    return info.exists() && !info.isDir();
}

bool FileSystem::folderExists(const QString& path) const { return QFileInfo(path).isDir(); }

QStringList FileSystem::listFiles(const QString& folder) const {
    return listEntries(folder, QDir::Files);
}

QStringList FileSystem::listSubfolders(const QString& folder) const {
    return listEntries(folder, QDir::Dirs);
}

std::string FileSystem::readBytes(const QString& path) const {
    QFile file(path);
    if (QFileInfo(path).isDir())
        throw FileError(QStringLiteral("Not a file: %1").arg(native(path)));
    if (!file.exists())
        throw FileError(QStringLiteral("File not found: %1").arg(native(path)));
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("File cannot be opened for reading: %1 (%2)")
                            .arg(native(path), file.errorString()));
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError(QStringLiteral("File cannot be read: %1 (%2)")
                            .arg(native(path), file.errorString()));
    return data.toStdString();
}

std::vector<std::string> FileSystem::readLines(const QString& path) const {
    return splitLines(readBytes(path));
}

void FileSystem::writeNewFile(const QString& path, const std::string& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw FileError(QStringLiteral("File cannot be created: %1 (%2)")
                            .arg(native(path), file.errorString()));
    const qint64 written = file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    const bool flushed = file.flush();
    file.close();
    if (written != static_cast<qint64>(bytes.size()) || !flushed ||
        file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
        QFile::remove(path);
        throw FileError(QStringLiteral("File cannot be written: %1 (%2)").arg(native(path), reason));
    }
}

void FileSystem::moveOver(const QString& from, const QString& to) {
    std::error_code ec;
    std::filesystem::rename(toStdPath(from), toStdPath(to), ec);
    if (ec)
        throw FileError(QStringLiteral("File cannot be replaced: %1 (%2)")
                            .arg(native(to), QString::fromStdString(ec.message())));
}

void FileSystem::removeFile(const QString& path) {
    if (!QFileInfo::exists(path))
        return;
    if (!QFile::remove(path))
        throw FileError(QStringLiteral("File cannot be deleted: %1").arg(native(path)));
}

void FileSystem::resetAttributes(const QString& path) {
    const auto perms = QFile::permissions(path);
    if (perms & QFileDevice::WriteOwner)
        return;
    if (!QFile::setPermissions(path, perms | QFileDevice::WriteOwner))
        throw FileError(QStringLiteral("File cannot be made writable: %1").arg(native(path)));
}

void FileSystem::appendToFile(const QString& path, const std::string& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append))
        throw FileError(QStringLiteral("File cannot be opened for appending: %1 (%2)")
                            .arg(native(path), file.errorString()));
    std::string out;
    if (file.size() > 0) {
        file.seek(file.size() - 1);
        char last = 0;
        file.getChar(&last);
        if (last != '\n' && last != '\r')
            out = "\r\n";
    }
    out += bytes;
    const qint64 written = file.write(out.data(), static_cast<qint64>(out.size()));
    if (written != static_cast<qint64>(out.size()) || !file.flush())
        throw FileError(QStringLiteral("File cannot be written: %1 (%2)")
                            .arg(native(path), file.errorString()));
}

void FileSystem::createFolder(const QString& path) {
    if (!QDir().mkpath(path))
        throw FileError(QStringLiteral("Folder cannot be created: %1").arg(native(path)));
}

QString FileSystem::freeName(const QString& preferred) const {
    const QFileInfo info(preferred);
    const QString folder = info.path();
    QStringList present;
    if (folderExists(folder)) {
        present = QDir(folder).entryList(listingFilter(QDir::Files | QDir::Dirs), QDir::NoSort);
    }
    auto taken = [&](const QString& name) {
        return std::any_of(present.begin(), present.end(), [&](const QString& p) {
            return p.compare(name, Qt::CaseInsensitive) == 0;
        });
    };
    const QString base = info.fileName();
    if (!taken(base))
        return preferred;
    for (int n = 1;; ++n) {
        const QString candidate = base + QString::number(n);
        if (!taken(candidate))
            return joinPath(folder, candidate).replace(u'/', pathSeparator());
    }
}

void FileSystem::replaceSafely(const QString& target, const std::string& content,
                               const QString& tempPreferred) {
    const QString temp = freeName(tempPreferred);
    try {
        writeNewFile(temp, content);
        moveOver(temp, target);
    } catch (...) {
        try {
            removeFile(temp);
        } catch (const FileError&) {
        }
        throw;
    }
}

void FileSystem::replaceLines(const QString& target, const std::vector<std::string>& lines,
                              const QString& tempPreferred) {
    replaceSafely(target, joinLinesCrLf(lines), tempPreferred);
}

QString FileSystem::findEntryIgnoringCase(const QString& folder, const QString& name) const {
    if (QFileInfo::exists(joinPath(folder, name)))
        return name;
    if (!folderExists(folder))
        return {};
    QStringList names =
        QDir(folder).entryList(listingFilter(QDir::Files | QDir::Dirs), QDir::NoSort);
    sortListing(names);
    for (const QString& entry : names)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return {};
}

QString FileSystem::resolve(const QString& root, const QString& relative) const {
    QString path = root;
    const QStringList parts = relative.split(u'/', Qt::SkipEmptyParts);
    bool found = true;
    for (const QString& part : parts) {
        QString actual = found ? findEntryIgnoringCase(path, part) : QString();
        if (actual.isEmpty()) {
            found = false;
            actual = part;
        }
        path = joinPath(path, actual);
    }
    return QDir::toNativeSeparators(path);
}

} // namespace velko
