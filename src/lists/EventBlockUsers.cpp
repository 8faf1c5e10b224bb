/*
 * Finds which ODF objects name each sound-event block. The pass lists the odf folder and what lies
 * below it, reads each .odf with its include chain, and files the path under the header form of
 * each event value. usersOf turns its argument into the same form, so letter case and outer spaces
 * make no difference. One parse cache, one set of include searches and one set of folder listings
 * serve the whole pass.
 */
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
#include "platform/WindowlessPlatform.h"

#include <QHash>
#include <memory>
#include <set>

namespace velko {
namespace {

/// Each file parsed once, however many objects include it.
class ParsedFiles : public ParsedOdfSource {
public:
    explicit ParsedFiles(const FileSystem& files) : m_files(files) {}
    std::shared_ptr<const ParsedOdf> parsedOdf(const QString& path) const override {
        auto found = m_parsed.constFind(path);
        // The file is read and parsed before the insert, so one that throws leaves no entry and is
        // tried again for the next object that includes it.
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
    // The tree is read without a window; the count is only a note in a question.
    WindowlessPlatform windowless(files);
    AppState reading(windowless, app.settingsPath());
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
            // Only this object is lost from the count; m_failure stays empty.
            continue;
        }
        bool object = false;
        // A set, so that an object with the values "Boom" and "boom ", which both become "boom{",
        // is listed once for that block.
        std::set<std::string> blocks;
        for (const OdfEntry& entry : read.entries) {
            object = object || equalsIgnoringCase(entry.Key, "unitname");
            if (isSoundEventKey(entry.Key))
                blocks.insert(headerKeyOfEvent(entry.Value));
        }
        // Decided only after the loop, since the unitName key may come after the event keys.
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
