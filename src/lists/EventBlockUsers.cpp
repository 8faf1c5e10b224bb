#include "lists/EventBlockUsers.h"

#include "document/Classifier.h"
#include "document/OdfReader.h"
#include "document/OdfText.h"
#include "document/ParsedOdf.h"
#include "game/AppState.h"
#include "game/FolderListings.h"
#include "game/GameFileLookup.h"
#include "lists/EventTableGrammar.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"

#include <QHash>
#include <memory>
#include <set>

namespace velko {
namespace {

/// The platform the count reads the tree on: the files of the program's own, and no
/// window. What a reader would report is left out: the count is only a note in a
/// question.
class QuietPlatform : public Platform {
public:
    explicit QuietPlatform(FileSystem& files) : m_files(files) {}

    MsgAnswer message(const QString&, const QString&, MsgButtons buttons, MsgIcon) override {
        return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<OpenFileChoice> openFile(const QString&, const QString&,
                                           const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> browseFolder(const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<std::vector<RegistryValue>> registryValues(const QString&) override {
        return std::nullopt;
    }
    QString playSound(const QString&) override { return QStringLiteral("No sound here."); }
    QSize screenSize() override { return {}; }
    QString nowText() override { return {}; }
    FileSystem& files() override { return m_files; }

private:
    FileSystem& m_files;
};

/// Each file parsed once, however many objects include it.
class ParsedFiles : public ParsedOdfSource {
public:
    explicit ParsedFiles(const FileSystem& files) : m_files(files) {}
    std::shared_ptr<const ParsedOdf> parsedOdf(const QString& path) const override {
        auto found = m_parsed.constFind(path);
        if (found == m_parsed.cend())
            found = m_parsed.insert(
                path, std::make_shared<const ParsedOdf>(parseOdf(m_files.readBytes(path))));
        return *found;
    }

private:
    const FileSystem& m_files;
    mutable QHash<QString, std::shared_ptr<const ParsedOdf>> m_parsed;
};

} // namespace

EventBlockUsers EventBlockUsers::read(AppState& app) {
    EventBlockUsers users;
    FileSystem& files = app.files();
    QuietPlatform quiet(files);
    AppState reading(quiet, app.settingsPath());
    reading.GameRoot = app.GameRoot;
    const QString odf = app.gamePath(QStringLiteral("odf"));
    FolderListings listings(files);
    QStringList paths;
    if (!files.folderExists(odf))
        return users;
    try {
        for (const QString& name : listings.files(odf))
            paths << joinPath(odf, name);
    } catch (const FileError& e) {
        users.m_failure = QString::fromUtf8(e.what());
        return users;
    }
    // A subfolder that cannot be listed holds objects that are not counted.
    GameFileLookup lookup(listings, app.GameRoot, [](const QString&, const FileError&) {});
    paths << lookup.filesBelow(odf);

    ParsedFiles parsed(files);
    IncludeSearches searches;
    for (const QString& path : paths) {
        if (!path.endsWith(QStringLiteral(".odf"), Qt::CaseInsensitive))
            continue;
        OdfReadResult read;
        try {
            const QString name = fileNameOf(path);
            OdfReader reader(reading, listings, path.left(path.size() - name.size()), QString());
            reader.useParsedFiles(parsed);
            reader.useIncludeSearches(searches);
            read = reader.read(path);
        } catch (const std::exception&) {
            continue;
        }
        bool object = false;
        std::set<std::string> blocks;
        for (const OdfEntry& entry : read.entries) {
            object = object || equalsIgnoringCase(entry.Key, "unitname");
            if (isSoundEventKey(entry.Key))
                blocks.insert(headerKeyOfEvent(entry.Value));
        }
        if (!object)
            continue;
        for (const std::string& block : blocks)
            users.m_users[block] << path;
    }
    return users;
}

QStringList EventBlockUsers::usersOf(std::string_view eventName) const {
    const auto found = m_users.find(headerKeyOfEvent(eventName));
    return found == m_users.end() ? QStringList() : found->second;
}

} // namespace velko
