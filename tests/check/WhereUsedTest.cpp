#include "check/WhereUsed.h"
#include "CheckFixture.h"
#include "document/OdfReader.h"
#include "game/AppState.h"
#include "platform/WindowlessPlatform.h"

#include "check/FindInGameFiles.h"
#include "check/GameIndex.h"
#include "support/GameTree.h"
#include "support/QtPrinting.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace velko;
using namespace velko::test;

namespace {

// A cruiser that gets its hull through a chain of three files, with weapons, build items,
// tree entries, sprites, sounds and tooltips naming other files; and names that look alike
// (patrol2, a comment, another key's value) that name nothing.
const TreeFiles kTree = {
    {QStringLiteral("odf/base/shipbase.odf"), "hull = 1\r\n"},
    {QStringLiteral("odf/base/cruise1.odf"),
     "// The cruisers' base.\r\n#include \"SHIPBASE.ODF\"\r\n"
     "speed = 2\r\n"},
    {QStringLiteral("odf/ships/fcruise.odf"), "#include \"cruise1.odf\"\r\n"
                                              "unitName = \"Cruiser\"\r\n"
                                              "tooltip = \"tt_fcruise\"\r\n"
                                              "eventSelect = \"cruise_select\"\r\n"
                                              "buildItem1 = \"PATROL\"\r\n"
                                              "buildItem2 = \"patrol2\"\r\n"
                                              "weapon1 = \"fphaser\"\r\n"
                                              "weapon2 = \"FTRACTOR\"\r\n"
                                              "description = \"patrol\"\r\n"
                                              "// buildItem3 = \"patrol\"\r\n"},
    {QStringLiteral("odf/ships/sub/patrol.odf"), "unitName = \"Patrol\"\r\n"},
    {QStringLiteral("odf/ships/patrol2.odf"), "unitName = \"Patrol Two\"\r\n"},
    {QStringLiteral("odf/stations/fyard.odf"),
     "unitName = \"Yard\"\r\nbuildItem1 = \"patrol.odf\"\r\nbuildItem2 = \"fcruise\"\r\n"},
    // The weapons editor's search: beams/deep holds fphaser.odf, so the next sibling
    // (cannons) is still compared, and x, which holds it too, no more.
    {QStringLiteral("odf/weapons/beams/deep/fphaser.odf"), "wpnName = \"Phaser\"\r\n"},
    {QStringLiteral("odf/weapons/cannons/gun.odf"), "wpnName = \"Gun\"\r\n"},
    {QStringLiteral("odf/weapons/x/fphaser.odf"), "wpnName = \"Other phaser\"\r\n"},
    {QStringLiteral("odf/special_weapons/ftractor.odf"), "wpnName = \"Tractor\"\r\n"},
    {QStringLiteral("techtree/tech1.tt"), "// Standard tech.\r\n"
                                          "FCRUISE.odf\t0\r\n"
                                          "patrol.odf\t1 fcruise.odf\r\n"
                                          "patrol2.odf\t1 PATROL.ODF\r\n"},
    {QStringLiteral("sprites/gui_global.spr"), "# fcruise pictures\r\n"
                                               "fcruisew1\twf\t0\t0\t1\t1\r\n"
                                               "FCRUISEW5\twf\t0\t0\t1\t1\r\n"
                                               "fcruisew6\twf\t0\t0\t1\t1\r\n"
                                               "b_fcruise\tbb\t0\t0\t1\t1\r\n"
                                               "b_fcruise2\tbb\t0\t0\t1\t1\r\n"},
    {QStringLiteral("events.dat"), "cruise_select{\r\n"
                                   "\tSound <federation> \"Select.WAV\"\r\n"
                                   "}\r\n"
                                   "other{\r\n"
                                   "\tSound <federation> \"select2.wav\"\r\n"
                                   "\tSound <klingon> \"voices\\select.wav\"\r\n"
                                   "}\r\n"},
    {QStringLiteral("sounds/select.wav"), "RIFF"},
    {QStringLiteral("sounds/voices/select.wav"), "RIFF"},
    {QStringLiteral("dynamic_localized_strings.h"), "\"tt_fcruise2\", \"Not this one\",\r\n"
                                                    "\"tt_fcruise\", \"Cruiser\",\r\n"},
};

QString usedBy(const GameTree& tree, const QString& relative) {
    GameIndex index(tree.root());
    EXPECT_TRUE(index.update());
    return formatRefsText(whereUsed(index, tree.path(relative)).usedBy);
}

struct WhereUsedCase {
    const char* file;
    const char* expected;
};

class WhereUsedCases : public ::testing::TestWithParam<WhereUsedCase> {};

TEST_P(WhereUsedCases, giveEveryLineThatRefersToTheFileAndNoOther) {
    const GameTree tree(kTree);
    EXPECT_EQ(usedBy(tree, QString::fromUtf8(GetParam().file)),
              QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Files, WhereUsedCases,
    ::testing::Values(
        // A chain of three: the base file's own include, and the object that gets it
        // through cruise1.odf at the include that starts its chain; names in capitals.
        WhereUsedCase{"odf/base/shipbase.odf",
                      "odf/base/cruise1.odf:2: include: #include \"SHIPBASE.ODF\"\n"
                      "odf/ships/fcruise.odf:1: include (through cruise1.odf): #include "
                      "\"cruise1.odf\"\n"},
        // A build item in a subfolder, named in capitals without ".odf"; a tree entry and
        // prerequisites naming it in other letters; nothing of patrol2, the description,
        // the comment, or the build item "patrol.odf" (which names patrol.odf.odf).
        WhereUsedCase{"odf/ships/sub/patrol.odf",
                      "odf/ships/fcruise.odf:5: build item: buildItem1 = \"PATROL\"\n"
                      "techtree/tech1.tt:3: tech tree entry: patrol.odf\t1 fcruise.odf\n"
                      "techtree/tech1.tt:4: prerequisite: patrol2.odf\t1 PATROL.ODF\n"},
        // The object itself: a build item, its tree entry and a prerequisite, and its
        // five wireframes and build button in any letters (not w6, not b_fcruise2).
        WhereUsedCase{"odf/ships/fcruise.odf",
                      "odf/stations/fyard.odf:3: build item: buildItem2 = \"fcruise\"\n"
                      "techtree/tech1.tt:2: tech tree entry: FCRUISE.odf\t0\n"
                      "techtree/tech1.tt:3: prerequisite: patrol.odf\t1 fcruise.odf\n"
                      "sprites/gui_global.spr:2: sprite: fcruisew1\twf\t0\t0\t1\t1\n"
                      "sprites/gui_global.spr:3: sprite: FCRUISEW5\twf\t0\t0\t1\t1\n"
                      "sprites/gui_global.spr:5: sprite: b_fcruise\tbb\t0\t0\t1\t1\n"},
        // The weapon the next-sibling search finds, and the other of the same name that it
        // does not.
        WhereUsedCase{"odf/weapons/beams/deep/fphaser.odf",
                      "odf/ships/fcruise.odf:7: weapon: weapon1 = \"fphaser\"\n"},
        WhereUsedCase{"odf/weapons/x/fphaser.odf", ""},
        WhereUsedCase{"odf/special_weapons/ftractor.odf",
                      "odf/ships/fcruise.odf:8: special weapon: weapon2 = \"FTRACTOR\"\n"},
        // Sound files: by their name in any letters (the one directly in sounds), or by
        // their path below sounds.
        WhereUsedCase{"sounds/select.wav",
                      "events.dat:2: sound: \tSound <federation> \"Select.WAV\"\n"},
        WhereUsedCase{"sounds/voices/select.wav",
                      "events.dat:6: sound: \tSound <klingon> \"voices\\select.wav\"\n"}));

TEST(WhereUsed, listsWhatTheObjectUsesApart) {
    const GameTree tree(kTree);
    GameIndex index(tree.root());
    ASSERT_TRUE(index.update());
    const WhereUsedResult result =
        whereUsed(index, tree.path(QStringLiteral("odf/ships/fcruise.odf")));
    EXPECT_EQ(formatRefsText(result.uses),
              QStringLiteral("dynamic_localized_strings.h:2: tooltip (tooltip): \"tt_fcruise\", "
                             "\"Cruiser\",\n"
                             "events.dat:1: sound block (eventSelect): cruise_select{\n"));
    for (const GameFileRef& ref : result.uses)
        EXPECT_EQ(ref.object, QStringLiteral("odf/ships/fcruise.odf"));
}

TEST(WhereUsed, namesTheObjectEachLineBelongsTo) {
    const GameTree tree(kTree);
    GameIndex index(tree.root());
    ASSERT_TRUE(index.update());
    const std::vector<GameFileRef> refs =
        whereUsed(index, tree.path(QStringLiteral("odf/base/shipbase.odf"))).usedBy;
    ASSERT_EQ(refs.size(), 2u);
    // cruise1.odf is no object of the game; fcruise.odf is.
    EXPECT_EQ(refs[0].object, QString());
    EXPECT_EQ(refs[1].object, QStringLiteral("odf/ships/fcruise.odf"));
}

struct FindCase {
    const char* query;
    bool regex;
    bool asSeen;
    const char* expected;
};

class FindCases : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindCases, giveTheMatchingLines) {
    const GameTree tree(kTree);
    GameIndex index(tree.root());
    ASSERT_TRUE(index.update());
    const ParsedFindQuery parsed =
        parseFindQuery(QString::fromUtf8(GetParam().query), GetParam().regex, GetParam().asSeen);
    ASSERT_TRUE(parsed.query) << parsed.error.toStdString();
    EXPECT_EQ(formatRefsText(findInGameFiles(index, *parsed.query)),
              QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Queries, FindCases,
    ::testing::Values(
        // A key with a wildcard, in other letters; the whole key is compared.
        FindCase{"BUILDITEM?", false, false,
                 "odf/ships/fcruise.odf:5: key: buildItem1 = \"PATROL\"\n"
                 "odf/ships/fcruise.odf:6: key: buildItem2 = \"patrol2\"\n"
                 "odf/stations/fyard.odf:2: key: buildItem1 = \"patrol.odf\"\n"
                 "odf/stations/fyard.odf:3: key: buildItem2 = \"fcruise\"\n"},
        // A value alone, without its quotes, in any letters: not patrol2 nor patrol.odf.
        FindCase{"=patrol", false, false,
                 "odf/ships/fcruise.odf:5: key: buildItem1 = \"PATROL\"\n"
                 "odf/ships/fcruise.odf:9: key: description = \"patrol\"\n"
                 "odf/ships/sub/patrol.odf:1: key: unitName = \"Patrol\"\n"},
        FindCase{"build*=patrol*", false, false,
                 "odf/ships/fcruise.odf:5: key: buildItem1 = \"PATROL\"\n"
                 "odf/ships/fcruise.odf:6: key: buildItem2 = \"patrol2\"\n"
                 "odf/stations/fyard.odf:2: key: buildItem1 = \"patrol.odf\"\n"},
        // A regular expression over the whole value.
        FindCase{"weapon[0-9]+=f.*r", true, false,
                 "odf/ships/fcruise.odf:7: key: weapon1 = \"fphaser\"\n"
                 "odf/ships/fcruise.odf:8: key: weapon2 = \"FTRACTOR\"\n"},
        // As each object sees it: the hull that two files away sets, told at its line.
        FindCase{"hull", false, true,
                 "odf/base/shipbase.odf:1: inherited by odf/ships/fcruise.odf: hull = 1\n"},
        FindCase{"speed", false, false, "odf/base/cruise1.odf:3: key: speed = 2\n"}));

TEST(FindInGameFiles, refusesAQueryOfNothingAndABadExpression) {
    EXPECT_FALSE(parseFindQuery(QStringLiteral("="), false, false).query);
    EXPECT_FALSE(parseFindQuery(QString(), false, false).query);
    const ParsedFindQuery bad = parseFindQuery(QStringLiteral("weapon(1"), true, false);
    EXPECT_FALSE(bad.query);
    EXPECT_TRUE(bad.error.startsWith(QStringLiteral("weapon(1 is no valid regular expression")))
        << bad.error.toStdString();
}

TEST(GameIndex, isReadOnceAndAgainOnlyWhenTheTreeChanged) {
    GameTree tree(kTree);
    GameIndex index(tree.root());
    ASSERT_TRUE(index.update());
    ASSERT_TRUE(index.update());
    EXPECT_EQ(index.builds(), 1);
    // A new file in a folder, and a changed file, are both seen.
    tree.add(QStringLiteral("odf/ships/fscout.odf"), "#include \"shipbase.odf\"\r\n");
    ASSERT_TRUE(index.update());
    EXPECT_EQ(index.builds(), 2);
    EXPECT_EQ(usedBy(tree, QStringLiteral("odf/base/shipbase.odf")).count(u'\n'), 3);
    tree.add(QStringLiteral("odf/base/cruise1.odf"), "speed = 2\r\nlonger = line\r\n");
    ASSERT_TRUE(index.update());
    EXPECT_EQ(index.builds(), 3);
    EXPECT_EQ(
        formatRefsText(whereUsed(index, tree.path(QStringLiteral("odf/base/shipbase.odf"))).usedBy),
        QStringLiteral("odf/ships/fscout.odf:1: include: #include \"shipbase.odf\"\n"));
}

TEST(GameIndex, aFileTheProgramWroteIsReadAgain) {
    GameTree tree(kTree);
    GameIndex index(tree.root());
    ASSERT_TRUE(index.update());
    // The same size and, as far as the clock tells, the same time: only the save's word
    // tells the index.
    const QString path = tree.path(QStringLiteral("odf/base/cruise1.odf"));
    const std::filesystem::path onDisk(path.toStdString());
    const auto before = std::filesystem::last_write_time(onDisk);
    tree.add(QStringLiteral("odf/base/cruise1.odf"),
             "// The cruisers' base.\r\n#include \"SHIPBAXE.ODF\"\r\n"
             "speed = 2\r\n");
    std::filesystem::last_write_time(onDisk, before);
    index.filesWritten({path});
    ASSERT_TRUE(index.update());
    EXPECT_EQ(
        formatRefsText(whereUsed(index, tree.path(QStringLiteral("odf/base/shipbase.odf"))).usedBy),
        QString());
}

TEST(GameIndex, aFolderWithoutOdfIsNoGameRoot) {
    const GameTree tree({{QStringLiteral("readme.txt"), "x"}});
    GameIndex index(tree.root());
    EXPECT_FALSE(index.update());
    EXPECT_TRUE(
        index.notAGameRoot().endsWith(QStringLiteral("is no game folder: it has no odf folder.")));
}

} // namespace

namespace {

// The index follows each chain itself; it must be the chain the editor's reader reads,
// through cycles, missing and unreadable includes, names in other letters and files found
// below the odf folder.
TEST(GameIndex, chainsAreTheOnesTheReaderFollows) {
    // Two objects of one folder include the same base file, which includes the first of
    // them back: the first's chain ends at itself, the second's goes on through it.
    const GameTree loop(
        {{QStringLiteral("odf/ships/a.odf"), "#include \"b.odf\"\r\nunitName = A\r\n"},
         {QStringLiteral("odf/ships/c.odf"), "#include \"b.odf\"\r\nunitName = C\r\n"},
         {QStringLiteral("odf/ships/b.odf"), "#include \"A.ODF\"\r\nhull = 1\r\n"}});
    for (const QString& root : {fixtureTree(), demoTree(), loop.root()}) {
        SCOPED_TRACE(root.toStdString());
        GameIndex index(root);
        ASSERT_TRUE(index.update());
        ASSERT_GE(index.odfs().size(), 3u);
        FileSystem disk;
        WindowlessPlatform platform(disk);
        AppState app(platform, QString());
        app.GameRoot = root;
        for (const IndexedOdf& odf : index.odfs()) {
            const QString fileName = fileNameOf(odf.path);
            OdfReader reader(app, odf.path.left(odf.path.size() - fileName.size()), QString());
            std::vector<QString> read;
            for (const QString& file : reader.read(odf.path).filesRead)
                read.push_back(QDir::cleanPath(file));
            EXPECT_EQ(odf.chain, read) << odf.relative.toStdString();
        }
    }
}

} // namespace
