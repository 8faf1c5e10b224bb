#include "CheckFixture.h"

#include "check/CheckBaseline.h"
#include "check/CheckReport.h"
#include "check/GameCheck.h"
#include "platform/FileSystem.h"
#include "support/GameTree.h"
#include "support/QtPrinting.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tuple>

using namespace velko;
using namespace velko::test;

namespace {

/// The real file layer, except that one file cannot be read.
class UnreadableFile : public FileSystem {
public:
    // The name is compared with the last part of a path, so it is given without folders; a file of
    // that name is refused in whatever folder it lies.
    explicit UnreadableFile(QString name) : m_name(std::move(name)) {}
    std::string readBytes(const QString& path) const override {
        if (fileNameOf(path) == m_name)
            throw FileError(QStringLiteral("File cannot be opened for reading: %1 (Permission "
                                           "denied)")
                                .arg(path));
        return FileSystem::readBytes(path);
    }

private:
    QString m_name;
};

/// The real file layer, except that one folder cannot be listed.
class UnlistableFolder : public FileSystem {
public:
    explicit UnlistableFolder(QString name) : m_name(std::move(name)) {}
    FolderContents listContents(const QString& folder) const override {
        if (fileNameOf(QDir::cleanPath(folder)) == m_name)
            throw FileError(QStringLiteral("Folder cannot be listed: %1").arg(folder));
        return FileSystem::listContents(folder);
    }

private:
    QString m_name;
};

/// Every problem is of a kind that code scanning and the baseline know.
void expectKnownKinds(const CheckResult& result) {
    for (const CheckProblem& p : result.problems)
        EXPECT_NE(p.kind, CheckKind::Other) << p.text.toStdString();
}

// The report is compared whole, so new wording, another order or one more problem in the fixture
// tree needs a matching change in expected.txt. If that file cannot be read, expectedText gives a
// text naming its path, which then shows in the failure.
TEST(GameCheck, fixtureTreeGivesEveryKindOfProblemAsText) {
    FileSystem disk;
    const CheckResult result = checkGameTree(disk, fixtureTree());
    EXPECT_EQ(formatProblemsText(result), expectedText(QStringLiteral("expected.txt")));
}

TEST(GameCheck, fixtureTreeGivesTheSameProblemsAsJson) {
    FileSystem disk;
    const CheckResult result = checkGameTree(disk, fixtureTree());
    EXPECT_EQ(QString::fromUtf8(formatProblemsJson(result)),
              expectedText(QStringLiteral("expected.json")));
    // The document is JSON that a script can read.
    QJsonParseError error;
    // Only the error is of interest here; Qt sets it to NoError when the whole text parses.
    QJsonDocument::fromJson(formatProblemsJson(result), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError);
}

// The check names each object by its class, as the game does, also one whose reading
// broke off after its unitName line; files that are no object have none.
TEST(GameCheck, objectsAreKnownByTheirClass) {
    FileSystem disk;
    const CheckResult result = checkGameTree(disk, fixtureTree());
    const std::vector<std::pair<const char*, const char*>> classes = {
        {"odf/ships/fgunboat.odf", "Gunboat Class"},
        {"odf/ships/flost.odf", "Lost Class"},
        {"odf/ships/fcycleb.odf", "Cycle Class"},
        {"odf/stations/fbase.odf", "Fixture Starbase"},
        {"odf/weapons/noname.odf", ""},
        {"odf/base/lostbase.odf", ""},
    };
    for (const auto& [object, name] : classes)
        EXPECT_EQ(result.classOf(QString::fromLatin1(object)), QString::fromLatin1(name)) << object;
}

TEST(GameCheck, severalThreadsGiveTheSameReport) {
    FileSystem disk;
    for (const QString& root : {fixtureTree(), demoTree()}) {
        SCOPED_TRACE(root.toStdString());
        // The report of a single thread is the reference for the other counts. The empty third
        // argument stands for no progress callback.
        const QString one = formatProblemsText(checkGameTree(disk, root, {}, 1));
        for (int threads : {2, 5})
            EXPECT_EQ(formatProblemsText(checkGameTree(disk, root, {}, threads)), one);
    }
}

TEST(GameCheck, demoTreeReportsOnlyItsMissingPictures) {
    FileSystem disk;
    const CheckResult result = checkGameTree(disk, demoTree());
    EXPECT_EQ(formatProblemsText(result), expectedText(QStringLiteral("demo-expected.txt")));
    EXPECT_EQ(result.count(Severity::Error), 0);
    expectKnownKinds(result);
}

// Each problem carries its kind and what it names from where it was found: the baseline of
// the fixture tree, one case of every kind, holds them as baselines already written do.
TEST(GameCheck, fixtureTreeProblemsCarryTheirKindKeyAndValue) {
    FileSystem disk;
    const CheckResult result = checkGameTree(disk, fixtureTree());
    expectKnownKinds(result);
    EXPECT_EQ(QString::fromUtf8(formatBaseline(result.problems)),
              expectedText(QStringLiteral("expected.baseline")));
    // Two objects that include the same broken base give one problem of one identity.
    const auto lost =
        std::find_if(result.problems.begin(), result.problems.end(),
                     [](const CheckProblem& p) { return p.kind == CheckKind::IncludeNotFound; });
    ASSERT_NE(lost, result.problems.end());
    EXPECT_EQ(lost->key, QStringLiteral("odf/base/lostbase.odf"));
    EXPECT_EQ(lost->value, QStringLiteral("nothere.odf"));
}

// An #include line that names no file is told at itself, in the object's own file or in a
// base file, once for the base and the object that includes it.
TEST(GameCheck, anIncludeNamingNoFileIsToldAtItsLine) {
    GameTree tree;
    tree.add("odf/ships/fa.odf", "unitName = \"A\"\r\n#include\r\n");
    tree.add("odf/ships/fb.odf", "unitName = \"B\"\r\n#include \"fbase.odf\"\r\n");
    tree.add("odf/ships/fbase.odf", "hull = 1\r\n\r\n#include\r\n");
    FileSystem disk;
    const CheckResult result = checkGameTree(disk, tree.root());
    expectKnownKinds(result);
    std::vector<std::tuple<QString, int, int>> found;
    for (const CheckProblem& p : result.problems)
        if (p.kind == CheckKind::IncludeEmpty)
            found.emplace_back(p.file, p.line, p.otherObjects);
    const std::vector<std::tuple<QString, int, int>> expected = {
        {QStringLiteral("odf/ships/fa.odf"), 2, 0},
        {QStringLiteral("odf/ships/fbase.odf"), 3, 1},
    };
    EXPECT_EQ(found, expected) << formatProblemsText(result).toStdString();
}

TEST(GameCheck, unreadableFileIsAnErrorOfThatFile) {
    UnreadableFile disk(QStringLiteral("fescort.odf"));
    const CheckResult result = checkGameTree(disk, fixtureTree());
    expectKnownKinds(result);
    const auto it =
        std::find_if(result.problems.begin(), result.problems.end(), [](const CheckProblem& p) {
            return p.file == QStringLiteral("odf/ships/fescort.odf");
        });
    ASSERT_NE(it, result.problems.end());
    EXPECT_EQ(it->severity, Severity::Error);
    EXPECT_EQ(it->line, 0);
    EXPECT_TRUE(it->text.startsWith(
        QStringLiteral("File cannot be opened for reading: odf/ships/fescort.odf")))
        << it->text.toStdString();
}

TEST(GameCheck, folderThatCannotBeListedIsAnErrorAndItsFilesAreMissing) {
    UnlistableFolder disk(QStringLiteral("beams"));
    const CheckResult result = checkGameTree(disk, fixtureTree());
    expectKnownKinds(result);
    const QString text = formatProblemsText(result);
    EXPECT_TRUE(text.contains(QStringLiteral("odf/weapons/beams:1: error: Folder cannot be listed: "
                                             "odf/weapons/beams.\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("odf/ships/fclean.odf:7: error: weapon1 names the "
                                             "weapon fphaser, but no folder of odf holds "
                                             "fphaser.odf.")))
        << text.toStdString();
}

// Every ship's include search, and the searches of its weapon and build item, pass the
// folder that cannot be listed. It is one problem, told at the folder itself, however many
// objects meet it and however the ships are shared among the threads.
TEST(GameCheck, aFolderThatCannotBeListedIsOneProblemAtTheFolder) {
    QTemporaryDir dir;
    const QString root = copyTree(fixtureTree(), dir.path());
    QFile copy(root + QStringLiteral("odf/ships/ftwin.odf"));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write("#include \"shipbase.odf\"\nunitName = \"Twin\"\nweapon1 = \"fphaser\"\n"
               "buildItem0 = \"fclean\"\nbuildItem1 = \"fclean\"\n");
    copy.close();
    UnlistableFolder disk(QStringLiteral("stations"));
    const QString oneThread = formatProblemsText(checkGameTree(disk, root, {}, 1));
    EXPECT_EQ(oneThread.count(QStringLiteral("cannot be listed")), 1) << oneThread.toStdString();
    EXPECT_TRUE(oneThread.contains(
        QStringLiteral("odf/stations:1: error: Folder cannot be listed: odf/stations.\n")))
        << oneThread.toStdString();
    EXPECT_EQ(formatProblemsText(checkGameTree(disk, root, {}, 3)), oneThread);
}

// The string table is read beside the objects' check; what it lacks is told once the
// tooltips are known.
TEST(GameCheck, stringTableThatIsMissingOrUnreadableIsAnError) {
    QTemporaryDir dir;
    const QString withoutTable = copyTree(fixtureTree(), dir.path());
    ASSERT_TRUE(QFile::remove(withoutTable + QStringLiteral("dynamic_localized_strings.h")));
    FileSystem disk;
    UnreadableFile refusing(QStringLiteral("dynamic_localized_strings.h"));
    const struct {
        const char* name;
        const FileSystem& files;
        QString root;
        QString expected;
    } cases[] = {
        {"missing", disk, withoutTable,
         QStringLiteral("dynamic_localized_strings.h:1: error: The string table is missing, so no "
                        "tooltip identifier can be looked up; 4 tooltips show their "
                        "identifiers.\n")},
        {"unreadable", refusing, fixtureTree(),
         QStringLiteral("dynamic_localized_strings.h:1: error: File cannot be opened for reading: "
                        "dynamic_localized_strings.h (Permission denied) No tooltip can be "
                        "looked up.\n")},
    };
    for (const auto& c : cases)
        for (const int threads : {1, 3}) {
            const CheckResult result = checkGameTree(c.files, c.root, {}, threads);
            expectKnownKinds(result);
            const QString text = formatProblemsText(result);
            EXPECT_TRUE(text.contains(c.expected)) << c.name << " on " << threads << " threads:\n"
                                                   << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("tt_missing"))) << c.name;
        }
}

TEST(GameCheck, rootWithoutOdfFolderIsRefused) {
    QTemporaryDir dir;
    FileSystem disk;
    const CheckResult result = checkGameTree(disk, dir.path() + u'/');
    EXPECT_EQ(result.notAGameRoot,
              QStringLiteral("%1/ is no game folder: it has no odf folder.").arg(dir.path()));
    EXPECT_TRUE(result.problems.empty());
    EXPECT_EQ(result.filesChecked, 0);
}

TEST(GameCheck, progressCountsEveryFileAndCanCancel) {
    FileSystem disk;
    std::vector<std::pair<int, int>> steps;
    // The callback returns true to go on and false to cancel.
    const CheckResult whole = checkGameTree(disk, fixtureTree(), [&](int done, int total) {
        steps.emplace_back(done, total);
        return true;
    });
    ASSERT_FALSE(steps.empty());
    // The last step must have reached its total, and both numbers must equal the count in the
    // result.
    EXPECT_EQ(steps.back(), std::make_pair(whole.filesChecked, whole.filesChecked));
    EXPECT_FALSE(whole.cancelled);

    // The callback first returns false when done is 3, so the cancelled run ends with three files
    // counted and keeps the problems found up to then.
    const CheckResult cancelled =
        checkGameTree(disk, fixtureTree(), [&](int done, int) { return done < 3; });
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(cancelled.filesChecked, 3);
    EXPECT_LT(cancelled.problems.size(), whole.problems.size());
}

TEST(GameCheck, aProblemOfManyObjectsIsListedOnceWithTheirCount) {
    // Two ships include the base whose include is missing.
    QTemporaryDir dir;
    const QString root = copyTree(fixtureTree(), dir.path());
    QFile copy(root + QStringLiteral("odf/ships/flost2.odf"));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write("#include \"lostbase.odf\"\nunitName = \"Lost Two\"\n");
    copy.close();
    FileSystem disk;
    const CheckResult result = checkGameTree(disk, root);
    expectKnownKinds(result);
    const auto it =
        std::find_if(result.problems.begin(), result.problems.end(), [](const CheckProblem& p) {
            return p.file == QStringLiteral("odf/base/lostbase.odf");
        });
    ASSERT_NE(it, result.problems.end());
    EXPECT_EQ(it->object, QStringLiteral("odf/ships/flost.odf"));
    EXPECT_EQ(it->otherObjects, 1);
    EXPECT_TRUE(formatProblemsText(result).contains(
        QStringLiteral("[odf/ships/flost.odf and 1 other object]")));
}

// A tree unpacked as Windows wrote it keeps names that are not UTF-8: a folder of odf, an
// object and a tech tree named so are listed, read and checked under their bytes, shown
// as "\xC3", and a tree finds the object by the Windows-1252 bytes it names it by.
TEST(GameCheck, namesThatAreNotUtf8AreCheckedUnderTheirBytes) {
    GameTree tree;
    const QString root = copyTree(fixtureTree(), tree.path(QString()));
    const std::string rootBytes = root.toStdString();
    writeFileNamedByBytes(rootBytes + "odf/\xc3(dir/fbytes.odf",
                          "unitName = \"Bytes\"\r\nweapon1 = \"ghost2\"\r\n");
    writeFileNamedByBytes(rootBytes + "odf/ships/caf\xe9.odf",
                          "#include \"shipbase.odf\"\r\nunitName = \"Cafe\"\r\n");
    writeFileNamedByBytes(rootBytes + "techtree/\xff.tt",
                          "caf\xe9.odf\t0\r\nfbytes.odf\t1 fnowhere2.odf\r\n");
    FileSystem disk;
    const CheckResult result = checkGameTree(disk, root);
    // Also the problems whose texts name a file by bytes that are no text have their kinds.
    expectKnownKinds(result);
    const QString text = formatProblemsText(result);
    for (const char* line :
         {"odf/\\xC3(dir/fbytes.odf:2: error: weapon1 names the weapon ghost2, but no folder of "
          "odf holds ghost2.odf.\n",
          "techtree/\\xFF.tt:2: error: The prerequisite fnowhere2.odf of fbytes.odf names no "
          "object of the game, so fbytes.odf can never be built in this tree. "
          "[odf/\\xC3(dir/fbytes.odf]\n"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
    for (const QString& wrong :
         {QStringLiteral("Folder not found"), QStringLiteral("File not found"),
          QStringLiteral("\ufffd"), QStringLiteral("The tree names caf"), QStringLiteral("caf?")})
        EXPECT_FALSE(text.contains(wrong)) << wrong.toStdString() << "\n" << text.toStdString();
    // The tree's entry is the object's.
    for (const QString& line : text.split(u'\n')) {
        if (line.startsWith(QStringLiteral("odf/ships/caf\\xE9.odf"))) {
            EXPECT_FALSE(line.contains(QStringLiteral("tech tree"))) << line.toStdString();
        }
    }
}

// A name holding a line break is written with the break as "\x0A": every problem is one
// line of the report, and JSON gives the same text.
TEST(GameCheck, aNameWithALineBreakIsShownOnOneLine) {
    GameTree tree;
    const QString root = copyTree(fixtureTree(), tree.path(QString()));
    writeFileNamedByBytes(root.toStdString() + "odf/ships/fnew\nline.odf",
                          "unitName = \"New\"\r\nweapon1 = \"ghost3\"\r\n");
    FileSystem disk;
    const CheckResult result = checkGameTree(disk, root);
    expectKnownKinds(result);
    const QString text = formatProblemsText(result);
    EXPECT_EQ(text.count(u'\n'), static_cast<qsizetype>(result.problems.size()) + 1);
    EXPECT_TRUE(text.contains(QStringLiteral("odf/ships/fnew\\x0Aline.odf:2: error: weapon1 names "
                                             "the weapon ghost3, but no folder of odf holds "
                                             "ghost3.odf.\n")))
        << text.toStdString();
    const QJsonDocument json = QJsonDocument::fromJson(formatProblemsJson(result));
    QStringList files;
    for (const QJsonValue& problem : json[QStringLiteral("problems")].toArray())
        files << problem[QStringLiteral("file")].toString();
    EXPECT_TRUE(files.contains(QStringLiteral("odf/ships/fnew\\x0Aline.odf")))
        << files.join(", ").toStdString();
}

// Temporaries a cut-off save left are each told of once, with their path, as leftovers of
// an interrupted save; one that a backup's manifest names is the next start's to mend.
TEST(GameCheck, temporariesNoManifestNamesAreLeftoversOfAnInterruptedSave) {
    GameTree tree;
    tree.add("odf/ships/fscout.odf", "unitName = \"Scout\"\r\n");
    tree.add("odf/ships/fscout.odf.mod", "unitName = \"Sc");
    tree.add("techtree/tech1.tt", "fscout.odf\t0\r\n");
    tree.add("techtree/tech1.TT.MOD2", "fsc");
    tree.add("events.dat", "");
    tree.add("events.dat.tmp", "");
    tree.add("sprites/gui_global.spr.tmp", "");
    tree.add("velko-backups/one/manifest.txt",
             "velko-manifest 1\r\nsequence 1\r\ncommand save\r\nobject odf/ships/fscout.odf\r\n"
             "time 2024-01-01 10:00:00\r\nstate preparing\r\ntemp events.dat\tevents.dat.tmp\r\n");
    tree.add("velko-backups/one/manifest.txt.new", "");
    FileSystem disk;
    const CheckResult result = checkGameTree(disk, tree.root());
    expectKnownKinds(result);
    QStringList leftovers;
    for (const CheckProblem& p : result.problems)
        if (p.text.contains("leftover of an interrupted save")) {
            EXPECT_EQ(p.severity, Severity::Warning);
            leftovers << p.file;
        }
    leftovers.sort();
    EXPECT_EQ(leftovers,
              (QStringList{"odf/ships/fscout.odf.mod", "sprites/gui_global.spr.tmp",
                           "techtree/tech1.TT.MOD2", "velko-backups/one/manifest.txt.new"}));
}

// Values left empty and an include out of the game folder read as whole sentences; what is
// missing altogether (the tree folder, the sound-event table) is told where it belongs, at
// line 1, as is a problem of a whole file.
TEST(GameCheck, everyProblemHasALineAndATextWithoutGaps) {
    QTemporaryDir elsewhere;
    const QString outside = QDir(elsewhere.path()).filePath(QStringLiteral("outside.odf"));
    writeFileNamedByBytes(outside.toStdString(), "mass = 1\r\n");
    GameTree tree;
    tree.add(
        "odf/ships/fempty.odf",
        "unitName = \"Empty\"\r\nweapon1 = \"\"\r\nbuildItem1 = \"\"\r\neventSelect = \"\"\r\n");
    tree.add("odf/ships/fout.odf",
             "unitName = \"Out\"\r\n#include \"" +
                 QDir(tree.path("odf/ships")).relativeFilePath(outside).toStdString() + "\"\r\n");
    tree.add("bitmaps/AdmiralsLog/ShipImages/fout.bmp", "");
    FileSystem disk;
    const QString text = formatProblemsText(checkGameTree(disk, tree.root()));
    const QString expected = QStringLiteral(
        "events.dat:1: error: The sound-event table is missing, so none of the 1 sound events of "
        "the objects has a sound.\n"
        "odf/ships/fempty.odf:1: warning: No ship picture: bitmaps/AdmiralsLog/ShipImages holds no "
        "fempty.bmp (nor one named after a basename key), so the Admiral's Log shows none.\n"
        "odf/ships/fempty.odf:2: error: weapon1 has an empty value, so it names no weapon ODF.\n"
        "odf/ships/fempty.odf:3: error: buildItem1 has an empty value, so it names no build item "
        "ODF.\n"
        "odf/ships/fout.odf:2: error: Include outside the game folder: line 2 of "
        "odf/ships/fout.odf, \"#include \"%1\"\", names %2, which lies outside the game folder. "
        "It is not read. The editor cannot load or save the object until this is mended.\n"
        "techtree:1: warning: There is no tech tree, so the game lets no object be built.\n");
    EXPECT_TRUE(text.startsWith(expected.arg(QDir(tree.path("odf/ships")).relativeFilePath(outside),
                                             QFileInfo(outside).canonicalFilePath())))
        << text.toStdString();

    // With the table there, the empty event is told at its line.
    tree.add("events.dat", "// no blocks\r\n");
    const CheckResult result = checkGameTree(disk, tree.root());
    expectKnownKinds(result);
    const QString withTable = formatProblemsText(result);
    EXPECT_TRUE(withTable.contains(
        QStringLiteral("odf/ships/fempty.odf:4: warning: eventSelect has an empty value, so it "
                       "names no sound block: the event has no sound and the sounds editor "
                       "cannot add one.\n")))
        << withTable.toStdString();
    // Each is of a kind that code scanning and the baseline know.
    expectKnownKinds(result);
}

// The JSON is written as it is made, laid out exactly as Qt lays out the same document, also
// for texts that JSON must escape.
TEST(GameCheck, jsonIsLaidOutAsQtLaysItOut) {
    CheckResult result;
    result.filesChecked = 3;
    result.problems.push_back({Severity::Error, QStringLiteral("odf/a \"b\".odf"), 4,
                               QStringLiteral("odf/x.odf"), 2,
                               QStringLiteral("Back\\slash, \"quotes\", \u00e9t\u00e9, "
                                              "\U0001F680 and a\ttab.")});
    result.problems.push_back({Severity::Warning, QStringLiteral("events.dat"), 0, QString(), 0,
                               QStringLiteral("Plain.")});
    for (const CheckResult& r : {result, CheckResult()}) {
        const QByteArray written = formatProblemsJson(r);
        QJsonParseError error;
        const QJsonDocument read = QJsonDocument::fromJson(written, &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << written.toStdString();
        EXPECT_EQ(written, read.toJson(QJsonDocument::Indented));
    }
    const QJsonArray problems =
        QJsonDocument::fromJson(formatProblemsJson(result))[QStringLiteral("problems")].toArray();
    EXPECT_EQ(problems[0][QStringLiteral("text")].toString(),
              QStringLiteral("Back\\slash, \"quotes\", \u00e9t\u00e9, \U0001F680 and a\\x09tab."));
    EXPECT_EQ(problems[1][QStringLiteral("line")].toInt(), 1);
}

} // namespace
