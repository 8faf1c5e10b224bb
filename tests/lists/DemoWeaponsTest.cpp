// The demo game tree's weapons: every weapon of every ship and station is found and
// named, the nested weapon folders are offered, and the escort's hardpoint lists fill the
// hardpoints editor.

#include "lists/HardpointsEditor.h"
#include "lists/WeaponsEditor.h"

#include "editor/ObjectEditor.h"
#include "support/GameFixture.h"

#include <QDir>
#include <QDirIterator>
#include <gtest/gtest.h>

using namespace velko;
using namespace velko::test;

namespace {

// Copies the example game from the source folder into the fixture's own tree, under the same
// relative paths, so the tests work on a copy. Each test then calls load() to fill doc from one
// object and builds its editors on that doc.
class DemoWeaponsTest : public ::testing::Test, protected GameFixture {
protected:
    DemoWeaponsTest() {
        // The macro has to expand to a string literal, because it is joined with the path at
        // compile time.
        const QString source = QStringLiteral(VELKO_SOURCE_DIR "/examples/demo");
        QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            tree.add(QDir(source).relativeFilePath(path), readFile(path));
        }
    }
    /// Loads an object of the demo tree as the editor window does.
    void load(const QString& relative) {
        // A fresh document drops the previous object's weapons, so the counts compared for one
        // object never include another's.
        doc = Document();
        ObjectEditor editor(app, doc);
        ASSERT_EQ(editor.load(tree.path("odf/" + relative)), LoadOutcome::Loaded);
    }
};

TEST_F(DemoWeaponsTest, everyWeaponIsFoundAndNamed) {
    QStringList objects;
    for (const char* folder : {"ships", "stations"})
        for (const QString& file : QDir(tree.path(QStringLiteral("odf/") + folder))
                                       .entryList({"*.odf"}, QDir::Files, QDir::Name))
            objects << QStringLiteral("%1/%2").arg(folder, file);
    // A missing or empty folder only gives an empty list, and the loop below would then pass
    // without checking anything.
    ASSERT_GE(objects.size(), 11);
    for (const QString& object : objects) {
        SCOPED_TRACE(object.toStdString());
        load(object);
        WeaponsEditor weapons(app, doc);
        weapons.activate(false);
        // The loop below sees only the items that are listed, so a weapon left out of the list
        // shows up here and nowhere else.
        EXPECT_EQ(weapons.weaponItems().size(), doc.weapons.Weapons.size());
        for (const std::string& item : weapons.weaponItems()) {
            EXPECT_EQ(item.find(WeaponsEditor::kNotFound), std::string::npos) << item;
            EXPECT_EQ(item.find(WeaponsEditor::kNoName), std::string::npos) << item;
        }
        EXPECT_TRUE(platform.messages.empty()) << platform.texts().join("\n").toStdString();
    }
}

TEST_F(DemoWeaponsTest, theEscortsWeaponsComeFromNestedFoldersAndItsHardpointsFillTheFields) {
    load("ships/fescort.odf");
    WeaponsEditor weapons(app, doc);
    weapons.activate(false);
    // These names start with a space, while the same weapons among the candidates below do not, so
    // the two lists cannot be compared item for item.
    EXPECT_EQ(weapons.weaponItems(), (std::vector<std::string>{" Pulse Phaser | fpulse.odf",
                                                               " Quantum Torpedo | fquantum.odf",
                                                               " Phaser Emitter | fphaser.odf",
                                                               " Tractor Beam | ftractor.odf"}));
    EXPECT_EQ(weapons.hardpointItems(),
              (std::vector<std::string>{"hp01 hp02", "hp03", "hp04 hp05", "hp06"}));
    const std::vector<std::string>& offered = weapons.candidateItems();
    // Only membership is checked, so the order of the candidates and further weapons in the demo
    // tree do not matter.
    for (const char* item : {"Pulse Phaser | fpulse.odf", "Quantum Torpedo | fquantum.odf",
                             "Cloaking Device | kcloak.odf"})
        EXPECT_NE(std::find(offered.begin(), offered.end(), item), offered.end()) << item;
    // An empty list would pass this loop, but the searches above have already ruled that out.
    for (const std::string& item : offered)
        EXPECT_EQ(item.find("Prototype"), std::string::npos) << item;

    HardpointsEditor hardpoints(app, doc);
    hardpoints.PopForm();
    size_t filled = 0;
    // Counts the fields that hold text without looking at which ones they are.
    for (size_t i = 0; i < kHardpointFieldCount; ++i)
        filled += hardpoints.text(i).isEmpty() ? 0 : 1;
    EXPECT_EQ(filled, 9u);
    EXPECT_TRUE(platform.messages.empty()) << platform.texts().join("\n").toStdString();
}

} // namespace
