#pragma once
// One thread's view of the check's shared file layer: the answers it has had (listings,
// existence, identities) are kept here without a lock, so that the threads of a check
// meet at the shared layer only for what is new to them and for file contents.

#include "check/CachedFileSystem.h"

#include <QHash>

namespace velko {

class ThreadFileView : public FileSystem {
public:
    explicit ThreadFileView(CachedFileSystem& shared) : m_shared(shared) {}

    bool fileExists(const QString& path) const override;
    bool folderExists(const QString& path) const override;
    FolderContents listContents(const QString& folder) const override;
    std::string readBytes(const QString& path) const override { return m_shared.readBytes(path); }
    QString identity(const QString& path) const override;
    QString sameFileKey(const QString& path) const override;

    CachedFileSystem& shared() const { return m_shared; }

    // The check writes nothing.
    void writeNewFile(const QString& path, const std::string& bytes) override {
        m_shared.writeNewFile(path, bytes);
    }
    void moveOver(const QString& from, const QString& to) override { m_shared.moveOver(from, to); }
    void removeFile(const QString& path) override { m_shared.removeFile(path); }
    void resetAttributes(const QString& path) override { m_shared.resetAttributes(path); }
    void appendToFile(const QString& path, const std::string& bytes) override {
        m_shared.appendToFile(path, bytes);
    }
    void createFolder(const QString& path) override { m_shared.createFolder(path); }

private:
    /// A listing, or the failure met when listing.
    struct Listing {
        FolderContents contents;
        QString failure;
    };

    CachedFileSystem& m_shared;
    mutable QHash<QString, bool> m_fileExists;
    mutable QHash<QString, bool> m_folderExists;
    mutable QHash<QString, Listing> m_listings;
    mutable QHash<QString, QString> m_identities;
    mutable QHash<QString, QString> m_sameFileKeys;
};

} // namespace velko
