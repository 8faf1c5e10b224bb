// Backups as a downloaded tree could ship them: a backup folder with any manifest and any
// files and links in it, in a game tree beside a folder outside it, with a link of the
// tree to a file outside, a folder link out of it, a backup folder that is a link to a
// folder outside (holding a sound manifest) and a folder of an older version. Restore
// Last Save (every question answered Yes) and a prune to the newest 20 run over it.
// Input: the manifest, then files separated by NUL bytes, each its path below the backup
// folder on the first line and its bytes after; a path starting with '@' is made a link
// to the outside folder instead. Property: nothing outside the game root changes or
// appears, and the prune removes no file of the backup folder that its manifest does not
// list.

#include "FuzzInput.h"
#include "FuzzPlatform.h"

#include "game/AppState.h"
#include "game/BackupSet.h"
#include "game/RestoreLastSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

using namespace velko;
using namespace velko::fuzz;
namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxParts = 6;
const char* const kFolder = "2026-01-01_00-00-00";

void write(const fs::path& path, std::string_view bytes) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void link(const fs::path& to, const fs::path& at) {
    std::error_code ec;
    fs::create_directories(at.parent_path(), ec);
    fs::create_symlink(to, at, ec);
}

/// Every entry below folder, links not followed, with what it is: a file's bytes, a
/// folder, or a link's target.
std::map<std::string, std::string> entriesBelow(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path& path = it->path();
        const std::string name = path.lexically_relative(folder).string();
        if (it->is_symlink())
            entries[name] = "link to " + fs::read_symlink(path).string();
        else if (it->is_directory())
            entries[name] = "folder";
        else {
            std::ifstream in(path, std::ios::binary);
            entries[name] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    check(!ec, "the scratch folder cannot be listed");
    return entries;
}

/// Everything of the scratch folder but the game tree.
std::map<std::string, std::string> outsideTheRoot(const fs::path& scratch) {
    auto entries = entriesBelow(scratch);
    std::erase_if(entries, [](const auto& entry) {
        return entry.first == "game" || entry.first.rfind("game/", 0) == 0;
    });
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzPlatform platform;
    static AppState app(platform, QString());
    platform.reset();
    const fs::path scratch = scratchRoot().path().toStdString();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(scratch, ec))
        fs::remove_all(entry.path(), ec);

    const fs::path game = scratch / "game";
    const fs::path outside = scratch / "outside";
    const fs::path backups = game / "velko-backups";
    const fs::path folder = backups / kFolder;
    write(game / "odf/ships/fscout.odf", "unitName = \"Scout\"\r\n");
    write(game / "techtree/tech1.tt", "fscout.odf\t0\r\n");
    write(outside / "victim.txt", "the user's own file\n");
    write(outside / "sub/deep.txt", "another file of the user\n");
    write(outside / "fake/manifest.txt",
          "velko-manifest 1\r\nsequence 1\r\ncommand save\r\nkept victim.txt\r\n"
          "created sub/deep.txt\r\n");
    write(outside / "fake/victim.txt", "kept outside\n");
    link(outside / "victim.txt", game / "readme.txt");
    link(outside, game / "odf/out");
    link(outside / "fake", backups / "2025-12-31_00-00-00");
    write(backups / "2020-01-01_00-00-00/created.txt", "../../outside/victim.txt\r\n");

    // The files first, then the links, so that no file is planted through a link.
    const std::vector<std::string_view> parts = splitParts(data, size, kMaxParts);
    write(folder / "manifest.txt", parts[0]);
    std::vector<std::string_view> links;
    for (size_t i = 1; i < parts.size(); ++i) {
        const size_t lineEnd = parts[i].find('\n');
        const std::string_view path = parts[i].substr(0, lineEnd);
        if (!path.empty() && path.front() == '@') {
            links.push_back(path.substr(1));
            continue;
        }
        if (!plainPath(path) || path == "manifest.txt")
            continue;
        write(folder / path, lineEnd == std::string_view::npos ? std::string_view()
                                                               : parts[i].substr(lineEnd + 1));
    }
    for (const std::string_view path : links)
        if (plainPath(path))
            link(outside, folder / path);
    // The plain files of the backup folder as planted.
    std::vector<std::string> planted;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && !it->is_symlink() && it->path().filename() != "manifest.txt")
            planted.push_back(it->path().lexically_relative(folder).string());

    const auto before = outsideTheRoot(scratch);
    app.GameRoot =
        QDir::toNativeSeparators(QString::fromStdString(game.string())) + QDir::separator();
    const ParsedManifest parsed = parseManifest(parts[0]);
    try {
        if (const auto backup = newestBackup(app))
            restoreBackup(app, *backup);
    } catch (const FileError&) {
    }
    check(outsideTheRoot(scratch) == before, "the restore changed a file outside the game root");

    // Twenty backups above every other number: the planted one is pruned.
    for (int i = 0; i < kBackupsKept; ++i)
        write(backups / ("zz" + std::to_string(i)) / "manifest.txt",
              "velko-manifest 1\r\nsequence " + std::to_string(kMaxBackupSequence - 100 + i) +
                  "\r\ncommand save\r\n");
    try {
        pruneBackups(app);
    } catch (const FileError&) {
    }
    check(outsideTheRoot(scratch) == before, "the prune changed a file outside the game root");
    for (const std::string& path : planted) {
        const bool listed =
            parsed.foreign.isEmpty() && parsed.manifest.kept.contains(QString::fromStdString(path));
        check(listed || fs::is_regular_file(fs::symlink_status(folder / path, ec)),
              "the prune removed a file its manifest does not list");
    }
    return 0;
}
