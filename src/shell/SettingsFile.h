#pragma once
// The settings file "velko.txt": one setting per line ("disableconfirm=1"). A line
// belongs to a key when it begins with the key word exactly (letter case counts); values
// are taken by position and never trimmed. Lines of no key survive every rewrite in
// place, except in the root list rewrite, which moves them to the top. Every rewrite is
// a safe replacement; the typed-in root is appended. A read-only file is never rewritten.

#include "platform/FileSystem.h"

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velko {

/// Major version, ".", minor version and revision, e.g. "2.15".
QString versionText();

// The settings file holds paths of this machine, so its text is in the system's 8-bit
// encoding (UTF-8 on Linux, the ANSI code page on Windows), unlike the game's files. On
// Unix a path's bytes that are not UTF-8 are kept as the file layer keeps them (see
// decodeFileName).

/// A value of the settings file as text.
QString settingsText(std::string_view bytes);
/// Text as the settings file holds it; nothing when the encoding cannot hold it.
std::optional<std::string> settingsBytes(QStringView text);

class SettingsFile {
public:
    /// Whether line belongs to key: its first characters equal the key word exactly.
    static bool beginsWith(std::string_view line, std::string_view key);
    /// The value of a line taken by position: everything after the first count
    /// characters (empty when the line is not longer).
    static std::string valueAfter(const std::string& line, size_t count);
    /// The lines the root list rewrite keeps at the top: those that begin neither with
    /// "dir" nor with "selected", in their order.
    static std::vector<std::string> keptLinesForRootList(const std::vector<std::string>& lines);

    /// The "recent1=" ... "recent8=" values of lines, by their number (first is newest).
    static std::vector<std::string> recentObjects(const std::vector<std::string>& lines);

    SettingsFile(FileSystem& files, QString path);

    const QString& path() const { return m_path; }
    /// All lines; creates the file empty when it does not exist and create is set;
    /// otherwise a missing file has no lines. Throws FileError.
    std::vector<std::string> readLines(bool create);

    /// Toggle of the confirmation option, taking it as on when currentlyOn. Returns
    /// whether the file had lines before.
    bool toggleDisableConfirm(bool currentlyOn);
    /// The "Keep Include Chain on Save" setting: the keepincludes line becomes
    /// "keepincludes=1" or "keepincludes=0", appended when the file has none. The file is
    /// created when missing.
    void setKeepIncludes(bool on);
    /// Splash suppression set for this version.
    void setSplashSuppressed();
    /// Splash suppression cleared.
    void clearSplashSuppressed();
    /// The root folder manager's list: keptLines, then "dir=" per folder, with
    /// "selected=" after the chosen one (index into folders, or -1).
    void saveRootList(const std::vector<std::string>& keptLines,
                      const std::vector<std::string>& folders, int chosen);
    /// Appends "c2root=" followed by root (bytes of the settings file), creating the file
    /// when missing. The whole file is rewritten safely.
    void appendTypedRoot(const std::string& root);
    /// The recent objects list: the "recent1=" ... lines give way to one per path (newest
    /// first, at most eight), where the first of them stood or else at the end. The file
    /// is created when missing. Throws FileError (a read-only file among them).
    void setRecentObjects(const std::vector<std::string>& paths);

private:
    /// Throws FileError when the file exists without write permission for its owner.
    void refuseReadOnly() const;
    void rewrite(const std::vector<std::string>& lines);

    FileSystem& m_files;
    QString m_path;
};

} // namespace velko
