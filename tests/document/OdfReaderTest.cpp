/*
 * Checks how the ODF reader turns lines into entries, craft-name lines, a pending include and
 * problems. Most tests hand single lines with an include level to ParseLine and compare the
 * collected result as text, without any file. The last test reads a real chain of files, because
 * the lines noted for problems depend on the search for the included file and on numbering that
 * runs on from one file to the next.
 */
#include "document/OdfReader.h"

#include "game/AppState.h"
#include "support/FailingFileSystem.h"
#include "support/GameTree.h"
#include "support/ScriptedPlatform.h"

#include <gtest/gtest.h>

using namespace velko;
using namespace velko::test;

namespace {

const std::string kBlank = "[]=[] raw [] L0 N0";

// What the reader made of the lines: every entry (the document's one blank entry while
// there is none), the craft-name lines, the pending include and the problems, one text
// per item.
std::vector<std::string> readResult(const OdfReader& reader) {
    // The kinds of item come in a fixed order, entries first and problems last, so an expected
    // list doesn't follow the order of the input lines when they mix kinds.
    std::vector<std::string> out;
    const OdfReadResult& r = reader.result();
    for (const OdfEntry& e : r.entries)
        out.push_back("[" + e.Key + "]=[" + e.Value + "] raw [" + e.RawValue + "] L" +
                      std::to_string(e.Level) + " N" + std::to_string(e.LineNo));
    if (r.entries.empty())
        out.push_back(kBlank);
    for (const std::string& line : r.craftNameLines)
        out.push_back("name [" + line + "]");
    // The include is optional, and is read only when a directive has named a file.
    if (reader.pendingInclude())
        out.push_back("include [" + *reader.pendingInclude() + "]");
    for (const QString& problem : r.problems)
        out.push_back("problem " + problem.toStdString());
    return out;
}

// Level 1 marks lines of the object's own file; 2 and above mark lines of included files.
struct LineCase {
    const char* name;
    /// Each line with the include level of the file it comes from.
    std::vector<std::pair<int, std::string>> lines;
    std::vector<std::string> expected;
};

// A reader keeps its line count, taken keys and pending include from line to line, so each case
// needs a new one and its lines must be fed in order.
void runCases(const std::vector<LineCase>& cases) {
    for (const LineCase& c : cases) {
        ScriptedPlatform platform;
        AppState app(platform, QString());
        OdfReader reader(app, QString(), QString());
        for (const auto& [level, line] : c.lines)
            reader.ParseLine(line, level);
        EXPECT_EQ(readResult(reader), c.expected) << c.name;
        // Problems are collected in the result; parsing shows no message of its own, not even for
        // a bare #include.
        EXPECT_TRUE(platform.messages.empty()) << c.name;
    }
}

// A line with an equals sign is split at the first one, and a line without one is a continuation
// line unless it is blank, a comment or a directive. Comments are recognised only at the very
// start of the line, so "  // maxHealth = 5" gives the key "// maxHealth". Spaces around key and
// value are trimmed but tabs stay, whereas continuation lines lose their tabs everywhere.
TEST(OdfReader, keyLinesCommentsAndContinuationLines) {
    runCases({
        {"spacesAroundKeyAndValueAreTrimmed",
         {{1, "  maxHealth   =   1200  "}},
         {"[maxHealth]=[1200] raw [1200] L1 N1"}},
        {"tabsAreNotTrimmed", {{1, "\tkey\t= v\t"}}, {"[\tkey\t]=[v\t] raw [v\t] L1 N1"}},
        {"quotesAreRemovedFromValues",
         {{1, "unitName = \"Defiant \"Class\"\""}},
         {"[unitName]=[Defiant Class] raw [\"Defiant \"Class\"\"] L1 N1"}},
        {"possibleCraftNamesKeepsItsQuotes",
         {{1, "PossibleCraftNames = \"Enterprise\" \"Voyager\""}},
         {"[PossibleCraftNames]=[\"Enterprise\" \"Voyager\"] raw [\"Enterprise\" \"Voyager\"] "
          "L1 N1"}},
        {"splitAtTheFirstEquals", {{1, "a = b = c"}}, {"[a]=[b = c] raw [b = c] L1 N1"}},
        {"emptyKeyAndEmptyValue", {{1, "="}}, {"[]=[] raw [] L1 N1"}},
        {"valueWithHashDropsTheWholeLine", {{1, "tooltip = \"No #1\""}}, {kBlank}},
        {"commentIsDropped", {{1, "// maxHealth = 5"}}, {kBlank}},
        {"indentedCommentWithEqualsIsAKeyLine",
         {{1, "  // maxHealth = 5"}},
         {"[// maxHealth]=[5] raw [5] L1 N1"}},
        {"commentAfterAValueBelongsToTheValue",
         {{1, "buildTime = 30 // seconds"}},
         {"[buildTime]=[30 // seconds] raw [30 // seconds] L1 N1"}},
        {"blankAndSpaceOnlyLinesAreDroppedButCounted",
         {{1, ""}, {1, "    "}, {1, "// c"}, {1, "x=1"}},
         {"[x]=[1] raw [1] L1 N4"}},
        {"firstKeyLineOverwritesTheBlankEntryThenTableGrows",
         {{1, "a=1"}, {1, "b=2"}, {1, "a=3"}},
         {"[a]=[1] raw [1] L1 N1", "[b]=[2] raw [2] L1 N2", "[a]=[3] raw [3] L1 N3"}},
        {"continuationLinesLoseTabsAndSpaces",
         {{1, "possibleCraftNames ="},
          {1, "\t\"Enterprise\"\t\"Excelsior\"  "},
          {1, "  Defiant\t"},
          {1, "a|\tb"}},
         {"[possibleCraftNames]=[] raw [] L1 N1", "name [\"Enterprise\"\"Excelsior\"]",
          "name [Defiant]", "name [a|b]"}},
        {"tabOnlyLineIsAnEmptyContinuationLine", {{1, "\t\t"}}, {kBlank, "name []"}},
        {"indentedCommentWithoutEqualsIsAContinuationLine",
         {{1, "   // ships"}},
         {kBlank, "name [// ships]"}},
    });
}

// The file name is whatever follows the first nine characters, the length of "#include " with its
// space. Two leading spaces shift the cut, so "  #include base.odf" leaves "e base.odf", and a
// second space after the directive stays in the name.
TEST(OdfReader, includeLines) {
    // ParseLine only remembers the name, so a later #include replaces an earlier one, and the key
    // lines between them are taken as usual.
    runCases({
        {"includeInCapitals", {{1, "#INCLUDE base.odf"}}, {kBlank, "include [base.odf]"}},
        {"quotedNameLosesQuotes", {{1, "#include \"base.odf\""}}, {kBlank, "include [base.odf]"}},
        {"twoSpacesGiveALeadingSpace",
         {{1, "#include  base.odf"}},
         {kBlank, "include [ base.odf]"}},
        {"nameIsNotTrimmed", {{1, "#include base.odf  "}}, {kBlank, "include [base.odf  ]"}},
        {"theFirstNineCharactersGoWhereverTheDirectiveStands",
         {{1, "  #include base.odf"}},
         {kBlank, "include [e base.odf]"}},
        {"lastIncludeLineWins",
         {{1, "#include first.odf"}, {1, "x=1"}, {1, "#include second.odf"}},
         {"[x]=[1] raw [1] L1 N2", "include [second.odf]"}},
        {"otherDirectivesAreDropped", {{1, "#define X 1"}}, {kBlank}},
        {"bareDirectiveIsReportedAndDropped",
         {{1, "#include"}, {1, "x=1"}},
         {"[x]=[1] raw [1] L1 N2",
          "problem The #include line \"#include\" names no file; it is ignored."}},
    });
}

// The level decides about repeated keys: at level 1 every key line becomes an entry, but at level
// 2 and above a key is taken only if no entry has it yet. The comparison is exact, so maxHealth
// and MAXHEALTH both stay.
TEST(OdfReader, keysOfIncludedFilesAreTakenOnlyOnce) {
    runCases({
        {"ownFileKeyIsNotReplacedByTheIncludedOne",
         {{1, "maxHealth = 10"}, {2, "maxHealth = 99"}, {2, "other = 1"}},
         {"[maxHealth]=[10] raw [10] L1 N1", "[other]=[1] raw [1] L2 N3"}},
        {"sameKeyTwiceInTheOwnFileGivesTwoEntries",
         {{1, "race = borg"}, {1, "race = klingon"}},
         {"[race]=[borg] raw [borg] L1 N1", "[race]=[klingon] raw [klingon] L1 N2"}},
        {"keyRepeatedInsideAnIncludedFileKeepsItsFirstLine",
         {{1, "unitName = x"}, {2, "a = 1"}, {2, "a = 2"}, {3, "a = 3"}},
         {"[unitName]=[x] raw [x] L1 N1", "[a]=[1] raw [1] L2 N2"}},
        {"keysDifferingInCaseAreDifferent",
         {{1, "maxHealth = 10"}, {2, "MAXHEALTH = 20"}},
         {"[maxHealth]=[10] raw [10] L1 N1", "[MAXHEALTH]=[20] raw [20] L2 N2"}},
        {"emptyKeyOfAnIncludedFileMatchesTheBlankFirstEntry",
         {{2, "= orphan"}, {2, "a = 1"}},
         {"[a]=[1] raw [1] L2 N2"}},
    });
}

} // namespace

// The problems of a reading carry their lines, numbered on over the chain as entries are:
// a folder that the include search cannot list at the #include line that searched, an
// #include naming no file at itself, also in an included file.
TEST(OdfReader, problemsCarryTheLinesThatMadeThem) {
    GameTree tree;
    tree.add("odf/ships/fa.odf", "unitName = \"A\"\r\n// base\r\n#include \"base.odf\"\r\n");
    // The base file lies in another folder than the object, so the reader has to search the tree
    // for it.
    tree.add("odf/bases/base.odf", "hull = 1\r\n#include\r\n");
    // The file's content doesn't matter; it makes the folder exist, so that the search comes
    // across it and fails to list it.
    tree.add("odf/broken/other.odf", "");
    FailingFileSystem files;
    files.failOn(FailingFileSystem::Op::List, QStringLiteral("broken"));
    ScriptedPlatform platform(&files);
    AppState app(platform, QString());
    // The root must be set before reading, since the include search runs over the game tree.
    app.GameRoot = tree.root();
    const OdfReadResult read =
        OdfReader(app, tree.path("odf/ships/"), QString()).read(tree.path("odf/ships/fa.odf"));
    // A folder that can't be listed must not end the reading: base.odf is still found and read.
    // The message after the assertion is evaluated only when there is a failure to show.
    ASSERT_FALSE(read.failure) << read.failure->toStdString();
    ASSERT_EQ(read.searchProblems.size(), 1u);
    // The #include that started the search is the third line of fa.odf, after unitName and the
    // comment.
    EXPECT_EQ(read.searchProblemLines, std::vector<int>{3});
    ASSERT_EQ(read.problems.size(), 1u);
    // The own file's three lines come first.
    EXPECT_EQ(read.problemLines, std::vector<int>{5});
    // The editor's messages are as they were.
    EXPECT_EQ(read.problems[0],
              QStringLiteral("The #include line \"#include\" names no file; it is ignored."));
    // Only the start of the description is compared, so any text after the folder's name is left
    // open.
    EXPECT_TRUE(read.searchProblems[0].description.startsWith(
        QStringLiteral("Folder cannot be listed: broken")))
        << read.searchProblems[0].description.toStdString();
}
