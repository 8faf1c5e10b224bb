// What modders' files really contain, one row each, on a copy of the demo tree: the
// object's load, then the dependencies editor's and the sounds editor's reading. Each
// row either works or gives a clear report, the program goes on (no exception, no
// question nobody expected), and no file's content changes, since nothing is saved.

#include "LoaderHarness.h"

#include "lists/SoundsEditor.h"
#include "techtree/DependenciesEditor.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace velko;
using namespace velko::test;

namespace {

constexpr const char* kDemoObject = "odf/ships/fdestroy.odf";

// A row's prepare runs after the demo tree is copied and before the snapshot is taken, so the
// damage it does is the starting state and not a change.
struct BadInput {
    const char* name;
    /// Changes the copy of the demo tree.
    std::function<void(GameTree&)> prepare;
    /// The file opened, relative to the game root.
    const char* object;
    // Loaded together with a report is a valid pair: the object opens, and a message is still
    // expected from the load or from one of the editors.
    LoadOutcome outcome;
    /// A text every report of the row must contain, or nothing for a row that works
    /// without a message.
    const char* report;
    /// The Class box after a load that worked.
    std::string className = "Meridian Class";
};

// Files keep their path relative to the demo folder, so includes and trees resolve in the copy as
// they do in the original, which the rows leave untouched.
void copyDemo(GameTree& tree) {
    const QString source = QStringLiteral(VELKO_SOURCE_DIR "/examples/demo");
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        tree.add(QDir(source).relativeFilePath(path), readFile(path));
    }
}

// Reads from the source directory and not from the copy, so a row gets the original bytes whatever
// its earlier steps did to the tree.
std::string demoFile(const char* relative) {
    return readFile(QStringLiteral(VELKO_SOURCE_DIR "/examples/demo/") + relative);
}

// The text from must not be empty, or the loop would not end. A text that does not occur leaves
// the result unchanged without any failure, so the strings in the rows have to match the demo
// files byte for byte, line ends included.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

void renameIn(GameTree& tree, const QString& from, const QString& to) {
    ASSERT_TRUE(QDir().rename(tree.path(from), tree.path(to))) << from.toStdString();
}

/// Every file and folder of the tree without write permission, as on a CD or a copy
/// from a read-only share; run with write permission again at the end.
void setWritable(GameTree& tree, bool writable) {
    // The iterator lists what lies below the root; the root folder itself keeps its permissions.
    QDirIterator it(tree.path(""), QDir::AllEntries | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    // The whole list is collected before the first permission changes, so the walk does not depend
    // on folders that are being altered.
    QStringList entries;
    while (it.hasNext())
        entries << it.next();
    const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    for (const QString& entry : entries) {
        const bool folder = QFileInfo(entry).isDir();
        auto permissions = readOnly;
        // A folder needs the execute permission to be entered; without it the files below could
        // not even be read, and the row would test something other than read-only files.
        if (folder)
            permissions |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        if (writable)
            permissions |= QFile::WriteOwner;
        // This call sets the complete set of permissions and does not add to the old one, which is
        // why the read and execute flags are put together first.
        QFile::setPermissions(entry, permissions);
    }
}

std::string manyLines(const char* format, int count) {
    std::string text;
    // Room for 63 characters and the closing zero; the longest sound line, the one with
    // k249999.wav, takes 32.
    char line[64];
    for (int i = 0; i < count; ++i) {
        std::snprintf(line, sizeof line, format, i);
        text += line;
    }
    return text;
}

// Built at the first call and shared from then on, so an index means the same row in the test
// body, in the range and in the name generator, and a reference to a row stays valid.
const std::vector<BadInput>& rows() {
    static const std::vector<BadInput> table = {
        {"binary garbage as an ODF",
         [](GameTree& t) {
             std::string junk;
             // Because 7919 is odd, 256 steps in a row give each byte value once, zero included:
             // 13, 252, 235 and so on. The 4096 bytes hold that cycle 16 times, and they are the
             // same in each run.
             for (int i = 0; i < 4096; ++i)
                 junk += static_cast<char>((i * 7919 + 13) % 256);
             t.add("odf/ships/junk.odf", junk);
         },
         "odf/ships/junk.odf", LoadOutcome::Refused, "does not represent an in-game object"},
        {"UTF-8 byte-order mark before the first key",
         [](GameTree& t) {
             // The comment line at the top is taken out so that the mark stands directly before a
             // key. In front of a comment it would do no harm, and the row would prove nothing.
             t.add(kDemoObject,
                   "\xEF\xBB\xBF" + replaced(demoFile(kDemoObject),
                                             "// Federation destroyer of the demo game.\r\n", ""));
         },
         kDemoObject, LoadOutcome::Loaded, nullptr},
        {"only CR line ends",
         [](GameTree& t) {
             t.add(kDemoObject, replaced(demoFile(kDemoObject), "\r\n", "\r"));
             // The included base, a tree and the event table are converted too, so the include
             // search and both editors have to split lines at a lone CR as well.
             t.add("odf/base/destroy.odf",
                   replaced(demoFile("odf/base/destroy.odf"), "\r\n", "\r"));
             t.add("techtree/fulltech.tt",
                   replaced(demoFile("techtree/fulltech.tt"), "\r\n", "\r"));
             t.add("events.dat", replaced(demoFile("events.dat"), "\r\n", "\r"));
         },
         kDemoObject, LoadOutcome::Loaded, nullptr},
        {"a 200,000-line ODF",
         [](GameTree& t) {
             t.add(kDemoObject, demoFile(kDemoObject) + manyLines("extraKey%d = %d\r\n", 200000));
         },
         kDemoObject, LoadOutcome::Loaded, nullptr},
        {"a 500,000-line events.dat",
         [](GameTree& t) {
             // The demo's own table lies in the middle: 250,000 lines before it open blocks that
             // are never closed, and 250,000 sound lines follow it. The sounds editor still has to
             // find events and sounds.
             t.add("events.dat", manyLines("filler_%d{\r\n", 250000) + demoFile("events.dat") +
                                     manyLines("\tSound <klingon> \"k%d.wav\"\r\n", 250000));
         },
         kDemoObject, LoadOutcome::Loaded, nullptr},
        {"an include cycle",
         [](GameTree& t) {
             // The demo object includes destroy.odf, which now includes the object again.
             t.add("odf/base/destroy.odf",
                   demoFile("odf/base/destroy.odf") + "#include \"fdestroy.odf\"\r\n");
         },
         kDemoObject, LoadOutcome::Broken, "fdestroy.odf"},
        {"an include naming a folder",
         [](GameTree& t) {
             // A folder named ships exists below odf, so a search by name alone could take it for
             // the included file.
             t.add(kDemoObject, replaced(demoFile(kDemoObject), "#include \"destroy.odf\"",
                                         "#include \"ships\""));
         },
         kDemoObject, LoadOutcome::Broken, "ships"},
        {"a missing odf folder",
         [](GameTree& t) {
             // The object moves to the game root and can still be opened, but its base went away
             // with the odf folder, so the report has to name destroy.odf.
             t.add("fdestroy.odf", demoFile(kDemoObject));
             QDir(t.path("odf")).removeRecursively();
         },
         "fdestroy.odf", LoadOutcome::Broken, "destroy.odf"},
        {"a techtree folder that is a file",
         [](GameTree& t) {
             // The folder has to go first, since a file cannot be created under a name that a
             // folder still holds.
             QDir(t.path("techtree")).removeRecursively();
             t.add("techtree", "not a folder\r\n");
         },
         kDemoObject, LoadOutcome::Loaded, "techtree"},
        {"names in odd letter case",
         [](GameTree& t) {
             // From the inside out: each path must still be spelled as it is on disk at that
             // moment. With odf renamed first, odf/base would no longer be found on a
             // case-sensitive file system.
             renameIn(t, "odf/base/destroy.odf", "odf/base/DESTROY.ODF");
             renameIn(t, "odf/base", "odf/Base");
             renameIn(t, "odf", "ODF");
             renameIn(t, "techtree", "TechTree");
             renameIn(t, "events.dat", "Events.DAT");
             renameIn(t, "dynamic_localized_strings.h", "Dynamic_Localized_Strings.H");
         },
         "ODF/ships/fdestroy.odf", LoadOutcome::Loaded, nullptr},
        {"a 5,000-character line",
         [](GameTree& t) {
             // The Class box must hold the value uncut, 14 characters of name and 5,000 of
             // filling, which is why this row sets its own className.
             t.add(kDemoObject,
                   replaced(demoFile(kDemoObject), "unitName = \"Meridian Class\"",
                            "unitName = \"Meridian Class" + std::string(5000, 'x') + "\""));
         },
         kDemoObject, LoadOutcome::Loaded, nullptr, "Meridian Class" + std::string(5000, 'x')},
        {"read-only everything", [](GameTree& t) { setWritable(t, false); }, kDemoObject,
         LoadOutcome::Loaded, nullptr},
    };
    return table;
}

class BadInputTable : public ::testing::TestWithParam<size_t> {};

TEST_P(BadInputTable, worksOrReportsClearlyAndChangesNothing) {
    const BadInput& row = rows()[GetParam()];
    LoaderHarness h;
    copyDemo(h.tree);
    row.prepare(h.tree);
    // Taken after prepare, so the comparison at the end sees only what the load and the two
    // editors did.
    const auto before = h.tree.snapshot();

    h.loadGiven(QString::fromLatin1(row.object));
    EXPECT_EQ(h.outcome, row.outcome);
    if (h.outcome == LoadOutcome::Loaded) {
        EXPECT_EQ(h.box("txtClass").text, row.className);
        // The list editors that read files of their own.
        DependenciesEditor dependencies(h.app, h.doc);
        dependencies.activate(std::nullopt);
        SoundsEditor sounds(h.app, h.doc);
        sounds.open();
        // Where a report is expected, the editors only have to open without an exception. The
        // other rows must also find the demo's three trees, its events and their sounds.
        if (!row.report) {
            EXPECT_TRUE(dependencies.treesRead());
            EXPECT_EQ(dependencies.treeList().size(), 3u);
            EXPECT_FALSE(sounds.eventItems().empty());
            EXPECT_FALSE(sounds.soundItems().empty()) << "the first event's sounds are found";
        }
    }
    if (row.report) {
        // Without this check an empty list would pass the loop below, which has nothing to compare
        // then.
        ASSERT_FALSE(h.messages().isEmpty()) << "a report is shown";
        for (const QString& text : h.messages())
            EXPECT_TRUE(text.contains(QString::fromLatin1(row.report))) << text.toStdString();
    } else {
        // Questions count as messages too, so an unexpected one fails the row here.
        EXPECT_EQ(h.messages(), QStringList());
    }
    EXPECT_EQ(h.tree.snapshot(), before) << "no file changes without a save";
    // Needed after the read-only row: on Unix-like systems nothing can be deleted from a folder
    // without write permission. For the other rows it changes nothing that is checked.
    setWritable(h.tree, true);
}

// The range excludes its end, so a new row in the table is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(ModdersFiles, BadInputTable, ::testing::Range<size_t>(0, rows().size()),
                         [](const ::testing::TestParamInfo<size_t>& param) {
                             std::string name;
                             // GoogleTest wants unique names without spaces or punctuation: "a
                             // 5,000-character line" becomes a5000characterline. Two rows that
                             // differ only in punctuation would therefore clash. The cast keeps
                             // isalnum defined for negative char values.
                             for (const char c : std::string(rows()[param.param].name))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

} // namespace
