#pragma once
// The file layer of one game check: every file is read from disk at most once and every
// folder listed at most once, however many objects include the same base file or search
// the same folders. It never writes: the check only looks. The threads of one check share
// it once it is frozen: then its caches are only read, without a lock.

#include "document/ParsedOdf.h"
#include "platform/FileSystem.h"

#include <QHash>
#include <QSet>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace velko {

class CachedFileSystem : public FileSystem, public ParsedOdfSource {
public:
    /// root: the game root; the folders below it are answered from their listings.
    CachedFileSystem(const FileSystem& disk, const QString& root);

    bool fileExists(const QString& path) const override;
    bool folderExists(const QString& path) const override;
    FolderContents listContents(const QString& folder) const override;
    std::string readBytes(const QString& path) const override;
    QString identity(const QString& path) const override;
    QString sameFileKey(const QString& path) const override;

    using Lines = std::shared_ptr<const std::vector<std::string>>;
    /// The file's lines, split once.
    Lines lines(const QString& path) const;
    /// How many lines the file has, as splitLines counts them.
    int lineCount(const QString& path) const;
    /// The file's lines as the ODF reader files them, parsed once.
    std::shared_ptr<const ParsedOdf> parsedOdf(const QString& path) const override;

    /// Reads these ODFs, on up to threads threads, and keeps their bytes, lines and
    /// parsed lines; meanwhile runs on the calling thread before it takes its share.
    void prefill(const QStringList& paths, int threads, const std::function<void()>& meanwhile);
    /// Lists the folder's files and subfolders, when it exists, and keeps the listings
    /// (or their failure).
    void listFolder(const QString& folder);
    /// Empties the kept file contents on a thread of their own, which the caller joins: a
    /// large run keeps some hundred thousand blocks, and freeing them takes a while.
    [[nodiscard]] std::jthread clearContentsAside();
    /// While frozen, the caches are only read, so that several threads may share the
    /// layer: what they lack is asked of the disk each time and not kept.
    void setFrozen(bool frozen) { m_frozen = frozen; }

    // The check writes nothing; each of these throws FileError.
    void writeNewFile(const QString& path, const std::string& bytes) override;
    void moveOver(const QString& from, const QString& to) override;
    void moveNew(const QString& from, const QString& to) override;
    void removeFile(const QString& path) override;
    void resetAttributes(const QString& path) override;
    void appendToFile(const QString& path, const std::string& bytes) override;
    void createFolder(const QString& path) override;

private:
    /// A listing, or the failure met when listing.
    struct Listing {
        FolderContents contents;
        /// The names of the files and of the subfolders, for the existence tests (case
        /// folded on Windows).
        QSet<QString> files;
        QSet<QString> subfolders;
        QString failure;
    };
    struct Content {
        std::string bytes;
        QString failure;
        int lineCount = 0;
        std::optional<std::vector<std::string>> lines;
        /// Kept with the bytes, so that the parsed lines live as long as their content:
        /// parsed in place, their texts point into the bytes.
        std::optional<ParsedOdf> parsed;
    };

    Listing listing(const QString& folder) const;
    std::shared_ptr<Content> content(const QString& path) const;
    std::shared_ptr<Content> readContent(const QString& path, bool parse) const;
    /// Whether path names an entry of its folder's listing of that kind; nothing when the
    /// listing cannot answer (an odd path, a folder outside the game root or one that
    /// cannot be listed).
    std::optional<bool> listed(const QString& path, bool file) const;
    /// A cached answer, or the one made and (unless frozen) kept.
    template <typename Value, typename Make>
    Value remembered(QHash<QString, Value>& cache, const QString& key, Make&& make) const;

    /// Guards the caches while not frozen; the listing of a folder asks for its parent's,
    /// so it is taken again by the thread that holds it.
    mutable std::recursive_mutex m_mutex;
    bool m_frozen = false;
    const FileSystem& m_disk;
    /// The game root with "/" separators, ending with "/".
    QString m_root;
    mutable QHash<QString, Listing> m_listings;
    mutable QHash<QString, std::shared_ptr<Content>> m_contents;
    mutable QHash<QString, QString> m_identities;
    mutable QHash<QString, QString> m_sameFileKeys;
    /// Each path's answer, by the path as asked.
    mutable QHash<QString, bool> m_fileExists;
    mutable QHash<QString, bool> m_folderExists;
};

} // namespace velko
