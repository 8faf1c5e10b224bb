// Where each value comes from: the file of the include chain and its line in that file.

#include "LoaderHarness.h"

#include "document/IncludeChain.h"

#include <gtest/gtest.h>

using namespace velko;
using namespace velko::test;

namespace {

const QString kShip = QStringLiteral("odf/ships/a.odf");

// Both numbers count from 1. File 1 is the object's own file and the included ones follow along
// the chain, so in the case with three files mid.odf is 2 and top.odf is 3.
struct Origin {
    std::string key;
    int file;
    int line;
    const char* note; // the tooltip line; empty for the object's own file
};

struct OriginCase {
    const char* name;
    TreeFiles files;
    std::vector<Origin> origins;
};

// Gives the first entry with exactly this key, or null when there is none. The pointer leads into
// the document, so it is good only while that document and its list stay unchanged.
const OdfEntry* entryOf(const Document& doc, const std::string& key) {
    for (const OdfEntry& e : doc.keyLines.OdfProps)
        if (e.Key == key)
            return &e;
    return nullptr;
}

TEST(ChainOrigin, eachEntryNamesItsFileAndLine) {
    const std::vector<OriginCase> cases = {
        {"twoFilesTheOwnKeyWins",
         {{kShip, "unitName = A\r\n#include base.odf\r\n\r\nmaxHealth = 500\r\nown = 1\r\n"},
          {"odf/ships/base.odf", "// base\r\nmaxHealth = 100\r\nshieldRate = 6\r\n"}},
         {{"unitName", 1, 1, ""},
          {"maxHealth", 1, 4, ""},
          {"own", 1, 5, ""},
          {"shieldRate", 2, 3, "from odf/ships/base.odf, line 3"}}},
        {"baseFoundInASubfolder",
         {{kShip, "unitName = A\r\n#include \"deep.odf\"\r\n"},
          {"odf/common/bases/deep.odf", "\r\n\r\nshieldRate = 7\r\n"}},
         {{"shieldRate", 2, 3, "from odf/common/bases/deep.odf, line 3"}}},
        {"threeFiles",
         {{kShip, "unitName = A\r\n#include mid.odf\r\n"},
          {"odf/ships/mid.odf", "#include top.odf\r\nbuildTime = 60\r\nshieldRate = 5\r\n"},
          {"odf/top.odf", "shieldRate = 1\r\n// comment\r\nmaxHealth = 900\r\n"}},
         {{"buildTime", 2, 2, "from odf/ships/mid.odf, line 2"},
          {"shieldRate", 2, 3, "from odf/ships/mid.odf, line 3"},
          {"maxHealth", 3, 3, "from odf/top.odf, line 3"}}},
    };
    for (const OriginCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoaderHarness h(c.files);
        h.loadGiven(kShip);
        ASSERT_EQ(h.outcome, LoadOutcome::Loaded);
        for (const Origin& o : c.origins) {
            SCOPED_TRACE(o.key);
            const OdfEntry* e = entryOf(h.doc, o.key);
            // Stops before the null pointer would be read below.
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->OriginFile, o.file);
            EXPECT_EQ(e->OriginLine, o.line);
            EXPECT_EQ(inheritedNote(h.doc.Chain, *e, h.app.GameRoot), QString::fromLatin1(o.note));
        }
    }
}

TEST(ChainOrigin, hiddenLinesAndListItemsKeepTheirOrigin) {
    LoaderHarness h({{kShip, "unitName = A\r\nweapon1 = \"wa\"\r\n#include base.odf\r\n"},
                     {"odf/ships/base.odf", "weapon1 = \"wx\"\r\nweapon2 = \"wb\"\r\n"
                                            "possibleCraftNames = \"x\"\r\n\"Base One\"\r\n"}});
    h.loadGiven(kShip);
    ASSERT_EQ(h.outcome, LoadOutcome::Loaded);
    ASSERT_EQ(h.doc.weapons.Weapons.size(), 2u);
    EXPECT_EQ(h.doc.weapons.Weapons[0].OriginFile, 1);
    EXPECT_EQ(h.doc.weapons.Weapons[1].OriginFile, 2);
    EXPECT_EQ(h.doc.weapons.Weapons[1].OriginLine, 2);
    // The base's weapon1 lost to the own one and is missing from the weapon list, but it is kept
    // here with its line.
    ASSERT_EQ(h.doc.Chain.hidden.size(), 1u);
    EXPECT_EQ(h.doc.Chain.hidden[0].Key, "weapon1");
    EXPECT_EQ(h.doc.Chain.hidden[0].OriginLine, 1);
    ASSERT_EQ(h.doc.Chain.includedNameLines.size(), 1u);
    EXPECT_EQ(h.doc.Chain.includedNameLines[0].Value, "\"Base One\"");
    EXPECT_EQ(h.doc.Chain.includedNameLines[0].OriginLine, 4);
}

} // namespace
