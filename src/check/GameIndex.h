#pragma once
// The game tree read once for the questions asked of it while the program runs (Where
// Used, Find in Game Files): every ODF with its include chain as the editor reads it, the
// files its weapon and build item lines name as the editors' searches find them, and the
// tech trees, the sound-event table and the sprite table, each file read once and each
// folder listed once. Each question first brings it up to date: when a file's stamp or a
// folder's entries changed since it was built, it is built again, and only the files
// that changed are read again.

#include "check/CachedFileSystem.h"
#include "document/OdfEntry.h"
#include "platform/FileSystem.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velko {

/// What a key line of an ODF names by the game's own searches.
enum class NameKind { Weapon, BuildItem };

/// A key line of an ODF's own file that names another file.
struct NamedFile {
    int line = 0;
    NameKind kind = NameKind::Weapon;
    /// The file the search finds (on disk), or empty when it finds none.
    QString target;
};

/// One ODF as the editor reads it when it opens it.
struct IndexedOdf {
    QString path;     ///< on disk
    QString relative; ///< relative to the game root, '/' between folders
    CachedFileSystem::Lines lines;
    /// The files of its include chain as it reads them, itself first (on disk).
    std::vector<QString> chain;
    /// Its own file's #include line that the reading follows (1-based), 0 when none.
    int includeLine = 0;
    /// Every key line taken, in reading order; their texts point into parsedFiles.
    std::vector<OdfEntry> entries;
    std::vector<std::shared_ptr<const ParsedOdf>> parsedFiles;
    /// It has a unitName line: an object of the game.
    bool isObject = false;
    std::vector<NamedFile> named;
};

/// An entry line of a tech tree.
struct IndexedTreeEntry {
    int line = 0;
    std::string name;
    std::vector<std::string> preReqs;
};

struct IndexedTree {
    QString relative;
    CachedFileSystem::Lines lines;
    std::vector<IndexedTreeEntry> entries;
};

/// A shared file of the tree that is looked into line by line.
struct IndexedTable {
    QString path; ///< on disk; empty when the tree has none
    QString relative;
    CachedFileSystem::Lines lines;
};

/// The file layer under one build of the index: files whose stamp is the same as at the
/// last build are given from the bytes kept then, and what was read and listed is noted,
/// so that a later question can tell whether the tree changed.
class StampedDisk : public FileSystem {
public:
    std::string readBytes(const QString& path) const override;
    FolderContents listContents(const QString& folder) const override;

    /// Whether every file read and every folder listed is as it was.
    bool unchanged() const;
    /// Forgets what is noted of these files, so that they are read again.
    void forget(const QStringList& paths);
    /// Starts a new build: what it does not read again is let go afterwards.
    void beginBuild();
    void endBuild();

private:
    struct Kept {
        FileStat stat;
        std::string bytes;
    };
    mutable QHash<QString, Kept> m_files;
    mutable QHash<QString, QStringList> m_listings;
    /// The files read by the build under way.
    mutable QSet<QString> m_used;
};

class GameIndex {
public:
    explicit GameIndex(QString root);

    const QString& root() const { return m_root; }
    /// Brings the index up to date with the tree; false (with notAGameRoot said) when the
    /// root has no odf folder.
    bool update();
    /// Tells the index that these files were written, so that the next update reads them.
    void filesWritten(const QStringList& paths);
    /// Why the root is no game root, after an update that failed.
    const QString& notAGameRoot() const { return m_notAGameRoot; }
    /// How many times the tree has been read into the index.
    int builds() const { return m_builds; }

    const std::vector<IndexedOdf>& odfs() const { return m_odfs; }
    const std::vector<IndexedTree>& trees() const { return m_trees; }
    const IndexedTable& eventTable() const { return m_eventTable; }
    const IndexedTable& spriteTable() const { return m_spriteTable; }
    const IndexedTable& stringTable() const { return m_stringTable; }
    /// The sounds folder (on disk), empty when the tree has none.
    const QString& soundsFolder() const { return m_soundsFolder; }
    /// The names of the files directly in the sounds folder, as foldedName has them.
    const QSet<QString>& soundsFolderNames() const { return m_soundsFolderNames; }
    /// The ODF at this path (on disk), if indexed.
    const IndexedOdf* odfAt(const QString& path) const;
    /// The first ODF, in reading order, whose file name is name in any letter case.
    const IndexedOdf* odfNamed(const QString& name) const;
    /// The lines of a file the index read (an ODF, a file of a chain, a shared file);
    /// none for another.
    CachedFileSystem::Lines linesOf(const QString& path) const;
    /// The path relative to the game root, '/' between folders.
    QString relative(const QString& path) const;
    /// The path (as the shell names it, or relative) as a path of the tree on disk, as
    /// the index names its files; empty when it is no file.
    QString pathInTree(const QString& path) const;

private:
    void build();

    QString m_root;
    StampedDisk m_disk;
    bool m_built = false;
    bool m_dirty = false;
    int m_builds = 0;
    QString m_notAGameRoot;
    /// Each build's file layer, kept for the lines the index shares with it.
    std::unique_ptr<CachedFileSystem> m_files;
    std::vector<IndexedOdf> m_odfs;
    QHash<QString, size_t> m_byPath;
    QHash<QString, size_t> m_byName;
    std::vector<IndexedTree> m_trees;
    IndexedTable m_eventTable;
    IndexedTable m_spriteTable;
    IndexedTable m_stringTable;
    QString m_soundsFolder;
    QSet<QString> m_soundsFolderNames;
};

} // namespace velko
