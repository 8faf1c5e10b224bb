// The settings file's procedures: the confirmation toggle, the splash suppression set and
// cleared, the typed-in root appended, and the root folder manager's load and save after
// the start-up's root resolution. Input: one byte choosing the procedure, one byte for its
// choice (toggle on or off, the entry chosen in the manager), then the file's bytes; after
// a NUL byte, the root typed in. Properties: every line a procedure does not own stays
// byte for byte in its order; the manager writes every remembered folder and the root in
// use, as the bytes they were read as, once each; no temporary file stays.

#include "FuzzInput.h"
#include "FuzzPlatform.h"

#include "game/AppState.h"
#include "platform/FileSystem.h"
#include "shell/GameRootResolver.h"
#include "shell/RootFolderList.h"
#include "shell/SettingsFile.h"

#include <QDir>
#include <QFile>

using namespace velko;
using namespace velko::fuzz;

namespace {

using Lines = std::vector<std::string>;

std::string readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail("the settings file is gone");
    return file.readAll().toStdString();
}

/// The lines that do not begin with key, in order.
Lines without(const Lines& lines, std::string_view key) {
    Lines kept;
    for (const std::string& line : lines)
        if (!SettingsFile::beginsWith(line, key))
            kept.push_back(line);
    return kept;
}

/// A procedure that owns the lines of one key: every other line stays in its order, and
/// the key's lines are all the one value, at least one of them when added is set.
void checkOwnKey(const Lines& before, const Lines& after, std::string_view key,
                 const std::string& value, bool added) {
    check(without(after, key) == without(before, key), "a line of another key changed");
    size_t owned = 0;
    for (const std::string& line : after)
        if (SettingsFile::beginsWith(line, key)) {
            check(line == value, "a line of the key does not hold the new value");
            ++owned;
        }
    const size_t had = before.size() - without(before, key).size();
    check(owned == (added ? std::max<size_t>(had, 1) : 0), "the key's lines were miscounted");
}

/// The root manager's save after the start-up's resolution, the entry `choice` chosen.
void checkRootList(AppState& app, const Lines& before, uint8_t choice) {
    GameRootResolver(app).ResolveGameRoot();
    // The root in use as the file holds it: the last "selected=" line's value, else the
    // first "c2root=" line's; a prompt cancelled gives none.
    std::string current;
    bool haveSelected = false;
    for (const std::string& line : before)
        if (SettingsFile::beginsWith(line, "selected")) {
            current = SettingsFile::valueAfter(line, 9);
            haveSelected = true;
        }
    if (!haveSelected)
        for (const std::string& line : before)
            if (SettingsFile::beginsWith(line, "c2root")) {
                current = SettingsFile::valueAfter(line, 7);
                break;
            }
    Lines folders;
    if (!current.empty())
        folders.push_back(current);
    for (const std::string& line : before) {
        if (!SettingsFile::beginsWith(line, "dir") || SettingsFile::beginsWith(line, "selected"))
            continue;
        std::string folder = SettingsFile::valueAfter(line, 4);
        if (folder.empty())
            continue;
        if (folder.back() != '/' && folder.back() != static_cast<char>(pathSeparator().unicode()))
            folder += static_cast<char>(pathSeparator().unicode());
        if (folder != current)
            folders.push_back(folder);
    }

    RootFolderList list(app);
    list.load();
    list.select(choice % list.entries().size());
    list.save();

    const Lines after = splitLines(readAll(app.settingsPath()));
    const Lines kept = SettingsFile::keptLinesForRootList(before);
    check(after.size() >= kept.size() &&
              Lines(after.begin(), after.begin() + long(kept.size())) == kept,
          "the root list rewrite changed a line it keeps");
    Lines written;
    int selectedLines = 0;
    for (size_t i = kept.size(); i < after.size(); ++i) {
        if (SettingsFile::beginsWith(after[i], "dir=")) {
            written.push_back(after[i].substr(4));
        } else {
            check(SettingsFile::beginsWith(after[i], "selected=") && !written.empty() &&
                      after[i].substr(9) == written.back(),
                  "a selected= line does not follow its folder");
            ++selectedLines;
        }
    }
    check(written == folders, "the root list lost, changed or doubled a folder");
    check(selectedLines <= 1, "more than one folder is chosen");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    const uint8_t procedure = data[0] % 5;
    const uint8_t choice = data[1];
    const std::vector<std::string_view> parts = splitParts(data + 2, size - 2, 2);
    const std::string original(parts[0]);
    const std::string typedRoot(parts.size() > 1 ? parts[1] : std::string_view());

    static FuzzPlatform platform;
    static AppState app(platform, QDir(scratchRoot().path()).filePath(QStringLiteral("velko.txt")));
    platform.reset();
    app.GameRoot.clear();
    app.RootSelected = false;
    {
        QFile file(app.settingsPath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail("cannot write the scratch settings file");
        file.write(original.data(), static_cast<qint64>(original.size()));
    }
    const Lines before = splitLines(original);
    SettingsFile settings(app.files(), app.settingsPath());

    switch (procedure) {
    case 0: {
        // Without a line of the key the option is switched on, whatever it was.
        const bool on = (choice & 1) && without(before, "disableconfirm").size() < before.size();
        settings.toggleDisableConfirm(choice & 1);
        checkOwnKey(before, splitLines(readAll(app.settingsPath())), "disableconfirm",
                    on ? "disableconfirm=0" : "disableconfirm=1", true);
        break;
    }
    case 1:
        settings.setSplashSuppressed();
        checkOwnKey(before, splitLines(readAll(app.settingsPath())), "shownsplash",
                    "shownsplash=" + versionText().toStdString(), true);
        break;
    case 2:
        settings.clearSplashSuppressed();
        checkOwnKey(before, splitLines(readAll(app.settingsPath())), "shownsplash", {}, false);
        break;
    case 3: {
        if (typedRoot.find_first_of("\r\n") != std::string::npos)
            return 0;
        settings.appendTypedRoot(typedRoot);
        // A last line without its line end is ended first, so that nothing is glued to it.
        std::string expected = original;
        if (!expected.empty() && expected.back() != '\n' && expected.back() != '\r')
            expected += "\r\n";
        expected += "c2root=" + typedRoot + "\r\n";
        check(readAll(app.settingsPath()) == expected,
              "appending the typed root changed the bytes before it");
        break;
    }
    case 4:
        checkRootList(app, before, choice);
        break;
    }
    check(QDir(scratchRoot().path()).entryList(QDir::Files | QDir::Hidden).size() == 1,
          "a temporary file stayed beside the settings file");
    return 0;
}
