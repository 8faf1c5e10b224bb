// Reading the object's sounds out of the sound-event table: which line heads an event's
// block, which body lines are sound lines, whose they are and what name they show.

#include "lists/SoundsFixture.h"

#include "game/ReportFailures.h"
#include "lists/EventTableGrammar.h"
#include "lists/SoundEvents.h"
#include "platform/FileSystem.h"

using namespace velko;
using namespace velko::test;

namespace {

// One table, the event name looked up in it and what the read must give. Where head is 0 no block
// is expected, and others and tail are then not compared.
struct ReadCase {
    const char* name;
    std::string table;
    // The name as the object gives it; it may differ from the header in letter case and have
    // spaces around it.
    std::string event;
    std::vector<std::string> shown;
    // Sound lines of the block under another tag. Tags are compared with their letter case, so
    // <Federation> counts here when the object's own tag is <federation>.
    size_t others;
    /// Lines of the block before its first sound or closing line, header included; 0
    /// when no block is found.
    size_t head;
    // The block's remaining lines that are not sound lines: the closing line, but also comments
    // between two sounds and whatever follows up to the next header. It is 0 when the next header
    // comes straight after a sound.
    size_t tail;
};

// Where there is a table, the tests write it first, then set the object's events, call
// extendEventBlocks and only then read an event by its index with GetEvent.
class EventTableRead : public SoundsFixture {};

TEST_F(EventTableRead, headersAndSoundLines) {
    const std::vector<ReadCase> cases = {
        {"indentedHeaderInOtherCase",
         "   EV_ONE{\r\n\tSound <federation> \"a.wav\"\r\n}\r\n",
         "ev_one",
         {"a.wav"},
         0,
         1,
         1},
        {"eventNameTrimmedOfSpaces",
         "ev_one{\r\n\tSound <federation> \"a.wav\"\r\n}\r\n",
         " ev_one ",
         {"a.wav"},
         0,
         1,
         1},
        {"spaceBeforeTheBraceHeadsNoBlock",
         "ev_one {\r\n\tSound <federation> \"a.wav\"\r\n}\r\n",
         "ev_one",
         {},
         0,
         0,
         0},
        {"tabBeforeTheNameHeadsNoBlock",
         "\tev_one{\r\n\tSound <federation> \"a.wav\"\r\n}\r\n",
         "ev_one",
         {},
         0,
         0,
         0},
        {"otherCaseOfWordAndTagIsAnotherRace",
         "ev_one{\r\n\tSOUND <Federation> \"b.wav\"\r\n\tsound <federation> \"a.wav\"\r\n}\r\n",
         "ev_one",
         {"a.wav"},
         1,
         1,
         1},
        {"noSpaceAfterSoundIsNoSoundLine",
         "ev_one{\r\nsound<federation> \"n.wav\"\r\n\tSound <federation> \"a.wav\"\r\n}\r\n",
         "ev_one",
         {"a.wav"},
         0,
         2,
         1},
        {"tabAfterSoundCountsAsTheSpace",
         "ev_one{\r\n\tSound\t<federation>\t\"a.wav\"\r\n}\r\n",
         "ev_one",
         {"a.wav"},
         0,
         1,
         1},
        {"shownNameKeepsInnerSpaces",
         "ev_one{\r\n\tSound <federation>  \"x y.wav\"  \r\n}\r\n",
         "ev_one",
         {"x y.wav"},
         0,
         1,
         1},
        {"unquotedName",
         "ev_one{\r\nSound <federation> plain.wav\r\n}\r\n",
         "ev_one",
         {"plain.wav"},
         0,
         1,
         1},
        {"blockEndsBeforeTheNextBrace",
         "ev_one{\r\n\tSound <federation> \"a.wav\"\r\nev_two{\r\n\tSound <federation> "
         "\"b.wav\"\r\n}\r\n",
         "ev_one",
         {"a.wav"},
         0,
         1,
         0},
        {"lastBlockWithoutLineEnd",
         "x{\n}\nev_one{\n\tSound <federation> \"a.wav\"\n}",
         "ev_one",
         {"a.wav"},
         0,
         1,
         1},
        {"firstOfTwoBlocksOfOneName",
         "ev_one{\r\n\tSound <federation> \"a.wav\"\r\n}\r\nev_one{\r\n\tSound <federation> "
         "\"b.wav\"\r\n}\r\n",
         "ev_one",
         {"a.wav"},
         0,
         1,
         1},
        {"commentsAndTextAfterTheClosingLine",
         "ev_one{ // text after the brace\r\n// first\r\n\tSound <klingon> \"k.wav\"\r\n//"
         " between\r\n\tSound <federation> \"a.wav\"\r\n}\r\n\r\n// after\r\n",
         "ev_one",
         {"a.wav"},
         1,
         2,
         4},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeTable(c.table);
        // Blocks once read are kept in the document, so without this reset a case could be
        // answered from the table of the case before.
        doc.InitStartupVars();
        events({{"eventSelect", c.event}});
        extendEventBlocks(doc.sounds);
        const EventSounds sounds = GetEvent(app, doc, doc.sounds, 0);
        EXPECT_EQ(sounds.names, c.shown);
        // This holds for the cases without a block too: a name that heads nothing gives an empty
        // list, not a problem.
        EXPECT_TRUE(sounds.problems.empty());
        const SoundEvent& ev = doc.sounds.EventBlocks.Events.at(0);
        // An event without a block has the index -1, which must not be used on Blocks.
        if (c.head == 0) {
            EXPECT_EQ(ev.Block, -1);
            continue;
        }
        // Stops the test before a negative index is converted to size_t for the lookup below.
        ASSERT_GE(ev.Block, 0);
        const EventBlock& b = doc.sounds.EventBlocks.Blocks.at(size_t(ev.Block));
        // In the last case the header and "// first" make a head of 2, the klingon line is the 1
        // other, and "// between", the closing line, the blank line and "// after" make a tail of
        // 4.
        EXPECT_EQ(b.Others.size(), c.others);
        EXPECT_EQ(b.Head.size(), c.head);
        EXPECT_EQ(b.Tail.size(), c.tail);
    }
}

// The written form starts with a tab, quotes the file name and carries no line end.
TEST_F(EventTableRead, writtenSoundLine) {
    EXPECT_EQ(soundLineFor("federation", "s1.wav"), "\tSound <federation> \"s1.wav\"");
}

// Neither line has a "<" with a ">" after it. Reading stops there: a.wav before it is still shown,
// c.wav after it is not.
TEST_F(EventTableRead, unreadableSoundLinesAreReportedAndTheBlockKeepsWhatCameBefore) {
    struct Broken {
        const char* name;
        const char* line;
    };
    for (const Broken& c : {Broken{"noClosingBracket", "\tSound <federation \"b.wav\""},
                            Broken{"closingBeforeOpening", "\tSound >federation< \"b.wav\""}}) {
        SCOPED_TRACE(c.name);
        // The recorded messages outlive one pass, and the checks below count from none.
        platform.messages.clear();
        writeTable("ev_one{\r\n\tSound <federation> \"a.wav\"\r\n" + std::string(c.line) +
                   "\r\n\tSound <federation> \"c.wav\"\r\n}\r\n");
        doc.InitStartupVars();
        events({{"eventSelect", "ev_one"}});
        extendEventBlocks(doc.sounds);
        const EventSounds sounds = GetEvent(app, doc, doc.sounds, 0);
        EXPECT_EQ(sounds.names, std::vector<std::string>{"a.wav"});
        ASSERT_EQ(sounds.problems.size(), 1u);
        EXPECT_EQ(sounds.problems[0].kind, ProblemKind::BadContent);
        EXPECT_EQ(sounds.problems[0].file, eventTablePath(app));
        // GetEvent only returns its problems; the user sees a message once reportProblems is
        // called with them.
        EXPECT_TRUE(platform.messages.empty());
        reportProblems(app, sounds.problems);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_TRUE(platform.messages[0].text.startsWith(
            report("Sounds / GetEvent ", "Meridian Class", "Line 3 of events.dat")));
        // The block cannot be edited even though one of its sounds was read and is shown.
        EXPECT_EQ(canEditEvent(doc.sounds, 0), EventEditing::Unreadable);
    }
}

// No table is written at first. That gives a different problem kind and editing state from a table
// whose block cannot be read.
TEST_F(EventTableRead, missingTableIsReportedAndTheEventStaysUnread) {
    events({{"eventSelect", "ev_one"}});
    extendEventBlocks(doc.sounds);
    const EventSounds sounds = GetEvent(app, doc, doc.sounds, 0);
    EXPECT_TRUE(sounds.names.empty());
    ASSERT_EQ(sounds.problems.size(), 1u);
    EXPECT_EQ(sounds.problems[0].kind, ProblemKind::UnreadableFile);
    EXPECT_EQ(sounds.problems[0].file, eventTablePath(app));
    reportProblems(app, sounds.problems);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.startsWith(
        report("Sounds / GetEvent ", "Meridian Class", "File not found")));
    EXPECT_EQ(canEditEvent(doc.sounds, 0), EventEditing::NoTable);
    // Once the table is there, the next opening reads the event.
    writeTable("ev_one{\r\n\tSound <federation> \"a.wav\"\r\n}\r\n");
    // The document is not reset here, so the retry runs on the same event. A failed read must
    // therefore not be remembered as a finished one.
    extendEventBlocks(doc.sounds);
    const EventSounds again = GetEvent(app, doc, doc.sounds, 0);
    EXPECT_EQ(again.names, std::vector<std::string>{"a.wav"});
    EXPECT_TRUE(again.problems.empty());
}

TEST_F(EventTableRead, tableIsReadOnceForAllEventsAndSharedBlocksOnce) {
    writeTable("ev_one{\r\n\tSound <federation> \"a.wav\"\r\n}\r\nev_two{\r\n}\r\n");
    // Three events but two names, since ev_one and EV_ONE differ only in letter case.
    events({{"eventSelect", "ev_one"}, {"eventAttack", "EV_ONE"}, {"eventDie", "ev_two"}});
    extendEventBlocks(doc.sounds);
    for (int i = 0; i < 3; ++i)
        GetEvent(app, doc, doc.sounds, i);
    // Changing the file afterwards changes nothing read.
    writeTable("");
    // The file is empty by now, so a.wav can only come from the block kept in the document.
    EXPECT_EQ(GetEvent(app, doc, doc.sounds, 1).names, std::vector<std::string>{"a.wav"});
    EXPECT_EQ(doc.sounds.EventBlocks.Blocks.size(), 2u);
    // Both events hold the index of one block, not a copy each, so an edit made through one is
    // seen through the other.
    EXPECT_EQ(doc.sounds.EventBlocks.Events[0].Block, doc.sounds.EventBlocks.Events[1].Block);
}

} // namespace

namespace {

// Header forms of one to six letters, indented, in other cases, with tabs, after a lone CR
// or at the very start of the table: the scan over the bytes finds the line the split
// lines find first for every form, or none where no line has it.
TEST(EventTableHeaders, theByteScanFindsTheFirstLineOfEveryForm) {
    // The line ends are mixed on purpose: the lone CR after "// x" ends a line just as CR LF and
    // LF do. The forms ab{ and abcd{ occur twice, to show that the first one wins.
    const std::string table = "{\r\nA{\r\n// c\r\n  ab{\r\nabc{ // x\rxy z{\n"
                              "\tSound <a> \"x.wav\"\r\n}\r\nABCD{\r\n  \tq{\r\n"
                              "ev_one {\r\nabcdef{\r\n abcd{\r\nab{\r\n} x{\r\nzz{ two{\r\n";
    const std::vector<std::string> lines = splitLines(table);
    std::vector<size_t> starts;
    // Works out the byte offset at which each split line starts, its indent included. The first
    // lines start at 0, 3, 7 and 13, so ab{ is expected at 13, where its two spaces begin, and not
    // at 15.
    for (size_t at = 0, line = 0; line < lines.size(); ++line) {
        starts.push_back(at);
        at += lines[line].size();
        // Steps over two bytes for CR LF and over one for a lone CR or LF.
        at += table.compare(at, 2, "\r\n") == 0 ? 2 : 1;
    }
    // The keys are in lower case, as the index expects them. Some are only the end of a longer
    // form, such as bcd{ in ABCD{, and must not be found inside it. Leading spaces are dropped but
    // a tab is not, hence both \tq{ and q{.
    const std::vector<std::string> keys = {
        "{",       "a{",       "ab{",  "abc{", "xy z{", "abcd{", "\tq{", "q{",       "abcdef{",
        "ev_one{", "ev_one {", "} x{", "bcd{", "none{", "x{",    "zz{",  "zz{ two{", "two{"};
    // The first index gives line numbers and the second byte offsets; starts translates between
    // them.
    const auto byLines = indexHeaders(lines);
    const auto byBytes = indexHeaders(table, keys);
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        const auto line = byLines.find(key);
        // Every key asked for gets an entry, and one that no line has holds an empty result.
        ASSERT_TRUE(byBytes.count(key));
        if (line == byLines.end())
            EXPECT_FALSE(byBytes.at(key));
        else
            EXPECT_EQ(byBytes.at(key), starts[line->second]);
    }
    EXPECT_EQ(byBytes.at("abcd{"), starts[8]);
    EXPECT_FALSE(byBytes.at("bcd{"));
    // A line's form ends at its first "{": a later one on the line heads nothing.
    EXPECT_EQ(byBytes.at("zz{"), starts[15]);
    EXPECT_FALSE(byBytes.at("zz{ two{"));
    EXPECT_FALSE(byBytes.at("two{"));
}

// A body line is compared with tabs as spaces and without the spaces at its ends.
TEST(EventTableHeaders, bodyLinesNormalisedWithTabsAsSpaces) {
    // Letter case is kept, as SOUND shows, and a line of nothing but tabs and spaces becomes
    // empty.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\tSound <a> \"x.wav\"", "Sound <a> \"x.wav\""},
        {" \t SOUND\t<a>\t\"a b.wav\" \t", "SOUND <a> \"a b.wav\""},
        {"}", "}"},
        {" \t \t", ""},
        {"", ""},
    };
    for (const auto& [raw, normalised] : cases)
        EXPECT_EQ(normaliseBodyLine(raw), normalised) << raw;
}

} // namespace
