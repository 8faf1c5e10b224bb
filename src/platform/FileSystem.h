#pragma once
// The file layer: every read, listing and write of a game file or the settings file goes
// through one FileSystem. The class is the real implementation; tests derive from it to
// make a chosen operation fail. Paths are text; on Unix each one reaches the system as
// encodeFileName gives it and each name read comes back through decodeFileName, so that a
// name that is not valid UTF-8 keeps its bytes (platform/FileNames.h). Messages name a
// path as shownPath shows it.

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velko {

/// A file operation failed; what() is a sentence the user can act on.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    explicit FileError(const QString& description);
    FileError(const QString& description, QString reason);

    /// The system's reason alone ("File too large"), when the failure came with one.
    const QString& reason() const { return m_reason; }

private:
    QString m_reason;
};

/// Whether error's reason is a full disk (or a full quota): the one failure that freeing
/// space mends.
bool isFullDisk(const FileError& error);

/// The native path separator; game paths and GameRoot are built with it.
QChar pathSeparator();
/// folder + name, inserting one separator unless folder already ends with one.
QString joinPath(const QString& folder, const QString& name);
/// The last component of a path.
QString fileNameOf(const QString& path);
/// What comes before the last separator of a path: "/" for a name in the root folder, "."
/// for a bare name.
QString folderOf(const QString& path);
/// The path made absolute against the current folder and cleaned of "." and ".."
/// components (a last separator stays), its names kept as they are.
QString absolutePath(const QString& path);

/// Splits file bytes into lines: CR LF, LF and a lone CR each end a line; a last line
/// without a line end is a line; an empty file has no lines.
std::vector<std::string> splitLines(std::string_view bytes);
/// Every line followed by CR LF.
std::string joinLinesCrLf(const std::vector<std::string>& lines);

/// The one order in which folder contents are listed, the order Windows gives: by name
/// with every character in upper case, ties by the exact name.
void sortListing(QStringList& names);

/// Resolves a path below root component by component (relative uses '/' between
/// components): each component is what findEntry(folder, component) gives, or, from the
/// first one it does not find, the rest as asked. root is used as given.
QString resolvePath(const QString& root, const QString& relative,
                    const std::function<QString(const QString&, const QString&)>& findEntry);

/// A file's metadata, read without its bytes.
struct FileStat {
    /// Whether a regular file is there.
    bool exists = false;
    qint64 size = 0;
    /// Time of the last change of its bytes, in nanoseconds of the system clock.
    qint64 modifiedNs = 0;
};

/// What a name on disk is.
enum class EntryKind {
    Missing,
    File,
    Folder,
    /// A symbolic link (only where links are not followed).
    Link,
    /// A symbolic link whose resolution loops or runs too deep.
    LoopingLink,
    Pipe,
    Socket,
    Device,
    Other,
};

/// "a named pipe", "a folder", ...: what the kind is, for a sentence.
QString describedKind(EntryKind kind);

class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual bool fileExists(const QString& path) const;
    /// Whether path names a regular file itself, not through a symbolic link.
    virtual bool isFileNotLink(const QString& path) const;
    virtual bool folderExists(const QString& path) const;
    /// What path itself is, a symbolic link not followed.
    virtual EntryKind entryKind(const QString& path) const;
    /// What path leads to, symbolic links followed: LoopingLink where they loop, Missing
    /// where they lead nowhere.
    virtual EntryKind targetKind(const QString& path) const;
    /// Whether path itself is a symbolic link.
    bool isLink(const QString& path) const { return entryKind(path) == EntryKind::Link; }
    /// An entry that is neither a file nor a folder once links are followed.
    struct OtherEntry {
        QString name;
        EntryKind kind;
    };
    /// One listing of a folder: its files and its subfolders (links followed), which of
    /// them the listing did not see as plain entries, and what else it holds.
    struct FolderContents {
        /// Names of the regular files, in listing order.
        QStringList files;
        /// Names of the subfolders, in listing order.
        QStringList subfolders;
        /// The names among both reached through a symbolic link, or whose kind the listing
        /// itself did not tell (a file system that does not say): every other file is a
        /// regular file and every other subfolder a folder, neither of them a link.
        QSet<QString> notPlain;
        /// The entries that are neither (pipes, sockets, devices, links that loop or lead
        /// nowhere), in listing order.
        std::vector<OtherEntry> others;
    };
    /// The folder's files and subfolders, from one pass over it. Throws FileError when
    /// the folder cannot be listed.
    virtual FolderContents listContents(const QString& folder) const;
    /// Names of the files directly inside folder, in listing order (listContents' files).
    QStringList listFiles(const QString& folder) const { return listContents(folder).files; }
    /// Names of the subfolders directly inside folder, in listing order.
    QStringList listSubfolders(const QString& folder) const {
        return listContents(folder).subfolders;
    }
    /// Names of every entry directly inside folder, whatever it is (links not followed, so
    /// a link is listed whatever it leads to), in listing order. Throws FileError when the
    /// folder cannot be listed, also part-way.
    virtual QStringList listNames(const QString& folder) const;

    /// The whole file. Throws FileError when it cannot be opened or read.
    virtual std::string readBytes(const QString& path) const;
    std::vector<std::string> readLines(const QString& path) const;
    /// The whole file as readBytes reads it, piece by piece: each piece is given to consume
    /// as it arrives, a view valid only during that call (the next piece is read into the
    /// same place). Returns the number of bytes read. opened is the file's status taken as
    /// it was opened, before any byte was read. Throws FileError as readBytes does. A file
    /// layer that overrides readBytes overrides this too.
    virtual size_t readInPieces(const QString& path,
                                const std::function<void(std::string_view)>& consume,
                                FileStat& opened) const;

    /// Creates path with these bytes, synced to the disk before it is closed; fails when it
    /// already exists. A failure after the file was created removes it again.
    virtual void writeNewFile(const QString& path, const std::string& bytes);
    /// Moves from over to in one step, replacing to.
    virtual void moveOver(const QString& from, const QString& to);
    /// Moves from to the name to in one step, which must be free: a file created there in
    /// the meantime is never replaced (FileError "File exists").
    virtual void moveNew(const QString& from, const QString& to);
    /// Makes the entries of folder (names created, moved or removed) durable on the disk.
    virtual void syncFolder(const QString& folder);
    /// The file path names with symbolic links followed; path itself when it is no link.
    QString realFile(const QString& path) const;
    /// Creates temp exclusively with these bytes (synced, as every new file), with the
    /// permissions, owner and group of the file like where it exists. Gives temp's entry
    /// key. Throws as writeNewFile.
    QString writeTemporary(const QString& temp, const std::string& bytes, const QString& like);
    /// Removes a file; a missing file is no error. A link is removed itself, never what it
    /// points to.
    virtual void removeFile(const QString& path);
    /// Makes the file writable for its owner (clears read-only on Windows).
    virtual void resetAttributes(const QString& path);
    /// Appends bytes, creating the file when missing. When the file's last line has no
    /// line end, a CR LF is written first so that lines are never glued together. On a
    /// failure the file keeps the bytes it had.
    virtual void appendToFile(const QString& path, const std::string& bytes);
    virtual void createFolder(const QString& path);
    /// Creates the one folder path, inside an existing folder; false when the name is
    /// taken already (by anything, a link too). Throws FileError on any other failure.
    virtual bool makeFolder(const QString& path);
    /// Removes the folder path when it is empty; false when it is not empty or missing.
    /// A link is never followed (and not removed). Throws FileError on any other failure.
    virtual bool removeEmptyFolder(const QString& path);
    /// The file's metadata; exists is false for a missing file or anything but a regular
    /// file.
    virtual FileStat statFile(const QString& path) const;
    /// statFile of each of names in folder, in that order, with the folder opened once (a
    /// scan that looks at every file of a folder again).
    virtual std::vector<FileStat> statFilesIn(const QString& folder,
                                              const QStringList& names) const;
    /// The folder's own metadata (its time changes when an entry is added, removed or
    /// renamed); exists is false for a missing folder or anything but a folder.
    virtual FileStat statFolder(const QString& path) const;
    /// Gives the file at path (a symbolic link followed) a second name, to, as a hard
    /// link where the file system allows one, else as a copy. A later safe replacement of
    /// path leaves to with the old bytes. Returns whether it linked. Throws FileError; to
    /// must not exist.
    virtual bool linkOrCopy(const QString& path, const QString& to);
    /// A copy of the file at from as the new file to: written and synced under a free name
    /// of its own beside to, then moved to the name to, which must be free (see moveNew).
    /// Throws FileError; then to is not made and the temporary is gone.
    void copyFile(const QString& from, const QString& to);

    /// What makes two paths the same file: symbolic links resolved, and on Windows the
    /// letter case does not count.
    virtual QString identity(const QString& path) const;
    /// A text that two paths give exactly when they name the same file, found more cheaply
    /// than identity: on Unix the device and file number (one stat, so hard links are the
    /// same file too), elsewhere identity. Not a path.
    virtual QString sameFileKey(const QString& path) const;

    /// As sameFileKey, of the entry itself: a symbolic link is not followed, so that the key
    /// names that link (a new link in its place has another). Empty when nothing is there.
    virtual QString entryKey(const QString& path) const;

    /// A path beginning with preferred that names no existing file in any letter case:
    /// preferred itself, else preferred followed by 1, 2, ...
    QString freeName(const QString& preferred) const;

    /// Safe replacement: the complete content goes to a temporary file (a free name
    /// starting with tempPreferred, see freeName), which then moves over target in one
    /// step. On failure target is intact, the temporary file is gone and FileError is
    /// thrown.
    void replaceSafely(const QString& target, const std::string& content,
                       const QString& tempPreferred);
    /// replaceSafely with the lines, each ended by CR LF.
    void replaceLines(const QString& target, const std::vector<std::string>& lines,
                      const QString& tempPreferred);

    /// Resolves a path below root component by component. relative uses '/' between
    /// components ("bitmaps/AdmiralsLog/ShipImages"). Where a component is absent in
    /// its exact spelling, the entry findEntryIgnoringCase gives is taken; where there is
    /// none, the rest is kept as asked. root is used as given.
    QString resolve(const QString& root, const QString& relative) const;
    /// The entry of folder (file or subfolder) that name, read from a game file, finds in
    /// the order of findByGameName: its Windows-1252 bytes as written, their UTF-8 form,
    /// else the first entry in listing order equal to either ignoring case; else empty.
    QString findEntryIgnoringCase(const QString& folder, const QString& name) const;
};

} // namespace velko
