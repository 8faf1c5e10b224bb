#pragma once
// The listings of one scan (one load, one dialog scan): each folder is listed at most
// once, however often the scan asks for it.

#include "platform/FileSystem.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace velko {

class FolderListings {
public:
    explicit FolderListings(const FileSystem& files) : m_files(files) {}

    /// As FileSystem::listContents, listFiles and listSubfolders, each folder listed once
    /// for both. A failure is not kept: asking again lists again and throws again.
    const FileSystem::FolderContents& contents(const QString& folder);
    const QStringList& files(const QString& folder);
    const QStringList& subfolders(const QString& folder);
    /// The file of the folder that name (read from a game file) finds, in the order of
    /// findByGameName: its exact bytes, their UTF-8 form, then any letter case, the first
    /// in listing order; or empty. Throws FileError as files() does.
    QString fileIgnoringCase(const QString& folder, const QString& name);
    /// As FileSystem::findEntryIgnoringCase, from the listings. Where the folder cannot be
    /// listed (or name is "." or ".."), the file layer says whether name exists as written,
    /// and nothing else is found.
    QString findEntryIgnoringCase(const QString& folder, const QString& name);
    /// As FileSystem::fileExists, from the listing of the file's folder; from the file
    /// layer where that folder cannot be listed.
    bool fileExists(const QString& path);
    /// As FileSystem::isFileNotLink and isLink, from the listing of the entry's folder
    /// where it told the entry's kind itself; from the file layer otherwise.
    bool isFileNotLink(const QString& path);
    bool isLink(const QString& path);
    /// As insideGameRoot, with each identity and each answer found once per scan: a file
    /// that is no link is its folder's identity and its name.
    bool insideGameRoot(const QString& root, const QString& path);
    /// As FileSystem::resolve, from the listings.
    QString resolve(const QString& root, const QString& relative);
    /// Whether this is the first time a failure to list folder is told of in this scan:
    /// one folder that cannot be listed is one problem, however often it is asked for.
    bool firstFailureOf(const QString& folder);

    const FileSystem& fileSystem() const { return m_files; }

private:
    /// Names of a listing, to find one by a name read from a game file.
    class NameIndex {
    public:
        NameIndex() = default;
        /// names in listing order.
        explicit NameIndex(const QStringList& names);
        bool contains(const QString& name) const { return m_names.contains(name); }
        /// The name that name finds (see findByGameName), or empty.
        QString find(const QString& name) const;

    private:
        QStringList m_listing;
        QSet<QString> m_names;
        /// Each name folded to lower case with the place in the listing of the first
        /// name that folds to it.
        QHash<QString, qsizetype> m_firstFolded;
    };
    /// What one listing of a folder (files and subfolders) holds.
    struct Entries {
        bool listed = false;
        QSet<QString> files;
        /// The entries the listing did not see as plain (see FolderContents).
        QSet<QString> notPlain;
        /// Files and subfolders together, in listing order.
        NameIndex all;
    };
    /// The folder's entries, listed once; nullptr when it cannot be listed.
    const Entries* entries(const QString& folder);
    /// The entries of the folder path lies in, with path's last component in name; nullptr
    /// where that folder cannot be listed or the name is none of its entries' ("", "..").
    const Entries* entriesHolding(const QString& path, QString& name);

    const FileSystem& m_files;
    QHash<QString, FileSystem::FolderContents> m_contents;
    /// Per folder, its files.
    QHash<QString, NameIndex> m_fileIndex;
    QHash<QString, Entries> m_entries;
    QHash<QString, QString> m_identities;
    /// Root and path, with whether the path lies inside the root.
    QHash<QString, bool> m_inside;
    QSet<QString> m_failuresTold;
};

} // namespace velko
