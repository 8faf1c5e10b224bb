// The dependencies editor's rules without a window: choosing a tree, the options with
// their questions, the prerequisite list, OK and Cancel, and what a save then writes.

#include "techtree/DependenciesEditor.h"
#include "techtree/SelectDep.h"
#include "techtree/TechTreeFiles.h"
#include "techtree/TreeFixture.h"

#include <QFile>
#include <QTemporaryDir>

using namespace velko;
using namespace velko::test;

namespace {

using Opt = TreeOption;

// Gives a failed comparison a readable name. Callers turn one side into a std::string, because
// EXPECT_EQ on two const char pointers would compare addresses instead of text.
const char* optionName(Opt o) {
    switch (o) {
    case Opt::Buildable:
        return "Buildable";
    case Opt::BuildableFree:
        return "BuildableFree";
    case Opt::NegTwo:
        return "NegTwo";
    case Opt::NegOne:
        return "NegOne";
    default:
        return "None";
    }
}

// Drives the editor without a window. A test writes its trees, calls open() and choose(), moves
// options or adds names through activate(), and ends with ok() or cancel(). The editor's part()
// must then be assigned to doc.trees by the test itself, since SaveTTs is given the document and
// not the editor.
class DependenciesEditorTest : public TreeFixture {
protected:
    // Places the ODFs at three depths below odf, one with an upper-case extension, so that adding
    // a prerequisite has to search subfolders and ignore case. The base constructor has already
    // made the odf folder.
    DependenciesEditorTest() {
        write("odf/yard.odf", "unitName = \"Yard\"\r\n");
        write("odf/stations/Lab.ODF", "unitName = \"Lab\"\r\n");
        write("odf/ships/deep/escort.odf", "unitName = \"Escort\"\r\n");
    }
    /// Opens the editor on the trees now on disk.
    DependenciesEditor& open() {
        // Destroys any earlier editor and builds a new one on the document as it stands, so a
        // reference into the old editor's part() must not be used after open(). Activating with
        // nullopt is the opening call; activating with a name later adds that prerequisite.
        m_editor.emplace(app, doc);
        m_editor->activate(std::nullopt);
        return *m_editor;
    }
    /// Chooses a tree by its display name.
    void choose(const QString& displayName) {
        // The index passed on is a position in treeList(), which can differ from the position in
        // TechTrees, because trees missing from the catalogue are not listed.
        const auto& list = m_editor->treeList();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].displayName == displayName) {
                m_editor->chooseTree(static_cast<int>(i));
                return;
            }
        // FAIL() leaves this helper but not the calling test, which runs on with whatever tree was
        // chosen before.
        FAIL() << "no tree " << displayName.toStdString();
    }
    // Valid after open() only: before that the optional is empty and dereferencing it is undefined
    // behaviour.
    DependenciesEditor& ed() { return *m_editor; }
    QString noTreeNote() const {
        return "No tech tree was found in the folder " +
               QDir::toNativeSeparators(gameFile("techtree")) +
               ", so there is nothing to edit here. The game's trees belong in that folder.";
    }

    // Stays empty until open(), so that a test can write its trees and change the document before
    // the editor sees either.
    std::optional<DependenciesEditor> m_editor;
};

// The option table: the tree's entry, the moves made before (none of which asks), the
// option moved to and the answer given.
struct OptionCase {
    const char* name;
    std::string entry; ///< the object's line in tech1.tt; empty: no entry
    // Must raise no question: nothing is queued for these moves, and the platform double throws
    // when it has no answer to give.
    std::vector<Opt> before;
    Opt target;
    // Left empty when no question is expected, so that an unexpected one finds an empty queue and
    // throws.
    std::optional<MsgAnswer> answer;
    QString question; ///< empty: none asked
    // The state held in memory, where buildable without prerequisites is -3 although the tree file
    // writes it as 0.
    int state;
    Opt selected;
    size_t listed;
};

// Checks question, answer and result together for each move. With "ship.odf 2 yard.odf lab.odf",
// moving to NegOne and answering No must leave state 2, Buildable selected and two names listed;
// answering Yes gives -1 and an empty list.
TEST_F(DependenciesEditorTest, movingToAnOptionAsksAndSetsTheState) {
    const QString remove = QStringLiteral("Remove all dependencies?");
    const QString free = QStringLiteral("Make this item buildable with no dependencies?");
    const QString unbuildable = QStringLiteral("Make this unbuildable?");
    const QString toNegOne = QStringLiteral(
        "Keep this unbuildable and keep items that depend on this from being built?");
    const QString toNegTwo =
        QStringLiteral("Keep this unbuildable, but allow items that depend on it to be built?");
    const MsgAnswer yes = MsgAnswer::Yes, no = MsgAnswer::No;
    const std::string two = "ship.odf 2 yard.odf lab.odf";
    // The question depends on what would be lost. Leaving a filled list asks about removing
    // dependencies; otherwise it depends on the state left and the one chosen. In "buildable,
    // empty list" the first move shows Buildable but keeps -1, and as there is no name to remove,
    // the move to free then asks nothing.
    const std::vector<OptionCase> cases = {
        {"prereqs to free, yes",
         two,
         {},
         Opt::BuildableFree,
         yes,
         remove,
         -3,
         Opt::BuildableFree,
         0},
        {"prereqs to -2, yes", two, {}, Opt::NegTwo, yes, remove, -2, Opt::NegTwo, 0},
        {"prereqs to -1, yes", two, {}, Opt::NegOne, yes, remove, -1, Opt::NegOne, 0},
        {"prereqs to -1, no", two, {}, Opt::NegOne, no, remove, 2, Opt::Buildable, 2},
        {"buildable, empty list",
         "ship.odf -1",
         {Opt::Buildable},
         Opt::BuildableFree,
         {},
         {},
         -3,
         Opt::BuildableFree,
         0},
        {"no entry, nothing selected", "", {}, Opt::NegTwo, {}, {}, -2, Opt::NegTwo, 0},
        {"free to -2, yes", "ship.odf 0", {}, Opt::NegTwo, yes, unbuildable, -2, Opt::NegTwo, 0},
        {"free to -1, no",
         "ship.odf 0",
         {},
         Opt::NegOne,
         no,
         unbuildable,
         -3,
         Opt::BuildableFree,
         0},
        {"-2 to free, yes",
         "ship.odf -2",
         {},
         Opt::BuildableFree,
         yes,
         free,
         -3,
         Opt::BuildableFree,
         0},
        {"-2 to -1, yes", "ship.odf -2", {}, Opt::NegOne, yes, toNegOne, -1, Opt::NegOne, 0},
        {"-2 to -1, no", "ship.odf -2", {}, Opt::NegOne, no, toNegOne, -2, Opt::NegTwo, 0},
        {"-1 to free, yes",
         "ship.odf -1",
         {},
         Opt::BuildableFree,
         yes,
         free,
         -3,
         Opt::BuildableFree,
         0},
        {"-1 to -2, yes", "ship.odf -1", {}, Opt::NegTwo, yes, toNegTwo, -2, Opt::NegTwo, 0},
        {"-1 to -2, no", "ship.odf -1", {}, Opt::NegTwo, no, toNegTwo, -1, Opt::NegOne, 0},
        {"already selected", "ship.odf -1", {}, Opt::NegOne, {}, {}, -1, Opt::NegOne, 0},
        // A tree without an entry asks nothing, whichever state it moves between.
        {"skip-confirm -1 to free",
         "",
         {Opt::NegOne},
         Opt::BuildableFree,
         {},
         {},
         -3,
         Opt::BuildableFree,
         0},
        {"skip-confirm free to -2",
         "",
         {Opt::BuildableFree},
         Opt::NegTwo,
         {},
         {},
         -2,
         Opt::NegTwo,
         0},
        {"buildable keeps the state",
         "ship.odf -1",
         {},
         Opt::Buildable,
         {},
         {},
         -1,
         Opt::Buildable,
         0},
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty entry leaves just a blank second line, so the tree exists and can be chosen but
        // says nothing about ship.odf.
        treeFile("tech1.tt", "z.odf 0\r\n" + c.entry + "\r\n");
        // The platform outlives the cases, so messages of the previous one must go before this
        // one's are counted.
        platform.messages.clear();
        open();
        choose("Standard Tech");
        EXPECT_EQ(ed().skipConfirm(), c.entry.empty());
        for (Opt o : c.before)
            ed().moveToOption(o);
        // Stops here if an earlier move asked something, since its text would otherwise be taken
        // for the question of the move under test.
        ASSERT_TRUE(platform.messages.empty());
        if (c.answer)
            platform.answers.push_back(*c.answer);
        ed().moveToOption(c.target);
        EXPECT_EQ(platform.texts(), c.question.isEmpty() ? QStringList() : QStringList{c.question});
        // An answer still queued means that the expected question was not asked; it would also be
        // used up by the next case.
        EXPECT_TRUE(platform.answers.empty());
        // Yes changes the tree: No, which keeps the state, is every question's default.
        if (!platform.messages.empty()) {
            EXPECT_EQ(platform.messages[0].buttons, MsgButtons::YesNoDefaultNo);
        }
        EXPECT_EQ(ed().part().TechTrees.at(0).State, c.state);
        EXPECT_EQ(optionName(ed().selectedOption()), std::string(optionName(c.selected)));
        EXPECT_EQ(ed().listItems().size(), c.listed);
        EXPECT_EQ(ed().step3Visible(), c.selected == Opt::Buildable);
        // A state chosen in a tree without an entry plans one there.
        EXPECT_EQ(ed().part().TechTrees.at(0).LineNo, c.entry.empty() ? -1 : 2);
    }
}

// Follows a confirmed removal through to the file: the entry's line is rewritten with a tab before
// the new value, and both prerequisite names are gone from it.
TEST_F(DependenciesEditorTest, removingAllDependenciesThenSavingWritesTheNewState) {
    treeFile("tech1.tt", "ship.odf 2 yard.odf lab.odf\r\n");
    open();
    choose("Standard Tech");
    platform.answers.push_back(MsgAnswer::Yes);
    ed().moveToOption(Opt::NegTwo);
    ed().ok();
    doc.trees = ed().part();
    ASSERT_TRUE(SaveTTs(app, doc));
    EXPECT_EQ(treeBytes("tech1.tt"), "ship.odf\t-2\r\n");
}

// Each case puts its entry in a campaign tree of its own, and one editor switches between them.
// This shows what a choice sets and what it leaves as the previous tree had it.
TEST_F(DependenciesEditorTest, choosingATreeShowsItsState) {
    struct Case {
        std::string entry;
        Opt selected;
        bool step3, listEnabled, addEnabled, skip;
        std::vector<std::string> listed;
    };
    const std::vector<Case> cases = {
        {"ship.odf 2 yard.odf lab.odf",
         Opt::Buildable,
         true,
         true,
         true,
         false,
         {"yard.odf", "lab.odf"}},
        {"ship.odf 0", Opt::BuildableFree, false, false, false, false, {}},
        // -1 and -2 leave the (hidden) list enabled as the tree before left it.
        {"ship.odf -1", Opt::NegOne, false, true, false, false, {}},
        {"ship.odf -2", Opt::NegTwo, false, true, false, false, {}},
        {"other.odf 0", Opt::None, false, false, false, true, {}},
    };
    // The starting point for every case: a tree with one prerequisite, which turns the list and
    // Add on before the tree under test is chosen.
    treeFile("tech1.tt", "ship.odf 1 yard.odf\r\n");
    // The number is padded to two digits for the file name, so i = 0 writes c2_fed01.tt; its
    // display name, "Fed Campaign Mission 1", carries no padding.
    for (size_t i = 0; i < cases.size(); ++i)
        treeFile(QStringLiteral("c2_fed%1.tt").arg(i + 1, 2, 10, QLatin1Char('0')),
                 cases[i].entry + "\r\n");
    open();
    // Until a tree is chosen there is no state to show, so the options stay hidden while the
    // prompt already names the object.
    EXPECT_FALSE(ed().optionsVisible());
    EXPECT_EQ(ed().preReqStateText(), "Select the Falcon Class's buildable status:");
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.entry);
        // Each from a tree with prerequisites, so that nothing is left from before.
        choose("Standard Tech");
        choose(QStringLiteral("Fed Campaign Mission %1").arg(i + 1));
        EXPECT_TRUE(ed().optionsVisible());
        EXPECT_EQ(optionName(ed().selectedOption()), std::string(optionName(c.selected)));
        EXPECT_EQ(ed().step3Visible(), c.step3);
        EXPECT_EQ(ed().listEnabled(), c.listEnabled);
        EXPECT_EQ(ed().addEnabled(), c.addEnabled);
        EXPECT_EQ(ed().skipConfirm(), c.skip);
        EXPECT_EQ(ed().listItems(), c.listed);
    }
    // The text follows the last tree chosen, the fifth, even though that tree has no entry and Add
    // is disabled there.
    EXPECT_EQ(ed().addText(), "Click \"Add\" to add a prerequisite for the Falcon Class in the "
                              "Fed Campaign Mission 5 Tree.");
    EXPECT_TRUE(platform.messages.empty());
    // Choosing shows; it changes no tree.
    doc.trees.TechTrees = ReadTechTrees(app, doc).trees;
    // Read straight from disk as the reference. Whole records are compared below, so even a
    // planned line number left by merely choosing the tree without an entry would show.
    const auto reread = doc.trees.TechTrees;
    open();
    for (size_t i = 0; i < cases.size(); ++i)
        choose(QStringLiteral("Fed Campaign Mission %1").arg(i + 1));
    EXPECT_EQ(ed().part().TechTrees, reread);
}

// Adds a name to trees in different states. The ODF is searched for at any depth with case
// ignored, but the name is stored as typed: "YARD.odf" finds yard.odf and is kept as "YARD.odf".
// The state becomes the number of names in the list.
TEST_F(DependenciesEditorTest, addingPrerequisites) {
    struct Case {
        const char* name;
        std::string entry;
        std::string typed;
        std::vector<std::string> preReqs; ///< after adding
        int state;
        QString message; ///< empty: none
    };
    const QString none;
    // A repeated name is kept and counted twice, giving state 2. After a refused name the state is
    // still the list's count: 1 where lab.odf was already there, and 0 where the list was empty,
    // although that entry began as -1.
    const std::vector<Case> cases = {
        {"directly in the odf folder",
         "ship.odf 1 lab.odf",
         "YARD.odf",
         {"lab.odf", "YARD.odf"},
         2,
         none},
        {"in a subfolder, other case", "ship.odf -1", "lab.odf", {"lab.odf"}, 1, none},
        {"deep in a subfolder", "ship.odf 0", "escort.odf", {"escort.odf"}, 1, none},
        {"the same twice", "ship.odf 1 yard.odf", "yard.odf", {"yard.odf", "yard.odf"}, 2, none},
        {"after removing all", "ship.odf -2", "yard.odf", {"yard.odf"}, 1, none},
        {"not found", "ship.odf -1", "YARD.ODF.odf", {}, 0, "Invalid ODF (YARD.ODF.odf)"},
        {"only the extension", "ship.odf 1 lab.odf", ".odf", {"lab.odf"}, 1, "Invalid ODF (.odf)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        treeFile("tech1.tt", c.entry + "\r\n");
        platform.messages.clear();
        open();
        choose("Standard Tech");
        // Add becomes available with this option. From -1, -2 or free the move asks nothing, so no
        // answer is queued and the message checks below see only what adding reports.
        ed().moveToOption(Opt::Buildable);
        ASSERT_TRUE(ed().addEnabled());
        ed().activate(c.typed);
        const TechTree& t = ed().part().TechTrees.at(0);
        EXPECT_EQ(t.State, c.state);
        // The record's names are compared just for a positive state, where the state counts them.
        if (c.state >= 1) {
            EXPECT_EQ(t.PreReqs, c.preReqs);
            EXPECT_EQ(ed().listItems(), c.preReqs);
        }
        if (c.message.isEmpty()) {
            EXPECT_TRUE(platform.messages.empty()) << platform.texts().join("|").toStdString();
            EXPECT_EQ(optionName(ed().selectedOption()), std::string("Buildable"));
            EXPECT_TRUE(ed().listEnabled());
            EXPECT_TRUE(ed().addEnabled());
        } else {
            // Must be an ASSERT: the checks below index the first message, which would be out of
            // range if none was shown.
            ASSERT_EQ(platform.messages.size(), 1u);
            EXPECT_EQ(platform.messages[0].text, c.message);
            EXPECT_EQ(platform.messages[0].title, "Error");
            EXPECT_EQ(platform.messages[0].icon, MsgIcon::Critical);
        }
    }
}

// Removes prerequisites one at a time. No leaves everything as it was, Yes takes out the name at
// the given index, and removing the last one turns the entry into buildable without prerequisites.
TEST_F(DependenciesEditorTest, untickingPrerequisites) {
    treeFile("tech1.tt", "ship.odf 3 yard.odf lab.odf escort.odf\r\n");
    open();
    choose("Standard Tech");
    // Held through all the removals, so it relies on the editor changing this record in place and
    // not replacing the collection.
    const TechTree& t = ed().part().TechTrees.at(0);

    platform.answers.push_back(MsgAnswer::No);
    ed().untickPreReq(1);
    EXPECT_EQ(platform.texts(), QStringList{"Are you certain you want to remove the lab.odf "
                                            "dependency from the Falcon Class?"});
    EXPECT_EQ(platform.messages.at(0).buttons, MsgButtons::YesNoDefaultNo);
    EXPECT_EQ(t.State, 3);
    EXPECT_EQ(ed().listItems().size(), 3u);

    platform.answers.push_back(MsgAnswer::Yes);
    // Index 1 is lab.odf; without it escort.odf moves up to index 1.
    ed().untickPreReq(1);
    EXPECT_EQ(t.State, 2);
    EXPECT_EQ(t.PreReqs, (std::vector<std::string>{"yard.odf", "escort.odf"}));
    EXPECT_EQ(ed().listItems(), t.PreReqs);

    platform.answers.push_back(MsgAnswer::Yes);
    // Index 0 is used twice on purpose: once yard.odf is gone, escort.odf takes its place.
    ed().untickPreReq(0);
    platform.answers.push_back(MsgAnswer::Yes);
    ed().untickPreReq(0);
    // The last one gone: buildable with no prerequisites.
    EXPECT_EQ(t.State, kStateFree);
    EXPECT_TRUE(t.PreReqs.empty());
    EXPECT_EQ(optionName(ed().selectedOption()), std::string("BuildableFree"));
    EXPECT_FALSE(ed().step3Visible());
    ed().ok();
    doc.trees = ed().part();
    ASSERT_TRUE(SaveTTs(app, doc));
    // The state held as -3 is written to the file as 0.
    EXPECT_EQ(treeBytes("tech1.tt"), "ship.odf\t0\r\n");
}

// No answers are queued, since moves in a tree without an entry ask nothing. The choices in the
// first two trees must still be held after other trees have been chosen.
TEST_F(DependenciesEditorTest, aStateChosenInATreeWithoutEntryIsSavedThere) {
    // The object has an entry in the Standard Tech tree only; states chosen in two trees
    // without an entry are both written, each appended to its own tree.
    treeFile("tech1.tt", "ship.odf 1 yard.odf\r\n");
    treeFile("fulltech.tt", "z.odf 0\r\n");
    treeFile("nosci.tt", "z.odf 0\r\n");
    treeFile("freetech.tt", "z.odf 0\r\n");
    open();
    choose("Full Tech (Basic Tree)");
    ed().moveToOption(Opt::NegOne);
    choose("No Science Ships");
    ed().moveToOption(Opt::Buildable);
    // The name goes to the tree chosen last, nosci.tt, and makes its planned entry a count of 1.
    ed().activate(std::string("yard.odf"));
    // Buildable chosen but nothing added: the tree keeps having no entry.
    choose("Free Tech");
    ed().moveToOption(Opt::Buildable);
    EXPECT_TRUE(platform.messages.empty());
    ed().ok();
    doc.trees = ed().part();
    ASSERT_TRUE(SaveTTs(app, doc));
    EXPECT_EQ(treeBytes("fulltech.tt"), "z.odf 0\r\nship.odf\t-1\r\n");
    EXPECT_EQ(treeBytes("nosci.tt"), "z.odf 0\r\nship.odf\t1 yard.odf\r\n");
    EXPECT_EQ(treeBytes("freetech.tt"), "z.odf 0\r\n");
    // This tree was not edited, yet its entry comes back with a tab in place of the space: the
    // save writes the entry line in its own form.
    EXPECT_EQ(treeBytes("tech1.tt"), "ship.odf\t1 yard.odf\r\n");
}

// Choosing Buildable changes the option shown but not the state. Without an added name the entry
// keeps -1 through OK and save, and only the form changes: a tab before the value and CR LF where
// the file had a lone LF.
TEST_F(DependenciesEditorTest, buildableWithoutAddingKeepsTheOldStateOnSave) {
    treeFile("tech1.tt", "ship.odf -1\n");
    open();
    choose("Standard Tech");
    EXPECT_TRUE(ed().moveToOption(Opt::Buildable)); // the focus goes on to Add
    ed().ok();
    doc.trees = ed().part();
    ASSERT_TRUE(SaveTTs(app, doc));
    EXPECT_EQ(treeBytes("tech1.tt"), "ship.odf\t-1\r\n");
}

// Edits two trees before cancelling, one with an entry and one without, so that Cancel has to
// restore a removed prerequisite as well as drop a planned entry.
TEST_F(DependenciesEditorTest, cancelPutsBackTheTreesAsRead) {
    treeFile("tech1.tt", "ship.odf 2 yard.odf lab.odf\r\n");
    treeFile("fulltech.tt", "z.odf 0\r\n");
    open();
    // A copy, because the editor's own records change in the steps below.
    const std::vector<TechTree> read = ed().part().TechTrees;
    choose("Standard Tech");
    platform.answers.push_back(MsgAnswer::Yes);
    ed().untickPreReq(0);
    ed().activate(std::nullopt); // frmSelectDep cancelled: nothing changes
    choose("Full Tech (Basic Tree)");
    ed().moveToOption(Opt::NegTwo);
    // Makes sure there is something to undo; otherwise the comparison after cancel() would pass
    // without proving anything.
    ASSERT_NE(ed().part().TechTrees, read);
    ed().cancel();
    doc.trees = ed().part();
    EXPECT_EQ(ed().part().TechTrees, read);
}

TEST_F(DependenciesEditorTest, treesThatCannotBeReadAreReportedAndCancelEmptiesThem) {
    // A missing folder makes ReadTechTrees throw, unlike an empty one, and the editor has to turn
    // that into a message.
    QDir(gameFile("techtree")).removeRecursively();
    // A record from an earlier reading, which must not pass for the result of the one that failed.
    doc.trees.TechTrees = {{"old.tt", {}, 1, -1}};
    open();
    EXPECT_FALSE(ed().treesRead());
    EXPECT_TRUE(ed().treeList().empty());
    EXPECT_EQ(ed().noteText(), noTreeNote());
    ASSERT_EQ(platform.messages.size(), 1u);
    // The location, the object's name and the description follow one another with no separator but
    // the carriage return, so "False" runs straight into "Falcon Class".
    EXPECT_TRUE(platform.messages[0].text.startsWith(
        kPrefix + "Tech Trees / Form_Activate, gblnNewPreReq = FalseFalcon Class\rFolder not "
                  "found: "));
    ed().cancel();
    doc.trees = ed().part();
    EXPECT_TRUE(ed().part().TechTrees.empty());
}

// An empty techtree folder is no error, but the note says that no tree was found.
TEST_F(DependenciesEditorTest, noteSaysWhenNoTreeWasFound) {
    // The fixture creates techtree without files, so this reading succeeds with nothing in it.
    open();
    EXPECT_TRUE(ed().treesRead());
    EXPECT_TRUE(ed().treeList().empty());
    EXPECT_EQ(ed().noteText(), noTreeNote());
    EXPECT_TRUE(platform.messages.empty());
    treeFile("tech1.tt", "ship.odf -1\r\n");
    // Nothing was confirmed with OK, so opening again reads the folder and finds the new tree.
    open();
    EXPECT_TRUE(ed().noteText().startsWith("A Note About Tech Trees:"));
}

// What OK confirmed survives a new opening of the editor before the save: the trees are
// not read again, the confirmed states are shown, Cancel there goes back to them, and the
// save writes them. After the save the next opening reads the trees again.
TEST_F(DependenciesEditorTest, reopeningBeforeTheSaveKeepsWhatOkConfirmed) {
    treeFile("fulltech.tt", "z.odf 0\r\nship.odf 1 yard.odf\r\n");
    open();
    choose("Full Tech (Basic Tree)");
    // Finds stations/Lab.ODF despite the different case and keeps the name as given here.
    ed().activate(std::string("Lab.odf"));
    ed().ok();
    doc.trees = ed().part();
    // Must be a copy: the next open() destroys the editor that owns these records.
    const std::vector<TechTree> confirmed = ed().part().TechTrees;
    ASSERT_EQ(confirmed.at(0).PreReqs, (std::vector<std::string>{"yard.odf", "Lab.odf"}));

    open();
    choose("Full Tech (Basic Tree)");
    EXPECT_EQ(ed().listItems(), (std::vector<std::string>{"yard.odf", "Lab.odf"}));
    // Buildable is already selected, so this asks nothing and changes nothing; Cancel then has to
    // return to the confirmed list of two names, not to the single one on disk.
    ed().moveToOption(Opt::Buildable);
    ed().cancel();
    doc.trees = ed().part();
    EXPECT_EQ(ed().part().TechTrees, confirmed);

    open();
    choose("Full Tech (Basic Tree)");
    EXPECT_EQ(ed().listItems(), (std::vector<std::string>{"yard.odf", "Lab.odf"}));
    // Confirming again without an edit must keep the earlier change for the save.
    ed().ok();
    doc.trees = ed().part();
    EXPECT_TRUE(platform.messages.empty()) << platform.texts().join("|").toStdString();
    ASSERT_TRUE(SaveTTs(app, doc));
    // The entry is replaced on its own line, and the other object's line above it stays as it was.
    EXPECT_EQ(treeBytes("fulltech.tt"), "z.odf 0\r\nship.odf\t2 yard.odf Lab.odf\r\n");

    // Saved: the trees on disk are what counts again.
    treeFile("fulltech.tt", "ship.odf -2\r\n");
    open();
    EXPECT_EQ(ed().part().TechTrees.at(0).State, kStateNegTwo);
}

// After No to "Remove all dependencies?" nothing changed: the option, the list and Add
// are as they were.
TEST_F(DependenciesEditorTest, noToRemovingAllDependenciesKeepsAddEnabled) {
    treeFile("tech1.tt", "ship.odf 1 yard.odf\r\n");
    open();
    choose("Standard Tech");
    ASSERT_TRUE(ed().addEnabled());
    // All three moves run in the same editor, so anything a refused move had disturbed would show
    // in the next one.
    for (Opt o : {Opt::BuildableFree, Opt::NegTwo, Opt::NegOne}) {
        SCOPED_TRACE(optionName(o));
        // Assigning replaces the whole queue, which leaves exactly one answer for each pass.
        platform.answers = {MsgAnswer::No};
        ed().moveToOption(o);
        EXPECT_EQ(ed().selectedOption(), Opt::Buildable);
        EXPECT_TRUE(ed().addEnabled());
        EXPECT_EQ(ed().listItems(), std::vector<std::string>{"yard.odf"});
    }
}

// A prerequisite must be one of the game's ODFs: a link in the odf folder (or a folder
// link below it) that leads out of the game does not count.
TEST_F(DependenciesEditorTest, prerequisiteOutsideTheGameRootIsInvalid) {
    // A second temporary folder stands for a place outside the game root; it is removed with its
    // contents at the end of the test.
    QTemporaryDir elsewhere;
    writeFile(QDir(elsewhere.path()).filePath("mods/far.odf"), "unitName = \"Far\"\r\n");
    ASSERT_TRUE(
        QFile::link(QDir(elsewhere.path()).filePath("mods/far.odf"), gameFile("odf/far.odf")));
    ASSERT_TRUE(QFile::link(QDir(elsewhere.path()).filePath("mods"), gameFile("odf/mods")));
    // Written after the link was made, but reachable through it: odf/mods/deep.odf leads to this
    // file. It tests a linked folder, while far.odf tests a linked file.
    writeFile(QDir(elsewhere.path()).filePath("mods/deep.odf"), "unitName = \"Deep\"\r\n");
    treeFile("tech1.tt", "ship.odf -1\r\n");
    open();
    choose("Standard Tech");
    ed().moveToOption(Opt::Buildable);
    for (const char* name : {"far.odf", "deep.odf"}) {
        SCOPED_TRACE(name);
        platform.messages.clear();
        ed().activate(std::string(name));
        EXPECT_EQ(platform.texts(), QStringList{QStringLiteral("Invalid ODF (%1)").arg(name)});
        EXPECT_TRUE(ed().listItems().empty());
    }
    // An ODF within the game is still found with both links in place, so the refusals above do not
    // come from a search that fails altogether.
    ed().activate(std::string("yard.odf"));
    EXPECT_EQ(ed().listItems(), std::vector<std::string>{"yard.odf"});
}

TEST_F(DependenciesEditorTest, addingWhenTheOdfFolderCannotBeListedIsReported) {
    treeFile("tech1.tt", "ship.odf -1\r\n");
    open();
    choose("Standard Tech");
    ed().moveToOption(Opt::Buildable);
    // Removed after the editor is open, since it is the search for the added name that needs this
    // folder.
    QDir(gameFile("odf")).removeRecursively();
    ed().activate(std::string("yard.odf"));
    ASSERT_EQ(platform.messages.size(), 1u);
    // The location ends in "True" when adding a name fails and in "False" when opening the editor
    // does, so the two reports can be told apart.
    EXPECT_TRUE(platform.messages[0].text.startsWith(
        kPrefix + "Tech Trees / Form_Activate, gblnNewPreReq = TrueFalcon Class\r"));
    EXPECT_TRUE(ed().listItems().empty());
}

// The extension is added unless the text already ends in lower-case ".odf": "YARD.ODF" becomes
// "YARD.ODF.odf". Empty text would give ".odf", which is why OK is disabled for it.
TEST(SelectDep, typedNamesBecomeOdfNames) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"yard", "yard.odf"}, {"yard.odf", "yard.odf"},   {"YARD.ODF", "YARD.ODF.odf"},
        {"", ".odf"},         {"my yard", "my yard.odf"},
    };
    for (const auto& [typed, name] : cases) {
        SelectDep rules;
        rules.setText(QString::fromStdString(typed));
        EXPECT_EQ(rules.chosenName(), name) << typed;
        EXPECT_EQ(rules.okEnabled(), !typed.empty()) << typed;
    }
}

// The check applies to the finished name, not to the text typed. "yard.odf " with its trailing
// space does not end in ".odf", so it becomes "yard.odf .odf" and is refused for the space.
TEST(SelectDep, namesATreeLineCannotCarryAreRefusedSayingWhy) {
    const std::vector<std::pair<QString, QString>> refused = {
        {"my ship.odf", "The prerequisite \"my ship.odf\" cannot hold a space: a tech tree "
                        "separates the names of prerequisites by spaces, so it would be read "
                        "back as two names."},
        {"my ship", "The prerequisite \"my ship.odf\" cannot hold a space"},
        {"yard.odf ", "The prerequisite \"yard.odf .odf\" cannot hold a space"},
        {"a\tb.odf", "The prerequisite \"a\tb.odf\" cannot hold a tab"},
        {QString::fromUtf8("łódź"), QString::fromUtf8("The prerequisite \"łódź.odf\" cannot "
                                                      "hold \"ł\"")},
    };
    for (const auto& [typed, message] : refused) {
        SelectDep rules;
        rules.setText(typed);
        // Compares the beginning only, so the full explanation is spelled out just once, in the
        // first case.
        EXPECT_TRUE(rules.refusal().startsWith(message)) << rules.refusal().toStdString();
    }
    // Empty text gets no refusal, as the disabled OK button already deals with it. A "#" inside a
    // name is accepted.
    for (const QString typed : {"yard", "yard.odf", "", "f#2"}) {
        SelectDep rules;
        rules.setText(typed);
        EXPECT_TRUE(rules.refusal().isEmpty()) << typed.toStdString();
    }
}

} // namespace
