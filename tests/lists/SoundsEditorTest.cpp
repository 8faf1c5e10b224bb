// The rules of the sounds editor without its window: opening, selecting, finding the file
// to play, adding, changing, removing and cancelling.

#include "lists/SoundsFixture.h"

#include "lists/SoundEvents.h"
#include "lists/SoundsEditor.h"
#include "platform/Text.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace velko;
using namespace velko::test;

namespace {

// Drives the sounds editor as its window would, with the test platform standing in for the user.
// Files to choose and answers to questions are queued before a call, and messages, played sounds
// and dialog titles are recorded for the checks after it. open() reads the events from the table,
// and selectEvent() and selectSound() then set what the button methods work on. Edits stay in the
// editor's part() until a test assigns it to doc.sounds, which SaveEvents needs in order to write
// them.
const std::string kTable = "// events\r\n"
                           "ev_select{\r\n"
                           "\tSound <federation> \"one.wav\"\r\n"
                           "\tSound <klingon> \"k.wav\"\r\n"
                           "\tSound <federation> \"two.wav\"\r\n"
                           "}\r\n"
                           "ev_attack{\r\n"
                           "\tSound <federation> \"deep.wav\"\r\n"
                           "}\r\n"
                           "ev_die{\r\n"
                           "}\r\n";

using Items = std::vector<std::string>;

class SoundsEditorTest : public SoundsFixture {
protected:
    // The editor member is already constructed when this body runs, before the table and the
    // events exist. That works because the editor reads them in open(), so a test may still change
    // the files or the document before calling it.
    SoundsEditorTest() {
        writeTable(kTable);
        QDir().mkpath(gameFile("sounds"));
        events(
            {{"eventSelect", "ev_select"}, {"eventAttack", "ev_attack"}, {"eventDie", "ev_die"}});
    }
    // Queues one answer for the next file dialog: the full path and the bare name. The file need
    // not exist, and most paths used here do not.
    void choose(const QString& path) {
        platform.openFiles.push_back(OpenFileChoice{path, QFileInfo(path).fileName()});
    }
    SoundsEditor editor{app, doc};
};

TEST_F(SoundsEditorTest, openingReadsEveryEventAndSelectsTheFirst) {
    editor.open();
    EXPECT_EQ(editor.headText(), "Events defined for the Meridian Class:");
    EXPECT_EQ(editor.eventItems(),
              (Items{"eventSelect | ev_select", "eventAttack | ev_attack", "eventDie | ev_die"}));
    EXPECT_EQ(editor.selectedEvent(), 0);
    // Only the sounds of the object's race are listed. The klingon k.wav stands between these two
    // in the table but takes up no number, so sound 1 is two.wav.
    EXPECT_EQ(editor.soundItems(), (Items{"one.wav", "two.wav"}));
    // All three blocks are there although only the first event is selected: opening reads every
    // event, not just the one shown.
    EXPECT_EQ(editor.part().EventBlocks.Blocks.size(), 3u);
    EXPECT_TRUE(editor.addEnabled());
    EXPECT_FALSE(editor.changeEnabled() || editor.removeEnabled() || editor.listenEnabled());
    EXPECT_TRUE(platform.messages.empty());

    editor.selectSound(1);
    EXPECT_TRUE(editor.changeEnabled() && editor.removeEnabled() && editor.listenEnabled());
    // Another event drops the selection of the sound. Number 1 does not even exist in the new
    // list, which holds deep.wav alone.
    editor.selectEvent(1);
    EXPECT_EQ(editor.soundItems(), Items{"deep.wav"});
    EXPECT_EQ(editor.selectedSound(), -1);
    EXPECT_FALSE(editor.changeEnabled() || editor.removeEnabled() || editor.listenEnabled());
}

TEST_F(SoundsEditorTest, objectWithoutEventsListsNothing) {
    doc.sounds.Sounds.clear();
    doc.sounds.HasSounds = false;
    editor.open();
    EXPECT_TRUE(editor.eventItems().empty());
    EXPECT_TRUE(editor.soundItems().empty());
    EXPECT_FALSE(editor.addEnabled());
    EXPECT_EQ(editor.headText(), "Events defined for the Meridian Class:");
    // Called although the button is disabled: the method itself has to do nothing without an
    // event, and so no file dialog opens.
    editor.addSound();
    EXPECT_TRUE(platform.openTitles.empty());
}

TEST_F(SoundsEditorTest, listenPlaysTheFileWhereverItLiesBelowTheSoundsFolder) {
    // The table says one.wav. The file is found in spite of the letter case and is played under
    // the name it has on disk.
    writeFile(gameFile("sounds/ONE.WAV"), "RIFF");
    writeFile(gameFile("sounds/ships/fed/deep.wav"), "RIFF");
    // Only resembles the name sought. A search that accepted the beginning of a name would take
    // this file for two.wav.
    writeFile(gameFile("sounds/ships/two.wav.txt"), "x");
    struct Case {
        const char* name;
        int event;
        int sound;
        QString played;
        bool plays;
    };
    const std::vector<Case> cases = {
        {"directlyInTheFolderByItsNameOnDisk", 0, 0, gameFile("sounds/ONE.WAV"), true},
        {"twoLevelsDown", 1, 0, gameFile("sounds/ships/fed/deep.wav"), true},
        {"nowhereGivesTheBareName", 0, 1, QStringLiteral("two.wav"), false},
        // After a search that found the file below, a file directly in the folder wins.
        {"directlyInTheFolderAgain", 0, 0, gameFile("sounds/ONE.WAV"), true},
    };
    editor.open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both records are emptied for each case, since the checks below compare them as a whole.
        platform.messages.clear();
        platform.sounds.clear();
        editor.selectEvent(c.event);
        editor.selectSound(c.sound);
        editor.listen();
        // The platform is asked to play in every case, also when the search found nothing. It then
        // gets the bare name, and the message comes from that failed attempt.
        ASSERT_EQ(platform.sounds.size(), 1u);
        EXPECT_EQ(QDir::fromNativeSeparators(platform.sounds[0]), c.played);
        EXPECT_EQ(platform.texts(),
                  c.plays ? QStringList()
                          : QStringList{"Unable to play sound\rFile not found: " + c.played});
    }
    // Without an audio output nothing plays either, and the second line says why.
    platform.messages.clear();
    // The sound of the last case is still selected and its file exists, so the missing output is
    // the only reason left for the failure.
    platform.audioOutput = false;
    editor.listen();
    EXPECT_EQ(platform.texts(), QStringList{"Unable to play sound\r" + kNoAudioOutput});
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Critical);
}

// The table names the file: a link in the sounds folder that leads out of the game is
// not played.
TEST_F(SoundsEditorTest, soundOutsideTheGameRootIsNotPlayed) {
    QTemporaryDir elsewhere;
    const QString outside = QDir(elsewhere.path()).filePath("private.wav");
    writeFile(outside, "RIFF");
    // The target exists as long as the test runs, so the link is a working one. It is passed over
    // because of where it leads, not because it is broken.
    ASSERT_TRUE(QFile::link(outside, gameFile("sounds/one.wav")));
    editor.open();
    editor.selectSound(0);
    editor.listen();
    // The game has no such file of its own: Listen has the bare name, which does not play.
    EXPECT_EQ(platform.sounds, std::vector<QString>{"one.wav"});
    EXPECT_EQ(platform.texts(), QStringList{"Unable to play sound\rFile not found: one.wav"});
}

// A bare name that the current folder happens to hold is no file of the game either.
TEST_F(SoundsEditorTest, bareNameOutsideTheGameRootIsNotPlayed) {
    QTemporaryDir elsewhere;
    writeFile(QDir(elsewhere.path()).filePath("one.wav"), "RIFF");
    const QString before = QDir::currentPath();
    // The current folder belongs to the whole process, so it is put back right after listen(),
    // before the checks and before the temporary folder is removed.
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    editor.open();
    editor.selectSound(0);
    editor.listen();
    QDir::setCurrent(before);
    // Unlike the case of the link, the platform is not asked at all: the bare name resolves to an
    // existing file, and that file is refused by its place.
    EXPECT_TRUE(platform.sounds.empty());
    EXPECT_EQ(
        platform.texts(),
        QStringList{"Unable to play sound\rThe file " +
                    QDir::toNativeSeparators(
                        QFileInfo(QDir(elsewhere.path()).filePath("one.wav")).canonicalFilePath()) +
                    " lies outside the game folder " + app.GameRoot + "."});
}

TEST_F(SoundsEditorTest, missingSoundsFolderIsReportedAndListenSaysItCannotPlay) {
    // The constructor has created the folder; its loss is noticed when the editor opens or a sound
    // is selected, and is reported once.
    QDir(gameFile("sounds")).removeRecursively();
    editor.open();
    editor.selectSound(0);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(
        platform.messages[0].text.startsWith(report("Sounds / lstSounds ", "Meridian Class", "")));
    // The earlier report does not block Listen. The sound is still listed and selected, and the
    // attempt gives its own message.
    editor.listen();
    EXPECT_EQ(platform.texts().last(), "Unable to play sound\rFile not found: one.wav");
}

TEST_F(SoundsEditorTest, addKeepsOnlyTheChosenNameAndMayAddItTwice) {
    editor.open();
    // A dialog closed without a choice. The list and the changed flag have to stay as they were,
    // and no message follows.
    platform.openFiles.push_back(std::nullopt);
    editor.addSound();
    EXPECT_FALSE(editor.part().SoundsChanged);
    EXPECT_EQ(editor.soundItems(), (Items{"one.wav", "two.wav"}));
    EXPECT_EQ(platform.openTitles, std::vector<QString>{"Select .wav file"});
    EXPECT_EQ(platform.openFilters, std::vector<QString>{"Valid C2 Sounds (*.wav) | *.wav"});
    EXPECT_EQ(QDir::fromNativeSeparators(platform.openFolders[0]), gameFile("sounds"));

    // The two choices lie in different folders but have the same file name. As only the name goes
    // into the table, they become two equal lines.
    choose("/elsewhere/new.wav");
    editor.addSound();
    choose("/other/place/new.wav");
    editor.addSound();
    EXPECT_EQ(editor.soundItems(), (Items{"one.wav", "two.wav", "new.wav", "new.wav"}));
    EXPECT_EQ(platform.texts(), (QStringList{"Sound added", "Sound added"}));
    EXPECT_TRUE(editor.part().SoundsChanged);
    doc.sounds = editor.part();
    ASSERT_TRUE(SaveEvents(app, doc));
    // The klingon line stood between one.wav and two.wav. After the save, both new lines follow
    // two.wav directly and the klingon line comes last, so the order is one, two, new, new, k.
    EXPECT_NE(table().find("\tSound <federation> \"two.wav\"\r\n\tSound <federation> "
                           "\"new.wav\"\r\n\tSound <federation> \"new.wav\"\r\n\tSound <klingon>"),
              std::string::npos);
}

TEST_F(SoundsEditorTest, addIsRefusedWhereTheTableCannotTakeIt) {
    writeTable(kTable + "ev_bad{\r\n\tSound <federation \"x.wav\"\r\n}\r\n");
    // These two join the three events of the constructor and get the numbers 3 and 4. The table
    // has no block for ev_none, and ev_bad has one that cannot be read.
    events({{"eventNone", "ev_none"}, {"eventBad", "ev_bad"}});
    editor.open();
    // Opening has reported the unreadable block; the count below is for the two refusals alone.
    platform.messages.clear();
    for (int event : {3, 4}) {
        editor.selectEvent(event);
        editor.addSound();
    }
    // The refusal comes before the file dialog, so the user is not asked for a file that could not
    // be added.
    EXPECT_TRUE(platform.openTitles.empty());
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].text,
              "events.dat has no block for the event \"ev_none\", so no sound can be added to "
              "it. Add a block named ev_none to events.dat first.");
    EXPECT_TRUE(platform.messages[1].text.startsWith("The block of the event \"ev_bad\""));

    // Names that a quoted line of the table cannot hold, and braces, which the next
    // reading would take for a block's header or end.
    editor.selectEvent(0);
    // Each name is paired with the one character the message has to show. In the last name that is
    // its first letter, and the later letters are not mentioned.
    const std::vector<std::pair<QString, QString>> refused = {
        {"say \"hi\".wav", "a double quote (\")"},
        {"a{b.wav", "\"{\""},
        {"a}b.wav", "\"}\""},
        {QString::fromUtf8("łódź.wav"), QString::fromUtf8("\"ł\"")},
    };
    for (const auto& [name, shown] : refused) {
        SCOPED_TRACE(name.toStdString());
        platform.messages.clear();
        choose("/x/" + name);
        editor.addSound();
        // The two sounds of ev_select, one.wav and two.wav, with nothing added.
        EXPECT_EQ(editor.soundItems().size(), 2u);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_TRUE(platform.messages[0].text.startsWith("The file name \"" + name +
                                                         "\" cannot hold " + shown + ": "))
            << platform.messages[0].text.toStdString();
        EXPECT_TRUE(platform.messages[0].text.endsWith(" Choose another file."));
        EXPECT_FALSE(editor.part().SoundsChanged);
    }
    EXPECT_EQ(table(), kTable + "ev_bad{\r\n\tSound <federation \"x.wav\"\r\n}\r\n");
}

TEST_F(SoundsEditorTest, changeAsksAndReplacesTheSelectedSound) {
    editor.open();
    editor.selectSound(1);
    // The file is chosen before the question is asked, because the question names both sounds.
    choose("/x/three.wav");
    platform.answers = {MsgAnswer::No};
    editor.changeSound();
    EXPECT_EQ(editor.soundItems(), (Items{"one.wav", "two.wav"}));
    EXPECT_FALSE(editor.part().SoundsChanged);

    // Queued again, as the first call used up the choice even though the answer was No.
    choose("/x/three.wav");
    platform.answers = {MsgAnswer::Yes};
    editor.changeSound();
    EXPECT_EQ(editor.soundItems(), (Items{"one.wav", "three.wav"}));
    EXPECT_EQ(platform.texts(),
              (QStringList{"Are you sure you want to replace sound two.wav with sound three.wav?",
                           "Are you sure you want to replace sound two.wav with sound three.wav?",
                           "Sound changed"}));
    // The new sound takes the place of the old one in the list, not the end of it, and the line is
    // formed anew with the race and quotes.
    EXPECT_EQ(ownSoundLines(editor.part(), 0).at(1), "\tSound <federation> \"three.wav\"");
    EXPECT_TRUE(editor.part().SoundsChanged);
}

TEST_F(SoundsEditorTest, removingTheOnlySoundEmptiesTheListAndDisablesChangeAndRemove) {
    editor.open();
    editor.selectEvent(1);
    editor.selectSound(0);
    // Used in order: the first removal is declined and leaves deep.wav, the second goes through.
    platform.answers = {MsgAnswer::No, MsgAnswer::Yes};
    editor.removeSound();
    EXPECT_EQ(editor.soundItems(), Items{"deep.wav"});
    editor.removeSound();
    EXPECT_TRUE(editor.soundItems().empty());
    EXPECT_FALSE(editor.changeEnabled() || editor.removeEnabled());
    EXPECT_EQ(platform.texts().last(), "The sound was removed.");
    EXPECT_EQ(platform.texts().first(),
              "Are you sure you wish to remove sound deep.wav from the Meridian Class?");
    doc.sounds = editor.part();
    ASSERT_TRUE(SaveEvents(app, doc));
    // Header and closing line remain without any sound between them, so the event keeps its block
    // and can be given sounds again.
    EXPECT_NE(table().find("ev_attack{\r\n}\r\n"), std::string::npos);
}

// A block of events.dat belongs to every object whose event keys name it, also through
// a base file: the removal question says so on a second line, with the count of those
// objects, read once per opening of the editor and only when the question is first asked.
TEST_F(SoundsEditorTest, removalSaysWhenOtherObjectsShareTheBlock) {
    // Four objects lead to ev_select: meridian itself, escort through its base file, dock with a
    // differently written value, and scout. Scout names the block under two keys but counts once.
    // The base file and the weapon are not counted.
    const std::vector<std::pair<const char*, std::string>> odfs = {
        {"odf/ships/meridian.odf",
         "unitName = \"Meridian Class\"\r\neventSelect = \"ev_select\"\r\n"
         "eventAttack = \"ev_attack\"\r\n"},
        // Through its base file, which is no object itself.
        {"odf/ships/escort.odf", "#include \"escortbase.odf\"\r\nunitName = \"Escort\"\r\n"},
        {"odf/base/escortbase.odf", "eventSelect = \"ev_select\"\r\n"},
        // In another letter case and with spaces: the same block.
        {"odf/stations/dock.odf", "unitName = \"Dock\"\r\neventSelect = \" EV_Select\"\r\n"},
        {"odf/ships/refits/scout.odf",
         "unitName = \"Scout\"\r\neventSelect = \"ev_select\"\r\neventDie = \"ev_select\"\r\n"},
        // No object: a weapon's key does not count.
        {"odf/weapons/gun.odf", "wpnName = \"Gun\"\r\neventSelect = \"ev_select\"\r\n"},
    };
    for (const auto& [path, bytes] : odfs)
        writeFile(gameFile(path), bytes);
    // Tells the question which of the objects is the one being edited, so that it can speak of
    // "this one" and 3 others.
    doc.OdfPath = gameFile("odf/ships/meridian.odf");
    const QString shared = QString(QChar(CR)) +
                           "The block \"ev_select\" of events.dat is shared by 4 objects: this "
                           "one and 3 others.";

    // The steps count file operations. Those of the opening are measured separately, so that the
    // reading of the object files can be seen to happen with the question and not before.
    const int before = files.steps;
    editor.open();
    const int opening = files.steps - before;
    editor.selectSound(0);
    platform.answers = {MsgAnswer::No, MsgAnswer::No};
    editor.removeSound();
    EXPECT_GT(files.steps - before, opening + 5) << "the question read the objects";
    // An object added meanwhile is counted at the next opening only.
    writeFile(gameFile("odf/ships/late.odf"),
              "unitName = \"Late\"\r\neventSelect = \"ev_select\"\r\n");
    // Must give the same text as the first question: the count of 4 is kept, although late.odf now
    // names the block as well.
    editor.removeSound();
    // A block no other object names: the question alone.
    editor.selectEvent(1);
    editor.selectSound(0);
    platform.answers = {MsgAnswer::No};
    editor.removeSound();
    const QString question = "Are you sure you wish to remove sound %1 from the Meridian Class?";
    EXPECT_EQ(platform.texts(),
              (QStringList{question.arg("one.wav") + shared, question.arg("one.wav") + shared,
                           question.arg("deep.wav")}));
    // All three questions were answered with No, so deep.wav is still there and nothing counts as
    // changed.
    EXPECT_EQ(editor.soundItems(), Items{"deep.wav"});
    EXPECT_FALSE(editor.part().SoundsChanged);

    // A new editor counts again and includes late.odf, so the question now speaks of 5 objects,
    // this one and 4 others.
    SoundsEditor next(app, doc);
    next.open();
    next.selectSound(1);
    platform.answers = {MsgAnswer::Yes};
    platform.messages.clear();
    next.removeSound();
    EXPECT_EQ(platform.texts(),
              (QStringList{question.arg("two.wav") + QChar(CR) +
                               QStringLiteral("The block \"ev_select\" of events.dat is shared "
                                              "by 5 objects: this one and 4 others."),
                           QStringLiteral("The sound was removed.")}));
}

// The opening itself reads no object file: in a tree of many objects it does what it does
// in one without any.
TEST_F(SoundsEditorTest, openingReadsNoObjectFile) {
    files.steps = 0;
    editor.open();
    const int alone = files.steps;
    // Keeps the comparison at the end from passing with a counter that counts nothing.
    EXPECT_GT(alone, 0);
    for (int i = 0; i < 20; ++i)
        writeFile(gameFile(QStringLiteral("odf/ships/s%1.odf").arg(i)),
                  "unitName = \"S\"\r\neventSelect = \"ev_select\"\r\n");
    // As after Cancel: the table is read again.
    doc.sounds.EventBlocks.clear();
    SoundsEditor again(app, doc);
    files.steps = 0;
    again.open();
    // Equal, not just close: a single operation more would mean that the opening touched the 20
    // object files.
    EXPECT_EQ(files.steps, alone);
}

// After a removal no sound is selected: Change, Remove and Listen are disabled and do
// nothing until the user selects another sound.
TEST_F(SoundsEditorTest, soundButtonsAreEnabledExactlyWhileASoundIsSelected) {
    editor.open();
    const auto enabled = [&] {
        return std::vector<bool>{editor.changeEnabled(), editor.removeEnabled(),
                                 editor.listenEnabled()};
    };
    EXPECT_EQ(enabled(), std::vector<bool>(3, false));
    editor.selectSound(0);
    EXPECT_EQ(enabled(), std::vector<bool>(3, true));
    platform.answers = {MsgAnswer::Yes};
    editor.removeSound();
    EXPECT_EQ(editor.soundItems(), Items{"two.wav"});
    // The selection does not move on to two.wav, which now has the number of the removed sound. A
    // second click on Remove therefore cannot delete a sound the user did not pick.
    EXPECT_EQ(editor.selectedSound(), -1);
    EXPECT_EQ(enabled(), std::vector<bool>(3, false));

    platform.messages.clear();
    // A file is ready to be chosen and the methods are called directly, past the disabled buttons.
    // That nothing happens shows that the methods themselves check for a selection.
    choose("/x/other.wav");
    editor.changeSound();
    editor.removeSound();
    editor.listen();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(platform.sounds.empty());
    EXPECT_EQ(editor.soundItems(), Items{"two.wav"});
    // The block is compared as well as the list, so a change that only the table would show is
    // caught too.
    EXPECT_EQ(ownSoundLines(editor.part(), 0),
              std::vector<std::string>{"\tSound <federation> \"two.wav\""});

    editor.selectSound(0);
    EXPECT_EQ(enabled(), std::vector<bool>(3, true));
    editor.selectEvent(1);
    EXPECT_EQ(enabled(), std::vector<bool>(3, false));
}

// A missing table is reported once for each opening of the editor, whatever the number
// of events, and Add Sound says that the table is missing.
TEST_F(SoundsEditorTest, missingTableIsReportedOncePerOpeningAndAddSaysSo) {
    QFile::remove(gameFile("events.dat"));
    // Each pass uses a new editor on the same document, and the second has to report again: that
    // the table was missing is not remembered between openings.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        platform.messages.clear();
        SoundsEditor sounds(app, doc);
        sounds.open();
        // One report stands for all three events, which are all looked up in the same missing
        // file.
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_TRUE(platform.messages[0].text.startsWith(
            report("Sounds / GetEvent ", "Meridian Class", "File not found")));
        sounds.selectEvent(1);
        EXPECT_TRUE(sounds.soundItems().empty());
        platform.messages.clear();
        sounds.addSound();
        EXPECT_EQ(platform.texts(),
                  QStringList{"The sound table " +
                              QDir::toNativeSeparators(gameFile("events.dat")) +
                              " is missing, so no sound can be added to the event \"ev_attack\". "
                              "Put events.dat in the game folder and open the sounds editor "
                              "again."});
        // As with a missing block, the refusal comes before the file dialog.
        EXPECT_TRUE(platform.openTitles.empty());
    }
    // With the table back in place a new opening reads it normally, as the message asks the user
    // to do, without the game or the document being loaded again.
    writeTable(kTable);
    platform.messages.clear();
    SoundsEditor sounds(app, doc);
    sounds.open();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(sounds.soundItems(), (Items{"one.wav", "two.wav"}));
}

TEST_F(SoundsEditorTest, cancelDropsEveryUnsavedChangeAlsoThoseKeptByAnEarlierOk) {
    editor.open();
    choose("/x/added.wav");
    editor.addSound();
    // OK keeps the change; a new opening shows it.
    doc.sounds = editor.part();
    SoundsEditor again(app, doc);
    // The added sound is not in events.dat yet. It comes from the blocks that OK left in the
    // document, which the opening uses instead of reading the table again.
    again.open();
    EXPECT_EQ(again.soundItems(), (Items{"one.wav", "two.wav", "added.wav"}));
    // Cancel empties the blocks kept in the part and clears the flag, so it also drops added.wav,
    // which an earlier OK had kept. The hardpoints editor differs: its Cancel goes back only to
    // the state at its own opening.
    again.cancel();
    doc.sounds = again.part();
    EXPECT_FALSE(doc.sounds.SoundsChanged);
    EXPECT_TRUE(doc.sounds.EventBlocks.Events.empty());
    SoundsEditor third(app, doc);
    // With no blocks left in the document, this opening reads the table again and shows its two
    // sounds.
    third.open();
    EXPECT_EQ(third.soundItems(), (Items{"one.wav", "two.wav"}));
    EXPECT_EQ(table(), kTable);
}

} // namespace
