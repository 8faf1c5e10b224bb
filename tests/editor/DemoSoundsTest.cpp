// The demo game tree lets a new user hear a sound: each demo ship's sounds editor lists
// the sounds of its first event, and the file Listen plays is a wave file in the demo's
// sounds folder.

#include "lists/SoundsFixture.h"

#include "editor/ObjectEditor.h"
#include "lists/SoundsEditor.h"

#include <QDirIterator>
#include <QFileInfo>

using namespace velko;
using namespace velko::test;

namespace {

class DemoSounds : public SoundsFixture {};

TEST_F(DemoSounds, everyDemoShipListsASoundThatPlays) {
    const QString source = QStringLiteral(VELKO_SOURCE_DIR "/examples/demo");
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        tree.add(QDir(source).relativeFilePath(path), readFile(path));
    }
    for (const char* ship : {"fdestroy.odf", "fcruise.odf", "fconst.odf", "kdestroy.odf",
                             "kcruise.odf", "kconst.odf"}) {
        SCOPED_TRACE(ship);
        doc = Document();
        ObjectEditor load(app, doc);
        ASSERT_EQ(load.load(tree.path("odf/ships/" + QString(ship))), LoadOutcome::Loaded);

        SoundsEditor editor(app, doc);
        editor.open();
        ASSERT_FALSE(editor.soundItems().empty());
        editor.selectSound(0);
        platform.sounds.clear();
        editor.listen();
        EXPECT_TRUE(platform.messages.empty()) << platform.texts().join("\n").toStdString();
        ASSERT_EQ(platform.sounds.size(), 1u);
        const std::string wave = readFile(platform.sounds[0]);
        EXPECT_EQ(wave.substr(0, 4), "RIFF");
        EXPECT_EQ(wave.substr(8, 8), "WAVEfmt ");
    }
}

} // namespace
