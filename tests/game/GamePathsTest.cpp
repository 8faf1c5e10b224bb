// Which files named by game files may be opened: those inside the game root, links
// resolved.

#include "game/FolderListings.h"
#include "game/GamePaths.h"

#include "platform/FileSystem.h"
#include "support/ScriptedPlatform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velko;
using velko::test::writeFile;

namespace {

// A game folder, a sibling whose name begins the same and a private folder are created, with links
// crossing between them. Each path is then judged by the free function insideGameRoot and by the
// FolderListings method of that name, which must agree. What counts is where a path leads once
// links and ".." are resolved, not how it is spelled.
TEST(GamePaths, onlyFilesInsideTheGameRootAfterLinksAreInside) {
    QTemporaryDir dir;
    const QDir top(dir.path());
    writeFile(top.filePath("game/odf/ships/a.odf"), "x");
    // "game2" begins with "game", so comparing the paths as plain text without a separator after
    // the root would wrongly take this file as inside.
    writeFile(top.filePath("game2/odf/b.odf"), "x");
    writeFile(top.filePath("private/secret.odf"), "x");
    // The three links cover a file link leading out, a file link leading in and a folder link
    // leading out. Without them the link cases would prove nothing, so a failure to create one
    // ends the test.
    ASSERT_TRUE(QFile::link(top.filePath("private/secret.odf"), top.filePath("game/odf/out.odf")));
    ASSERT_TRUE(QFile::link(top.filePath("game/odf/ships/a.odf"), top.filePath("private/in.odf")));
    ASSERT_TRUE(QFile::link(top.filePath("private"), top.filePath("game/odf/priv")));
    FileSystem files;
    // This form of the root ends in a separator; the loop also passes it without one, and the
    // answers must be the same.
    const QString root = QDir::toNativeSeparators(top.filePath("game")) + QDir::separator();
    struct Case {
        const char* name;
        QString path;
        bool inside;
    };
    // A file need not exist to be inside, but the folders leading to it are still resolved:
    // game/odf/priv/SECRET.ODF leads to the private folder and is refused although the file is
    // missing. The root itself does not count as inside.
    const std::vector<Case> cases = {
        {"fileBelow", top.filePath("game/odf/ships/a.odf"), true},
        {"nativeSeparators", QDir::toNativeSeparators(top.filePath("game/odf/ships/a.odf")), true},
        {"missingFileBelow", top.filePath("game/odf/none.odf"), true},
        {"dotDotStayingInside", top.filePath("game/odf/ships/../ships/a.odf"), true},
        {"dotDotClimbingOut", top.filePath("game/odf/ships/../../../private/secret.odf"), false},
        {"absoluteElsewhere", top.filePath("private/secret.odf"), false},
        {"linkPointingOut", top.filePath("game/odf/out.odf"), false},
        {"folderLinkPointingOut", top.filePath("game/odf/priv/secret.odf"), false},
        {"missingFileBehindAFolderLink", top.filePath("game/odf/priv/SECRET.ODF"), false},
        {"linkFromOutsidePointingIn", top.filePath("private/in.odf"), true},
        {"siblingWithTheSameBeginning", top.filePath("game2/odf/b.odf"), false},
        {"theRootItself", top.filePath("game"), false},
        {"empty", QString(), false},
    };
    // A scan's listings answer the same, each case twice from their remembered identities.
    FolderListings listings(files);
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            EXPECT_EQ(insideGameRoot(files, root, c.path), c.inside) << c.name;
            EXPECT_EQ(insideGameRoot(files, top.filePath("game"), c.path), c.inside) << c.name;
            EXPECT_EQ(listings.insideGameRoot(root, c.path), c.inside) << c.name;
            EXPECT_EQ(listings.insideGameRoot(top.filePath("game"), c.path), c.inside) << c.name;
        }
    }
    // An empty root contains nothing, not even a file that is inside the real one.
    EXPECT_FALSE(insideGameRoot(files, QString(), top.filePath("game/odf/ships/a.odf")));
}

} // namespace
