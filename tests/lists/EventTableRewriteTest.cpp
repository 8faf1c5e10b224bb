// Rewriting the sound-event table after the object's sounds were edited: the whole table
// compared byte for byte.

#include "lists/SoundsFixture.h"

#include "lists/SoundEvents.h"

#include <QFileInfo>

using namespace velko;
using namespace velko::test;

namespace {

class EventTableRewrite : public SoundsFixture {
protected:
    /// Reads every event of the object as opening the sounds editor does.
    void readAll() {
        extendEventBlocks(doc);
        for (int i = 0; i < int(doc.Sounds.size()); ++i)
            GetEvent(app, doc, i);
    }
    void save() { ASSERT_TRUE(SaveEvents(app, doc)) << platform.texts().join("\n").toStdString(); }
};

TEST_F(EventTableRewrite, ownLinesFirstThenOtherRacesThenTheRestInOrder) {
    writeTable("// sounds of the game\r\n"
               "ev_one{\r\n"
               "\t// first comment\r\n"
               "\tSound <klingon> \"k1.wav\"\r\n"
               "\tSound <federation> \"f1.wav\"\r\n"
               "\t// between\r\n"
               "\tsound <federation> f2.wav\r\n"
               "}\r\n"
               "\r\n"
               "other{\r\n"
               "\tSound <federation> \"o.wav\"\r\n"
               "}\r\n");
    events({{"eventSelect", "ev_one"}});
    readAll();
    appendOwnSound(doc, 0, "f3.wav");
    save();
    EXPECT_EQ(table(), "// sounds of the game\r\n"
                       "ev_one{\r\n"
                       "\t// first comment\r\n"
                       "\tSound <federation> \"f1.wav\"\r\n"
                       "\tsound <federation> f2.wav\r\n"
                       "\tSound <federation> \"f3.wav\"\r\n"
                       "\tSound <klingon> \"k1.wav\"\r\n"
                       "\t// between\r\n"
                       "}\r\n"
                       "\r\n"
                       "other{\r\n"
                       "\tSound <federation> \"o.wav\"\r\n"
                       "}\r\n");
}

TEST_F(EventTableRewrite, removingEveryOwnSoundKeepsTheOthersAndTheClosingLine) {
    writeTable("ev_one{\r\n"
               "\tSound <federation> \"f1.wav\"\r\n"
               "\tSound <klingon> \"k1.wav\"\r\n"
               "\tSound <federation> \"f2.wav\"\r\n"
               "}\r\n");
    events({{"eventSelect", "ev_one"}});
    readAll();
    removeOwnSound(doc, 0, 1);
    removeOwnSound(doc, 0, 0);
    save();
    EXPECT_EQ(table(), "ev_one{\r\n\tSound <klingon> \"k1.wav\"\r\n}\r\n");
}

TEST_F(EventTableRewrite, lastBlockWithoutLineEndIsWrittenWithItsClosingLine) {
    writeTable("first{\n}\nev_one{\n\tSound <federation> \"a.wav\"\n}");
    events({{"eventSelect", "ev_one"}});
    readAll();
    replaceOwnSound(doc, 0, 0, "b.wav");
    save();
    EXPECT_EQ(table(), "first{\r\n}\r\nev_one{\r\n\tSound <federation> \"b.wav\"\r\n}\r\n");
}

// Lone CRs and LFs end lines as CR LF does; every line is written back with CR LF, also
// the lines of an unreadable block and those outside the object's blocks.
TEST_F(EventTableRewrite, everyKindOfLineEndIsWrittenAsCrLf) {
    writeTable("head\rev_one{\n\tSound <federation> \"a.wav\"\r}\r\n\rmid\n"
               "broken{\r\tSound <federation \"x.wav\"\n}\rtail");
    events({{"eventSelect", "ev_one"}, {"eventDie", "broken"}});
    readAll();
    platform.messages.clear();
    replaceOwnSound(doc, 0, 0, "b.wav");
    save();
    EXPECT_EQ(table(), "head\r\nev_one{\r\n\tSound <federation> \"b.wav\"\r\n}\r\n\r\nmid\r\n"
                       "broken{\r\n\tSound <federation \"x.wav\"\r\n}\r\ntail\r\n");
}

TEST_F(EventTableRewrite, readOnlyTableIsMadeWritableAndRewritten) {
    writeTable("ev_one{\r\n}\r\n");
    QFile::setPermissions(gameFile("events.dat"), QFileDevice::ReadOwner);
    events({{"eventSelect", "ev_one"}});
    readAll();
    appendOwnSound(doc, 0, "a.wav");
    save();
    EXPECT_EQ(table(), "ev_one{\r\n\tSound <federation> \"a.wav\"\r\n}\r\n");
}

TEST_F(EventTableRewrite, headerLineIsWrittenBackWithTheTextAfterItsBrace) {
    writeTable("  Ev_One{   // the select sound\r\n}\r\n");
    events({{"eventSelect", "ev_one"}});
    readAll();
    appendOwnSound(doc, 0, "a.wav");
    save();
    EXPECT_EQ(table(),
              "  Ev_One{   // the select sound\r\n\tSound <federation> \"a.wav\"\r\n}\r\n");
}

TEST_F(EventTableRewrite, addedSoundStaysInsideABlockWithoutClosingLine) {
    writeTable("ev_one{\r\n\tSound <klingon> \"k.wav\"\r\nev_two{\r\n}\r\n");
    events({{"eventSelect", "ev_one"}});
    readAll();
    appendOwnSound(doc, 0, "a.wav");
    save();
    EXPECT_EQ(table(), "ev_one{\r\n\tSound <federation> \"a.wav\"\r\n\tSound <klingon> "
                       "\"k.wav\"\r\nev_two{\r\n}\r\n");
}

// The cases of a table that a careless rewrite damages.
TEST_F(EventTableRewrite, linesBetweenTheObjectsBlocksComeOutOnce) {
    const std::string between = "}\r\n\r\n// next come the attack sounds\r\n\r\n";
    writeTable("ev_one{\r\n\tSound <federation> \"a.wav\"\r\n" + between +
               "ev_two{\r\n\tSound <federation> \"b.wav\"\r\n}\r\n// end\r\n");
    events({{"eventSelect", "ev_one"}, {"eventAttack", "ev_two"}});
    readAll();
    appendOwnSound(doc, 0, "c.wav");
    appendOwnSound(doc, 1, "d.wav");
    save();
    EXPECT_EQ(table(), "ev_one{\r\n\tSound <federation> \"a.wav\"\r\n\tSound <federation> "
                       "\"c.wav\"\r\n" +
                           between +
                           "ev_two{\r\n\tSound <federation> \"b.wav\"\r\n\tSound <federation> "
                           "\"d.wav\"\r\n}\r\n// end\r\n");
}

TEST_F(EventTableRewrite, twoEventsNamingOneBlockShareItAndWriteItOnce) {
    writeTable("ev_one{\r\n\tSound <federation> \"a.wav\"\r\n}\r\n");
    events({{"eventSelect", "ev_one"}, {"eventAttack", "EV_ONE"}});
    readAll();
    // An edit through the second event is seen through the first and saved once.
    appendOwnSound(doc, 1, "b.wav");
    EXPECT_EQ(ownSoundLines(doc, 0).size(), 2u);
    save();
    EXPECT_EQ(table(), "ev_one{\r\n\tSound <federation> \"a.wav\"\r\n\tSound <federation> "
                       "\"b.wav\"\r\n}\r\n");
}

TEST_F(EventTableRewrite, aNameHeadingTwoBlocksKeepsTheSecondAsItStands) {
    const std::string second = "ev_one{\r\n\tSound <federation> \"second.wav\"\r\n}\r\n";
    writeTable("ev_one{\r\n\tSound <federation> \"a.wav\"\r\n}\r\n" + second);
    events({{"eventSelect", "ev_one"}});
    readAll();
    replaceOwnSound(doc, 0, 0, "b.wav");
    save();
    EXPECT_EQ(table(), "ev_one{\r\n\tSound <federation> \"b.wav\"\r\n}\r\n" + second);
}

TEST_F(EventTableRewrite, eventWithoutABlockRefusesEditsAndLeavesTheTableAlone) {
    const std::string original = "ev_one {\r\n\tSound <federation> \"a.wav\"\r\n}";
    writeTable(original);
    events({{"eventSelect", "ev_one"}, {"eventDie", "nowhere"}});
    readAll();
    EXPECT_EQ(canEditEvent(doc, 0), EventEditing::NoBlock);
    EXPECT_EQ(canEditEvent(doc, 1), EventEditing::NoBlock);
    EXPECT_THROW(appendOwnSound(doc, 0, "b.wav"), std::logic_error);
    save();
    // Not even the line ends are touched: nothing was written.
    EXPECT_EQ(table(), original);
    EXPECT_TRUE(files.written.isEmpty());
}

TEST_F(EventTableRewrite, eventWithoutABlockBesideOneWithABlockDamagesNothing) {
    writeTable("// head\r\nev_two{\r\n}\r\n// tail\r\n");
    events({{"eventSelect", "nowhere"}, {"eventAttack", "ev_two"}});
    readAll();
    appendOwnSound(doc, 1, "a.wav");
    save();
    EXPECT_EQ(table(), "// head\r\nev_two{\r\n\tSound <federation> \"a.wav\"\r\n}\r\n// tail\r\n");
}

TEST_F(EventTableRewrite, unreadableBlockIsWrittenBackUnchangedBesideAnEditedOne) {
    const std::string broken = "ev_bad{\r\n\tSound <federation> \"a.wav\"\r\n\tSound "
                               "<federation \"b.wav\"\r\n\t// keep me\r\n}\r\n";
    writeTable(broken + "ev_one{\r\n}\r\n");
    events({{"eventSelect", "ev_bad"}, {"eventAttack", "ev_one"}});
    readAll();
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(canEditEvent(doc, 0), EventEditing::Unreadable);
    appendOwnSound(doc, 1, "c.wav");
    save();
    EXPECT_EQ(table(), broken + "ev_one{\r\n\tSound <federation> \"c.wav\"\r\n}\r\n");
}

TEST_F(EventTableRewrite, failedRewriteLeavesTheTableIntactAndSaysSo) {
    const std::string original = "ev_one{\r\n\tSound <federation> \"a.wav\"\r\n}";
    for (auto fail : {FailingFileSystem::Fail::Write, FailingFileSystem::Fail::Move}) {
        SCOPED_TRACE(int(fail));
        writeTable(original);
        doc.InitStartupVars();
        events({{"eventSelect", "ev_one"}});
        readAll();
        appendOwnSound(doc, 0, "b.wav");
        doc.SoundsChanged = true;
        platform.messages.clear();
        files.fail = fail;
        EXPECT_FALSE(SaveEvents(app, doc));
        files.fail = FailingFileSystem::Fail::None;
        EXPECT_EQ(table(), original);
        EXPECT_EQ(QDir(tree.root()).entryList(QDir::Files), QStringList{"events.dat"});
        ASSERT_EQ(platform.messages.size(), 1u);
        const QString description =
            "File cannot be saved: " + QDir::toNativeSeparators(gameFile("events.dat")) + " (" +
            (fail == FailingFileSystem::Fail::Write ? files.writeError : files.moveError) + ")";
        EXPECT_EQ(platform.messages[0].text,
                  report("THIS IS A SERIOUS ERROR. REPORT IMMEDIATELY.\rYou may need to reload "
                         "a prior copy of events.dat.",
                         "Meridian Class", description));
        EXPECT_EQ(platform.messages[0].icon, MsgIcon::Critical);
        EXPECT_TRUE(doc.SoundsChanged);
    }
}

TEST_F(EventTableRewrite, tableRemovedBeforeTheSaveIsReportedAndNotCreated) {
    writeTable("ev_one{\r\n}\r\n");
    events({{"eventSelect", "ev_one"}});
    readAll();
    appendOwnSound(doc, 0, "b.wav");
    QFile::remove(gameFile("events.dat"));
    EXPECT_FALSE(SaveEvents(app, doc));
    EXPECT_FALSE(QFileInfo::exists(gameFile("events.dat")));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.contains("File not found"));
}

} // namespace
