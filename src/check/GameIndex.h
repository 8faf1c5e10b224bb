#pragma once
// The game tree read once for the questions asked of it while the program runs (Where
// Used, Find in Game Files): every ODF with its include chain as the editor reads it, the
// files its weapon and build item lines name as the editors' searches find them, and the
// tech trees, the sound-event table and the sprite table, each file read once and each
// folder listed once. Each question first brings it up to date: when a file's stamp or a
// folder's entries changed since it was built, it is built again, and only the files
// that changed are read again.

#include "check/CachedFileSystem.h"
#include "check/StampedDisk.h"
#include "document/OdfEntry.h"
#include "platform/FileSystem.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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
    /// The files of its include chain as it reads them, itself first (on disk).
    std::vector<QString> chain;
    /// Its own file's #include line that the reading follows (1-based), 0 when none.
    int includeLine = 0;
    /// A file of its chain has a unitName line: an object of the game.
    bool isObject = false;
    std::vector<NamedFile> named;
};

/// A key line of an ODF's own file: the ODF's place in GameIndex::odfs() and the line's
/// place in its own lines.
struct OwnKeyLine {
    uint32_t odf = 0;
    uint32_t line = 0;
};

/// Every key line of the ODFs' own files, by its key and by its value as written.
struct OwnKeyLines {
    /// Each ODF's own lines, by its place in odfs() (none for one that cannot be read).
    std::vector<std::shared_ptr<const ParsedOdf>> files;
    std::unordered_map<std::string_view, std::vector<OwnKeyLine>> byKey;
    std::unordered_map<std::string_view, std::vector<OwnKeyLine>> byValue;
};

/// A shared file of the tree that is looked into line by line.
struct IndexedTable {
    QString path; ///< on disk; empty when the tree has none
    QString relative;
};

/// Whether text holds lower (in lower-case ASCII) in any letter case.
bool containsWordIgnoringCase(std::string_view text, std::string_view lower);

class GameIndex {
public:
    explicit GameIndex(QString root);
    ~GameIndex();
    GameIndex(const GameIndex&) = delete;
    GameIndex& operator=(const GameIndex&) = delete;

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
    /// The tech trees, in listing order.
    const std::vector<IndexedTable>& trees() const { return m_trees; }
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
    /// The ODF's own lines as the reader files them (parsed when first asked for); none
    /// when it cannot be read.
    std::shared_ptr<const ParsedOdf> ownLines(const IndexedOdf& odf) const;
    /// The key lines of every ODF's own file (filed when first asked for).
    const OwnKeyLines& ownKeyLines() const;
    /// Every key line the object takes through its chain, in reading order, as the
    /// editor's reader takes them (read when first asked for).
    const std::vector<OdfEntry>& entriesOf(const IndexedOdf& odf) const;
    /// The text of a line (1-based) of a file the index read; empty for another.
    QString lineText(const QString& path, int line) const;
    /// Calls visit with the number (1-based) and the bytes of each line of the table that
    /// holds word (lower-case) in any letter case.
    void forEachLine(const IndexedTable& table, std::string_view word,
                     const std::function<void(int line, std::string_view text)>& visit) const;
    /// The line (1-based) of the file that holds the byte at offset.
    int lineAt(const QString& path, size_t offset) const;
    /// The bytes of a file the index read.
    const std::string* bytesOf(const QString& path) const;
    /// The path relative to the game root, '/' between folders.
    QString relative(const QString& path) const;
    /// The path (as the shell names it, or relative) as a path of the tree on disk, as
    /// the index names its files; empty when it is no file.
    QString pathInTree(const QString& path) const;

private:
    struct Build;
    void build();
    /// The files of the chain of the ODF at path, itself first, as the reader follows it.
    std::vector<QString> chainOf(const QString& path);
    struct FileFacts;
    /// What the index needs of a file of a chain, found once per build; none when it
    /// cannot be read.
    const FileFacts* factsOf(const QString& path);

    QString m_root;
    StampedDisk m_disk;
    bool m_built = false;
    bool m_dirty = false;
    int m_builds = 0;
    QString m_notAGameRoot;
    /// Each build's file layer and searches, kept for the lines the index shares with it
    /// and for the readings asked for later.
    std::unique_ptr<Build> m_build;
    mutable QHash<QString, std::vector<OdfEntry>> m_entries;
    mutable std::optional<OwnKeyLines> m_ownKeyLines;
    mutable QHash<QString, std::vector<std::shared_ptr<const ParsedOdf>>> m_entryFiles;
    std::vector<IndexedOdf> m_odfs;
    QHash<QString, size_t> m_byPath;
    QHash<QString, size_t> m_byName;
    std::vector<IndexedTable> m_trees;
    IndexedTable m_eventTable;
    IndexedTable m_spriteTable;
    IndexedTable m_stringTable;
    QString m_soundsFolder;
    QSet<QString> m_soundsFolderNames;
    /// Where each line of a file starts and ends in its bytes, found when first asked.
    const std::vector<std::pair<size_t, size_t>>* spansOf(const QString& path) const;
    struct LineSpans {
        std::vector<std::pair<size_t, size_t>> spans;
    };
    mutable QHash<QString, LineSpans> m_lineSpans;
    /// The bytes of the shared files in lower case, made when first looked into.
    mutable QHash<QString, std::string> m_lowered;
};

} // namespace velko
