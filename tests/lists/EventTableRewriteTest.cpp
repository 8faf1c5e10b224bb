// Rewriting the sound-event table after the object's sounds were edited: the whole table
// compared byte for byte.

#include "lists/SoundsFixture.h"

#include "game/ReportFailures.h"
#include "lists/SoundEvents.h"
#include "support/FaultInjection.h"
#include "support/FileSizeLimit.h"

#include <QFileInfo>

using namespace velko;
using namespace velko::test;

namespace {

// Checks what SaveEvents writes to events.dat after edits made in memory. A test writes a table,
// names its blocks through events(), reads them with readAll(), edits by event number and sound
// number, saves, and compares the whole file. Reading has to come before editing, because the
// edits work on the blocks that the reading left in doc.sounds. The tests at the end run on a
// GameFixture instead and make the save itself fail, through injected faults or a limit on the
// file size.
class EventTableRewrite : public SoundsFixture {
protected:
    /// Reads every event of the object as opening the sounds editor does, reporting
    /// what could not be read.
    void readAll() {
        // Runs before the first GetEvent here and in readAndEditEvents, so that the blocks are
        // prepared for the events read one by one after it.
        extendEventBlocks(doc.sounds);
        for (int i = 0; i < int(doc.sounds.Sounds.size()); ++i)
            reportProblems(app, GetEvent(app, doc, doc.sounds, i).problems);
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the comparison
    // after save() still runs. The messages shown to the user are printed with the failure, since
    // they give the reason.
    void save() { ASSERT_TRUE(SaveEvents(app, doc)) << platform.texts().join("\n").toStdString(); }
};

// Own lines are those of the object's race, here federation. They gather where the first of them
// may stand, below the leading comment: f1, f2, then the added f3. The klingon line and the
// comment that stood between the sounds follow in their old order. The unquoted f2.wav line keeps
// its spelling, as only new lines are formed anew.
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
    appendOwnSound(doc, doc.sounds, 0, "f3.wav");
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
    // Own sounds are numbered without the other races' lines: f1.wav is 0 and f2.wav is 1,
    // although k1.wav stands between them.
    writeTable("ev_one{\r\n"
               "\tSound <federation> \"f1.wav\"\r\n"
               "\tSound <klingon> \"k1.wav\"\r\n"
               "\tSound <federation> \"f2.wav\"\r\n"
               "}\r\n");
    events({{"eventSelect", "ev_one"}});
    readAll();
    // The later sound goes first. Removing number 0 first would make f2.wav number 0 and leave no
    // number 1 for the second call.
    removeOwnSound(doc.sounds, 0, 1);
    removeOwnSound(doc.sounds, 0, 0);
    save();
    EXPECT_EQ(table(), "ev_one{\r\n\tSound <klingon> \"k1.wav\"\r\n}\r\n");
}

TEST_F(EventTableRewrite, lastBlockWithoutLineEndIsWrittenWithItsClosingLine) {
    // The first block belongs to no event of the object, yet its LF line ends become CR LF too,
    // because a save writes out the whole table. The last line gains the line end it lacked.
    writeTable("first{\n}\nev_one{\n\tSound <federation> \"a.wav\"\n}");
    events({{"eventSelect", "ev_one"}});
    readAll();
    replaceOwnSound(doc, doc.sounds, 0, 0, "b.wav");
    save();
    EXPECT_EQ(table(), "first{\r\n}\r\nev_one{\r\n\tSound <federation> \"b.wav\"\r\n}\r\n");
}

// Lone CRs and LFs end lines as CR LF does; every line is written back with CR LF, also
// the lines of an unreadable block and those outside the object's blocks.
TEST_F(EventTableRewrite, everyKindOfLineEndIsWrittenAsCrLf) {
    // After the closing brace of ev_one come CR LF and then a lone CR: that is the end of the
    // brace's line and one empty line, so exactly one empty line is expected before "mid". The
    // Sound line of "broken" lacks its ">", which makes that block unreadable.
    writeTable("head\rev_one{\n\tSound <federation> \"a.wav\"\r}\r\n\rmid\n"
               "broken{\r\tSound <federation \"x.wav\"\n}\rtail");
    events({{"eventSelect", "ev_one"}, {"eventDie", "broken"}});
    readAll();
    // Reading has already reported the unreadable block. With that report cleared, a failing
    // save() prints only its own messages.
    platform.messages.clear();
    replaceOwnSound(doc, doc.sounds, 0, 0, "b.wav");
    save();
    EXPECT_EQ(table(), "head\r\nev_one{\r\n\tSound <federation> \"b.wav\"\r\n}\r\n\r\nmid\r\n"
                       "broken{\r\n\tSound <federation \"x.wav\"\r\n}\r\ntail\r\n");
}

TEST_F(EventTableRewrite, readOnlyTableIsMadeWritableAndRewritten) {
    writeTable("ev_one{\r\n}\r\n");
    // Takes the write permission away before the reading, so reading has to work on a read-only
    // file and only the save has to lift the protection.
    QFile::setPermissions(gameFile("events.dat"), QFileDevice::ReadOwner);
    events({{"eventSelect", "ev_one"}});
    readAll();
    appendOwnSound(doc, doc.sounds, 0, "a.wav");
    save();
    EXPECT_EQ(table(), "ev_one{\r\n\tSound <federation> \"a.wav\"\r\n}\r\n");
}

TEST_F(EventTableRewrite, headerLineIsWrittenBackWithTheTextAfterItsBrace) {
    // The header is found in spite of its indentation, its letter case and the text after the
    // brace. The expected table holds the line exactly as it was, not one rebuilt from the event's
    // name.
    writeTable("  Ev_One{   // the select sound\r\n}\r\n");
    events({{"eventSelect", "ev_one"}});
    readAll();
    appendOwnSound(doc, doc.sounds, 0, "a.wav");
    save();
    EXPECT_EQ(table(),
              "  Ev_One{   // the select sound\r\n\tSound <federation> \"a.wav\"\r\n}\r\n");
}

TEST_F(EventTableRewrite, addedSoundStaysInsideABlockWithoutClosingLine) {
    // No closing line ends ev_one, so the header of ev_two does. The new sound goes before the
    // klingon line, as own lines come first, and therefore cannot slip into ev_two.
    writeTable("ev_one{\r\n\tSound <klingon> \"k.wav\"\r\nev_two{\r\n}\r\n");
    events({{"eventSelect", "ev_one"}});
    readAll();
    appendOwnSound(doc, doc.sounds, 0, "a.wav");
    save();
    EXPECT_EQ(table(), "ev_one{\r\n\tSound <federation> \"a.wav\"\r\n\tSound <klingon> "
                       "\"k.wav\"\r\nev_two{\r\n}\r\n");
}

// The cases of a table that a careless rewrite damages.
TEST_F(EventTableRewrite, linesBetweenTheObjectsBlocksComeOutOnce) {
    // Starts with the closing line of ev_one, so the sound added there has to come out before this
    // text. Both neighbouring blocks are edited, and each could otherwise write the lines between
    // them, or neither.
    const std::string between = "}\r\n\r\n// next come the attack sounds\r\n\r\n";
    writeTable("ev_one{\r\n\tSound <federation> \"a.wav\"\r\n" + between +
               "ev_two{\r\n\tSound <federation> \"b.wav\"\r\n}\r\n// end\r\n");
    events({{"eventSelect", "ev_one"}, {"eventAttack", "ev_two"}});
    readAll();
    appendOwnSound(doc, doc.sounds, 0, "c.wav");
    appendOwnSound(doc, doc.sounds, 1, "d.wav");
    save();
    EXPECT_EQ(table(), "ev_one{\r\n\tSound <federation> \"a.wav\"\r\n\tSound <federation> "
                       "\"c.wav\"\r\n" +
                           between +
                           "ev_two{\r\n\tSound <federation> \"b.wav\"\r\n\tSound <federation> "
                           "\"d.wav\"\r\n}\r\n// end\r\n");
}

TEST_F(EventTableRewrite, twoEventsNamingOneBlockShareItAndWriteItOnce) {
    writeTable("ev_one{\r\n\tSound <federation> \"a.wav\"\r\n}\r\n");
    // The two values differ only in letter case and still lead to the same block.
    events({{"eventSelect", "ev_one"}, {"eventAttack", "EV_ONE"}});
    readAll();
    // An edit through the second event is seen through the first and saved once.
    appendOwnSound(doc, doc.sounds, 1, "b.wav");
    EXPECT_EQ(ownSoundLines(doc.sounds, 0).size(), 2u);
    save();
    EXPECT_EQ(table(), "ev_one{\r\n\tSound <federation> \"a.wav\"\r\n\tSound <federation> "
                       "\"b.wav\"\r\n}\r\n");
}

TEST_F(EventTableRewrite, aNameHeadingTwoBlocksKeepsTheSecondAsItStands) {
    // Only the first block of that name takes the edit. The second is expected with its own sound,
    // neither merged into the first nor dropped.
    const std::string second = "ev_one{\r\n\tSound <federation> \"second.wav\"\r\n}\r\n";
    writeTable("ev_one{\r\n\tSound <federation> \"a.wav\"\r\n}\r\n" + second);
    events({{"eventSelect", "ev_one"}});
    readAll();
    replaceOwnSound(doc, doc.sounds, 0, 0, "b.wav");
    save();
    EXPECT_EQ(table(), "ev_one{\r\n\tSound <federation> \"b.wav\"\r\n}\r\n" + second);
}

TEST_F(EventTableRewrite, eventWithoutABlockRefusesEditsAndLeavesTheTableAlone) {
    // The space before the brace keeps this line from counting as the header of ev_one, so event 0
    // has no block either. The last line has no line end, which a rewrite would add, so even a
    // save without edits would show in the comparison.
    const std::string original = "ev_one {\r\n\tSound <federation> \"a.wav\"\r\n}";
    writeTable(original);
    events({{"eventSelect", "ev_one"}, {"eventDie", "nowhere"}});
    readAll();
    EXPECT_EQ(canEditEvent(doc.sounds, 0), EventEditing::NoBlock);
    EXPECT_EQ(canEditEvent(doc.sounds, 1), EventEditing::NoBlock);
    // Editing an event without a block is an error of the caller, who has to ask canEditEvent
    // first. It is not a failure reported to the user.
    EXPECT_THROW(appendOwnSound(doc, doc.sounds, 0, "b.wav"), std::logic_error);
    save();
    // Not even the line ends are touched: nothing was written.
    EXPECT_EQ(table(), original);
    // Also catches a write that happened to produce the same bytes.
    EXPECT_TRUE(files.written.isEmpty());
}

TEST_F(EventTableRewrite, eventWithoutABlockBesideOneWithABlockDamagesNothing) {
    writeTable("// head\r\nev_two{\r\n}\r\n// tail\r\n");
    // The event without a block comes first, so event 1 belongs to the only block of the table. An
    // event's number must not be taken for the position of its block.
    events({{"eventSelect", "nowhere"}, {"eventAttack", "ev_two"}});
    readAll();
    appendOwnSound(doc, doc.sounds, 1, "a.wav");
    save();
    EXPECT_EQ(table(), "// head\r\nev_two{\r\n\tSound <federation> \"a.wav\"\r\n}\r\n// tail\r\n");
}

TEST_F(EventTableRewrite, unreadableBlockIsWrittenBackUnchangedBesideAnEditedOne) {
    // One line without its ">" makes the whole block unreadable, including the well-formed a.wav
    // line above it. No part of it may be changed or put in order, and the comment has to survive.
    const std::string broken = "ev_bad{\r\n\tSound <federation> \"a.wav\"\r\n\tSound "
                               "<federation \"b.wav\"\r\n\t// keep me\r\n}\r\n";
    writeTable(broken + "ev_one{\r\n}\r\n");
    events({{"eventSelect", "ev_bad"}, {"eventAttack", "ev_one"}});
    readAll();
    // The single report is for ev_bad; ev_one is empty but readable and gives none.
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(canEditEvent(doc.sounds, 0), EventEditing::Unreadable);
    appendOwnSound(doc, doc.sounds, 1, "c.wav");
    save();
    EXPECT_EQ(table(), broken + "ev_one{\r\n\tSound <federation> \"c.wav\"\r\n}\r\n");
}

TEST_F(EventTableRewrite, failedRewriteLeavesTheTableIntactAndSaysSo) {
    const std::string original = "ev_one{\r\n\tSound <federation> \"a.wav\"\r\n}";
    // Write fails while the new content is being stored, Move when it is to take the table's
    // place. Both have to end with the old bytes.
    for (auto fail : {FailingFileSystem::Fail::Write, FailingFileSystem::Fail::Move}) {
        SCOPED_TRACE(int(fail));
        writeTable(original);
        // The second pass needs a document without the events and unsaved edits of the first,
        // since events() adds to the list that is already there.
        doc.InitStartupVars();
        events({{"eventSelect", "ev_one"}});
        readAll();
        appendOwnSound(doc, doc.sounds, 0, "b.wav");
        // Set here so that the check at the end of the pass can show that a failed save keeps the
        // flag: the edits still wait to be saved.
        doc.sounds.SoundsChanged = true;
        platform.messages.clear();
        files.fail = fail;
        EXPECT_FALSE(SaveEvents(app, doc));
        // Confines the injected failure to SaveEvents, so the checks and the next pass are not
        // affected by it.
        files.fail = FailingFileSystem::Fail::None;
        EXPECT_EQ(table(), original);
        // A temporary file left behind would appear as a second entry here.
        EXPECT_EQ(QDir(tree.root()).entryList(QDir::Files), QStringList{"events.dat"});
        ASSERT_EQ(platform.messages.size(), 1u);
        const QString description =
            "File cannot be saved: " + QDir::toNativeSeparators(gameFile("events.dat")) + " (" +
            (fail == FailingFileSystem::Fail::Write ? files.writeError : files.moveError) + ")";
        // The table's own failure text, then the failure, then what stands on disk; no
        // handled-error report for a failure of the system.
        EXPECT_EQ(platform.messages[0].text,
                  "THIS IS A SERIOUS ERROR. REPORT IMMEDIATELY.\rYou may need to reload a prior "
                  "copy of events.dat.\r\r" +
                      description + "\r\rNothing was saved: every file is as it was.");
        EXPECT_EQ(platform.messages[0].icon, MsgIcon::Critical);
        EXPECT_TRUE(doc.sounds.SoundsChanged);
    }
}

TEST_F(EventTableRewrite, tableRemovedBeforeTheSaveIsReportedAndNotCreated) {
    writeTable("ev_one{\r\n}\r\n");
    events({{"eventSelect", "ev_one"}});
    readAll();
    appendOwnSound(doc, doc.sounds, 0, "b.wav");
    // The blocks are still complete in memory at this point, but the save must not build a new
    // table from them: the lines outside the object's events come from the file.
    QFile::remove(gameFile("events.dat"));
    EXPECT_FALSE(SaveEvents(app, doc));
    EXPECT_FALSE(QFileInfo::exists(gameFile("events.dat")));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.contains("File not found"));
}

const std::string kTwoEvents = "// events\r\n"
                               "ev_one{\r\n\tSound <federation> \"a.wav\"\r\n}\r\n"
                               "ev_two{\r\n\tSound <klingon> \"k.wav\"\r\n}\r\n";

/// A read-only table with two events of the object read, a sound added to each and one
/// removed.
void readAndEditEvents(GameFixture& g) {
    g.doc.ObjectName = "Meridian Class";
    // Decides which lines count as own: a.wav in ev_one does, k.wav in ev_two does not.
    g.doc.RaceKey = "federation";
    for (const char* event : {"ev_one", "ev_two"}) {
        OdfEntry e;
        e.Key = std::string("event") + event;
        e.Value = event;
        e.ValueType = "String";
        g.doc.sounds.Sounds.push_back(e);
    }
    g.doc.sounds.HasSounds = true;
    // Makes lifting the protection one of the operations of the save, and so one of the steps that
    // can be made to fail.
    QFile::setPermissions(g.tree.path("events.dat"), QFileDevice::ReadOwner);
    extendEventBlocks(g.doc.sounds);
    for (int i = 0; i < 2; ++i)
        GetEvent(g.app, g.doc, g.doc.sounds, i);
    appendOwnSound(g.doc, g.doc.sounds, 0, "b.wav");
    appendOwnSound(g.doc, g.doc.sounds, 1, "c.wav");
    // Sound 0 is a.wav, so ev_one is left with b.wav alone, while ev_two holds c.wav and k.wav.
    // Both blocks differ from the file, and a half-finished save would be noticed in either.
    removeOwnSound(g.doc.sounds, 0, 0);
    g.doc.sounds.SoundsChanged = true;
}

// The table's rewrite fails at each of its file operations in turn: the table is then as
// it was or as written, no temporary file stays (a file that has the temporary file's
// name is left alone) and one report says so.
TEST(SaveEventsFaults, aFailureAtAnyStepLeavesTheTableWholeAndNoTemporaryFile) {
    const FaultCounts counts = failEveryStep([](FailingFileSystem& files, int step) {
        // Each step gets a game folder of its own, so no run starts from what an earlier failure
        // left behind.
        GameFixture g({{"events.dat", kTwoEvents}, {"events.dat.tmp", "mine"}}, &files);
        readAndEditEvents(g);
        SaveRun run;
        // Taken after the reading and editing, so a difference between the two snapshots comes
        // from the save alone.
        run.before = g.tree.snapshot();
        // Counts from this point. The file operations of the fixture and of the reading do not use
        // up steps.
        files.failStepFromNow(step);
        run.succeeded = SaveEvents(g.app, g.doc);
        run.after = g.tree.snapshot();
        run.reports = g.messages();
        return run;
    });
    // Made writable, written and moved.
    EXPECT_GE(counts.failed, 3);
    recordFaultCounts(counts);
}

// A disk that fills up while the table is written: the report gives the system's reason,
// the table keeps every byte and no temporary file stays.
TEST(SaveEventsFaults, fullDiskLeavesTheTableIntact) {
    // One line of 8192 slashes outside the blocks makes the table about twice as long as the limit
    // of 4096 bytes, so the new content cannot be written in full.
    const std::string big = kTwoEvents + std::string(8 * 1024, '/') + "\r\n";
    GameFixture g({{"events.dat", big}});
    readAndEditEvents(g);
    // The statement runs in a child process, which keeps the limit away from the other tests. What
    // the save does to g is also visible only there, so the checks run inside the child and reach
    // the test as its exit code.
    EXPECT_EXIT(
        runUnderFileSizeLimit(
            4096,
            [&] {
                const bool saved = SaveEvents(g.app, g.doc);
                const bool ok =
                    !saved && g.messages().size() == 1 &&
                    g.messages()[0].endsWith("File cannot be saved: " + g.tree.path("events.dat") +
                                             " (File too large)\r\rNothing was saved: every "
                                             "file is as it was.") &&
                    g.tree.snapshot() == std::map<QString, std::string>{{"events.dat", big}};
                // The child's messages would be lost with it, so they are printed before it ends
                // with a failure.
                if (!ok)
                    fprintf(stderr, "%s\n", qPrintable(g.messages().join("\n")));
                return ok;
            }),
        ::testing::ExitedWithCode(0), "");
}

} // namespace
