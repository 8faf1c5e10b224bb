// The demo game's trees read without a report and hold every kind of state.

#include "techtree/TechTreeFiles.h"
#include "techtree/TreeFixture.h"

#include <QDirIterator>

using namespace velko;
using namespace velko::test;

namespace {

using DemoTrees = TreeFixture;

// Copies the demo game's trees into the fixture's temporary folder, then reads that folder once
// for each object and compares whole records. A changed line number in a demo tree therefore fails
// this test just as a changed state does.
TEST_F(DemoTrees, readWithEveryKindOfState) {
    const QString source = QStringLiteral(VELKO_SOURCE_DIR "/examples/demo/techtree");
    // Takes the files directly in this folder, not those in subfolders. The iterator promises no
    // order, which does no harm: the expected order is the one ReadTechTrees gives.
    QDirIterator it(source, QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        treeFile(QFileInfo(path).fileName(), readFile(path));
    }
    struct Case {
        const char* object;
        std::vector<TechTree> trees;
    };
    const std::vector<Case> cases = {
        {"fcruise.odf",
         {{"c2_fed01.tt", {}, 7, -1},
          {"fulltech.tt", {}, 6, -3},
          {"tech1.tt", {"fyard.odf", "fdestroy.odf"}, 11, 2}}},
        {"kyard.odf",
         {{"c2_fed01.tt", {}, 11, -2},
          {"fulltech.tt", {}, 10, -3},
          {"tech1.tt", {"kstarbase.odf"}, 17, 1}}},
        {"fescort.odf",
         {{"c2_fed01.tt", {}, 8, -1},
          {"fulltech.tt", {}, 7, -3},
          {"tech1.tt", {"fyard.odf"}, 12, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        // The document's file name selects the entry to look for, so this replaces the fixture's
        // ship.odf before the trees are read.
        doc.OdfFileName = QString::fromLatin1(c.object);
        doc.trees.TechTrees = ReadTechTrees(app, doc).trees;
        EXPECT_EQ(doc.trees.TechTrees, c.trees);
    }
    EXPECT_TRUE(platform.messages.empty()) << platform.texts().join("|").toStdString();
}

} // namespace
