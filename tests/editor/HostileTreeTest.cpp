// Game trees made the way a hostile or broken mod could ship them: for each, the game
// check ends with one clear report, the editor opens and saves an object of that tree,
// nothing outside the game root is changed, and nothing outside it is read into a saved
// file.

#include "LoaderHarness.h"

#include "check/CheckReport.h"
#include "check/GameCheck.h"
#include "editor/SaveObject.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace velko;
using namespace velko::test;

namespace fs = std::filesystem;

namespace {

// Relative to the game root with '/', so it can be joined to an fs::path as well as appended to
// gameRoot.
const QString kShip = QStringLiteral("odf/ships/fcruise.odf");
// Planted as the unitName in outside/secret.odf; finding it in a report or in the saved ship shows
// that a file outside the root was read.
constexpr const char* kSecret = "SECRET-OUTSIDE-THE-GAME";

/// Every file below folder with its bytes, links not followed (a link as its target).
std::map<std::string, std::string> snapshotOf(const fs::path& folder) {
    std::map<std::string, std::string> files;
    // The iterator's default options do not descend into linked folders, so a link back to its own
    // parent cannot make this walk endless.
    for (auto it = fs::recursive_directory_iterator(folder);
         it != fs::recursive_directory_iterator(); ++it) {
        const std::string relative = fs::relative(it->path(), folder).string();
        // The link test comes first because is_regular_file follows links: a link to a file would
        // otherwise be recorded with the bytes of its target. Folders, pipes and sockets get no
        // entry.
        if (it->is_symlink())
            files[relative] = "-> " + fs::read_symlink(it->path()).string();
        else if (it->is_regular_file())
            files[relative] = readFile(QString::fromStdString(it->path().string()));
    }
    return files;
}

// Binding is what creates the entry in the file system; it stays there after the descriptor is
// closed, so the check meets a socket that no one serves.
void makeSocket(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = path.string();
    // sun_path is a short fixed array. The strict comparison leaves at least one byte of the
    // zeroed address after the name as its terminator.
    ASSERT_LT(name.size(), sizeof(address.sun_path));
    std::copy(name.begin(), name.end(), address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
}

// One way to spoil a fresh copy of the demo game, with the report texts that must and must not
// follow from it.
struct HostileRow {
    const char* name;
    /// Makes the tree hostile: root is the game root, outside a folder beside it.
    std::function<void(const fs::path& root, const fs::path& outside)> make;
    /// Lines of the check's report, each as it stands.
    std::vector<QString> reported;
    /// Texts that no line of the report may hold.
    std::vector<QString> never;
};

void addLine(const fs::path& file, const std::string& line) {
    std::string bytes = readFile(QString::fromStdString(file.string()));
    bytes.insert(0, line + "\r\n");
    writeFile(QString::fromStdString(file.string()), bytes);
}

const std::vector<HostileRow> kRows = {
    {"twoLinksBackToOdf",
     [](const fs::path& root, const fs::path&) {
         // A relative target is resolved from the folder holding the link, so odf/a and odf/b both
         // mean odf itself. With two such links a walk that followed them would double its paths
         // at each level: 1024 of them ten levels down.
         fs::create_directory_symlink(".", root / "odf/a");
         fs::create_directory_symlink(".", root / "odf/b");
         // A name that exists nowhere keeps the include search from ending early at a match, so it
         // has to cope with the links too.
         addLine(root / kShip.toStdString(), "#include \"nowhere.odf\"");
     },
     {"odf/a:1: warning: This link leads back to a folder that holds it, so the check does not "
      "follow it; the files there are checked under their own paths.",
      "odf/b:1: warning: This link leads back to a folder that holds it, so the check does not "
      "follow it; the files there are checked under their own paths."},
     {"odf/a/", "odf/b/", "Recurse", "cannot be listed"}},
    {"linkToTheFileSystemRoot",
     [](const fs::path& root, const fs::path&) {
         fs::create_directory_symlink("/", root / "odf/slash");
     },
     {"odf/slash:1: warning: This link leads to a folder outside the game folder, so neither the "
      "check nor the editor reads the files there."},
     {"odf/slash/"}},
    {"linkToAFolderOutside",
     [](const fs::path& root, const fs::path& outside) {
         fs::create_directory_symlink(outside, root / "odf/out");
         // The demo is given no file of this name here; the planted one lies in the outside
         // folder, behind odf/out, so following that link would bring the secret text into the
         // object.
         addLine(root / kShip.toStdString(), "#include \"secret.odf\"");
     },
     {"odf/out:1: warning: This link leads to a folder outside the game folder, so neither the "
      "check nor the editor reads the files there."},
     {"odf/out/"}},
    {"entriesNamedLikeObjectsThatAreNoFiles",
     [](const fs::path& root, const fs::path&) {
         // Opening a pipe for reading waits until someone opens it for writing, which no one does
         // here; the kind of the entry must be known before it is opened.
         ASSERT_EQ(::mkfifo((root / "odf/ships/pipe.odf").c_str(), 0644), 0);
         makeSocket(root / "odf/ships/sock.odf");
         fs::create_directory(root / "odf/ships/dir.odf");
         // The two links name each other, so resolving either one never arrives at a file.
         fs::create_symlink("loop2.odf", root / "odf/ships/loop1.odf");
         fs::create_symlink("loop1.odf", root / "odf/ships/loop2.odf");
         // Reading this device never reaches an end, so a reader that waits for the end of the
         // file would not return.
         fs::create_symlink("/dev/zero", root / "odf/ships/zero.odf");
         addLine(root / kShip.toStdString(), "#include \"pipe.odf\"");
     },
     {"odf/ships/pipe.odf:1: error: This is a named pipe, not a file, so neither the game nor the "
      "editor can read it as an object.",
      "odf/ships/sock.odf:1: error: This is a socket, not a file, so neither the game nor the "
      "editor can read it as an object.",
      "odf/ships/dir.odf:1: error: This is a folder, not a file, so neither the game nor the "
      "editor can read it as an object.",
      "odf/ships/loop1.odf:1: error: This is a link that loops, not a file, so neither the game "
      "nor the editor can read it as an object.",
      "odf/ships/zero.odf:1: error: This is a device, not a file, so neither the game nor the "
      "editor can read it as an object."},
     {}},
    {"soundTableThatIsADevice",
     [](const fs::path& root, const fs::path&) {
         // The existing table has to go first, since create_symlink fails when the name is already
         // taken.
         fs::remove(root / "events.dat");
         fs::create_symlink("/dev/zero", root / "events.dat");
     },
     {"events.dat:1: error: Not a file: events.dat is a device."},
     {"events.dat is missing"}},
    {"twoHundredFoldersDeep",
     [](const fs::path& root, const fs::path&) {
         fs::path deep = root / "odf";
         // Each level adds a folder named d, giving odf/d/d/... with 200 of them; the expected
         // error about deep.odf proves that the walk got to the bottom.
         for (int level = 0; level < 200; ++level)
             deep /= "d";
         fs::create_directories(deep);
         writeFile(QString::fromStdString((deep / "deep.odf").string()),
                   "#include \"nowhere.odf\"\r\n");
     },
     {"error: Include file not found: nowhere.odf"},
     {}},
    {"aMillionLineObject",
     [](const fs::path& root, const fs::path&) {
         std::string bytes = "#include \"nowhere.odf\"\r\n";
         for (int line = 0; line < 1000000; ++line)
             bytes += "comment" + std::to_string(line) + " = 1\r\n";
         writeFile(QString::fromStdString((root / "odf/ships/huge.odf").string()), bytes);
     },
     {"odf/ships/huge.odf:1: error: Include file not found: nowhere.odf"},
     {}},
};

TEST(HostileTree, eachEndsWithOneReportAndNothingOutsideTheRootChanges) {
    // Each row works on its own copy of the demo in a new temporary folder, so nothing one row
    // plants reaches the next.
    for (const HostileRow& row : kRows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        const fs::path base = dir.path().toStdString();
        const fs::path root = base / "game";
        const fs::path outside = base / "outside";
        fs::copy(VELKO_SOURCE_DIR "/examples/demo", root, fs::copy_options::recursive);
        fs::create_directories(outside);
        writeFile(QString::fromStdString((outside / "secret.odf").string()),
                  std::string("unitName = \"") + kSecret + "\"\r\nmaxHealth = 999\r\n");
        row.make(root, outside);
        // Taken after the row's changes and compared at the very end, so it covers both the check
        // and the editor's save.
        const auto outsideBefore = snapshotOf(outside);

        FileSystem disk;
        const QString gameRoot = QString::fromStdString(root.string()) + u'/';
        const QString report = formatProblemsText(checkGameTree(disk, gameRoot, {}, 1));
        for (const QString& line : row.reported)
            EXPECT_TRUE(report.contains(line)) << line.toStdString() << "\n"
                                               << report.toStdString();
        for (const QString& text : row.never)
            EXPECT_FALSE(report.contains(text)) << text.toStdString() << "\n"
                                                << report.toStdString();
        // The same tree checked with 3 in place of 1 as the last argument must give the identical
        // text, so neither the problems found nor their order may depend on that number.
        EXPECT_EQ(formatProblemsText(checkGameTree(disk, gameRoot, {}, 3)), report);
        EXPECT_FALSE(report.contains(kSecret));

        // The editor: the object opens with at most its own reports and saves; its file
        // holds nothing from outside the root.
        GameFixture game;
        // Has to be set before the load, which uses it to tell what lies inside the game.
        game.app.GameRoot = gameRoot;
        Document doc;
        ObjectEditor editor(game.app, doc);
        const LoadOutcome outcome = editor.load(gameRoot + kShip);
        EXPECT_LE(game.messages().size(), 2) << game.messages().join("\n").toStdString();
        for (const QString& message : game.messages())
            EXPECT_FALSE(message.contains("Recurse")) << message.toStdString();
        // A row whose include cannot be found may leave the load short of Loaded. The save is then
        // skipped, but the two comparisons after this block still apply.
        if (outcome == LoadOutcome::Loaded) {
            editor.form().field("txtShields").text = "321";
            // Drops the messages of the load, so a failed save prints just its own.
            game.platform.messages.clear();
            EXPECT_TRUE(saveObject(game.app, doc, editor.form()))
                << game.messages().join("\n").toStdString();
        }
        EXPECT_EQ(readFile(gameRoot + kShip).find(kSecret), std::string::npos);
        EXPECT_EQ(snapshotOf(outside), outsideBefore);
    }
}

} // namespace
