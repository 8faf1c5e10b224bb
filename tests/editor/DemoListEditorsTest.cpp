// The demo game tree shows off the build menu and craft names editors: its drydock builds
// four ships, one of them from a subfolder of odf/ships, and its scout has names on its
// possibleCraftNames line and on two continuation lines.

#include "editor/ObjectEditor.h"
#include "game/AppState.h"
#include "support/ScriptedPlatform.h"
#include "techtree/BuildMenuEditor.h"
#include "techtree/CraftNamesEditor.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace velko;
using namespace velko::test;

namespace {

class DemoListEditors : public ::testing::Test {
protected:
    DemoListEditors() {
        const QString source = QStringLiteral(VELKO_SOURCE_DIR "/examples/demo");
        QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            writeFile(dir.filePath(QDir(source).relativeFilePath(file)), readFile(file));
        }
        app.GameRoot = QDir::toNativeSeparators(dir.path()) + QDir::separator();
    }
    void load(const QString& relative) {
        ObjectEditor editor(app, doc);
        ASSERT_EQ(editor.load(QDir::toNativeSeparators(dir.filePath(relative))),
                  LoadOutcome::Loaded);
    }

    QTemporaryDir dir;
    ScriptedPlatform platform;
    AppState app{platform, QString()};
    Document doc;
};

TEST_F(DemoListEditors, theDrydockListsItsShipsByName) {
    load("odf/stations/fdock.odf");
    BuildMenuEditor editor(app, doc);
    editor.PopulateForm();
    EXPECT_EQ(editor.itemTexts(),
              (std::vector<std::string>{" Meridian Class | fdestroy.odf",
                                        " Halcyon Class | fcruise.odf", " Wren Class | fscout.odf",
                                        " Foundry Construction Ship | fconst.odf"}));
    // Every ship and station lying directly in odf/ships and odf/stations is offered; the
    // scout of the subfolder is not.
    qsizetype files = 0;
    for (const char* folder : {"odf/ships", "odf/stations"})
        files += QDir(dir.filePath(folder)).entryList(QDir::Files).size();
    EXPECT_EQ(editor.candidates().size(), static_cast<size_t>(files));
    EXPECT_NE(std::find(editor.candidates().begin(), editor.candidates().end(),
                        "Harbor Drydock | fdock.odf"),
              editor.candidates().end());
    for (const std::string& candidate : editor.candidates())
        EXPECT_EQ(candidate.find("Wren"), std::string::npos) << candidate;
    EXPECT_TRUE(platform.messages.empty()) << platform.texts().join("|").toStdString();
}

TEST_F(DemoListEditors, theScoutsNamesComeFromEveryLine) {
    load("odf/ships/refits/fscout.odf");
    CraftNamesEditor editor(app, doc);
    editor.load();
    EXPECT_EQ(editor.names(),
              (std::vector<std::string>{"Swift", "Osprey", "Harrier", "Lark", "Plover", "Tern",
                                        "Wren", "Kestrel", "Merlin"}));
    EXPECT_TRUE(platform.messages.empty()) << platform.texts().join("|").toStdString();
}

} // namespace
