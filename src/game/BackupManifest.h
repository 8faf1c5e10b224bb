#pragma once
// The manifest of a backup folder, manifest.txt: it alone makes a folder a backup of this
// program. UTF-8 text, one entry a line, a keyword, one space and its value:
//
//     velko-manifest 1
//     sequence 42
//     command save
//     object odf/ships/fscout.odf
//     time 2026-12-18 21:05:50
//     kept odf/ships/fscout.odf
//     kept techtree/tech1.tt
//     created odf/ships/fnew.odf
//
// The sequence number orders the backups (the clock and the folder names do not); time is
// for people only. kept names a file held in the folder under the same relative path, as
// it was before the command; created a file the command made, which did not exist before.
// Paths are relative to the game root with '/' between components. An object opened
// through a link that leads out of the game root adds "object-target <path>", the file
// that link led to, and an "object-link <key>" line for each link on the object's path
// (FileSystem::entryKey): a restore writes through those links only while they are the
// same links and lead to the same file, so that a manifest shipped with a tree never
// writes through a link of that tree.
//
// A command that writes game files runs as a transaction whose record is this manifest
// (BackupTransaction.h): "state preparing|committing|done|dropped" says how far it came
// (a manifest without one counts as done), "folder <key>" names the backup folder's own
// entry key (a copied tree's folder has another), "copies none" marks the record of a
// command run with backups off, and the files it writes each have a line with TABs between
// the fields: "temp <target> <temporary> <key>" for a file replaced, "new <target>
// <temporary> <key>" for a file created, "remove <target> <key>" for one removed; the key
// (FileSystem::entryKey, device and file number) comes once the temporary exists. A
// temporary lies beside its target; only the object's own file opened through a link that
// leads out of the game root has a temporary named by its full path.
//
// A line or version this program does not know makes the folder one made by another
// version, of which nothing is used; an entry with a path that could name a file outside
// the game root is refused alone.

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

namespace velko {

/// The command whose files a backup holds.
enum class BackupCommand { Save, Restore, Wizard };

/// The folder of the backups in the game root.
inline const QString kBackupsFolderName = QStringLiteral("velko-backups");
/// The manifest's name in a backup folder.
inline const QString kManifestName = QStringLiteral("manifest.txt");

/// The highest sequence number a manifest may hold.
inline constexpr qint64 kMaxBackupSequence = 999'999'999'999'999'999;

/// How far a command's transaction came.
enum class TransactionState { Preparing, Committing, Done, Dropped };

/// A file the command writes through a temporary file.
struct TemporaryEntry {
    /// Relative to the game root.
    QString target;
    /// Relative to the game root, or a full path beside the file a link leads to.
    QString temporary;
    /// The temporary's entry key once it was created; empty before.
    QString key;
    /// The target did not exist: the temporary takes its name without replacing anything.
    bool creates = false;
};

/// A file the command removes, with its entry key as it was planned.
struct RemovalEntry {
    QString target;
    QString key;
};

struct BackupManifest {
    qint64 sequence = 0;
    BackupCommand command = BackupCommand::Save;
    /// The object the command was about (the ODF saved or created), when there was one.
    QString object;
    /// Where the object was opened through a link that leads out of the game root: the
    /// identity of the file it led to (FileSystem::identity).
    QString objectTarget;
    /// With objectTarget: the entry keys of the links on the object's path below the game
    /// root, outermost first.
    QStringList objectLinks;
    /// Local time of the command, as shown; never compared.
    QString time;
    QStringList kept;
    QStringList created;
    TransactionState state = TransactionState::Done;
    /// Whether the folder holds copies of the files as they were (off with backups off).
    bool copies = true;
    /// The backup folder's entry key as it was made.
    QString folderKey;
    std::vector<TemporaryEntry> temporaries;
    std::vector<RemovalEntry> removals;
};

/// An entry refused as read: the line's keyword and path, and why.
struct RefusedEntry {
    QString keyword;
    QString path;
    QString reason;
};

struct ParsedManifest {
    /// The accepted lines; without meaning when foreign is not empty.
    BackupManifest manifest;
    /// What this program does not know (a version, a line, a missing line): when not
    /// empty, the folder was made by another version.
    QStringList foreign;
    std::vector<RefusedEntry> refused;
    /// Whether the sequence line was read (also in a foreign manifest).
    bool hasSequence = false;
};

/// The manifest's entries and what was refused or not understood.
ParsedManifest parseManifest(std::string_view bytes);
/// The manifest as written: every line followed by CR LF.
std::string manifestBytes(const BackupManifest& manifest);

/// Why a path read from or written to a manifest is refused: it holds '\', a control
/// character, a drive letter ("C:"), a leading '/', an empty, "." or ".." component, or
/// lies in the backups folder. Empty when it is accepted.
QString entryPathProblem(const QString& path);

/// "preparing", "committing", "done" or "dropped".
QString stateName(TransactionState state);

/// "save", "restore" or "wizard".
QString commandName(BackupCommand command);

} // namespace velko
