#include "shell/SettingsFile.h"

#include "VelkoVersion.h"
#include "platform/FileNames.h"
#include "platform/Text.h"

#include <QFile>

namespace velko {
namespace {

constexpr std::string_view kShownSplash = "shownsplash";
constexpr std::string_view kDisableConfirm = "disableconfirm";
constexpr std::string_view kKeepIncludes = "keepincludes";
constexpr std::string_view kDir = "dir";
constexpr std::string_view kSelected = "selected";
constexpr std::string_view kRecent = "recent";
constexpr size_t kRecentSlots = 8;

/// The slot (1 to 8) of a "recentN=" line, or 0 for any other line.
size_t recentSlot(std::string_view line) {
    if (line.size() < kRecent.size() + 2 || line.substr(0, kRecent.size()) != kRecent ||
        line[kRecent.size() + 1] != '=')
        return 0;
    const char digit = line[kRecent.size()];
    return digit >= '1' && digit <= '8' ? size_t(digit - '0') : 0;
}

} // namespace

QString versionText() {
    return QStringLiteral("%1.%2%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}

QString settingsText(std::string_view bytes) {
#ifdef Q_OS_UNIX
    // A path is bytes: a folder whose name is not UTF-8 keeps them, as the file layer does.
    return decodeFileName(bytes);
#else
    return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
#endif
}

std::optional<std::string> settingsBytes(QStringView text) {
#ifdef Q_OS_UNIX
    const QByteArray bytes = encodeFileName(text.toString());
    const std::string_view view(bytes.constData(), static_cast<size_t>(bytes.size()));
    // A lone surrogate that no name on disk gives comes back as other characters.
    if (decodeFileName(view) != text)
        return std::nullopt;
#else
    const QByteArray bytes = text.toLocal8Bit();
    // A character the encoding lacks comes back as another one.
    if (QString::fromLocal8Bit(bytes) != text)
        return std::nullopt;
#endif
    return bytes.toStdString();
}

bool SettingsFile::beginsWith(std::string_view line, std::string_view key) {
    return line.substr(0, key.size()) == key;
}

std::string SettingsFile::valueAfter(const std::string& line, size_t count) {
    return line.size() > count ? line.substr(count) : std::string();
}

std::vector<std::string> SettingsFile::keptLinesForRootList(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const auto& line : lines)
        if (!beginsWith(line, kDir) && !beginsWith(line, kSelected))
            kept.push_back(line);
    return kept;
}

std::vector<std::string> SettingsFile::recentObjects(const std::vector<std::string>& lines) {
    std::vector<std::string> bySlot(kRecentSlots);
    for (const auto& line : lines)
        if (const size_t slot = recentSlot(line); slot != 0 && bySlot[slot - 1].empty())
            bySlot[slot - 1] = valueAfter(line, kRecent.size() + 2);
    std::vector<std::string> paths;
    for (auto& path : bySlot)
        if (!path.empty())
            paths.push_back(std::move(path));
    return paths;
}

SettingsFile::SettingsFile(FileSystem& files, QString path)
    : m_files(files), m_path(std::move(path)) {}

std::vector<std::string> SettingsFile::readLines(bool create) {
    // A folder of that name is not a missing file: reading it gives the error.
    if (!m_files.fileExists(m_path) && !m_files.folderExists(m_path)) {
        if (create)
            m_files.writeNewFile(m_path, std::string());
        return {};
    }
    return m_files.readLines(m_path);
}

// A read-only settings file is the user's choice: it is read and used, but a rename would
// replace it anyway, so nothing is written over it.
void SettingsFile::refuseReadOnly() const {
    if (m_files.fileExists(m_path) && !(QFile::permissions(m_path) & QFileDevice::WriteOwner))
        throw FileError(QStringLiteral("The settings file %1 is read-only, so the setting was not "
                                       "saved. Make the file writable to keep settings.")
                            .arg(shownPath(m_path)));
}

// Every rewrite writes the complete new content to a temporary file beside the settings
// file and then moves it over, so a failed write never leaves a half-written file.
void SettingsFile::rewrite(const std::vector<std::string>& lines) {
    refuseReadOnly();
    m_files.replaceLines(m_path, lines, m_path + QStringLiteral(".tmp"));
}

bool SettingsFile::toggleDisableConfirm(bool currentlyOn) {
    // A missing file is taken as an empty one and created with the option on.
    std::vector<std::string> lines = readLines(false);
    const bool hadLines = !lines.empty();
    bool found = false;
    for (auto& line : lines) {
        if (beginsWith(line, kDisableConfirm)) {
            line = currentlyOn ? "disableconfirm=0" : "disableconfirm=1";
            found = true;
        }
    }
    if (!found)
        lines.push_back("disableconfirm=1");
    rewrite(lines);
    return hadLines;
}

void SettingsFile::setKeepIncludes(bool on) {
    const std::string wanted = std::string(kKeepIncludes) + (on ? "=1" : "=0");
    std::vector<std::string> lines = readLines(false);
    bool found = false;
    for (auto& line : lines) {
        if (beginsWith(line, kKeepIncludes)) {
            line = wanted;
            found = true;
        }
    }
    if (!found)
        lines.push_back(wanted);
    rewrite(lines);
}

void SettingsFile::setSplashSuppressed() {
    const std::string wanted = std::string(kShownSplash) + "=" + toCp1252(versionText());
    std::vector<std::string> lines = readLines(false);
    bool found = false;
    for (auto& line : lines) {
        if (beginsWith(line, kShownSplash)) {
            line = wanted;
            found = true;
        }
    }
    if (!found)
        lines.push_back(wanted);
    rewrite(lines);
}

void SettingsFile::clearSplashSuppressed() {
    // Nothing to clear in a file that does not exist; it is not created.
    if (!m_files.fileExists(m_path) && !m_files.folderExists(m_path))
        return;
    std::vector<std::string> kept;
    for (auto& line : readLines(false))
        if (!beginsWith(line, kShownSplash))
            kept.push_back(std::move(line));
    rewrite(kept);
}

void SettingsFile::saveRootList(const std::vector<std::string>& keptLines,
                                const std::vector<std::string>& folders, int chosen) {
    std::vector<std::string> lines = keptLines;
    for (size_t i = 0; i < folders.size(); ++i) {
        lines.push_back("dir=" + folders[i]);
        if (static_cast<int>(i) == chosen)
            lines.push_back("selected=" + folders[i]);
    }
    rewrite(lines);
}

void SettingsFile::appendTypedRoot(const std::string& root) {
    // Appended through a rewrite, so that a failure never leaves half a line that the
    // next start would take for the root.
    refuseReadOnly();
    std::string bytes;
    if (m_files.fileExists(m_path))
        bytes = m_files.readBytes(m_path);
    if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r')
        bytes += "\r\n";
    bytes += "c2root=" + root + "\r\n";
    m_files.replaceSafely(m_path, bytes, m_path + QStringLiteral(".tmp"));
}

void SettingsFile::setRecentObjects(const std::vector<std::string>& paths) {
    std::vector<std::string> lines;
    std::optional<size_t> place;
    for (auto& line : readLines(false)) {
        if (recentSlot(line) == 0)
            lines.push_back(std::move(line));
        else if (!place)
            place = lines.size();
    }
    std::vector<std::string> recent;
    for (size_t i = 0; i < paths.size() && i < kRecentSlots; ++i)
        recent.push_back(std::string(kRecent) + char('1' + i) + "=" + paths[i]);
    lines.insert(lines.begin() + std::ptrdiff_t(place.value_or(lines.size())), recent.begin(),
                 recent.end());
    rewrite(lines);
}

} // namespace velko
