// Backups in game trees made by others: a velko-backups folder shipped with a mod can hold
// any manifest, link or folder name. Whatever it holds, no restore, save or prune changes
// a file outside the game root, the newest 20 backups are kept, and Restore Last Save
// undoes the last save.

#include "SafetyNetFixture.h"

#include "editor/SaveObject.h"
#include "game/BackupSet.h"
#include "game/RestoreLastSave.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <functional>

using namespace velko;
using namespace velko::test;

namespace {

TreeFiles underGame(const TreeFiles& files) {
    TreeFiles out;
    for (const auto& [path, bytes] : files)
        out.push_back({"game/" + path, bytes});
    return out;
}

/// Every entry below folder with what it is: a file's bytes, a folder, or a link's target
/// (never followed).
std::map<QString, std::string> entriesBelow(const QString& folder) {
    std::map<QString, std::string> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir base(folder);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString name = base.relativeFilePath(info.filePath());
        if (info.isSymLink())
            entries[name] = "link to " + info.symLinkTarget().toStdString();
        else if (info.isDir())
            entries[name] = "folder";
        else
            entries[name] = readFile(info.filePath());
    }
    return entries;
}

/// A manifest as a mod could ship it: the lines of this version, then the lines given.
std::string manifest(int sequence, const std::vector<std::string>& lines) {
    std::string text = "velko-manifest 1\r\nsequence " + std::to_string(sequence) +
                       "\r\ncommand save\r\ntime 2026-01-01 00:00:00\r\n";
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

/// The safe game in game/ beside a folder outside/ that holds files of the user's own.
struct HostileTree : LoaderHarness {
    HostileTree() : LoaderHarness(underGame(kSafeGame)) {
        app.GameRoot = QDir::toNativeSeparators(tree.path("game") + "/");
        tree.add("outside/victim.txt", "the user's own file\n");
        tree.add("outside/sub/deep.txt", "another file of the user\n");
    }
    QString game(const QString& relative) const { return tree.path("game/" + relative); }
    QString outside(const QString& relative = QString()) const {
        return tree.path("outside/" + relative);
    }
    QString backups(const QString& relative = QString()) const {
        return game("velko-backups/" + relative);
    }
    void link(const QString& at, const QString& to) {
        QDir().mkpath(QFileInfo(at).path());
        ASSERT_TRUE(QFile::link(to, at)) << at.toStdString();
    }
    /// A backup folder of the backups with the manifest and files given.
    void backup(const QString& name, const std::string& manifestText, const TreeFiles& kept = {}) {
        writeFile(backups(name + "/manifest.txt"), manifestText);
        for (const auto& [path, bytes] : kept)
            writeFile(backups(name + "/" + path), bytes);
    }
    /// 20 backups of this version (numbers first..first+19), each holding odf/old.odf,
    /// named by name(i) for i = 0..19.
    void twentyBackups(int first, const std::function<QString(int)>& name) {
        for (int i = 0; i < kBackupsKept; ++i)
            backup(name(i), manifest(first + i, {"kept odf/old.odf"}), {{"odf/old.odf", "old"}});
    }
    std::map<QString, std::string> outsideNow() const { return entriesBelow(outside()); }
    /// The game's files but the backups.
    std::map<QString, std::string> gameNow() const {
        auto entries = entriesBelow(tree.path("game"));
        std::erase_if(entries, [](const auto& e) { return e.first.startsWith("velko-backups"); });
        return entries;
    }
    /// Restore Last Save answered Yes to every question; its messages.
    QStringList restore() {
        platform.messages.clear();
        platform.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
        if (const auto chosen = askRestoreLastSave(app))
            restoreBackup(app, *chosen);
        platform.answers.clear();
        return platform.texts();
    }
};

QString backupName(const QString& day, int i) {
    return QStringLiteral("%1_00-00-%2").arg(day).arg(i, 2, 10, QChar(u'0'));
}

struct HostileCase {
    const char* name;
    std::function<void(HostileTree&)> plant;
    /// What Restore Last Save over the planted backups says; none: it is not tried (the
    /// backups planted are sound ones, which may be restored).
    const char* restoreSays;
    /// The save stops with a message holding this, writing nothing.
    const char* saveStops = nullptr;
    /// A name in velko-backups that the save's prune removes, and one that it leaves.
    const char* pruned = nullptr;
    const char* stays = nullptr;
};

const std::vector<HostileCase>& hostileCases() {
    static const std::vector<HostileCase> cases = {
        {"createdClimbsOut",
         [](HostileTree& t) {
             t.backup("2026-01-01_00-00-00", manifest(1, {"created ../outside/victim.txt"}));
         },
         "../outside/victim.txt   (created by that save: has an empty, \".\" or \"..\" "
         "component)"},
        {"createdFullPath",
         [](HostileTree& t) {
             t.backup(
                 "2026-01-01_00-00-00",
                 manifest(1, {"created " +
                              QDir::fromNativeSeparators(t.outside("victim.txt")).toStdString()}));
         },
         "is a full path, not one in the game folder"},
        {"keptDriveLetter",
         [](HostileTree& t) {
             t.backup("2026-01-01_00-00-00", manifest(1, {"kept C:\\x"}), {{"C:\\x", "x"}});
         },
         "C:\\x   (kept: names a drive)"},
        {"createdBackslashes",
         [](HostileTree& t) {
             t.backup("2026-01-01_00-00-00", manifest(1, {"created ..\\outside\\victim.txt"}));
         },
         "holds a backslash"},
        {"keptDotComponent",
         [](HostileTree& t) {
             t.backup("2026-01-01_00-00-00", manifest(1, {"kept ./odf/ships/fscout.odf"}),
                      {{"odf/ships/fscout.odf", "planted"}});
         },
         "./odf/ships/fscout.odf   (kept: has an empty"},
        {"oldestOfTwentyOneLinksOut",
         [](HostileTree& t) {
             t.twentyBackups(2, [](int i) { return backupName("2026-01-01", i); });
             writeFile(t.outside("fake/manifest.txt"),
                       manifest(1, {"kept victim.txt", "kept sub/deep.txt"}));
             writeFile(t.outside("fake/victim.txt"), "outside");
             t.link(t.backups("2025-12-31_00-00-00"), t.outside("fake"));
         },
         nullptr, nullptr, "2026-01-01_00-00-00", "2025-12-31_00-00-00"},
        {"backupsFolderLinksOut",
         [](HostileTree& t) { t.link(t.backups().chopped(1), t.outside()); },
         "is a link, not a folder", "is a link, not a folder"},
        {"readmeLinksOut",
         [](HostileTree& t) {
             t.link(t.game("readme.txt"), t.outside("victim.txt"));
             t.backup("2026-01-01_00-00-00", manifest(1, {"kept readme.txt"}),
                      {{"readme.txt", "planted"}});
         },
         "readme.txt   (kept: leads out of the game folder through a link)"},
        {"forgedObjectThroughItsLink",
         // A manifest that claims the link as the object's own, naming the file it leads
         // to: the link is not the one any save wrote through.
         [](HostileTree& t) {
             t.link(t.game("readme.txt"), t.outside("victim.txt"));
             const std::string target =
                 QFileInfo(t.outside("victim.txt")).canonicalFilePath().toStdString();
             t.backup("2026-01-01_00-00-00",
                      manifest(1, {"object readme.txt", "object-target " + target,
                                   "object-link 1:1", "kept readme.txt"}),
                      {{"readme.txt", "planted"}});
         },
         "readme.txt   (kept: is no longer the link to"},
        {"linkToNothingOutside",
         [](HostileTree& t) {
             t.link(t.game("notes.txt"), t.outside("new.txt"));
             t.backup("2026-01-01_00-00-00", manifest(1, {"kept notes.txt"}),
                      {{"notes.txt", "planted"}});
         },
         "notes.txt   (kept: leads out of the game folder through a link)"},
        {"keptCopyBehindALink",
         [](HostileTree& t) {
             writeFile(t.outside("copies/ships/fscout.odf"), "outside bytes");
             t.backup("2026-01-01_00-00-00", manifest(1, {"kept odf/ships/fscout.odf"}));
             t.link(t.backups("2026-01-01_00-00-00/odf"), t.outside("copies"));
         },
         "its kept copy lies below a link"},
        {"unlistedFileInABackup",
         [](HostileTree& t) {
             t.backup("2026-01-01_00-00-00", manifest(1, {}), {{"techtree/tech1.tt", "planted"}});
         },
         "There is no backup of a save to restore"},
        {"folderNamesTakenByLinks",
         [](HostileTree& t) {
             const QDateTime now = QDateTime::currentDateTime();
             for (int s = -2; s <= 30; ++s)
                 t.link(t.backups(now.addSecs(s).toString("yyyy-MM-dd_HH-mm-ss")),
                        t.outside(QStringLiteral("missing%1").arg(s)));
         },
         "There is no backup of a save to restore"},
        {"clockSetBack",
         [](HostileTree& t) {
             t.twentyBackups(1, [](int i) { return backupName("2099-01-01", i); });
         },
         nullptr, nullptr, "2099-01-01_00-00-00", "2099-01-01_00-00-01"},
        {"namesSortAgainstTheirNumbers",
         // A fall-back of the clock: each later backup has an earlier local time.
         [](HostileTree& t) {
             t.twentyBackups(1, [](int i) {
                 return QStringLiteral("2026-10-25_02-%1-00").arg(59 - i, 2, 10, QChar(u'0'));
             });
         },
         nullptr, nullptr, "2026-10-25_02-59-00", "2026-10-25_02-40-00"},
        {"onlyOlderVersionFolders",
         [](HostileTree& t) {
             writeFile(t.backups("2020-01-01_00-00-00/odf/ships/fscout.odf"), "old version");
             writeFile(t.backups("2020-01-01_00-00-00/created.txt"), "../outside/victim.txt\r\n");
         },
         "were made by an older version of VelKO and cannot be restored", nullptr, nullptr,
         "2020-01-01_00-00-00"},
        {"otherVersion",
         [](HostileTree& t) {
             t.backup("2026-01-01_00-00-00",
                      "velko-manifest 2\r\nsequence 1\r\ncreated ../outside/victim.txt\r\n");
         },
         "were made by another version of VelKO"},
        {"manifestIsALink",
         [](HostileTree& t) {
             writeFile(t.outside("manifest.txt"), manifest(1, {"created odf/ships/fscout.odf"}));
             t.link(t.backups("2026-01-01_00-00-00/manifest.txt"), t.outside("manifest.txt"));
         },
         "were made by another version of VelKO"},
    };
    return cases;
}

TEST(HostileBackups, nothingOutsideTheRootChangesAndRestoreUndoesTheLastSave) {
    for (const HostileCase& c : hostileCases()) {
        SCOPED_TRACE(c.name);
        HostileTree t;
        c.plant(t);
        const auto outside = t.outsideNow();
        const auto game = t.gameNow();

        if (c.restoreSays) {
            const QStringList said = t.restore();
            EXPECT_TRUE(said.join("\n").contains(c.restoreSays))
                << said.join("\n|\n").toStdString();
            EXPECT_EQ(said.size(), 1) << said.join("\n|\n").toStdString();
            EXPECT_EQ(t.gameNow(), game);
            EXPECT_EQ(t.outsideNow(), outside);
        }

        t.loadGiven("game/" + kSafeShip);
        ASSERT_EQ(t.outcome, LoadOutcome::Loaded);
        typeInto(t, "txtShields", "250");
        t.platform.messages.clear();
        const bool saved = saveObject(t.app, t.doc, t.form);
        EXPECT_EQ(t.outsideNow(), outside);
        if (c.saveStops) {
            EXPECT_FALSE(saved);
            ASSERT_EQ(t.platform.messages.size(), 1u);
            EXPECT_TRUE(t.platform.messages[0].text.contains(c.saveStops))
                << t.platform.messages[0].text.toStdString();
            EXPECT_EQ(t.gameNow(), game);
            continue;
        }
        ASSERT_TRUE(saved) << t.messages().join("\n|\n").toStdString();
        ASSERT_NE(t.gameNow(), game);

        EXPECT_LE(backupFoldersInOrder(t.app).size(), kBackupsKept);
        if (c.pruned) {
            EXPECT_EQ(backupFoldersInOrder(t.app).size(), kBackupsKept);
            EXPECT_FALSE(QFileInfo(t.backups(c.pruned)).exists()) << c.pruned;
        }
        if (c.stays) {
            EXPECT_TRUE(QFileInfo(t.backups(c.stays)).exists() ||
                        QFileInfo(t.backups(c.stays)).isSymLink())
                << c.stays;
        }
        const auto newest = newestBackup(t.app);
        ASSERT_TRUE(newest);
        EXPECT_EQ(newest->manifest.command, BackupCommand::Save);
        EXPECT_EQ(newest->manifest.object, kSafeShip);
        ASSERT_EQ(newest->files.size(), 1u);
        EXPECT_EQ(readFile(newest->files[0].backup), kSafeGame[0].second);

        const QStringList said = t.restore();
        ASSERT_FALSE(said.isEmpty());
        EXPECT_TRUE(said.back().startsWith("The files are as they were before the save of"))
            << said.join("\n|\n").toStdString();
        EXPECT_EQ(t.gameNow(), game);
        EXPECT_EQ(t.outsideNow(), outside);
    }
}

// The object's own file may lie outside the game root behind a link: its save writes
// there, its backup holds that file, and Restore writes it back through the link only
// while the link still leads to it.
TEST(HostileBackups, theLinkedObjectIsRestoredThroughItsLinkOnlyWhileItLeadsToTheSameFile) {
    for (const bool retargeted : {false, true}) {
        SCOPED_TRACE(retargeted ? "link retargeted" : "same link");
        HostileTree t;
        const std::string original = kSafeGame[0].second;
        writeFile(t.outside("fscout.odf"), original);
        writeFile(t.outside("other.odf"), "another file of the user\n");
        ASSERT_TRUE(QFile::remove(t.game(kSafeShip)));
        t.link(t.game(kSafeShip), t.outside("fscout.odf"));
        const auto outsideBefore = t.outsideNow();

        t.loadGiven("game/" + kSafeShip);
        ASSERT_EQ(t.outcome, LoadOutcome::Loaded);
        typeInto(t, "txtShields", "250");
        ASSERT_TRUE(saveObject(t.app, t.doc, t.form)) << t.messages().join("\n|\n").toStdString();
        const std::string saved = readFile(t.outside("fscout.odf"));
        ASSERT_NE(saved, original);
        ASSERT_TRUE(QFileInfo(t.game(kSafeShip)).isSymLink());

        const auto backup = newestBackup(t.app);
        ASSERT_TRUE(backup);
        ASSERT_EQ(backup->files.size(), 1u);
        EXPECT_TRUE(backup->files[0].throughLink);
        EXPECT_EQ(readFile(backup->files[0].backup), original);

        if (retargeted) {
            ASSERT_TRUE(QFile::remove(t.game(kSafeShip)));
            t.link(t.game(kSafeShip), t.outside("other.odf"));
        }
        const auto outsideSaved = t.outsideNow();
        const QStringList said = t.restore();
        if (retargeted) {
            ASSERT_EQ(said.size(), 1) << said.join("\n|\n").toStdString();
            EXPECT_TRUE(said[0].contains(QDir::toNativeSeparators(kSafeShip) +
                                         "   (kept: is no longer the link to " +
                                         t.outside("fscout.odf")))
                << said[0].toStdString();
            EXPECT_EQ(t.outsideNow(), outsideSaved);
            continue;
        }
        EXPECT_TRUE(said[0].contains("through its link to " + t.outside("fscout.odf")))
            << said[0].toStdString();
        EXPECT_EQ(t.outsideNow(), outsideBefore);
        EXPECT_TRUE(QFileInfo(t.game(kSafeShip)).isSymLink());
        // The restore's own backup holds the saved file through the same link.
        t.restore();
        EXPECT_EQ(readFile(t.outside("fscout.odf")), saved);
    }
}

// A file of the tree that leads out through a link, other than the object, is never
// backed up: the save says so and writes nothing.
TEST(HostileBackups, aTreeThatLeadsOutThroughALinkStopsTheSave) {
    HostileTree t;
    writeFile(t.outside("tech1.tt"), kSafeGame[1].second);
    ASSERT_TRUE(QFile::remove(t.game("techtree/tech1.tt")));
    t.link(t.game("techtree/tech1.tt"), t.outside("tech1.tt"));
    const auto outside = t.outsideNow();
    const auto game = t.gameNow();
    t.loadGiven("game/" + kSafeShip);
    ASSERT_EQ(t.outcome, LoadOutcome::Loaded);
    typeInto(t, "txtShields", "250");
    t.doc.trees.TechTrees = ReadTechTrees(t.app, t.doc).trees;
    for (TechTree& tree : t.doc.trees.TechTrees)
        tree.State = kStateFree;
    t.platform.messages.clear();
    EXPECT_FALSE(saveObject(t.app, t.doc, t.form));
    ASSERT_EQ(t.platform.messages.size(), 1u);
    EXPECT_TRUE(t.platform.messages[0].text.contains(QDir::toNativeSeparators("techtree/tech1.tt") +
                                                     " leads out of the game folder"))
        << t.platform.messages[0].text.toStdString();
    EXPECT_EQ(t.gameNow(), game);
    EXPECT_EQ(t.outsideNow(), outside);
}

} // namespace

namespace {

// Each entry is checked again as the restore uses it: a file that became a link out of
// the game root after the question is not written through.
TEST(HostileBackups, anEntryThatLeadsOutAfterTheQuestionIsNotUsed) {
    HostileTree t;
    t.loadGiven("game/" + kSafeShip);
    ASSERT_EQ(t.outcome, LoadOutcome::Loaded);
    typeInto(t, "txtShields", "250");
    ASSERT_TRUE(saveObject(t.app, t.doc, t.form));
    t.platform.messages.clear();
    t.platform.answers = {MsgAnswer::Yes};
    const auto chosen = askRestoreLastSave(t.app);
    ASSERT_TRUE(chosen);
    ASSERT_TRUE(QFile::remove(t.game(kSafeShip)));
    t.link(t.game(kSafeShip), t.outside("victim.txt"));
    const auto outside = t.outsideNow();

    const auto restored = restoreBackup(t.app, *chosen);
    ASSERT_TRUE(restored);
    EXPECT_TRUE(restored->isEmpty());
    EXPECT_EQ(t.outsideNow(), outside);
    ASSERT_EQ(t.platform.messages.size(), 2u);
    const QString text = t.platform.messages[1].text;
    EXPECT_TRUE(text.startsWith("Nothing was put back from the backup of the save of"))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(kSafeShip) +
                              "   (kept: leads out of the game folder through a link)"))
        << text.toStdString();
}

} // namespace
