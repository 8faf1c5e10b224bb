#include "editor/ObjectEditor.h"

#include "game/AppState.h"
#include "support/FailingFileSystem.h"
#include "support/ScriptedPlatform.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace velko;
using namespace velko::test;

namespace {

class ObjectEditorTest : public ::testing::Test {
protected:
    // QTemporaryDir gives its path without a slash at the end, so the one GameRoot is to have is
    // added here.
    ObjectEditorTest() { app.GameRoot = dir.path() + QLatin1Char('/'); }

    /// Loads a file of the game tree into a new editor, through the dialog.
    std::unique_ptr<ObjectEditor> load(const QString& relative, const std::string& bytes) {
        writeFile(dir.filePath(relative), bytes);
        // The answer must be queued before load() is called, which takes it in place of a dialog.
        platform.openFiles.push_back(OpenFileChoice{
            QDir::toNativeSeparators(dir.filePath(relative)), QFileInfo(relative).fileName()});
        auto editor = std::make_unique<ObjectEditor>(app, doc);
        editor->load();
        return editor;
    }

    // The order of the members matters: the platform gets the address of files, and app gets the
    // platform and a path inside dir, so each must be built before what uses it.
    QTemporaryDir dir;
    FailingFileSystem files;
    ScriptedPlatform platform{&files};
    AppState app{platform, dir.filePath(QStringLiteral("velko.txt"))};
    Document doc;
};

TEST_F(ObjectEditorTest, addToOdfAppendsOneEntryPerBoxWithoutOne) {
    auto editor = load("odf/ships/a.odf", "unitName = \"A\"\r\nmass = 3\r\n");
    ASSERT_EQ(doc.keyLines.OdfProps.size(), 2u);
    const int shields = mainPropertyByControl("txtShields");
    const int statClass = mainPropertyByControl("txtStatClass");
    const int cls = mainPropertyByControl("txtClass");

    // Letters in an Int box are taken as typed.
    editor->form().fields[static_cast<size_t>(shields)].text = "lots";
    editor->AddToODF(shields);
    editor->AddToODF(statClass); // left empty: still gets its entry
    editor->AddToODF(shields);   // has its entry now: nothing more
    editor->AddToODF(cls);       // had its entry from the file

    ASSERT_EQ(doc.keyLines.OdfProps.size(), 4u);
    const OdfEntry& added = doc.keyLines.OdfProps[2];
    EXPECT_EQ(added.Key, "maxHealth");
    EXPECT_EQ(added.Value, "lots");
    EXPECT_EQ(added.ValueType, "Int");
    EXPECT_TRUE(added.IsMain);
    EXPECT_FALSE(added.QuoteEach);
    EXPECT_EQ(doc.keyLines.OdfProps[3].Key, "shipClass");
    EXPECT_EQ(doc.keyLines.OdfProps[3].Value, "");
    EXPECT_EQ(doc.keyLines.OdfProps[3].ValueType, "String");
    EXPECT_EQ(editor->form().fields[static_cast<size_t>(shields)].entry, 2u);
    EXPECT_EQ(editor->form().fields[static_cast<size_t>(statClass)].entry, 3u);
    EXPECT_EQ(editor->form().fields[static_cast<size_t>(cls)].entry, 0u);

    // Saved as typed, unquoted, with no warning.
    EXPECT_EQ(editor->save(), ObjectEditor::Next::Stay); // not activated yet: Save is off
    ASSERT_TRUE(editor->activate());
    EXPECT_EQ(editor->save(), ObjectEditor::Next::ReloadSaved);
    EXPECT_EQ(platform.texts(), QStringList{"All files successfully saved."});
    EXPECT_EQ(readFile(dir.filePath("odf/ships/a.odf")),
              "// Begin main properties\r\n\r\nunitName = \"A\"\r\nmaxHealth = lots\r\n"
              "shipClass = \"\"\r\n\r\n// End main properties\r\n\r\n"
              "// Begin misc properties\r\n\r\nmass = 3\r\n\r\n// End misc properties\r\n");
}

// A place the game check names (a file relative to the game root and a line) leads to
// the box whose value was read there, in the object's own file or a file it includes.
TEST_F(ObjectEditorTest, theBoxOfAPlaceIsTheOneReadThere) {
    writeFile(dir.filePath("odf/base/base.odf"), "maxHealth = 300\r\nbuildTime = 40\r\n");
    auto editor = load("odf/ships/a.odf", "// a ship\r\n#include \"base.odf\"\r\n"
                                          "unitName = \"A\"\r\nmass = 3\r\n"
                                          "tooltip = \"tt_a\"\r\nmaxHealth = 350\r\n");
    ASSERT_EQ(editor->loadOutcome(), LoadOutcome::Loaded)
        << platform.texts().join("|").toStdString();
    struct Place {
        const char* file;
        int line;
        const char* box;
    };
    const std::vector<Place> places = {
        {"odf/ships/a.odf", 3, "txtClass"},
        {"odf/ships/a.odf", 5, "txtTooltip"},
        {"odf/ships/a.odf", 6, "txtShields"},
        {"odf/base/base.odf", 2, "txtBuildTime"},
        // A key the object's own file sets again: the box shows the own value.
        {"odf/base/base.odf", 1, nullptr},
        // No box's key: a comment, the include, another list's key, beyond the end.
        {"odf/ships/a.odf", 1, nullptr},
        {"odf/ships/a.odf", 2, nullptr},
        {"odf/ships/a.odf", 4, nullptr},
        {"odf/ships/a.odf", 9, nullptr},
        {"odf/ships/a.odf", 0, nullptr},
        {"odf/ships/b.odf", 3, nullptr},
        {"events.dat", 3, nullptr},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(std::string(p.file) + ":" + std::to_string(p.line));
        const std::optional<int> field = editor->fieldAt(QString::fromLatin1(p.file), p.line);
        if (p.box)
            EXPECT_EQ(field, mainPropertyByControl(p.box));
        else
            EXPECT_EQ(field, std::nullopt);
    }
}

TEST_F(ObjectEditorTest, activationFollowsHowTheLoadEnded) {
    struct Case {
        const char* name;
        std::string bytes; // empty: the dialog is cancelled
        // The expected result of activate(). A broken load keeps its window open with the
        // properties on but Save off, while a refused or cancelled one does not stay.
        bool stays;
        bool saveEnabled;
    };
    const std::vector<Case> cases = {
        {"loaded", "unitName = \"A\"\r\n", true, true},
        {"refused", "weaponName = \"W\"\r\n", false, false},
        {"cancelled", "", false, false},
        {"broken", "#include \"gone.odf\"\r\nunitName = \"A\"\r\n", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Platform and document are shared by all cases, so messages of the case before must go
        // first.
        platform.messages.clear();
        std::unique_ptr<ObjectEditor> editor;
        if (c.bytes.empty()) {
            platform.openFiles.push_back(std::nullopt);
            editor = std::make_unique<ObjectEditor>(app, doc);
            editor->load();
        } else {
            editor = load(QStringLiteral("odf/%1.odf").arg(c.name), c.bytes);
        }
        // Even after a good load both are off until the window is activated.
        EXPECT_FALSE(editor->saveEnabled());
        EXPECT_FALSE(editor->propertiesEnabled());
        EXPECT_EQ(editor->activate(), c.stays);
        EXPECT_EQ(editor->saveEnabled(), c.saveEnabled);
        EXPECT_EQ(editor->propertiesEnabled(), c.stays);
        // Leaving asks only in a window that loaded its object.
        platform.messages.clear();
        platform.answers.push_back(MsgAnswer::No);
        editor->closeHandling();
        EXPECT_EQ(platform.messages.size(), c.saveEnabled ? 1u : 0u);
        // Only the loaded case asks and uses up the No; in the others it would be left over for
        // the next case.
        platform.answers.clear();
    }
}

TEST_F(ObjectEditorTest, failedSaveKeepsTheWindowAndItsQuestion) {
    const std::string original = "unitName = \"A\"\r\n// note\r\n";
    auto editor = load("odf/a.odf", original);
    ASSERT_TRUE(editor->activate());
    files.fail = FailingFileSystem::Fail::Move;
    EXPECT_EQ(editor->save(), ObjectEditor::Next::Stay);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.contains("Nothing was saved"));
    EXPECT_EQ(readFile(dir.filePath("odf/a.odf")), original);

    // A Yes whose save fails stops the command and keeps the window with its edits, for
    // every way of leaving it; once the save works, leaving goes on.
    struct Leave {
        const char* question;
        std::function<bool(ObjectEditor&)> leaves;
    };
    const std::vector<Leave> ways = {
        {"Save before exiting?",
         [](ObjectEditor& e) { return e.exit() != ObjectEditor::Next::Stay; }},
        {"Save before opening a different file?",
         [](ObjectEditor& e) { return e.open() != ObjectEditor::Next::Stay; }},
        {"Save before opening the new object wizard?",
         [](ObjectEditor& e) { return e.newObjectWizard() != ObjectEditor::Next::Stay; }},
        {"Save before closing?", [](ObjectEditor& e) { return e.closeHandling(); }},
    };
    for (const Leave& way : ways) {
        SCOPED_TRACE(way.question);
        files.fail = FailingFileSystem::Fail::Move;
        platform.messages.clear();
        platform.answers.push_back(MsgAnswer::Yes);
        EXPECT_FALSE(way.leaves(*editor));
        ASSERT_EQ(platform.messages.size(), 2u);
        EXPECT_EQ(platform.messages[0].text, way.question);
        EXPECT_TRUE(platform.messages[1].text.contains("Nothing was saved"));
        EXPECT_EQ(readFile(dir.filePath("odf/a.odf")), original);
    }
    files.fail = FailingFileSystem::Fail::None;
    platform.messages.clear();
    platform.answers.push_back(MsgAnswer::Yes);
    EXPECT_TRUE(editor->closeHandling());
    EXPECT_EQ(platform.texts().last(), "All files successfully saved.");
    EXPECT_NE(readFile(dir.filePath("odf/a.odf")), original);
}

} // namespace
