/*
 * Loads small objects through LoaderHarness and checks which include files the editor reads, in
 * what order, and which keys it takes from them. Most tests are tables: a case gives the files of
 * a tree, the harness writes them, loadGiven runs the load, and the entries, the files read and
 * the messages are compared with the case. The rest covers what must stop or redirect the search:
 * missing, refused and cyclic includes, files outside the game root, pipes and devices. Two file
 * systems stand in for the plain one, to refuse reads and to count listings; they are passed by
 * pointer and so are declared before the harness.
 */
#include "LoaderHarness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

using namespace velko;
using namespace velko::test;

namespace {

// The folder of this object, odf/ships, is where the search for each include of the chain begins,
// including those named by files in other folders.
const QString kShip = QStringLiteral("odf/ships/a.odf");

// Writes each entry as key=value and its level: the object's own lines are L1 and each include
// further down adds one, so "from=odf L2" came from the file the object includes.
std::vector<std::string> entriesOf(const Document& doc) {
    std::vector<std::string> out;
    for (const OdfEntry& e : doc.keyLines.OdfProps)
        out.push_back(e.Key + "=" + e.Value + " L" + std::to_string(e.Level));
    return out;
}

// The files in the order they were read, made relative to the temporary root with '/', so that the
// tables can spell them the same way for each run.
std::vector<QString> readRelative(const LoaderHarness& h) {
    std::vector<QString> out;
    const QDir root(h.tree.root());
    for (const QString& file : h.editor.filesRead())
        out.push_back(root.relativeFilePath(QDir::fromNativeSeparators(file)));
    return out;
}

struct ChainCase {
    const char* name;
    // The first file is the one loaded, so the object has to stand at the front.
    TreeFiles files; // the object is odf/ships/a.odf
    // Order counts: the object first, then each include as the chain reaches it. A candidate that
    // lost the search must not appear.
    std::vector<QString> filesRead;
    std::vector<std::string> entries;
};

TEST(IncludeChain, includeFilesAreFoundWhereTheGameLooks) {
    const std::string own = "unitName = A\r\n#include base.odf\r\n";
    // In threeFileChainTakesEachKeyOnce the file nearest the object wins: maxHealth is 1, 2 and 3
    // along the chain and stays 1, while shieldRate is first met in mid.odf and stays 2. Within
    // one file the first line wins, so buildTime is 3 and not 4. Includes go the other way: the
    // last one of a file is the one followed.
    const std::vector<ChainCase> cases = {
        {"objectsFolderFirst",
         {{kShip, own},
          {"odf/ships/base.odf", "from = ships"},
          {"odf/base.odf", "from = odf"},
          {"odf/common/base.odf", "from = common"}},
         {kShip, "odf/ships/base.odf"},
         {"unitName=A L1", "from=ships L2"}},
        {"thenDirectlyInTheOdfFolder",
         {{kShip, own}, {"odf/base.odf", "from = odf"}, {"odf/common/base.odf", "from = common"}},
         {kShip, "odf/base.odf"},
         {"unitName=A L1", "from=odf L2"}},
        {"thenInItsSubfolders",
         {{kShip, own}, {"odf/common/deep/base.odf", "from = deep"}},
         {kShip, "odf/common/deep/base.odf"},
         {"unitName=A L1", "from=deep L2"}},
        {"laterSubfolderAtTheSameLevelWins",
         {{kShip, own}, {"odf/a_bases/base.odf", "from = a"}, {"odf/b_bases/base.odf", "from = b"}},
         {kShip, "odf/b_bases/base.odf"},
         {"unitName=A L1", "from=b L2"}},
        {"oddCaseInTheObjectsFolder",
         {{kShip, "unitName = A\r\n#include Base.ODF\r\n"}, {"odf/ships/bASE.odf", "from = ships"}},
         {kShip, "odf/ships/bASE.odf"},
         {"unitName=A L1", "from=ships L2"}},
        {"oddCaseInTheOdfFolder",
         {{kShip, own}, {"odf/BASE.ODF", "from = odf"}},
         {kShip, "odf/BASE.ODF"},
         {"unitName=A L1", "from=odf L2"}},
        {"oddCaseInASubfolder",
         {{kShip, own}, {"odf/Common/Base.Odf", "from = common"}},
         {kShip, "odf/Common/Base.Odf"},
         {"unitName=A L1", "from=common L2"}},
        {"odfFolderItselfInOddCase",
         {{"ODF/ships/a.odf", own}, {"ODF/base.odf", "from = odf"}},
         {"ODF/ships/a.odf", "ODF/base.odf"},
         {"unitName=A L1", "from=odf L2"}},
        {"backslashesSeparateFoldersInTheName",
         {{kShip, "unitName = A\r\n#include \"..\\Common\\base.odf\"\r\n"},
          {"odf/common/base.odf", "from = common"}},
         {kShip, "odf/common/base.odf"},
         {"unitName=A L1", "from=common L2"}},
        {"trailingSpacesOfTheNameAreIgnoredAsWindowsDoes",
         {{kShip, "unitName = A\r\n#include base.odf  \r\n"},
          {"odf/ships/base.odf", "from = ships"}},
         {kShip, "odf/ships/base.odf"},
         {"unitName=A L1", "from=ships L2"}},
        {"onlyTheLastIncludeOfAFileIsFollowed",
         {{kShip, "#include one.odf\r\nunitName = A\r\n#include two.odf\r\n"},
          {"odf/ships/one.odf", "from = one"},
          {"odf/ships/two.odf", "from = two"}},
         {kShip, "odf/ships/two.odf"},
         {"unitName=A L1", "from=two L2"}},
        {"includedFilesAreLookedForInTheObjectsFolder",
         {{kShip, own},
          {"odf/bases/base.odf", "#include core.odf\r\nfrom = base"},
          {"odf/bases/core.odf", "core = bases"},
          {"odf/ships/core.odf", "core = ships"}},
         {kShip, "odf/bases/base.odf", "odf/ships/core.odf"},
         {"unitName=A L1", "from=base L2", "core=ships L3"}},
        {"threeFileChainTakesEachKeyOnce",
         {{kShip, "unitName = A\r\nmaxHealth = 1\r\n#include mid.odf\r\n"},
          {"odf/ships/mid.odf", "maxHealth = 2\r\nshieldRate = 2\r\n#include low.odf\r\n"},
          {"odf/low.odf", "maxHealth = 3\r\nshieldRate = 3\r\nbuildTime = 3\r\nbuildTime = 4\r\n"}},
         {kShip, "odf/ships/mid.odf", "odf/low.odf"},
         {"unitName=A L1", "maxHealth=1 L1", "shieldRate=2 L2", "buildTime=3 L3"}},
    };
    for (const ChainCase& c : cases) {
        LoaderHarness h(c.files);
        // Takes the name from the case instead of kShip, because one case spells the top folder
        // ODF.
        h.loadGiven(c.files.front().first);
        EXPECT_EQ(readRelative(h), c.filesRead) << c.name;
        EXPECT_EQ(entriesOf(h.doc), c.entries) << c.name;
        // Entries alone would not show a warning raised on the way, so a found include must also
        // leave no message.
        EXPECT_TRUE(h.messages().isEmpty()) << c.name << h.messages().join("|").toStdString();
        EXPECT_EQ(h.outcome, LoadOutcome::Loaded) << c.name;
    }
}

// A tree whose file names are given as raw bytes, and the one file that must be chosen from it.
struct ByteNameCase {
    const char* name;
    /// Files besides the object, named by their bytes below the root; each holds its
    /// own name as the value of "from".
    std::vector<std::string> files;
    // Since each file holds its own name as its value, this one string tells which of several
    // similar files was read.
    std::string read;
};

// "#include "caf\xe9.odf"" is Windows-1252, as every game file. It reads the file whose name
// is those bytes (a tree unpacked as Windows wrote it), else the one named by their UTF-8
// form, else one in another letter case; in the object's folder or where the game looks
// next.
TEST(IncludeChain, includeNamedInWindows1252FindsTheFileByItsBytesThenItsUtf8Form) {
    // The letter is the single byte e9 in Windows-1252 and the pair c3 a9 in UTF-8; c3 89 is its
    // capital. In the folder name "\xc3(dir" the byte c3 is not followed by a continuation byte,
    // so that name is not valid UTF-8 and is lost if it is decoded and encoded again.
    const std::vector<ByteNameCase> cases = {
        {"byItsBytes", {"odf/ships/caf\xe9.odf"}, "odf/ships/caf\xe9.odf"},
        {"byItsUtf8Form", {"odf/ships/caf\xc3\xa9.odf"}, "odf/ships/caf\xc3\xa9.odf"},
        {"theBytesBeforeTheUtf8Form",
         {"odf/ships/caf\xc3\xa9.odf", "odf/ships/caf\xe9.odf"},
         "odf/ships/caf\xe9.odf"},
        {"theUtf8FormInAnotherCase", {"odf/ships/CAF\xc3\x89.ODF"}, "odf/ships/CAF\xc3\x89.ODF"},
        {"inTheOdfFolder", {"odf/caf\xe9.odf"}, "odf/caf\xe9.odf"},
        {"inASubfolderOfOdf", {"odf/common/caf\xe9.odf"}, "odf/common/caf\xe9.odf"},
        {"inAFolderNamedByBytes", {"odf/\xc3(dir/caf\xe9.odf"}, "odf/\xc3(dir/caf\xe9.odf"},
    };
    for (const ByteNameCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the object goes in through the constructor, whose names are QStrings; the others
        // are added by their bytes, before the load lists the folders.
        LoaderHarness h({{kShip, "unitName = A\r\n#include \"caf\xe9.odf\"\r\n"}});
        for (const std::string& file : c.files)
            h.tree.addNamedByBytes(file, "from = " + file + "\r\n");
        h.loadGiven(kShip);
        EXPECT_TRUE(h.messages().isEmpty()) << h.messages().join("|").toStdString();
        EXPECT_EQ(h.outcome, LoadOutcome::Loaded);
        EXPECT_EQ(entriesOf(h.doc),
                  (std::vector<std::string>{"unitName=A L1", "from=" + c.read + " L2"}));
    }
}

// A chain that cannot be followed to its end, with the single report expected and what had been
// read by then.
struct BrokenCase {
    const char* name;
    TreeFiles files; // the object is the first file
    QString refused; // name of a file whose reading fails, or empty
    /// The description of the report, with {root} standing for the game root.
    QString description;
    // Keys of the files read before the break stay in the list. When the object itself cannot be
    // read, the list holds one entry with an empty key and value at level 0, written "= L0".
    std::vector<std::string> entries; // entries read before the failure
};

TEST(IncludeChain, brokenChainsAreReportedAndNothingIsClassified) {
    const std::vector<BrokenCase> cases = {
        {"missingInclude",
         {{kShip, "unitName = A\r\n#include base.odf\r\n"}},
         {},
         "Include file not found: base.odf (included by {root}odf/ships/a.odf)",
         {"unitName=A L1"}},
        {"missingIncludeFurtherDown",
         {{kShip, "unitName = A\r\n#include base.odf\r\n"},
          {"odf/common/base.odf", "x = 1\r\n#include \"gone.odf\"\r\n"}},
         {},
         "Include file not found: gone.odf (included by {root}odf/common/base.odf)",
         {"unitName=A L1", "x=1 L2"}},
        {"fileIncludesItself",
         {{kShip, "unitName = A\r\n#include a.odf\r\n"}},
         {},
         "Include cycle: {root}odf/ships/a.odf is included again by {root}odf/ships/a.odf.",
         {"unitName=A L1"}},
        {"cycleOverTwoFilesInAnyLetterCase",
         {{kShip, "unitName = A\r\n#include b.odf\r\n"},
          {"odf/b.odf", "y = 2\r\n#include A.ODF\r\n"}},
         {},
         "Include cycle: {root}odf/ships/a.odf is included again by {root}odf/b.odf.",
         {"unitName=A L1", "y=2 L2"}},
        {"unreadableInclude",
         {{kShip, "unitName = A\r\n#include base.odf\r\n"}, {"odf/ships/base.odf", "x = 1"}},
         "base.odf",
         "File cannot be opened for reading: {root}odf/ships/base.odf (Permission denied)",
         {"unitName=A L1"}},
        {"unreadableObject",
         {{kShip, "unitName = A\r\n"}},
         "a.odf",
         "File cannot be opened for reading: {root}odf/ships/a.odf (Permission denied)",
         {"= L0"}},
        {"missingObject",
         {{"odf/ships/other.odf", "unitName = A\r\n"}},
         {},
         "File not found: {root}odf/ships/a.odf",
         {"= L0"}},
    };
    for (const BrokenCase& c : cases) {
        // Declared before the harness that receives its address, so it is destroyed after it.
        FailingFileSystem refusing;
        refusing.failOn(FailingFileSystem::Op::Read, c.refused);
        LoaderHarness h(c.files, &refusing);
        const auto before = h.tree.snapshot();
        // Loads kShip whatever the first file is: in missingObject the tree holds other.odf alone,
        // and a.odf has to be the name that is not found.
        h.loadGiven(kShip);
        // The root differs in each run, so it is filled in here with '/', and the whole text is
        // turned to native separators afterwards.
        const QString description =
            QString(c.description).replace("{root}", QDir::fromNativeSeparators(h.tree.root()));
        // Comparing the whole list also proves that the failure is reported once, with no second
        // message after it.
        EXPECT_EQ(h.messages(), QStringList{report("ViewODF / Form_Load", "",
                                                   QDir::toNativeSeparators(description))})
            << c.name;
        EXPECT_EQ(h.outcome, LoadOutcome::Broken) << c.name;
        EXPECT_EQ(entriesOf(h.doc), c.entries) << c.name;
        // The entries read so far are kept, but no class may be derived from half a chain: the
        // class box stays blank with no entry chosen, and no misc properties are filled.
        EXPECT_EQ(h.box("txtClass").text, "") << c.name;
        EXPECT_EQ(h.entryNumber("txtClass"), 0) << c.name;
        EXPECT_TRUE(h.doc.misc.MiscProps.empty()) << c.name;
        EXPECT_EQ(h.tree.snapshot(), before) << c.name;
    }
}

// A mod's include may name any file of the machine: one that lies outside the game root
// (climbing out with "..", by an absolute path, or through a link) is not read, the load
// says which line named it, and nothing of that file reaches the object or a later save.
TEST(IncludeChain, includesOutsideTheGameRootAreNotRead) {
    // A temporary folder of its own, beside the tree's and not below it, so the file in it is
    // outside the game root.
    QTemporaryDir elsewhere;
    const QString secret = QDir(elsewhere.path()).filePath("private/secret.odf");
    writeFile(secret, "password = hunter2\r\n");
    struct Case {
        const char* name;
        // Gets the harness because the climbing path and the link depend on where its tree lies;
        // returns the name to write into the include line.
        std::function<QString(LoaderHarness&)> include;
        // False for the absolute path: its one message is still required and must not show the
        // file's content, but its wording is not compared.
        bool reportsOutside;
    };
    const std::vector<Case> cases = {
        {"climbsOut",
         [&](LoaderHarness& h) { return QDir(h.tree.path("odf/ships")).relativeFilePath(secret); },
         true},
        {"absolute", [&](LoaderHarness&) { return secret; }, false},
        {"linkPointingOut",
         [&](LoaderHarness& h) {
             // The object is not written yet, so its folder has to be made first; QFile::link does
             // not create missing parents.
             h.tree.addFolder("odf/ships");
             EXPECT_TRUE(QFile::link(secret, h.tree.path("odf/ships/base.odf")));
             return QStringLiteral("base.odf");
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoaderHarness h;
        // Has to come before the object is written, since the object's second line quotes the name
        // returned here.
        const QString include = c.include(h);
        const std::string line = "#include \"" + include.toStdString() + "\"";
        h.tree.add(kShip, "unitName = A\r\n" + line + "\r\nmass = 3\r\n");
        h.loadGiven(kShip);
        EXPECT_EQ(h.outcome, LoadOutcome::Broken);
        // The mass line stands after the include and is still listed: the object's own lines are
        // read to the end before the include is followed.
        EXPECT_EQ(entriesOf(h.doc), (std::vector<std::string>{"unitName=A L1", "mass=3 L1"}));
        // The object alone counts as read; the file outside must not be listed even as an attempt.
        EXPECT_EQ(h.editor.filesRead().size(), 1u);
        ASSERT_EQ(h.messages().size(), 1);
        if (c.reportsOutside) {
            // The message quotes the include line as written, but names the file by its canonical
            // path, so for the link it shows where the link leads and not base.odf.
            EXPECT_EQ(h.messages()[0],
                      report("ViewODF / Form_Load", "",
                             "Include outside the game folder: line 2 of " + h.tree.path(kShip) +
                                 ", \"" + QString::fromStdString(line) + "\", names " +
                                 QDir::toNativeSeparators(QFileInfo(secret).canonicalFilePath()) +
                                 ", which lies outside the game folder " + h.tree.root() +
                                 ". It is not read."));
        }
        EXPECT_FALSE(h.messages()[0].contains("hunter2"));
        // Either answer may keep the save shut: activation may fail, or it may succeed with saving
        // disabled.
        EXPECT_FALSE(h.editor.activate() && h.editor.saveEnabled());
    }
}

TEST(IncludeChain, unreadableInTheObjectsFolderSendsTheSearchOn) {
    FailingFileSystem refusing;
    // Matches ships/base.odf but not odf/Base.odf, whose case differs. The refusal is passed over
    // here because another candidate exists; unreadableInclude above has none and reports it.
    refusing.failOn(FailingFileSystem::Op::Read, "base.odf");
    LoaderHarness h({{kShip, "unitName = A\r\n#include base.odf\r\n"},
                     {"odf/ships/base.odf", "from = ships"},
                     {"odf/Base.odf", "from = odf"}},
                    &refusing);
    h.loadGiven(kShip);
    EXPECT_TRUE(h.messages().isEmpty()) << h.messages().join("|").toStdString();
    EXPECT_EQ(entriesOf(h.doc), (std::vector<std::string>{"unitName=A L1", "from=odf L2"}));
}

} // namespace

namespace {

// An include that names a pipe or a device is not found: reading it would block the
// window or never end.
TEST(IncludeChain, pipesAndDevicesAreNotFound) {
    for (const bool pipe : {true, false}) {
        // The empty object creates odf and odf/ships, which the pipe and the depth count need; it
        // gets its real text once the name is known.
        LoaderHarness h({{kShip, ""}});
        std::string name = "pipe.odf";
        if (pipe) {
            // Placed in odf and not beside the object, so the search meets it in the second place
            // it looks.
            ASSERT_EQ(::mkfifo(QFile::encodeName(h.tree.path("odf/pipe.odf")).constData(), 0600),
                      0);
        } else {
            // Up from odf/ships to the top of the file system, then down to the device.
            const auto depth = QDir::cleanPath(h.tree.path("odf/ships")).count(u'/');
            name.clear();
            // One step up for each '/' in the folder's path: /tmp/x/odf/ships has four, giving
            // ../../../../dev/zero.
            for (int i = 0; i < depth; ++i)
                name += "../";
            name += "dev/zero";
        }
        h.tree.add(kShip, "unitName = A\r\n#include " + name + "\r\n");
        h.loadGiven(kShip);
        EXPECT_EQ(h.outcome, LoadOutcome::Broken) << name;
        ASSERT_EQ(h.messages().size(), 1) << h.messages().join("|").toStdString();
        // The report repeats the name as the object wrote it, with all its steps up, and calls it
        // not found even though the entry exists.
        EXPECT_TRUE(
            h.messages()[0].contains("Include file not found: " + QString::fromStdString(name)))
            << h.messages()[0].toStdString();
    }
}

} // namespace

namespace {

/// The real file layer, counting how often each folder is listed.
class CountingListings : public FileSystem {
public:
    // Mutable because the overridden methods are const and still have to count.
    mutable std::map<QString, int> listed;
    /// Entries looked up one by one, links not followed.
    mutable int entriesLookedUp = 0;
    FolderContents listContents(const QString& folder) const override {
        // Cleaning the path makes spellings such as odf and odf/ share one count; counted apart, a
        // second listing of the same folder would go unnoticed.
        ++listed[QDir::cleanPath(QDir::fromNativeSeparators(folder))];
        return FileSystem::listContents(folder);
    }
    // Both single lookups feed one counter and then do their real work, so the load behaves as it
    // would on the plain file system.
    bool isFileNotLink(const QString& path) const override {
        ++entriesLookedUp;
        return FileSystem::isFileNotLink(path);
    }
    EntryKind entryKind(const QString& path) const override {
        ++entriesLookedUp;
        return FileSystem::entryKind(path);
    }
};

// A long chain of base files in the odf folder lists that folder (and each of its
// subfolders) once for the whole load, its files and subfolders in one pass, not once for
// every include; whether each include lies inside the game root is told by the listings,
// without looking the file up on its own.
TEST(IncludeChain, eachFolderIsListedOncePerLoad) {
    TreeFiles files = {{kShip, "unitName = A\r\n#include base0.odf\r\n"},
                       {"odf/common/other.odf", "x = 1\r\n"}};
    constexpr int kChain = 60;
    for (int i = 0; i < kChain; ++i) {
        std::string body = "key" + std::to_string(i) + " = " + std::to_string(i) + "\r\n";
        // The last file, base59, names no further include, so the chain ends without a report.
        if (i + 1 < kChain)
            body += "#include base" + std::to_string(i + 1) + ".odf\r\n";
        // Every other base file lies in a subfolder, found by the search below odf.
        const QString folder = i % 2 ? QStringLiteral("odf/common/") : QStringLiteral("odf/");
        // Odd numbers go to odf/common and even ones to odf, so neighbours in the chain lie in
        // different folders and a search that kept no listing would list both again and again.
        files.emplace_back(folder + QStringLiteral("base%1.odf").arg(i), body);
    }
    CountingListings counting;
    LoaderHarness h(files, &counting);
    h.loadGiven(kShip);
    EXPECT_EQ(h.outcome, LoadOutcome::Loaded) << h.messages().join("|").toStdString();
    // The 60 base files and the object make 61; a shorter chain would make the counts below
    // meaningless.
    EXPECT_EQ(h.editor.filesRead().size(), size_t{kChain + 1});
    for (const auto& [folder, times] : counting.listed) {
        // Folders with ShipImages in their path are left out of the count, as they are no part of
        // the include search.
        if (!folder.contains("ShipImages")) {
            EXPECT_EQ(times, 1) << folder.toStdString();
        }
    }
    // Even one lookup fails the test: the listings already tell whether an entry is a file or a
    // link, so nothing has to be asked per include.
    EXPECT_EQ(counting.entriesLookedUp, 0);
}

} // namespace
