#pragma once
// The file layer of one game check: every file is read from disk at most once and every
// folder listed at most once, however many objects include the same base file or search
// the same folders. It never writes: the check only looks.

#include "platform/FileSystem.h"

#include <QHash>
#include <QSet>
#include <memory>
#include <optional>

namespace velko {

class CachedFileSystem : public FileSystem {
public:
    /// root: the game root; the folders below it are answered from their listings.
    CachedFileSystem(const FileSystem& disk, const QString& root);

    bool fileExists(const QString& path) const override;
    bool folderExists(const QString& path) const override;
    QStringList listFiles(const QString& folder) const override;
    QStringList listSubfolders(const QString& folder) const override;
    std::string readBytes(const QString& path) const override;
    QString identity(const QString& path) const override;

    /// The file's lines, split once.
    const std::vector<std::string>& lines(const QString& path) const;
    /// How many lines the file has, as splitLines counts them.
    int lineCount(const QString& path) const;

    // The check writes nothing; each of these throws FileError.
    void writeNewFile(const QString& path, const std::string& bytes) override;
    void moveOver(const QString& from, const QString& to) override;
    void removeFile(const QString& path) override;
    void resetAttributes(const QString& path) override;
    void appendToFile(const QString& path, const std::string& bytes) override;
    void createFolder(const QString& path) override;

private:
    /// A listing, or the failure met when listing.
    struct Listing {
        QStringList names;
        /// The names, for the existence tests (folded to lower case on Windows).
        QSet<QString> index;
        QString failure;
    };
    struct Content {
        std::string bytes;
        QString failure;
        std::optional<std::vector<std::string>> lines;
        int lineCount = -1;
    };

    const Listing& listing(const QString& folder, bool files) const;
    const Content& content(const QString& path) const;
    /// Whether path names an entry of its folder's listing of that kind; nothing when the
    /// listing cannot answer (an odd path, a folder that cannot be listed).
    std::optional<bool> listed(const QString& path, bool file) const;

    const FileSystem& m_disk;
    /// The game root with "/" separators, ending with "/".
    QString m_root;
    mutable QHash<QString, Listing> m_files;
    mutable QHash<QString, Listing> m_folders;
    mutable QHash<QString, std::shared_ptr<Content>> m_contents;
    mutable QHash<QString, QString> m_identities;
    /// Each path's answer, by the path as asked.
    mutable QHash<QString, bool> m_fileExists;
    mutable QHash<QString, bool> m_folderExists;
};

} // namespace velko
