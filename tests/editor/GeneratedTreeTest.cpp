// The generated game tree's description, which the benchmarks take when they share one
// generated tree, names exactly what the generator writes.

#include "support/GameTreeGenerator.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velko;

TEST(GeneratedTree, theDescriptionNamesWhatTheGeneratorWritesAndWritesNothing) {
    QTemporaryDir written;
    QTemporaryDir described;
    const bench::GeneratedTree tree = bench::generateGameTree(written.path(), bench::smallSize());
    // Describes the same folder the tree was just written to, because root and the object paths
    // depend on the folder and are compared as they stand.
    const bench::GeneratedTree description =
        bench::describeGameTree(written.path(), bench::smallSize());

    EXPECT_EQ(description.root, tree.root);
    EXPECT_EQ(description.heavyShip, tree.heavyShip);
    EXPECT_EQ(description.ordinaryShip, tree.ordinaryShip);
    EXPECT_EQ(description.objects, tree.objects);
    EXPECT_EQ(description.odfCount, tree.odfCount);
    for (const QString& object : description.objects)
        EXPECT_TRUE(QFileInfo(object).isFile()) << object.toStdString();
    // Counts the files on disk, subfolders included, so that odfCount is held against the folder
    // itself and not just against the other result.
    int odfs = 0;
    QDirIterator it(written.path(), {"*.odf"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++odfs;
    }
    EXPECT_EQ(odfs, tree.odfCount);

    // Needs a second, still empty folder: among the generator's files nothing would show whether
    // the description wrote one.
    bench::describeGameTree(described.path(), bench::smallSize());
    EXPECT_TRUE(QDir(described.path()).isEmpty());
}
