// The weapons editor's rules on a loaded ship: how the lists are filled and kept in step,
// what add, change and remove do and ask, and what OK and Cancel leave in the document
// and in the saved ODF.

#include "lists/WeaponsFixture.h"

#include "lists/WeaponsEditor.h"

using namespace velko;
using namespace velko::test;

namespace {

// The constructor puts three weapon files on disk, loadShip() fills the document, and open()
// builds an editor on it. What the editor holds is taken over when a test assigns part() to
// doc.weapons after ok() or cancel(); save() comes after that.
class WeaponsEditorTest : public WeaponsFixture {
protected:
    explicit WeaponsEditorTest(FileSystem* fs = nullptr) : WeaponsFixture(fs) {
        weapon("odf/weapons/beams/gun1.odf", "Gun One");
        weapon("odf/weapons/torp.odf", "Torpedo");
        weapon("odf/special_weapons/cloak.odf", "Cloak");
    }
    /// Opens the editor as its window does.
    WeaponsEditor& open() {
        // Replaces the editor of an earlier open(), so references returned before are dangling
        // from here on.
        weapons = std::make_unique<WeaponsEditor>(app, doc);
        // This call fills the lists; activate(true), used after hardpoints were typed, leaves them
        // as they are.
        weapons->activate(false);
        return *weapons;
    }
    // Finds a candidate by its text, so a test need not know the list's order. If the item is
    // absent, the expectation fails without stopping the test and the index returned is one past
    // the end.
    int candidate(const std::string& item) const {
        const auto& items = weapons->candidateItems();
        const auto it = std::find(items.begin(), items.end(), item);
        EXPECT_NE(it, items.end()) << item;
        return static_cast<int>(it - items.begin());
    }
    static std::vector<std::string> keysAndValues(const std::vector<OdfEntry>& table) {
        std::vector<std::string> out;
        for (const OdfEntry& e : table)
            out.push_back(e.Key + "=" + e.Value);
        return out;
    }

    std::unique_ptr<WeaponsEditor> weapons;
};

// Rows keep the order of the object's weapon lines, not of their numbers, and hardpoints are
// matched by number: weapon12 comes first and takes weaponHardpoints12, though the line for 2
// stands before it.
TEST_F(WeaponsEditorTest, listsShowDisplayNamesBesideTheirHardpointsPairedByNumber) {
    loadShip({"weapon12 = \"gun1\"", "weapon2 = \"torp\"", "weaponHardpoints2 = \"hp03\"",
              "weaponHardpoints12 = \"hp01 hp02\"", "weapon1 = \"cloak\""});
    WeaponsEditor& e = open();
    EXPECT_EQ(e.weaponItems(),
              (std::vector<std::string>{" Gun One | gun1.odf", " Torpedo | torp.odf",
                                        " Cloak | cloak.odf"}));
    EXPECT_EQ(e.hardpointItems(), (std::vector<std::string>{"hp01 hp02", "hp03", ""}));
    EXPECT_EQ(e.headText(), "Federation Meridian Class's Weapons ");
    EXPECT_EQ(e.candidateItems(),
              (std::vector<std::string>{"Cloak | cloak.odf", "Torpedo | torp.odf",
                                        "Gun One | gun1.odf"}));
    EXPECT_TRUE(platform.messages.empty());

    // A weapon without hardpoints: Change Hardpoints waits, and OK writes no line for it.
    e.selectHardpoints(2);
    EXPECT_FALSE(e.changeHardpointsEnabled());
    e.selectHardpoints(0);
    EXPECT_TRUE(e.changeHardpointsEnabled());
    e.ok();
    doc.weapons = e.part();
    // OK numbers by row from 1: weapon12 becomes weapon1, weapon2 stays and weapon1 becomes
    // weapon3. Hardpoint lines take the new number of their row, and the third row, being empty,
    // gives none.
    EXPECT_EQ(keysAndValues(doc.weapons.Weapons),
              (std::vector<std::string>{"weapon1=gun1", "weapon2=torp", "weapon3=cloak"}));
    EXPECT_EQ(keysAndValues(doc.weapons.WeaponHardpoints),
              (std::vector<std::string>{"weaponHardpoints1=hp01 hp02", "weaponHardpoints2=hp03"}));
}

// The renumbering moves onto numbers still in use: 0 becomes 1 while the old 1 becomes 2.
// Hardpoints must follow their weapon and not their old number, or torp's would end up on gun1. On
// saving, a value of two hardpoints is written as two quoted strings.
TEST_F(WeaponsEditorTest, weaponZeroAndOneAreSavedAsOneAndTwo) {
    loadShip({"weapon0 = \"gun1\"", "weaponHardpoints0 = \"hp01\"", "weapon1 = \"torp\"",
              "weaponHardpoints1 = \"hp02 hp03\""});
    WeaponsEditor& e = open();
    e.ok();
    doc.weapons = e.part();
    EXPECT_EQ(save(), saved({{"weapons",
                              {"weapon1 = \"gun1\"", "weaponHardpoints1 = \"hp01\"",
                               "weapon2 = \"torp\"", "weaponHardpoints2 = \"hp02\" \"hp03\""}}}));
}

// The lists are parallel, row by row, so three weapons need three hardpoint entries even with a
// number used twice. gun1 takes hp01, torp hp04, and cloak the hp09 left over.
TEST_F(WeaponsEditorTest, twoHardpointLinesOfOneNumberKeepTheListsInStep) {
    loadShip({"weapon3 = \"gun1\"", "weaponHardpoints3 = \"hp01\"", "weaponHardpoints3 = \"hp09\"",
              "weapon4 = \"torp\"", "weaponHardpoints4 = \"hp04\"", "weapon3 = \"cloak\""});
    WeaponsEditor& e = open();
    EXPECT_EQ(e.weaponItems().size(), 3u);
    // Each line goes to one weapon: the second weapon3 takes the second line.
    EXPECT_EQ(e.hardpointItems(), (std::vector<std::string>{"hp01", "hp04", "hp09"}));
}

// weapon5 is the single weapon and OK makes it weapon1. The stray line for 1 would then stand
// beside hp05 for the same weapon, so it is dropped; 9 is no weapon's new number, so hp99 is kept.
// Stray lines have no row in the window.
TEST_F(WeaponsEditorTest,
       hardpointLinesWithoutAWeaponSurviveUnlessARenumberedWeaponCarriesTheirNumber) {
    loadShip({"weapon5 = \"gun1\"", "weaponHardpoints5 = \"hp05\"", "weaponHardpoints1 = \"hp90\"",
              "weaponHardpoints9 = \"hp99\""});
    WeaponsEditor& e = open();
    EXPECT_EQ(e.hardpointItems(), std::vector<std::string>{"hp05"});
    e.ok();
    doc.weapons = e.part();
    // weaponHardpoints1 would arm the renumbered weapon1; weaponHardpoints9 stays.
    EXPECT_EQ(keysAndValues(doc.weapons.WeaponHardpoints),
              (std::vector<std::string>{"weaponHardpoints1=hp05", "weaponHardpoints9=hp99"}));
    EXPECT_EQ(save(), saved({{"weapons",
                              {"weapon1 = \"gun1\"", "weaponHardpoints1 = \"hp05\"",
                               "weaponHardpoints9 = \"hp99\""}}}));
}

// Rows are numbered by position on OK, so leaving out a weapon whose file is missing or nameless
// would shift the later ones and lose its value. Both kinds get a placeholder row instead, and
// their hardpoints stay beside them.
TEST_F(WeaponsEditorTest, aWeaponThatCannotBeShownKeepsItsPlaceAndValue) {
    write("odf/weapons/noname.odf", "damage = 3\r\n");
    loadShip({"weapon1 = \"gun1\"", "weapon2 = \"lost\"", "weaponHardpoints2 = \"hp02\"",
              "weapon3 = \"noname\"", "weaponHardpoints3 = \"hp03\"", "weapon4 = \"gone\""});
    WeaponsEditor& e = open();
    EXPECT_EQ(e.weaponItems(), (std::vector<std::string>{
                                   " Gun One | gun1.odf", "(not found) | lost.odf",
                                   "(no wpnName line) | noname.odf", "(not found) | gone.odf"}));
    EXPECT_EQ(e.hardpointItems(), (std::vector<std::string>{"", "hp02", "hp03", ""}));
    // The missing files are named in one message that says what to do, not in the
    // handled-error report; the file without a name line is listed without a word.
    ASSERT_EQ(platform.messages.size(), 1u) << platform.texts().join("\n").toStdString();
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Information);
    // Carriage returns part the lines. An entry gives key, value and reason in the object's order;
    // noname is absent because its file could be read.
    EXPECT_EQ(platform.messages[0].text,
              "These weapons' files cannot be read for their names:\r"
              "weapon2 = lost: File not found: lost.odf, neither in the odf folder nor below it\r"
              "weapon4 = gone: File not found: gone.odf, neither in the odf folder nor below it\r\r"
              "They stay in the list as \"(not found)\" or \"(unreadable)\" and are saved as they "
              "are. To see their names, put their files in the odf folder or a folder below it "
              "(or make them readable) and open this window again; to drop them, remove them "
              "here.");
    e.ok();
    doc.weapons = e.part();
    EXPECT_EQ(keysAndValues(doc.weapons.Weapons),
              (std::vector<std::string>{"weapon1=gun1", "weapon2=lost", "weapon3=noname",
                                        "weapon4=gone"}));
}

// The candidate list reads every weapon file, but Enter takes the file the search finds
// first for that name, here one directly in the odf folder that names no weapon.
TEST_F(WeaponsEditorTest, aFileFoundFirstWithoutAWpnNameChangesNothingAndSaysWhy) {
    // A file directly in odf is found before odf/weapons/torp.odf, so this one answers for the
    // name torp.odf. The candidate list gets its Torpedo item from the weapons folder.
    write("odf/torp.odf", "damage = 3\r\n");
    loadShip({"weapon1 = \"gun1\"", "weaponHardpoints1 = \"hp07\""});
    WeaponsEditor& e = open();
    const std::vector<std::string> before = e.weaponItems();
    for (const bool adding : {true, false}) {
        SCOPED_TRACE(adding ? "Add" : "Change");
        // Cleared per pass, so the count of one below applies to this mode alone. The Change pass
        // also starts from what a refused Add has left.
        platform.messages.clear();
        e.selectWeapon(0);
        adding ? e.addNew() : e.change();
        e.chooseCandidate(candidate("Torpedo | torp.odf"));
        e.enter();
        EXPECT_EQ(e.weaponItems(), before);
        EXPECT_EQ(e.hardpointItems(), std::vector<std::string>{"hp07"});
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].icon, MsgIcon::Information);
        EXPECT_EQ(platform.messages[0].text,
                  QString(adding ? "Nothing was added" : "Nothing was changed") +
                      ": odf/torp.odf has no wpnName line, so it names no weapon. The game "
                      "finds this file first for torp.odf; rename or remove it to use the "
                      "weapon of that name.");
    }
    e.ok();
    doc.weapons = e.part();
    EXPECT_EQ(keysAndValues(doc.weapons.Weapons), std::vector<std::string>{"weapon1=gun1"});
}

TEST_F(WeaponsEditorTest, addGivesHp01AndChangeKeepsTheHardpoints) {
    loadShip({"weapon1 = \"gun1\"", "weaponHardpoints1 = \"hp07\""});
    WeaponsEditor& e = open();
    e.addNew();
    EXPECT_TRUE(e.newWeaponShown());
    EXPECT_FALSE(e.enterEnabled());
    e.chooseCandidate(candidate("Cloak | cloak.odf"));
    EXPECT_TRUE(e.enterEnabled());
    e.enter();
    EXPECT_FALSE(e.newWeaponShown());
    EXPECT_EQ(e.weaponItems().back(), " Cloak | cloak.odf");
    EXPECT_EQ(e.hardpointItems(), (std::vector<std::string>{"hp07", "hp01"}));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Weapon added.");
    EXPECT_EQ(platform.messages[0].title, "Success");
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Information);

    e.selectWeapon(0);
    e.change();
    // Both lists are locked while a weapon is being changed, so the selected row cannot move
    // before enter() replaces it.
    EXPECT_FALSE(e.weaponsListEnabled());
    EXPECT_FALSE(e.hardpointsListEnabled());
    e.chooseCandidate(candidate("Torpedo | torp.odf"));
    e.enter();
    EXPECT_TRUE(e.weaponsListEnabled());
    EXPECT_TRUE(e.hardpointsListEnabled());
    EXPECT_EQ(e.weaponItems(),
              (std::vector<std::string>{" Torpedo | torp.odf", " Cloak | cloak.odf"}));
    EXPECT_EQ(e.hardpointItems(), (std::vector<std::string>{"hp07", "hp01"}));
    EXPECT_EQ(platform.messages.back().text, "Weapon modified.");
    EXPECT_EQ(platform.messages.back().title, "Success");
    e.ok();
    doc.weapons = e.part();
    EXPECT_EQ(save(), saved({{"weapons",
                              {"weapon1 = \"torp\"", "weaponHardpoints1 = \"hp07\"",
                               "weapon2 = \"cloak\"", "weaponHardpoints2 = \"hp01\""}}}));
}

// The file name is what follows the last separator; cutting at the first would give "Right |
// odd.ODF". The upper-case extension is removed too, so the saved value is odd, and the row shows
// it with .odf in lower case.
TEST_F(WeaponsEditorTest, anItemWhoseNameHoldsTheSeparatorGivesItsFile) {
    weapon("odf/weapons/odd.ODF", "Left | Right");
    loadShip({});
    WeaponsEditor& e = open();
    e.addNew();
    e.chooseCandidate(candidate("Left | Right | odd.ODF"));
    e.enter();
    EXPECT_EQ(e.weaponItems(), std::vector<std::string>{" Left | Right | odd.odf"});
    e.ok();
    doc.weapons = e.part();
    EXPECT_EQ(keysAndValues(doc.weapons.Weapons), std::vector<std::string>{"weapon1=odd"});
    EXPECT_TRUE(doc.weapons.HasWeapons);
}

// A weapon file's first line holding "wpnName" gives the name, "=" or not: here none.
TEST_F(WeaponsEditorTest, theFirstLineHoldingTheKeyGivesTheNameAlsoWithoutEquals) {
    write("odf/weapons/plasma.odf", "// wpnName comes below\r\nwpnName = \"Plasma\"\r\n");
    loadShip({"weapon1 = \"plasma\""});
    // The name is empty, so the row starts with the separator. This differs from the "(no wpnName
    // line)" row: a line with the key exists, but it has no equals sign.
    EXPECT_EQ(open().weaponItems(), std::vector<std::string>{" | plasma.odf"});
    EXPECT_TRUE(platform.messages.empty());
}

// Removing a weapon takes its hardpoints row with it. Removing the last one clears HasWeapons, and
// OK then drops the hardpoint lines altogether, with them the stray weaponHardpoints7 that
// belonged to no weapon.
TEST_F(WeaponsEditorTest, removeAsksAndRemovingEveryWeaponDropsTheirHardpointLines) {
    loadShip({"weapon1 = \"gun1\"", "weaponHardpoints1 = \"hp01\"", "weapon2 = \"torp\"",
              "weaponHardpoints2 = \"hp02\"", "weaponHardpoints7 = \"hp77\""});
    WeaponsEditor& e = open();
    e.selectWeapon(1);
    e.selectHardpoints(1);
    // One for each remove() below: the first is refused and changes nothing, the next two are
    // confirmed.
    platform.answers = {MsgAnswer::No, MsgAnswer::Yes, MsgAnswer::Yes};
    e.remove();
    EXPECT_EQ(platform.messages.back().text,
              "Are you sure you want to remove the Torpedo | torp.odf from the Meridian Class?");
    EXPECT_EQ(e.weaponItems().size(), 2u);
    EXPECT_TRUE(e.removeEnabled());
    e.remove();
    EXPECT_EQ(platform.messages.back().text, "The weapon was removed.");
    EXPECT_EQ(e.hardpointItems(), std::vector<std::string>{"hp01"});
    // The removal leaves no row selected, so the buttons are off and row 0 must be selected before
    // the next remove().
    EXPECT_FALSE(e.removeEnabled());
    EXPECT_FALSE(e.changeEnabled());
    EXPECT_FALSE(e.changeHardpointsEnabled());
    EXPECT_TRUE(e.part().HasWeapons);
    e.selectWeapon(0);
    e.remove();
    EXPECT_FALSE(e.part().HasWeapons);
    e.ok();
    doc.weapons = e.part();
    // The old entries remain in the table; HasWeapons being false is what keeps them out of the
    // saved file.
    EXPECT_EQ(doc.weapons.Weapons.size(), 2u) << "left as it was";
    EXPECT_TRUE(doc.weapons.WeaponHardpoints.empty());
    EXPECT_EQ(save(), saved({}));
}

// The list is as empty as after removing the last weapon, but here nothing was removed, so OK
// leaves the hardpoint line alone and it is saved without a weapon beside it.
TEST_F(WeaponsEditorTest, anObjectWithoutWeaponsKeepsItsHardpointLines) {
    loadShip({"weaponHardpoints1 = \"hp01\""});
    WeaponsEditor& e = open();
    EXPECT_TRUE(e.weaponItems().empty());
    e.ok();
    doc.weapons = e.part();
    EXPECT_EQ(keysAndValues(doc.weapons.WeaponHardpoints),
              std::vector<std::string>{"weaponHardpoints1=hp01"});
    EXPECT_EQ(save(), saved({{"weapons", {"weaponHardpoints1 = \"hp01\""}}}));
}

TEST_F(WeaponsEditorTest, enteredHardpointsAreTakenAsTypedAndAnEmptyOneWritesNoLine) {
    loadShip({"weapon1 = \"gun1\"", "weaponHardpoints1 = \"hp01\"", "weapon2 = \"torp\"",
              "weaponHardpoints2 = \"hp02\""});
    WeaponsEditor& e = open();
    e.selectHardpoints(0);
    EXPECT_EQ(e.selectedHardpointList(), "hp01");
    // The text is not tidied. On saving it is split at single blanks, so hp01, two blanks and hp05
    // give three strings with an empty one in the middle.
    e.setSelectedHardpointList("hp01  hp05");
    e.activate(true);
    e.selectHardpoints(1);
    // An emptied text keeps its row, which holds the two lists in step.
    e.setSelectedHardpointList("");
    e.activate(true);
    EXPECT_EQ(e.weaponItems().size(), 2u) << "the lists are not filled again";
    EXPECT_EQ(e.hardpointItems(), (std::vector<std::string>{"hp01  hp05", ""}));
    e.ok();
    doc.weapons = e.part();
    EXPECT_EQ(save(), saved({{"weapons",
                              {"weapon1 = \"gun1\"", "weaponHardpoints1 = \"hp01\" \"\" \"hp05\"",
                               "weapon2 = \"torp\""}}}));
}

TEST_F(WeaponsEditorTest, cancelPutsTheWeaponsBack) {
    loadShip({"weapon1 = \"gun1\"", "weaponHardpoints1 = \"hp01\""});
    const Document before = doc;
    WeaponsEditor& e = open();
    e.selectWeapon(0);
    platform.answers = {MsgAnswer::Yes};
    e.remove();
    // The removal already shows in part(), so there is something for cancel() to undo.
    ASSERT_FALSE(e.part().HasWeapons);
    e.cancel();
    doc.weapons = e.part();
    EXPECT_TRUE(doc.weapons.HasWeapons);
    EXPECT_EQ(keysAndValues(doc.weapons.Weapons), keysAndValues(before.weapons.Weapons));
    EXPECT_EQ(keysAndValues(doc.weapons.WeaponHardpoints),
              keysAndValues(before.weapons.WeaponHardpoints));

    // An addition on an object without weapons is taken back too.
    WeaponsEditor& again = open();
    // This editor removes the last weapon and confirms with OK, which leaves the document with
    // HasWeapons false for the third opening.
    again.selectWeapon(0);
    platform.answers = {MsgAnswer::Yes};
    again.remove();
    again.ok();
    doc.weapons = again.part();
    WeaponsEditor& third = open();
    third.addNew();
    third.chooseCandidate(0);
    third.enter();
    ASSERT_TRUE(third.part().HasWeapons);
    third.cancel();
    doc.weapons = third.part();
    EXPECT_FALSE(doc.weapons.HasWeapons);
}

// Builds on WeaponsFixture directly: the constructor of WeaponsEditorTest writes files into both
// weapon folders, and these cases need one or both missing.
class WeaponFoldersTest : public WeaponsFixture {};

TEST_F(WeaponFoldersTest, aMissingWeaponFolderIsReportedOncePerOpening) {
    struct Case {
        const char* name;
        std::vector<std::string> weapons;
        QString description;
        std::vector<std::string> candidates;
    };
    const std::vector<Case> cases = {
        {"no special weapons",
         {"odf/weapons/torp.odf"},
         "Folder not found: odf/special_weapons",
         {"Torpedo | torp.odf"}},
        {"no weapons",
         {"odf/special_weapons/cloak.odf"},
         "Folder not found: odf/weapons",
         {"Torpedo | cloak.odf"}},
        {"neither", {}, "Folder not found: odf/special_weapons\rFolder not found: odf/weapons", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* folder : {"odf/weapons", "odf/special_weapons"})
            QDir(gameFile(QString::fromLatin1(folder))).removeRecursively();
        for (const std::string& file : c.weapons)
            weapon(QString::fromStdString(file), "Torpedo");
        platform.messages.clear();
        loadShip({});
        // Two editors, one after the other, show that the report comes again at the next opening
        // and once each time. The test does not take the first one's part() over into doc.
        for (int opening = 0; opening < 2; ++opening) {
            platform.messages.clear();
            WeaponsEditor e(app, doc);
            e.activate(false);
            EXPECT_EQ(e.candidateItems(), c.candidates);
            // Comparing the whole list checks the text and that there is a single message; with
            // both folders missing, their descriptions share it.
            EXPECT_EQ(platform.texts(), QStringList{report("LoadNewWeapons", "", c.description)});
            if (c.candidates.empty())
                continue;
            // Adding a weapon lists nothing again and says nothing of the folders.
            platform.messages.clear();
            e.addNew();
            e.chooseCandidate(0);
            e.enter();
            EXPECT_EQ(platform.texts(), QStringList{"Weapon added."});
        }
    }
}

/// A file layer in which the folders named "locked" cannot be listed and the files named
/// "unreadable.odf" cannot be read.
class LockedFolders : public FileSystem {
public:
    FolderContents listContents(const QString& folder) const override {
        refuse(folder);
        return FileSystem::listContents(folder);
    }

    std::string readBytes(const QString& path) const override {
        if (fileNameOf(path) == "unreadable.odf")
            throw FileError(QStringLiteral("File cannot be read: unreadable.odf (I/O error)"));
        return FileSystem::readBytes(path);
    }

private:
    static void refuse(const QString& folder) {
        // cleanPath drops a trailing slash, so a path ending in locked/ is recognized too.
        if (fileNameOf(QDir::cleanPath(folder)) == "locked")
            throw FileError(QStringLiteral("Folder cannot be listed: locked"));
    }
};

// Base classes are constructed in the order of their declaration. Holding the file layer in a
// first base makes it exist before WeaponsEditorTest receives its address, and outlive that base;
// as a member of the test fixture it would be constructed too late.
struct WithLockedFolders {
    LockedFolders locked;
};

class UnlistableFolderTest : private WithLockedFolders, public WeaponsEditorTest {
protected:
    UnlistableFolderTest() : WeaponsEditorTest(&locked) {}
};

// aaa sorts before weapons, so the weapon search meets aaa/locked before it reaches torp.odf, and
// the candidate walk meets weapons/locked before zzz, whose z.odf still ends the list. The two
// refusals read alike and make one report.
TEST_F(UnlistableFolderTest, isReportedOnceAndTheRestIsStillSearched) {
    weapon("odf/aaa/locked/x.odf", "X");
    weapon("odf/weapons/locked/x.odf", "X");
    weapon("odf/weapons/zzz/z.odf", "Z");
    loadShip({"weapon1 = \"torp\"", "weapon2 = \"gun1\"", "weapon3 = \"torp\""});
    WeaponsEditor& e = open();
    EXPECT_EQ(e.weaponItems(),
              (std::vector<std::string>{" Torpedo | torp.odf", " Gun One | gun1.odf",
                                        " Torpedo | torp.odf"}));
    EXPECT_EQ(e.candidateItems().back(), "Z | z.odf");
    EXPECT_EQ(platform.texts(), QStringList{report("Weapons / WRecursor ", "Meridian Class",
                                                   "Folder cannot be listed: locked")});
}

// A file that fails to read ends the candidate list, unlike a folder that fails to list: zz.odf,
// next in order, is missing, while the three found before it stay. The weapon list is filled all
// the same.
TEST_F(UnlistableFolderTest, anUnreadableCandidateEndsTheListWithOneReport) {
    weapon("odf/weapons/zzz/unreadable.odf", "U");
    weapon("odf/weapons/zzz/zz.odf", "ZZ");
    loadShip({"weapon1 = \"torp\""});
    WeaponsEditor& e = open();
    EXPECT_EQ(e.candidateItems(),
              (std::vector<std::string>{"Cloak | cloak.odf", "Torpedo | torp.odf",
                                        "Gun One | gun1.odf"}));
    EXPECT_EQ(platform.texts(), QStringList{report("LoadNewWeapons", "",
                                                   "File cannot be read: unreadable.odf (I/O "
                                                   "error)")});
    EXPECT_EQ(e.weaponItems(), std::vector<std::string>{" Torpedo | torp.odf"});
}

} // namespace

namespace {

/// Counts the reads of each file.
class CountingReads : public FileSystem {
public:
    std::string readBytes(const QString& path) const override {
        // Keyed by the bare file name, so files of one name in different folders would share a
        // count.
        ++reads[fileNameOf(path)];
        return FileSystem::readBytes(path);
    }
    mutable std::map<QString, int> reads;
};

struct WithCountedReads {
    CountingReads counting;
};

class CountedReadsTest : private WithCountedReads, public WeaponsEditorTest {
protected:
    CountedReadsTest() : WeaponsEditorTest(&counting) {}
    // The base holding the layer is private, so the test classes derived from this one cannot
    // reach counting themselves.
    const std::map<QString, int>& reads() const { return counting.reads; }
};

} // namespace

// The weapon list and the candidates read the same files: an opening reads each once,
// also a weapon the object names twice.
TEST_F(CountedReadsTest, anOpeningReadsEachWeaponFileOnce) {
    loadShip({"weapon1 = \"torp\"", "weapon2 = \"gun1\"", "weapon3 = \"torp\""});
    // A copy, not a reference, so that the reads made by open() do not change it.
    const auto before = reads();
    open();
    for (const char* file : {"torp.odf", "gun1.odf", "cloak.odf"}) {
        const auto was = before.find(file);
        const int earlier = was == before.end() ? 0 : was->second;
        // For torp.odf one read serves two weapon rows and its candidate item; cloak.odf is on no
        // weapon line and is read for the candidates alone.
        EXPECT_EQ(reads().at(file) - earlier, 1) << file;
    }
}
