/*
 * Keeps the recent objects in memory as full paths and writes them through to the settings file
 * when the order or content changes. The file is read once, on first need; after that m_paths is
 * what counts, and store() writes from it. Paths of other game roots stay in the list and are
 * filtered out only when it is shown. Class texts are cached apart from the list, so that building
 * a menu reads an object's file at most once in a run.
 */
#include "shell/RecentObjects.h"

#include "game/AppState.h"
#include "platform/FileNames.h"
#include "platform/Text.h"
#include "shell/SettingsFile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace velko {
namespace {

/// The class key of an object's file, compared in any letter case.
constexpr std::string_view kClassKey = "unitname";

std::string lowered(std::string_view text) {
    std::string low(text);
    // The unsigned char matters: std::tolower is undefined for the negative values that bytes
    // above 127 can have as plain char.
    std::transform(low.begin(), low.end(), low.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return low;
}

std::string trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return std::string();
    const size_t last = text.find_last_not_of(" \t");
    // For "  ab " first is 2 and last is 3, so two characters are kept.
    return std::string(text.substr(first, last - first + 1));
}

} // namespace

void RecentObjects::load() {
    if (m_loaded)
        return;
    // Set before the reading, so that a file that failed to read is not tried again at every menu.
    m_loaded = true;
    try {
        for (const std::string& path : SettingsFile::recentObjects(
                 SettingsFile(m_app.files(), m_app.settingsPath()).readLines(false)))
            m_paths.push_back(settingsText(path));
    } catch (const FileError&) {
        // An unreadable settings file has no list; the start-up checks report it.
    }
}

void RecentObjects::store() {
    std::vector<std::string> lines;
    for (const QString& path : m_paths)
        if (const std::optional<std::string> bytes = settingsBytes(path))
            lines.push_back(*bytes);
    try {
        SettingsFile(m_app.files(), m_app.settingsPath()).setRecentObjects(lines);
    } catch (const FileError& e) {
        if (m_storeFailureTold)
            return;
        m_storeFailureTold = true;
        m_app.platform().info(QString::fromUtf8(e.what()) +
                              QStringLiteral("\n\nThe list of recent objects is kept for this run "
                                             "only."));
    }
}

std::vector<QString> RecentObjects::listed() {
    load();
    std::vector<QString> listed;
    // Every path starts with an empty string, so without this test the objects of all roots would
    // be listed.
    if (m_app.GameRoot.isEmpty())
        return listed;
    for (const QString& path : m_paths)
        if (path.startsWith(m_app.GameRoot) && listed.size() < size_t(kMaxObjects))
            listed.push_back(path);
    return listed;
}

void RecentObjects::noteOpened(const QString& path, const QString& className) {
    if (m_app.GameRoot.isEmpty() || !path.startsWith(m_app.GameRoot) || !settingsBytes(path))
        return;
    load();
    m_classes[path] = className;
    // Must be read before the erase below. With A, B, C, opening C gives C, A, B and is stored;
    // opening A leaves the order alone.
    const bool alreadyFirst = !m_paths.empty() && m_paths.front() == path;
    std::erase(m_paths, path);
    m_paths.insert(m_paths.begin(), path);
    // The limit counts the objects of all roots together, so with five here and three under
    // another root listed() gives five.
    if (m_paths.size() > size_t(kMaxObjects))
        m_paths.resize(size_t(kMaxObjects));
    // Opening the newest object again (a save reloads it) changes nothing on disk.
    if (!alreadyFirst)
        store();
}

bool RecentObjects::stillThere(const QString& path) {
    if (m_app.files().fileExists(path))
        return true;
    load();
    std::erase(m_paths, path);
    m_app.platform().info(QStringLiteral("%1 no longer exists. It has been removed from the "
                                         "list of recent objects.")
                              .arg(shownPath(path)));
    store();
    return false;
}

// The result is cached even when it is only the file name; noteOpened() replaces it when the
// object is opened.
QString RecentObjects::classOf(const QString& path) {
    if (const auto known = m_classes.find(path); known != m_classes.end())
        return known->second;
    QString found = QFileInfo(path).completeBaseName();
    try {
        for (const std::string& line : m_app.files().readLines(path)) {
            const size_t equals = line.find('=');
            if (equals == std::string::npos ||
                lowered(trimmed(line.substr(0, equals))) != kClassKey)
                continue;
            // Blanks are trimmed before the quotes go, so those inside the quotes stay: unitName =
            // "Galaxy" gives Galaxy.
            std::string value = trimmed(line.substr(equals + 1));
            std::erase(value, '"');
            if (!value.empty())
                found = fromCp1252(value);
            // The first unitName line decides; if its value is empty, the file name stays.
            break;
        }
    } catch (const FileError&) {
        // The file name stands for an object whose file cannot be read now.
    }
    m_classes[path] = found;
    return found;
}

QString RecentObjects::itemText(int index, const QString& path) {
    QString name = classOf(path);
    // A menu takes a single "&" as the mark of a shortcut key; doubled, it is shown as itself.
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QString shown = QDir::fromNativeSeparators(shownPath(path.mid(m_app.GameRoot.size())));
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // Index 0 gets the shortcut key 1. Name and path go in with one arg() call, so that a "%3"
    // within the name is not taken for a placeholder.
    return QStringLiteral("&%1 %2  %3").arg(index + 1).arg(name, shown);
}

} // namespace velko
