#pragma once
// The rules of the root folder manager (frmChangeRoot): the list of game root folders the
// user keeps in the settings file, the one chosen among them, and what saving the choice
// does to the settings file, GameRoot and RootSelected. The window only shows the list
// and forwards its clicks here.

#include <QString>
#include <string>
#include <vector>

namespace velko {

class AppState;

/// The text after the current root's folder in the list, a space and the word in
/// parentheses.
inline const QString kCurrentMark = QStringLiteral(" (Current)");
/// Title of the folder browser that "Add..." opens.
inline const QString kAddRootTitle = QStringLiteral("Select Corvane II root folder to use:");

enum class AddOutcome {
    /// The folder is now the last entry (not selected).
    Added,
    /// The browser was cancelled: nothing changed.
    Cancelled,
    /// The folder cannot be written in the settings file's encoding; the user was told.
    Refused,
};

class RootFolderList {
public:
    struct Entry {
        /// The folder as the settings file holds it (bytes): for the current root, GameRoot.
        std::string folder;
        /// The first entry, the game root in use.
        bool current = false;
    };

    explicit RootFolderList(AppState& app);

    /// The manager's load: the current root first and selected, then every `dir` folder
    /// that differs from GameRoot, in file order, each ending with the separator (a folder
    /// written without one gets it; a line without a folder is dropped); the other lines
    /// of the file (neither `dir` nor `selected`) are kept for the save. Creates the settings file
    /// empty when missing. Throws FileError when it cannot be read; the list then holds the current
    /// root alone and save refuses to write (see canSave).
    void load();

    const std::vector<Entry>& entries() const { return m_entries; }
    /// The entry's text in the list: its folder, and " (Current)" after the current root.
    QString entryText(size_t index) const;
    /// 0-based index of the selected entry.
    size_t selected() const { return m_selected; }
    void select(size_t index);

    /// "Add...": asks the platform's folder browser, opened at browserStart(); a chosen
    /// folder gets the separator at its end and is added at the end of the list.
    /// Duplicates are not looked for.
    AddOutcome add();
    /// Where the folder browser opens: at the game root in use, or, when that folder does
    /// not exist, at the nearest folder above it that does; empty without a game root.
    QString browserStart() const;

    /// False after a load that could not read the settings file: saving then would
    /// replace a file whose lines were never read.
    bool canSave() const { return m_loaded; }

    /// "Save": rewrites the settings file (kept lines first, then "dir=" for every entry
    /// in list order and "selected=" right after the chosen one's), then makes the chosen
    /// folder the game root and sets RootSelected. When the rewrite fails (FileError)
    /// the file, GameRoot and RootSelected stay as they were.
    void save();

private:
    AppState& m_app;
    std::vector<Entry> m_entries;
    size_t m_selected = 0;
    bool m_loaded = false;
};

} // namespace velko
