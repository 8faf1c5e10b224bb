// A save tells whoever keeps the tree read which files it put in place, so that Where Used
// and Find read them anew.

#include "SafetyNetFixture.h"

#include "editor/SaveObject.h"

#include <QDir>

using namespace velko;
using namespace velko::test;

namespace {

TEST(SaveTellsWrittenFiles, everyFileTheSaveReplacedIsNamedOnce) {
    LoaderHarness h(kSafeGame);
    h.loadGiven(kSafeShip);
    ASSERT_EQ(h.outcome, LoadOutcome::Loaded);
    typeInto(h, "txtShields", "250");
    editTreesAndSound(h);
    QStringList told;
    h.app.filesWritten = [&](const QStringList& paths) { told << paths; };
    ASSERT_TRUE(saveObject(h.app, h.doc, h.form));
    QStringList relative;
    for (const QString& path : told)
        relative << QDir(h.tree.root()).relativeFilePath(path);
    relative.sort();
    EXPECT_EQ(relative,
              (QStringList{"events.dat", kSafeShip, "techtree/tech1.tt", "techtree/tech2.tt"}));
}

} // namespace
