// The weapons and build menu editors store a chosen file by the same rule: its name
// without ".odf" in any letter case, since the game adds the extension and finds the file
// in any case. The next opening finds the file again and shows it by its name.

#include "LoaderHarness.h"

#include "editor/SaveObject.h"
#include "lists/WeaponsEditor.h"
#include "platform/FileSystem.h"
#include "techtree/BuildMenuEditor.h"

#include <functional>
#include <gtest/gtest.h>

using namespace velko;
using namespace velko::test;

namespace {

const QString kYard = QStringLiteral("odf/stations/yard.odf");

struct NamesHarness : LoaderHarness {
    NamesHarness()
        : LoaderHarness({{kYard, "unitName = \"Yard\"\r\n"},
                         {"odf/weapons/GUN.ODF", "wpnName = \"Gun\"\r\n"},
                         {"odf/special_weapons/cloak.odf", "wpnName = \"Cloak\"\r\n"},
                         {"odf/ships/PATROL.ODF", "unitName = \"Patrol\"\r\n"}}) {
        loadGiven(kYard);
    }
    void reload() {
        EXPECT_TRUE(saveObject(app, doc, form)) << messages().join("\n").toStdString();
        doc = Document();
        loadGiven(kYard);
    }
};

int indexOf(const std::vector<std::string>& items, const std::string& item) {
    const auto found = std::find(items.begin(), items.end(), item);
    EXPECT_NE(found, items.end()) << item;
    return static_cast<int>(found - items.begin());
}

struct EditorCase {
    const char* name;
    /// Adds the candidate and confirms; gives the stored value.
    std::function<std::string(NamesHarness&)> addAndConfirm;
    /// The items of the editor opened again.
    std::string stored;
    std::function<std::vector<std::string>(NamesHarness&)> itemsOnOpening;
    std::vector<std::string> items;
};

TEST(ChosenFileNames, odfComesOffInAnyCaseInBothEditors) {
    const std::vector<EditorCase> cases = {
        {"weapons",
         [](NamesHarness& h) {
             WeaponsEditor weapons(h.app, h.doc);
             weapons.activate(false);
             weapons.addNew();
             weapons.chooseCandidate(indexOf(weapons.candidateItems(), "Gun | GUN.ODF"));
             weapons.enter();
             weapons.ok();
             h.doc.weapons = weapons.part();
             return std::string(h.doc.weapons.Weapons.at(0).Value);
         },
         "GUN",
         [](NamesHarness& h) {
             WeaponsEditor weapons(h.app, h.doc);
             weapons.activate(false);
             return weapons.weaponItems();
         },
         {" Gun | GUN.odf"}},
        {"build menu",
         [](NamesHarness& h) {
             BuildMenuEditor build(h.app, h.doc);
             build.PopulateForm();
             build.add();
             build.selectCandidate(indexOf(build.candidates(), "Patrol | PATROL.ODF"));
             build.enter();
             EXPECT_TRUE(build.ok());
             h.doc.buildMenu = build.part();
             return std::string(h.doc.buildMenu.BuildItems.at(0).Value);
         },
         "PATROL",
         [](NamesHarness& h) {
             BuildMenuEditor build(h.app, h.doc);
             build.PopulateForm();
             return build.itemTexts();
         },
         {" Patrol | PATROL.odf"}},
    };
    for (const EditorCase& c : cases) {
        SCOPED_TRACE(c.name);
        NamesHarness h;
        ASSERT_EQ(h.outcome, LoadOutcome::Loaded);
        EXPECT_EQ(c.addAndConfirm(h), c.stored);
        h.reload();
        h.platform.messages.clear();
        EXPECT_EQ(c.itemsOnOpening(h), c.items);
        EXPECT_TRUE(h.platform.messages.empty()) << h.messages().join("\n").toStdString();
    }
}

} // namespace
