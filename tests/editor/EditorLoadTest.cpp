/*
 * Loads small object files through a LoaderHarness and checks what is left in the document, the
 * form, the message list and the files on disk. A test hands its files to the harness, loads one
 * with loadChosen, which answers the open dialog, or with loadGiven, which passes by the dialog,
 * and then reads the results from the harness. Loads on one harness share its document and form,
 * and the tests of reloading and cancelling rely on that. Long and binary inputs are built by a
 * fixed rule, so the expected counts can be worked out exactly.
 */
#include "LoaderHarness.h"

#include "document/ClassifiedText.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace velko;
using namespace velko::test;

namespace {

// Compared as a whole string, and expected alike for a weapon file, a binary file and an empty
// file.
const QString kRefusal = QStringLiteral(
    "This ODF does not represent an in-game object. It may be a weapon or configuration file.");

TEST(EditorLoad, chosenFileSetsTheNamesAndPaths) {
    LoaderHarness h({{"Odf/ships/galaxy.odf", "unitName = Galaxy\r\n"}});
    // A stale path, so the checks below show that the chosen file replaces it.
    h.doc.OdfPath = "previous";
    h.loadChosen("Odf/ships/galaxy.odf");
    EXPECT_EQ(h.platform.openTitles, std::vector<QString>{"Open Object"});
    EXPECT_EQ(h.platform.openFilters,
              std::vector<QString>{"Object Definition Files (*.odf) | *.odf"});
    // The dialog opens in the odf folder with the spelling it has on disk, here a capital O.
    EXPECT_EQ(h.platform.openFolders, std::vector<QString>{h.tree.path("Odf")});
    EXPECT_EQ(h.doc.OdfPath, h.tree.path("Odf/ships/galaxy.odf"));
    EXPECT_EQ(h.doc.OdfFileName, "galaxy.odf");
    EXPECT_EQ(h.doc.DocPath, h.doc.OdfPath);
    // The folder keeps its closing separator, so folder plus file name gives the full path again.
    EXPECT_EQ(h.doc.OdfFolder, h.tree.path("Odf/ships") + QDir::separator());
    EXPECT_EQ(h.box("txtClass").text, "Galaxy");
    EXPECT_TRUE(h.messages().isEmpty());
    EXPECT_EQ(h.outcome, LoadOutcome::Loaded);
}

TEST(EditorLoad, givenFileIsLoadedWithoutTheDialog) {
    LoaderHarness h({{"odf/ships/galaxy.odf", "unitName = Galaxy\r\n"}});
    h.loadGiven("odf/ships/galaxy.odf");
    EXPECT_TRUE(h.platform.openTitles.empty());
    EXPECT_EQ(h.doc.DocPath, h.tree.path("odf/ships/galaxy.odf"));
    EXPECT_EQ(h.doc.OdfFolder, h.tree.path("odf/ships") + QDir::separator());
    EXPECT_EQ(h.box("txtClass").text, "Galaxy");
    // The names survive the reset, so the same file loads again.
    h.loadGiven("odf/ships/galaxy.odf");
    // Entry numbers count from 1, and 0 means that a box has no entry. A second load must replace
    // the entry, not add another, so the size stays 1.
    EXPECT_EQ(h.entryNumber("txtClass"), 1);
    EXPECT_EQ(h.doc.keyLines.OdfProps.size(), 1u);
}

TEST(EditorLoad, readOnlyObjectBecomesWritableAndStaysUnchanged) {
    for (bool given : {true, false}) {
        LoaderHarness h({{"odf/ships/galaxy.odf", "unitName = Galaxy\r\n"}});
        const QString path = h.tree.path("odf/ships/galaxy.odf");
        // Takes the write permission away from the owner, which the load has to give back without
        // touching the contents.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
        if (given)
            h.loadGiven("odf/ships/galaxy.odf");
        else
            h.loadChosen("odf/ships/galaxy.odf");
        EXPECT_TRUE(QFile::permissions(path) & QFile::WriteOwner) << given;
        EXPECT_EQ(readFile(path), "unitName = Galaxy\r\n") << given;
        EXPECT_EQ(h.box("txtClass").text, "Galaxy") << given;
    }
}

TEST(EditorLoad, cancelledDialogClosesTheWindowWithoutAWord) {
    LoaderHarness h({{"odf/ships/galaxy.odf", "unitName = Galaxy\r\n"}});
    h.loadGiven("odf/ships/galaxy.odf");
    // An empty answer stands for a cancelled dialog. The load before it fills the form, so there
    // is something to clear.
    h.platform.openFiles.push_back(std::nullopt);
    EXPECT_EQ(h.editor.load(), LoadOutcome::Cancelled);
    EXPECT_TRUE(h.messages().isEmpty());
    EXPECT_EQ(h.doc.OdfPath, h.tree.path("odf/ships/galaxy.odf"));
    // A cleared document holds one blank entry, not zero entries, while the path of the earlier
    // object stays.
    EXPECT_EQ(h.doc.keyLines.OdfProps.size(), 1u);
    EXPECT_EQ(h.doc.keyLines.OdfProps[0].Key, "");
    EXPECT_EQ(h.box("txtClass").text, "");
    EXPECT_EQ(h.entryNumber("txtClass"), 0);
}

TEST(EditorLoad, fileWithoutUnitNameIsRefused) {
    LoaderHarness h(
        {{"odf/weapons/phaser.odf", "// a weapon\r\nweaponName = \"Phaser\"\r\ndamage = 40\r\n"}});
    h.loadGiven("odf/weapons/phaser.odf");
    ASSERT_EQ(h.platform.messages.size(), 1u);
    EXPECT_EQ(h.platform.messages[0].text, kRefusal);
    EXPECT_EQ(h.platform.messages[0].title, kAppTitle);
    EXPECT_EQ(h.platform.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(h.platform.messages[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(h.outcome, LoadOutcome::Refused);
    // The refusal comes after the lines were sorted: weaponName and damage are kept as misc
    // entries, and the comment line is not counted.
    EXPECT_EQ(h.doc.misc.MiscProps.size(), 2u);
}

// Deterministic bytes of every value, NUL included, with line ends scattered in.
std::string binaryBytes() {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    unsigned state = 12345;
    for (int i = 0; i < 4096; ++i) {
        // Unsigned arithmetic wraps around by definition, so each run gives the same bytes.
        state = state * 1103515245u + 12345u;
        // Takes bits 16 to 23, because the lowest bits of such a generator repeat after a short
        // period.
        bytes.push_back(static_cast<char>((state >> 16) & 0xff));
    }
    return bytes;
}

// Gives count keys and then a unitName, so count + 1 entries. In an included file that last name
// is hidden by the object's own unitName.
std::string manyLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "key" + std::to_string(i) + " = " + std::to_string(i) + "\r\n";
    return text + "unitName = Other\r\n";
}

// An entries value of 0 means that the number of entries is not checked, not that there must be
// none.
struct BadInputCase {
    const char* name;
    TreeFiles files; // the object is the first file
    QStringList messages;
    size_t entries;
    std::string className;
};

TEST(EditorLoad, badInputGetsAClearReportAndChangesNothingOnDisk) {
    // In the second case a lone carriage return ends a line. The object gives unitName and
    // maxHealth, the base adds shieldRate, and its maxHealth of 9 is hidden, which makes 3
    // entries.
    const std::vector<BadInputCase> cases = {
        {"binaryFile", {{"odf/ships/a.odf", binaryBytes()}}, {kRefusal}, 0, ""},
        {"onlyCarriageReturns",
         {{"odf/ships/a.odf", "unitName = Cube\rmaxHealth = 5\r#include base.odf\r"},
          {"odf/ships/base.odf", "shieldRate = 3\rmaxHealth = 9"}},
         {},
         3,
         "Cube"},
        {"hundredThousandLinesInAnIncludedFile",
         {{"odf/ships/a.odf", "unitName = Big\r\n#include big.odf\r\n"},
          {"odf/ships/big.odf", manyLines(100000)}},
         {},
         100001,
         "Big"},
        {"emptyFile", {{"odf/ships/a.odf", ""}}, {kRefusal}, 1, ""},
    };
    for (const BadInputCase& c : cases) {
        LoaderHarness h(c.files);
        const auto before = h.tree.snapshot();
        h.loadGiven(c.files.front().first);
        EXPECT_EQ(h.messages(), c.messages) << c.name;
        if (c.entries > 0) {
            EXPECT_EQ(h.doc.keyLines.OdfProps.size(), c.entries) << c.name;
        }
        EXPECT_EQ(h.box("txtClass").text, c.className) << c.name;
        // Loaded and Refused are both accepted here; the expected messages tell the two apart.
        EXPECT_NE(h.outcome, LoadOutcome::Broken) << c.name;
        EXPECT_EQ(h.tree.snapshot(), before) << c.name;
    }
}

TEST(EditorLoad, countersHaveNoSixteenBitLimit) {
    LoaderHarness h({{"odf/ships/a.odf", "unitName = Big\r\n#include big.odf\r\n"},
                     {"odf/ships/big.odf", manyLines(40000)}});
    h.loadGiven("odf/ships/a.odf");
    EXPECT_TRUE(h.messages().isEmpty());
    EXPECT_EQ(h.doc.keyLines.OdfProps.size(), 40001u);
    const OdfEntry& last = h.doc.keyLines.OdfProps.back();
    EXPECT_EQ(last.Key, "key39999");
    EXPECT_EQ(last.LineNo, 40002);
    EXPECT_EQ(last.Level, 2);
}

// Every key of a large own file hides the same key of its base file, and a base file's
// key met twice is taken once.
TEST(EditorLoad, manyOwnKeysHideTheirBaseFilesKeys) {
    std::string base;
    // The base file has the 5,000 even keys from 0 to 9998, and key9998 once more at the end.
    for (int i = 0; i < 10000; i += 2)
        base += "key" + std::to_string(i) + " = base\r\n";
    base += "key9998 = again\r\n";
    // The include stands on the first line, yet the object's own keys must still win and come
    // first in the list.
    LoaderHarness h({{"odf/ships/a.odf", "#include big.odf\r\n" + manyLines(5000)},
                     {"odf/ships/big.odf", base}});
    h.loadGiven("odf/ships/a.odf");
    EXPECT_TRUE(h.messages().isEmpty());
    // The own file's 5,001 keys, then the base file's keys 5000 to 9998.
    ASSERT_EQ(h.doc.keyLines.OdfProps.size(), 5001u + 2500u);
    EXPECT_EQ(h.doc.keyLines.OdfProps[4999].Value, "4999");
    EXPECT_EQ(h.doc.keyLines.OdfProps[5001].Key, "key5000");
    EXPECT_EQ(h.doc.keyLines.OdfProps[5001].Value, "base");
    EXPECT_EQ(h.doc.keyLines.OdfProps.back().Key, "key9998");
    EXPECT_EQ(h.doc.keyLines.OdfProps.back().Level, 2);
    // The even keys below 5000 are hidden by the object's own, which makes 2,500, and the repeated
    // key9998 adds one. The first key9998 stays in force, so the value "again" ends up here.
    ASSERT_EQ(h.doc.Chain.hidden.size(), 2500u + 1u);
    EXPECT_EQ(h.doc.Chain.hidden.back().Value, "again");
}

TEST(EditorLoad, secondLoadLeavesNothingOfTheFirst) {
    // The first object puts something into many parts of the document, including a continuation
    // line of craft names, so that leftovers would show.
    LoaderHarness h({{"odf/ships/a.odf",
                      "unitName = A\r\nrace = borg\r\nweapon1 = w\r\nhardpoints = h\r\n"
                      "buildItem0 = b\r\neventDie = d\r\nfoo = 1\r\npossibleCraftNames = \"n\"\r\n"
                      "\tname\r\n"},
                     {"odf/ships/b.odf", "unitName = B\r\n"}});
    h.loadGiven("odf/ships/a.odf");
    h.loadGiven("odf/ships/b.odf");
    LoaderHarness only(TreeFiles{{"odf/ships/b.odf", "unitName = B\r\n"}});
    only.loadGiven("odf/ships/b.odf");
    // A harness that has only ever loaded b gives the expected state, so nothing has to be listed
    // by hand.
    EXPECT_EQ(classified(h.doc, h.form.fields), classified(only.doc, only.form.fields));
    EXPECT_EQ(h.doc.craftNames.CraftNameLines, std::vector<std::string>{""});
    EXPECT_TRUE(h.box("txtCostBiomatter").enabled);
    // The label, icon number and caption lie outside form.fields, so the comparison above does not
    // cover them.
    EXPECT_EQ(h.form.officersLabel, "(Officers)");
    EXPECT_EQ(h.form.iconId, 0);
    // The race name of the first object survives: b names no race.
    EXPECT_EQ(h.form.caption, "Borg B");
}

} // namespace
