// The demo game tree under examples/demo is what a new user opens first: every ship and
// station in it must load completely with the real load, with its tooltips, race and
// picture.

#include "editor/ObjectEditor.h"
#include "game/AppState.h"
#include "support/ScriptedPlatform.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velko;
using namespace velko::test;

namespace {

/// A copy of the demo tree, so that loading (which makes the file writable) leaves the
/// checked-in files alone.
QString copyDemoTree(const QTemporaryDir& dir) {
    const QString source = QStringLiteral(VELKO_SOURCE_DIR "/examples/demo");
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Keeping each path relative to the demo root gives the copy the same folders, so
        // "odf/ships/fdestroy.odf" is found below the temporary folder just as in the original
        // tree.
        writeFile(dir.filePath(QDir(source).relativeFilePath(path)), readFile(path));
    }
    return QDir::toNativeSeparators(dir.path()) + QDir::separator();
}

// What one object must show after loading. The file is relative to the odf folder, the two counts
// must match exactly, and picture says whether an image is expected at all.
struct DemoObject {
    const char* file;
    const char* caption;
    size_t weapons;
    size_t buildItems;
    bool picture;
};

TEST(DemoTree, everyShipAndStationLoadsCompletely) {
    // Deletes the copy when it goes out of scope, so it has to outlive the loop; root is only a
    // string and does not keep the folder.
    QTemporaryDir dir;
    const QString root = copyDemoTree(dir);
    // Written by hand, so a new demo object is tested once it has a row here. The caption is the
    // race followed by the unit name.
    const std::vector<DemoObject> objects = {
        {"ships/fdestroy.odf", "Federation Meridian Class", 3, 0, true},
        {"ships/fcruise.odf", "Federation Halcyon Class", 2, 0, false},
        {"ships/fconst.odf", "Federation Foundry Construction Ship", 0, 2, false},
        {"ships/kdestroy.odf", "Klingon Krath Class", 3, 0, true},
        {"ships/kcruise.odf", "Klingon Gorvak Class", 2, 0, true},
        {"ships/kconst.odf", "Klingon Tovar Construction Ship", 0, 2, false},
        {"stations/fstarbase.odf", "Federation Beacon Starbase", 1, 1, false},
        {"stations/fyard.odf", "Federation Anchor Shipyard", 0, 2, false},
        {"stations/kstarbase.odf", "Klingon Korvath Starbase", 1, 1, false},
        {"stations/kyard.odf", "Klingon Drek Shipyard", 0, 2, false},
    };
    for (const auto& object : objects) {
        SCOPED_TRACE(object.file);
        // A fresh platform, state and document for each object. With a shared editor the race name
        // of the object before could stay in the caption and hide a missing race.
        ScriptedPlatform platform;
        AppState app(platform, QString());
        app.GameRoot = root;
        Document doc;
        ObjectEditor editor(app, doc);
        EXPECT_EQ(
            editor.load(QDir::toNativeSeparators(dir.filePath("odf/" + QString(object.file)))),
            LoadOutcome::Loaded);
        const FormState& form = editor.form();

        // Loaded alone is not enough: a load that succeeds but shows a message fails here too.
        EXPECT_TRUE(platform.texts().isEmpty()) << platform.texts().join("\n").toStdString();
        EXPECT_EQ(form.caption, object.caption);
        EXPECT_NE(form.iconId, 0) << "the race is one of the six";
        for (const char* box : {"txtTooltip", "txtVerboseTooltip"})
            EXPECT_TRUE(form.field(box).lookedUp) << box << " found in the string table";
        EXPECT_FALSE(form.field("txtShields").text.empty()) << "included from the base file";
        EXPECT_EQ(doc.weapons.Weapons.size(), object.weapons);
        EXPECT_EQ(doc.buildMenu.BuildItems.size(), object.buildItems);
        EXPECT_TRUE(doc.sounds.HasSounds);
        EXPECT_TRUE(doc.hardpoints.HasHardpoints);
        // Compared in both directions, so a picture turning up for an object listed without one
        // also fails.
        EXPECT_EQ(!form.image.isNull(), object.picture);
    }
}

} // namespace
