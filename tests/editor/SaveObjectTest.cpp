// Saving an object writes its ODF, its entries in the tech trees and its lines in the
// sound-event table, then says so once; a failing table stops the success message.

#include "LoaderHarness.h"

#include "support/FaultInjection.h"
#include "support/FileSizeLimit.h"

#include "document/MainProperties.h"
#include "editor/SaveObject.h"
#include "lists/SoundsEditor.h"
#include "platform/Text.h"
#include "techtree/TechTreeFiles.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace velko;
using namespace velko::test;

namespace {

const QString kShip = QStringLiteral("odf/ships/fscout.odf");

const TreeFiles kGame = {
    {kShip, "unitName = \"Scout\"\r\nrace = \"federation\"\r\neventSelect = \"scout_select\"\r\n"},
    {"techtree/tech1.tt", "// first tree\r\nfscout.odf\t1 fyard.odf\r\nfyard.odf\t0\r\n"},
    {"events.dat", "scout_select{\r\n\tSound <klingon> \"k.wav\"\r\n}\r\n"},
    {"sounds/beep.wav", "RIFF"},
};

/// Edits the object's sounds and its state in the tree, as the two editors' OK leaves
/// them.
void editTreesAndSounds(LoaderHarness& h) {
    h.doc.trees.TechTrees = ReadTechTrees(h.app, h.doc).trees;
    ASSERT_EQ(h.doc.trees.TechTrees.size(), 1u);
    h.doc.trees.TechTrees[0].State = kStateFree;
    h.doc.trees.TechTrees[0].PreReqs.clear();
    SoundsEditor sounds(h.app, h.doc);
    sounds.open();
    h.platform.openFiles.push_back(
        OpenFileChoice{h.tree.path("sounds/beep.wav"), QStringLiteral("beep.wav")});
    sounds.addSound();
    h.doc.sounds = sounds.part();
    ASSERT_TRUE(h.doc.sounds.SoundsChanged);
}

TEST(SaveObject, writesTheObjectItsTreesAndItsSoundsThenSaysSoOnce) {
    LoaderHarness h(kGame);
    h.loadGiven(kShip);
    ASSERT_EQ(h.outcome, LoadOutcome::Loaded);
    editTreesAndSounds(h);
    h.platform.messages.clear();

    EXPECT_TRUE(saveObject(h.app, h.doc, h.form));
    EXPECT_EQ(h.messages(), QStringList{"All files successfully saved."});
    const auto files = h.tree.snapshot();
    EXPECT_EQ(files.at("techtree/tech1.tt"), "// first tree\r\nfscout.odf\t0\r\nfyard.odf\t0\r\n");
    EXPECT_EQ(files.at("events.dat"),
              "scout_select{\r\n\tSound <federation> \"beep.wav\"\r\n\tSound <klingon> "
              "\"k.wav\"\r\n}\r\n");
    EXPECT_NE(files.at(kShip).find("unitName = \"Scout\""), std::string::npos);
}

// The save, flattened or keeping the include chain, fails at each of its file operations
// in turn: every file is then as it was or as the save writes it, never cut short, no
// temporary file stays, the user sees one report, and the backup holds every file
// replaced.
TEST(SaveObject, aFailureAtAnyStepLeavesEveryFileWholeAndNoTemporaryFile) {
    FaultCounts counts;
    for (const bool keepChain : {false, true}) {
        const SaveUnderTest save = [keepChain](FailingFileSystem& files, int step) {
            LoaderHarness h(kGame, &files);
            h.app.KeepIncludeChain = keepChain;
            h.loadGiven(kShip);
            EXPECT_EQ(h.outcome, LoadOutcome::Loaded);
            editTreesAndSounds(h);
            h.platform.messages.clear();
            SaveRun run;
            run.before = h.tree.snapshot();
            files.failStepFromNow(step);
            run.succeeded = saveObject(h.app, h.doc, h.form);
            run.after = h.tree.snapshot();
            run.reports = h.messages();
            return run;
        };
        for (const bool noLinks : {false, true}) {
            SCOPED_TRACE(std::string(keepChain ? "chain kept" : "flattened") +
                         (noLinks ? ", backups copied" : ", backups linked"));
            const FaultCounts variant = failEveryStep(save, {.backups = true, .noLinks = noLinks});
            // The ODF, the tree and the table: each kept, read, written and moved.
            EXPECT_GE(variant.failed, 12);
            counts += variant;
        }
    }
    recordFaultCounts(counts);
}

// A game folder made read-only between the load and the save: the save stops at the first
// file it cannot replace, with one report that says which; every file is whole and
// no temporary file is left. The administrator's writes are not stopped by permissions, so
// then the file layer refuses what the system refuses others.
TEST(SaveObject, aFolderMadeReadOnlyStopsTheSaveWithEveryFileWhole) {
    struct Case {
        const char* folder;
        /// The backups folder exists before the save.
        bool backupsFolder;
        const char* report;
    };
    const std::vector<Case> cases = {
        {"odf/ships", false, "fscout.odf (Permission denied)\r\rNothing was saved"},
        {"techtree", false, "tech1.tt (Permission denied)\r\rNothing was saved"},
        {"", true, "THIS IS A SERIOUS ERROR"},
        {"", false, "Nothing was saved"},
    };
    std::map<QString, std::string> before, saved;
    {
        LoaderHarness h(kGame);
        h.loadGiven(kShip);
        editTreesAndSounds(h);
        before = h.tree.gameFiles();
        ASSERT_TRUE(saveObject(h.app, h.doc, h.form));
        saved = h.tree.gameFiles();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + (c.backupsFolder ? " with backups folder" : ""));
        FailingFileSystem files;
        LoaderHarness h(kGame, &files);
        if (c.backupsFolder)
            h.tree.addFolder("velko-backups");
        h.loadGiven(kShip);
        ASSERT_EQ(h.outcome, LoadOutcome::Loaded);
        editTreesAndSounds(h);
        h.platform.messages.clear();
        const QString folder = QDir::cleanPath(h.tree.path(c.folder));
        const auto permissions = QFile::permissions(folder);
        ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        if (geteuid() == 0)
            files.readOnlyFolder(folder);

        EXPECT_FALSE(saveObject(h.app, h.doc, h.form));
        QFile::setPermissions(folder, permissions);
        ASSERT_EQ(h.messages().size(), 1) << h.messages().join("\n|\n").toStdString();
        EXPECT_TRUE(h.messages()[0].contains(c.report)) << h.messages()[0].toStdString();
        EXPECT_FALSE(h.messages()[0].contains("A handled error")) << h.messages()[0].toStdString();
        checkWholeFiles(before, saved, h.tree.gameFiles());
    }
}

// A failure of the system at each file of the save (the object, a tree, the sound table,
// the backups folder) is shown as itself: the file, the system's reason and that nothing
// was saved, never as the handled-error report; the sound table's own failure text comes
// first, on lines of its own; "Free some space" only for a full disk.
TEST(SaveObject, aFailureOfTheSystemNamesTheFileItsReasonAndWhatStandsOnDisk) {
    const QString nothingSaved = QStringLiteral("Nothing was saved: every file is as it was.");
    const QString tableText = QStringLiteral("THIS IS A SERIOUS ERROR. REPORT IMMEDIATELY.\rYou "
                                             "may need to reload a prior copy of events.dat.");
    struct Where {
        const char* name;
        FailingFileSystem::Op op;
        /// The file whose operation fails, and the file the message names.
        QString failing;
        QString named;
    };
    const std::vector<Where> places = {
        {"object", FailingFileSystem::Op::Write, "fscout.odf.mod", kShip},
        {"tree", FailingFileSystem::Op::Write, "tech1.tt.mod", "techtree/tech1.tt"},
        {"table", FailingFileSystem::Op::Write, "events.dat.tmp", "events.dat"},
        {"backups folder", FailingFileSystem::Op::CreateFolder, "velko-backups", "velko-backups"},
    };
    for (const int error : {ENOSPC, EACCES, EEXIST, EIO}) {
        const QString reason = QString::fromLocal8Bit(std::strerror(error));
        for (const Where& where : places) {
            SCOPED_TRACE(std::string(where.name) + ": " + reason.toStdString());
            FailingFileSystem files;
            files.failOn(where.op, where.failing, error);
            LoaderHarness h(kGame, &files);
            h.app.ErrorPrefix = buildErrorPrefix();
            h.loadGiven(kShip);
            ASSERT_EQ(h.outcome, LoadOutcome::Loaded);
            editTreesAndSounds(h);
            const auto before = h.tree.gameFiles();
            h.platform.messages.clear();

            EXPECT_FALSE(saveObject(h.app, h.doc, h.form));
            EXPECT_EQ(h.tree.gameFiles(), before);
            ASSERT_EQ(h.messages().size(), 1);
            const QString text = h.messages()[0];
            const QString path = h.tree.path(where.named);
            if (where.op == FailingFileSystem::Op::CreateFolder) {
                EXPECT_TRUE(text.startsWith("The save did not start, because the backup"));
                EXPECT_TRUE(text.contains("Folder cannot be created: " + path + " (" + reason +
                                          ")\n\n" + nothingSaved));
                EXPECT_EQ(text.contains("Free some space"), error == ENOSPC);
            } else {
                const QString failure = "File cannot be saved: " + path + " (" + reason + ")";
                const QString own = where.named == "events.dat" ? tableText + "\r\r" : QString();
                EXPECT_EQ(text, own + failure + "\r\r" + nothingSaved);
            }
            EXPECT_FALSE(text.contains("A handled error")) << text.toStdString();
            EXPECT_FALSE(text.contains(".mod") || text.contains(".tmp")) << text.toStdString();
        }
    }
}

TEST(SaveObject, failingSoundTableShowsItsReportInsteadOfSuccess) {
    FailingFileSystem locked;
    locked.failOn(FailingFileSystem::Op::Write, "events.dat.tmp");
    LoaderHarness h(kGame, &locked);
    h.loadGiven(kShip);
    ASSERT_EQ(h.outcome, LoadOutcome::Loaded);
    editTreesAndSounds(h);
    const std::string table = h.tree.snapshot().at("events.dat");
    h.platform.messages.clear();

    EXPECT_FALSE(saveObject(h.app, h.doc, h.form));
    ASSERT_EQ(h.messages().size(), 1);
    EXPECT_TRUE(h.messages()[0].contains("THIS IS A SERIOUS ERROR"))
        << h.messages()[0].toStdString();
    EXPECT_TRUE(h.messages()[0].endsWith("\rFile cannot be saved: " + h.tree.path("events.dat") +
                                         " (The disk is full.)\r\rNothing was saved: every "
                                         "file is as it was."))
        << h.messages()[0].toStdString();
    EXPECT_TRUE(h.doc.sounds.SoundsChanged) << "the edits stay for another try";
    EXPECT_EQ(h.tree.snapshot().at("events.dat"), table);
}

// A tree where the object had no entry gets one appended. When the save then fails at the
// sound table and is retried, the tree's entry is rewritten where it now stands: the
// tree holds it once, however many attempts were made.
TEST(SaveObject, retryAfterAFailedSaveWritesTheAppendedEntryOnce) {
    LoaderHarness h({
        {kShip, "unitName = \"Scout\"\r\nrace = \"federation\"\r\neventSelect = "
                "\"scout_select\"\r\n"},
        {"techtree/fulltech.tt", "fyard.odf\t0\r\n"},
        {"events.dat", "scout_select{\r\n}\r\n"},
        {"sounds/beep.wav", "RIFF"},
    });
    h.loadGiven(kShip);
    ASSERT_EQ(h.outcome, LoadOutcome::Loaded);
    h.doc.trees.TechTrees = ReadTechTrees(h.app, h.doc).trees;
    ASSERT_EQ(h.doc.trees.TechTrees.size(), 1u);
    h.doc.trees.TechTrees[0].State = kStateNegOne;
    h.doc.trees.TechTrees[0].LineNo = kAppendEntry;
    SoundsEditor sounds(h.app, h.doc);
    sounds.open();
    h.platform.openFiles.push_back(
        OpenFileChoice{h.tree.path("sounds/beep.wav"), QStringLiteral("beep.wav")});
    sounds.addSound();
    h.doc.sounds = sounds.part();
    const std::string table = h.tree.snapshot().at("events.dat");

    // The table deleted: saving over it (the question's Yes) writes the rest and reports it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ASSERT_TRUE(QFile::remove(h.tree.path("events.dat")));
        h.platform.answers = {MsgAnswer::Yes};
        EXPECT_FALSE(saveObject(h.app, h.doc, h.form));
        h.tree.add("events.dat", table);
    }
    h.platform.messages.clear();
    EXPECT_TRUE(saveObject(h.app, h.doc, h.form));
    EXPECT_EQ(h.messages(), QStringList{"All files successfully saved."});
    EXPECT_EQ(h.tree.snapshot().at("techtree/fulltech.tt"), "fyard.odf\t0\r\nfscout.odf\t-1\r\n");
}

const TreeFiles kTwoTrees = {
    {kShip, "unitName = \"Scout\"\r\nrace = \"federation\"\r\n"},
    {"techtree/a.tt", "fscout.odf\t0\r\n"},
    {"techtree/b.tt", "fscout.odf\t0\r\n"},
};

/// The real file layer, except that a new file whose name starts with the given one (the
/// temporary file of that file) cannot be written, as a failing disk refuses it.
class NewFileUnwritable : public FileSystem {
public:
    explicit NewFileUnwritable(QString name) : m_name(std::move(name)) {}
    void writeNewFile(const QString& path, const std::string& bytes) override {
        if (fileNameOf(path).startsWith(m_name))
            throw FileError(QStringLiteral("File cannot be written: %1 (Input/output error)")
                                .arg(QDir::toNativeSeparators(path)),
                            QStringLiteral("Input/output error"));
        FileSystem::writeNewFile(path, bytes);
    }

private:
    QString m_name;
};

// The object's own file that cannot be replaced is named in the report with the system's
// reason, never its temporary file, in either form of the save; nothing else is written.
TEST(SaveObject, unwritableObjectFileIsNamedNotItsTemporary) {
    for (const bool keepChain : {false, true}) {
        SCOPED_TRACE(keepChain ? "keeping the include chain" : "flattened");
        NewFileUnwritable files(QStringLiteral("fscout.odf"));
        LoaderHarness h(kTwoTrees, &files);
        h.app.KeepIncludeChain = keepChain;
        h.loadGiven(kShip);
        ASSERT_EQ(h.outcome, LoadOutcome::Loaded);
        h.form.field("txtClass").text = "Renamed Scout";
        h.editor.AddToODF(mainPropertyByControl("txtClass"));
        const auto before = h.tree.snapshot();
        h.platform.messages.clear();

        EXPECT_FALSE(saveObject(h.app, h.doc, h.form));
        ASSERT_EQ(h.messages().size(), 1);
        const QString message = h.messages()[0];
        EXPECT_TRUE(message.contains("File cannot be saved: " + h.tree.path(kShip) +
                                     " (Input/output error)"))
            << message.toStdString();
        EXPECT_FALSE(message.contains(".mod")) << message.toStdString();
        EXPECT_EQ(h.tree.snapshot(), before);
    }
}

// After the object and the first tree were replaced, the failure of the next tree names
// that tree (not its temporary file) with the system's reason, and the files already
// saved. A tree deleted since the load is named by the question before the save, and
// saving over it leaves it out: it is reported as not found, not created again.
TEST(SaveObject, aTreeThatFailsSavesNothingAndADeletedOneIsNamed) {
    struct Case {
        const char* name;
        bool deleteSecond;
        QString failure;
    };
    const std::vector<Case> cases = {
        {"unwritable", false, "File cannot be saved: $B (Input/output error)"},
        {"deleted", true, "File not found: these files were deleted after they were read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewFileUnwritable files(QStringLiteral("b.tt"));
        LoaderHarness h(kTwoTrees, &files);
        h.loadGiven(kShip);
        ASSERT_EQ(h.outcome, LoadOutcome::Loaded);
        h.doc.trees.TechTrees = ReadTechTrees(h.app, h.doc).trees;
        ASSERT_EQ(h.doc.trees.TechTrees.size(), 2u);
        for (TechTree& tree : h.doc.trees.TechTrees)
            tree.State = kStateNegTwo;
        if (c.deleteSecond) {
            ASSERT_TRUE(QFile::remove(h.tree.path("techtree/b.tt")));
            h.platform.answers = {MsgAnswer::Yes};
        }
        h.platform.messages.clear();

        EXPECT_FALSE(saveObject(h.app, h.doc, h.form));
        const QString failure = QString(c.failure).replace("$B", h.tree.path("techtree/b.tt"));
        if (c.deleteSecond) {
            ASSERT_EQ(h.messages().size(), 2);
            EXPECT_TRUE(h.messages()[0].contains(QDir::toNativeSeparators("techtree/b.tt")));
            EXPECT_TRUE(h.messages()[1].startsWith(failure)) << h.messages()[1].toStdString();
            EXPECT_TRUE(h.messages()[1].contains(QDir::toNativeSeparators("techtree/b.tt")));
        } else {
            EXPECT_EQ(h.messages(),
                      QStringList{failure + "\r\rNothing was saved: every file is as it was."});
        }
        // The save is one transaction: a tree that fails leaves every file as it was.
        EXPECT_EQ(h.tree.snapshot().at("techtree/a.tt"),
                  c.deleteSecond ? "fscout.odf\t-2\r\n" : kTwoTrees[1].second);
        EXPECT_EQ(QDir(h.tree.path("techtree")).entryList(QDir::Files),
                  c.deleteSecond ? QStringList{"a.tt"} : (QStringList{"a.tt", "b.tt"}));
    }
}

// The program started under `ulimit -f`: the tree too large for the limit is reported
// with "File too large" after the files already saved, and its temporary file is gone,
// so the next load does not take it for a tree.
TEST(SaveObject, fileSizeLimitIsReportedAndLeavesNoTemporaryTree) {
    const std::string bigTree = std::string(8 * 1024, '/') + "\r\nfscout.odf\t0\r\n";
    LoaderHarness h({kTwoTrees[0], kTwoTrees[1], {"techtree/nosci.tt", bigTree}});
    h.loadGiven(kShip);
    ASSERT_EQ(h.outcome, LoadOutcome::Loaded);
    h.doc.trees.TechTrees = ReadTechTrees(h.app, h.doc).trees;
    for (TechTree& tree : h.doc.trees.TechTrees)
        tree.State = kStateNegOne;
    h.platform.messages.clear();
    const QString expected = "File cannot be saved: " + h.tree.path("techtree/nosci.tt") +
                             " (File too large)\r\rNothing was saved: every file is as it was.";
    EXPECT_EXIT(runUnderFileSizeLimit(
                    4096,
                    [&] {
                        const bool saved = saveObject(h.app, h.doc, h.form);
                        const bool ok = !saved && h.messages() == QStringList{expected} &&
                                        h.tree.snapshot().at("techtree/nosci.tt") == bigTree &&
                                        QDir(h.tree.path("techtree")).entryList(QDir::Files) ==
                                            QStringList{"a.tt", "nosci.tt"};
                        if (!ok)
                            fprintf(stderr, "%s\n", qPrintable(h.messages().join("\n")));
                        return ok;
                    }),
                ::testing::ExitedWithCode(0), "");
}

} // namespace
