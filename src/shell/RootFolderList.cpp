#include "shell/RootFolderList.h"

#include "game/AppState.h"
#include "platform/FileNames.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"
#include "shell/SettingsFile.h"

#include <optional>
#include <stdexcept>

namespace velko {
namespace {

// "dir=": the folder is everything after the first four characters, whatever they are
// ("directory=C:\A\" is a dir line whose folder is "ctory=C:\A\").
constexpr size_t kDirValueStart = 4;
// "selected=": the folder is everything after the key word and "=".
constexpr size_t kSelectedValueStart = 9;
constexpr size_t kC2RootValueStart = 7;

// The game root's bytes in the settings file. The game root in use came from the settings
// file, a prompt that refuses what the file cannot hold, or the registry, so the encoding
// holds it.
std::string rootBytes(const QString& gameRoot) {
    return settingsBytes(gameRoot).value_or(gameRoot.toLocal8Bit().toStdString());
}

bool endsWithSeparator(const std::string& folder) {
    if (folder.empty())
        return false;
    const char last = folder.back();
    return last == static_cast<char>(pathSeparator().unicode()) || last == '/';
}

// The game root's bytes as the settings file holds them: those of the last "selected"
// line, from which GameRoot was taken, when it reads as GameRoot. Bytes that are not text
// in the system's encoding read as another text, and written from that text they would
// name another folder.
std::string currentRootBytes(const std::vector<std::string>& lines, const QString& gameRoot) {
    std::optional<std::string> found;
    for (const auto& line : lines) {
        if (!SettingsFile::beginsWith(line, "selected"))
            continue;
        std::string folder = SettingsFile::valueAfter(line, kSelectedValueStart);
        if (settingsText(folder) == gameRoot)
            found = std::move(folder);
        else
            found.reset();
    }
    if (found)
        return *found;
    // Without a chosen folder the root may be the one typed in earlier: the first
    // "c2root=" line, kept the same way.
    for (const auto& line : lines) {
        if (!SettingsFile::beginsWith(line, "c2root"))
            continue;
        std::string folder = SettingsFile::valueAfter(line, kC2RootValueStart);
        if (settingsText(folder) == gameRoot)
            return folder;
        break;
    }
    return rootBytes(gameRoot);
}

} // namespace

RootFolderList::RootFolderList(AppState& app) : m_app(app) {}

void RootFolderList::load() {
    m_entries = {Entry{rootBytes(m_app.GameRoot), true}};
    m_selected = 0;
    m_loaded = false;

    SettingsFile settings(m_app.files(), m_app.settingsPath());
    const std::vector<std::string> lines = settings.readLines(true);
    m_entries.front().folder = currentRootBytes(lines, m_app.GameRoot);
    for (const auto& line : lines) {
        if (!SettingsFile::beginsWith(line, "dir") || SettingsFile::beginsWith(line, "selected"))
            continue;
        std::string folder = SettingsFile::valueAfter(line, kDirValueStart);
        // A line without a folder names nothing that could become the root.
        if (folder.empty())
            continue;
        // Every root ends with the separator, so that the paths built on it are right.
        if (!endsWithSeparator(folder))
            folder += static_cast<char>(pathSeparator().unicode());
        if (folder == m_entries.front().folder)
            continue;
        m_entries.push_back(Entry{std::move(folder), false});
    }
    m_loaded = true;
}

QString RootFolderList::entryText(size_t index) const {
    const Entry& entry = m_entries.at(index);
    return shownPath(settingsText(entry.folder)) + (entry.current ? kCurrentMark : QString());
}

void RootFolderList::select(size_t index) {
    if (index < m_entries.size())
        m_selected = index;
}

AddOutcome RootFolderList::add() {
    const std::optional<QString> chosen = m_app.platform().browseFolder(kAddRootTitle);
    if (!chosen || chosen->trimmed().isEmpty())
        return AddOutcome::Cancelled;
    // The browser gives a folder without its trailing separator, except for the top of a
    // drive ("C:\", "/"), which keeps its own.
    std::optional<std::string> bytes = settingsBytes(*chosen);
    if (!bytes) {
        m_app.platform().critical(
            QStringLiteral("The folder ") + shownPath(*chosen) +
            QStringLiteral(" cannot be kept in the settings file: its name has characters "
                           "that the file's encoding cannot hold. Rename the folder or "
                           "choose another one."));
        return AddOutcome::Refused;
    }
    std::string folder = std::move(*bytes);
    if (!endsWithSeparator(folder))
        folder += static_cast<char>(pathSeparator().unicode());
    m_entries.push_back(Entry{std::move(folder), false});
    return AddOutcome::Added;
}

void RootFolderList::save() {
    if (!m_loaded)
        throw std::logic_error("The root list was not read from the settings file.");
    std::vector<std::string> folders;
    int chosen = -1;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        // While no game root has been found the current entry has no folder: it is not
        // written, so that no empty root is remembered as the chosen one.
        if (m_entries[i].folder.empty())
            continue;
        if (i == m_selected)
            chosen = static_cast<int>(folders.size());
        folders.push_back(m_entries[i].folder);
    }
    // The lines of other settings are taken from the file as it is now, so that a line
    // another program added while the manager was open is not lost.
    SettingsFile settings(m_app.files(), m_app.settingsPath());
    settings.saveRootList(SettingsFile::keptLinesForRootList(settings.readLines(false)), folders,
                          chosen);

    // Only once the file holds the choice does it take effect. Choosing the current root
    // leaves GameRoot as it is; choosing nothing leaves the search for a root to go on.
    if (chosen < 0)
        return;
    const Entry& entry = m_entries[m_selected];
    if (!entry.current)
        m_app.GameRoot = settingsText(entry.folder);
    m_app.RootSelected = true;
}

} // namespace velko
