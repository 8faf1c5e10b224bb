#pragma once
// Paths of the check's report as the shell that ran the command can open them. The check
// gives every path relative to the game root; a report printed in another folder than the
// root names them from where the command ran: through the root as it was typed when that
// was a relative path, else absolute.

#include <QSet>
#include <QString>
#include <QStringList>

namespace velko {

class ReportPaths {
public:
    /// Where the game root came from.
    enum class RootGiven {
        /// Named on the command line, relative to the working folder or absolute.
        OnCommandLine,
        /// Read from the settings file: the report names its paths absolutely.
        FromSettings,
    };

    /// Paths as the check gives them: relative to the game root.
    ReportPaths() = default;
    /// root: the game root as given; workingFolder: the folder the command ran in
    /// (absolute).
    ReportPaths(const QString& root, const QString& workingFolder,
                RootGiven given = RootGiven::OnCommandLine);

    /// The game root to check: absolute, ending with "/".
    const QString& root() const { return m_root; }
    /// Whether the paths printed are relative to the working folder.
    bool relative() const { return m_relative; }
    /// The folder relative paths start from, absolute, ending with "/" (empty for paths
    /// relative to the game root).
    const QString& workingFolder() const { return m_workingFolder; }
    /// What every printed path below the root begins with: empty, "../game/" or the
    /// absolute root.
    const QString& prefix() const { return m_prefix; }

    /// The names of the game root's files and folders: a path in a problem's text is known
    /// by its first folder (or, for a file lying in the root, by its name) being one of
    /// them.
    void setRootEntries(const QStringList& files, const QStringList& folders);

    /// The path to print for a path relative to the game root ("" is the root itself).
    QString file(const QString& relativePath) const;
    /// The text with each path relative to the game root in it as file() prints it.
    QString text(const QString& text) const;

private:
    bool isTreePath(QStringView word) const;

    QString m_root;
    QString m_prefix;
    QString m_workingFolder;
    bool m_relative = true;
    QSet<QString> m_rootFiles;
    QSet<QString> m_rootFolders;
};

} // namespace velko
