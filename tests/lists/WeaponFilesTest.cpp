// Where the weapons editor finds a weapon's ODF, and which files and lines give the
// weapons a user may add: tables of cases on small game trees.

#include "lists/WeaponsFixture.h"

#include "lists/WeaponFiles.h"

using namespace velko;
using namespace velko::test;

namespace {

// These tests write weapon files below the fixture's root, construct a WeaponFiles on that tree
// and compare its answers as paths relative to the root.
class WeaponFilesTest : public WeaponsFixture {
protected:
    QString relativeOf(const QString& path) const {
        return QDir(tree.root()).relativeFilePath(QDir::fromNativeSeparators(path));
    }
};

struct SearchCase {
    const char* name;
    std::vector<const char*> files;
    const char* wanted;
    /// The file found, relative to the game root; empty when none is.
    const char* found;
};

// The search takes a file directly in odf, else walks the subfolders in order, a folder's own
// files before its subfolders. A find below a folder is provisional for one step: with
// aaa/deep/gun.odf found, the own files of the next sibling bbb are still looked at, and
// bbb/gun.odf replaces it. bbb/inner is not entered, and if bbb itself has no match, ccc is not
// looked at either.
TEST_F(WeaponFilesTest, getFileSearchesTheOdfFolderThenItsSubfoldersByWRecursorsRule) {
    // On the order case: in upper case "W" (0x57) sorts before "_" (0x5F), so WEAPONS is searched
    // before _old; folding to lower case would put "w" (0x77) after "_" and reverse the result.
    const std::vector<SearchCase> cases = {
        {"directly in odf before any subfolder",
         {"odf/aaa/gun.odf", "odf/gun.odf"},
         "gun.odf",
         "odf/gun.odf"},
        {"letter case ignored, the name on disk opened",
         {"odf/weapons/GUN.ODF"},
         "gun.odf",
         "odf/weapons/GUN.ODF"},
        {"the first subfolder holding it wins",
         {"odf/aaa/gun.odf", "odf/bbb/gun.odf"},
         "gun.odf",
         "odf/aaa/gun.odf"},
        {"any depth",
         {"odf/weapons/beams/heavy/gun.odf"},
         "gun.odf",
         "odf/weapons/beams/heavy/gun.odf"},
        {"after a find below, the next sibling's files still win",
         {"odf/aaa/deep/gun.odf", "odf/bbb/gun.odf", "odf/ccc/gun.odf"},
         "gun.odf",
         "odf/bbb/gun.odf"},
        {"but the next sibling's subfolders are not searched",
         {"odf/aaa/deep/gun.odf", "odf/bbb/inner/gun.odf"},
         "gun.odf",
         "odf/aaa/deep/gun.odf"},
        {"and the sibling after it is not compared",
         {"odf/aaa/deep/gun.odf", "odf/bbb/other.odf", "odf/ccc/gun.odf"},
         "gun.odf",
         "odf/aaa/deep/gun.odf"},
        {"listing order folds letters to upper case",
         {"odf/_old/gun.odf", "odf/WEAPONS/gun.odf"},
         "gun.odf",
         "odf/WEAPONS/gun.odf"},
        {"missing", {"odf/weapons/other.odf"}, "gun.odf", ""},
        {"a name with a separator is never looked up",
         {"odf/weapons/gun.odf"},
         "weapons/gun.odf",
         ""},
        {"nor one that climbs out", {"secret.odf"}, "../secret.odf", ""},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Files of an earlier case would decide later ones: the odf/gun.odf of the first case
        // would win over any subfolder. The root itself goes too, so weapon() has to make the
        // folders again.
        QDir(tree.root()).removeRecursively();
        for (const char* file : c.files)
            weapon(file, "W");
        WeaponFiles weaponFiles(app, "Meridian Class");
        const std::optional<QString> found = weaponFiles.find(QString::fromLatin1(c.wanted));
        if (*c.found) {
            ASSERT_TRUE(found.has_value());
            EXPECT_EQ(relativeOf(*found), c.found);
        } else {
            // The streamed part runs just when the expectation fails, and then found holds a
            // value, so the dereference is valid.
            EXPECT_FALSE(found.has_value()) << found->toStdString();
        }
    }
    EXPECT_TRUE(platform.messages.empty());
}

// special_weapons gives its own files alone, so deep/not_listed.odf stays out, while weapons is
// walked in depth: first its own files by name, then beams with what lies below it, then torps.
// The extension does not matter, as t.txt shows, and odf/ships is no source of candidates.
TEST_F(WeaponFilesTest, candidatesAreSpecialWeaponsThenWeaponsThenItsSubfoldersDepthFirst) {
    for (const char* file :
         {"odf/weapons/zeta.odf", "odf/weapons/beams/heavy/h.odf", "odf/weapons/beams/b.odf",
          "odf/weapons/alpha.odf", "odf/weapons/torps/t.txt", "odf/special_weapons/s.odf",
          "odf/special_weapons/deep/not_listed.odf", "odf/ships/not_a_weapon.odf"})
        weapon(file, "W");
    WeaponFiles weaponFiles(app, "Meridian Class");
    QStringList relative;
    for (const QString& path : weaponFiles.candidatePaths())
        relative << relativeOf(path);
    EXPECT_EQ(relative, (QStringList{"odf/special_weapons/s.odf", "odf/weapons/alpha.odf",
                                     "odf/weapons/zeta.odf", "odf/weapons/beams/b.odf",
                                     "odf/weapons/beams/heavy/h.odf", "odf/weapons/torps/t.txt"}));
}

TEST_F(WeaponFilesTest, missingWeaponFoldersHoldNoCandidates) {
    WeaponFiles weaponFiles(app, "Meridian Class");
    EXPECT_TRUE(weaponFiles.candidatePaths().isEmpty());
    EXPECT_EQ(weaponFiles.missingCandidateFolders(),
              (QStringList{"odf/special_weapons", "odf/weapons"}));
    weapon("odf/weapons/gun.odf", "Gun");
    WeaponFiles again(app, "Meridian Class");
    EXPECT_EQ(again.candidatePaths().size(), 1);
    EXPECT_EQ(again.missingCandidateFolders(), QStringList{"odf/special_weapons"});
    EXPECT_TRUE(platform.messages.empty());
}

// The key counts wherever it stands in a line, so mywpnname matches while weaponName does not. A
// // makes a comment at the very start of the line; two spaces before it are enough to turn the
// line into a name. Hidden and BUG match inside words as well, so Debug is dropped.
TEST(CandidateNames, linesThatNameAWeapon) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {
        {"quotes removed and trimmed", "wpnName = \"  Gun One \"\r\n", {"Gun One"}},
        {"any letter case of the key", "WPNNAME=\"Gun\"\r\n", {"Gun"}},
        {"a // comment", "//wpnName = \"Old\"\r\n", {}},
        {"spaces before // are no comment", "  //wpnName = \"Spaced\"\r\n", {"Spaced"}},
        {"a # line", "#wpnName = \"X\"\r\n", {}},
        {"Hidden in any case", "wpnName = \"Hidden Gun\"\r\nwpnName = \"a HIDDEN b\"\r\n", {}},
        {"BUG in any case", "wpnName = \"BUG beam\"\r\nwpnName = \"Debug\"\r\n", {}},
        {"every line of the file", "wpnName = \"A\"\r\nx = 1\r\nwpnName = \"B\"\r\n", {"A", "B"}},
        {"LF and lone CR line ends",
         "wpnName = \"A\"\nwpnName = \"B\"\rwpnName = \"C\"",
         {"A", "B", "C"}},
        {"the text after the first =", "mywpnname = a = b\r\n", {"a = b"}},
        {"no = gives no name", "wpnName\r\n", {}},
        {"other keys", "weaponName = \"Gun\"\r\n\r\n   \r\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(candidateNames(c.bytes), c.names);
    }
}

// Unlike a candidate's name, this one keeps the blank after the equals sign: the text behind it is
// a space and the quoted name, the quotes go, and " Gun One" remains.
TEST(WeaponDisplayName, firstLineNamingItUntrimmed) {
    EXPECT_EQ(weaponDisplayName({"x = 1", "wpnName = \"Gun One\""}), " Gun One");
    // The display name is read from the first line that holds the key, a comment too.
    EXPECT_EQ(weaponDisplayName({"// WPNNAME = old", "wpnName = \"New\""}), " old");
    // No line with the key gives nullopt, which is distinct from the empty name below: the editor
    // lists the first as "(no wpnName line)" and the second with nothing before the separator.
    EXPECT_EQ(weaponDisplayName({"weaponName = \"Gun\""}), std::nullopt);
    // That line without "=" gives an empty name; a later line does not give one.
    EXPECT_EQ(weaponDisplayName({"// wpnName follows", "wpnName = \"Gun\""}), "");
}

} // namespace
