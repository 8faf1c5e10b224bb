// The recent objects list: its lines in the settings file, the order and the limit of
// eight, the objects of other game roots, a file gone since, and a settings file that
// cannot take the list.

#include "shell/RecentObjects.h"
#include "game/AppState.h"
#include "shell/SettingsFile.h"
#include "support/GameTree.h"
#include "support/ScriptedPlatform.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace velko;
using namespace velko::test;

namespace {

class RecentObjectsTest : public ::testing::Test {
protected:
    RecentObjectsTest() {
        for (int i = 1; i <= 10; ++i)
            tree.add(QStringLiteral("game/odf/ships/s%1.odf").arg(i),
                     "unitName = \"Ship " + std::to_string(i) + "\"\r\n");
        tree.add("other/odf/ships/far.odf", "unitName = Far\r\n");
        app.GameRoot = tree.path("game") + QLatin1Char('/');
    }

    QString ship(int i) const { return tree.path(QStringLiteral("game/odf/ships/s%1.odf").arg(i)); }
    std::string settings() const { return readFile(tree.path("velko.txt")); }
    std::string line(int slot, const QString& path) const {
        return "recent" + std::to_string(slot) + "=" + path.toStdString() + "\r\n";
    }

    GameTree tree;
    ScriptedPlatform platform;
    AppState app{platform, tree.path("velko.txt")};
};

TEST_F(RecentObjectsTest, NewestFirstAtMostEightOtherLinesKeptInPlace) {
    writeFile(tree.path("velko.txt"), "disableconfirm=0\r\nkeepincludes=1\r\n");
    RecentObjects recent(app);
    for (int i = 1; i <= 10; ++i)
        recent.noteOpened(ship(i), QStringLiteral("Ship %1").arg(i));
    // Opening an object already listed moves it to the top.
    recent.noteOpened(ship(5), QStringLiteral("Ship 5"));

    const std::vector<QString> expected = {ship(5), ship(10), ship(9), ship(8),
                                           ship(7), ship(6),  ship(4), ship(3)};
    EXPECT_EQ(recent.listed(), expected);
    std::string after = "disableconfirm=0\r\nkeepincludes=1\r\n";
    for (int slot = 1; slot <= 8; ++slot)
        after += line(slot, expected[size_t(slot - 1)]);
    EXPECT_EQ(settings(), after);
    EXPECT_TRUE(platform.messages.empty());

    // A later run reads the same list back, in that order.
    EXPECT_EQ(RecentObjects(app).listed(), expected);
}

TEST_F(RecentObjectsTest, TheListIsRewrittenWhereItStoodAndReadBySlot) {
    writeFile(tree.path("velko.txt"), "dir=/x/\r\n" + line(2, ship(2)) + "selected=/x/\r\n" +
                                          line(1, ship(1)) + "recent9=/ignored\r\n" +
                                          "recentlyUsed=kept\r\n");
    RecentObjects recent(app);
    EXPECT_EQ(recent.listed(), (std::vector<QString>{ship(1), ship(2)}));
    recent.noteOpened(ship(3), QStringLiteral("Ship 3"));
    EXPECT_EQ(settings(), "dir=/x/\r\n" + line(1, ship(3)) + line(2, ship(1)) + line(3, ship(2)) +
                              "selected=/x/\r\nrecent9=/ignored\r\nrecentlyUsed=kept\r\n");
}

TEST_F(RecentObjectsTest, OnlyObjectsOfTheRootInUseAreListedAndNoted) {
    const QString far = tree.path("other/odf/ships/far.odf");
    writeFile(tree.path("velko.txt"), line(1, far) + line(2, ship(1)));
    RecentObjects recent(app);
    EXPECT_EQ(recent.listed(), std::vector<QString>{ship(1)});
    // An object outside the root in use is not noted; the other root's entry waits.
    recent.noteOpened(far, QStringLiteral("Far"));
    EXPECT_EQ(settings(), line(1, far) + line(2, ship(1)));
    app.GameRoot = tree.path("other") + QLatin1Char('/');
    EXPECT_EQ(recent.listed(), std::vector<QString>{far});
    app.GameRoot.clear();
    EXPECT_TRUE(recent.listed().empty());
}

TEST_F(RecentObjectsTest, MenuTextsNameClassAndPathWithTheirNumber) {
    tree.add("game/odf/ships/plain.odf", "race = fed\r\n");
    tree.add("game/odf/ships/amp.odf", "UNITNAME=R&D\r\n");
    writeFile(tree.path("velko.txt"), line(1, ship(2)));
    RecentObjects recent(app);
    EXPECT_EQ(recent.itemText(0, ship(2)), QStringLiteral("&1 Ship 2  odf/ships/s2.odf"));
    EXPECT_EQ(recent.itemText(7, tree.path("game/odf/ships/plain.odf")),
              QStringLiteral("&8 plain  odf/ships/plain.odf"));
    EXPECT_EQ(recent.itemText(2, tree.path("game/odf/ships/amp.odf")),
              QStringLiteral("&3 R&&D  odf/ships/amp.odf"));
    // What the window noted as the class wins over the file.
    recent.noteOpened(ship(2), QStringLiteral("Typed"));
    EXPECT_EQ(recent.itemText(0, ship(2)), QStringLiteral("&1 Typed  odf/ships/s2.odf"));
}

TEST_F(RecentObjectsTest, AFileGoneSinceLeavesTheListWithAMessage) {
    writeFile(tree.path("velko.txt"), line(1, ship(1)) + line(2, ship(2)));
    RecentObjects recent(app);
    EXPECT_TRUE(recent.stillThere(ship(2)));
    ASSERT_TRUE(QFile::remove(ship(2)));
    EXPECT_FALSE(recent.stillThere(ship(2)));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.contains(QStringLiteral("s2.odf no longer exists")));
    EXPECT_EQ(recent.listed(), std::vector<QString>{ship(1)});
    EXPECT_EQ(settings(), line(1, ship(1)));
}

TEST_F(RecentObjectsTest, AReadOnlySettingsFileKeepsTheListForThisRunOnly) {
    const std::string before = "disableconfirm=0\r\n" + line(1, ship(1));
    writeFile(tree.path("velko.txt"), before);
    ASSERT_TRUE(QFile::setPermissions(tree.path("velko.txt"), QFileDevice::ReadOwner));
    RecentObjects recent(app);
    recent.noteOpened(ship(2), QStringLiteral("Ship 2"));
    recent.noteOpened(ship(3), QStringLiteral("Ship 3"));
    EXPECT_EQ(recent.listed(), (std::vector<QString>{ship(3), ship(2), ship(1)}));
    EXPECT_EQ(settings(), before);
    // Said once in the run, not at every opening.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.contains(QStringLiteral("read-only")));
    EXPECT_TRUE(platform.messages[0].text.contains(QStringLiteral("for this run only")));
    EXPECT_EQ(RecentObjects(app).listed(), std::vector<QString>{ship(1)});
    QFile::setPermissions(tree.path("velko.txt"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(RecentObjectsTest, AMissingSettingsFileIsCreatedWithTheList) {
    RecentObjects recent(app);
    EXPECT_TRUE(recent.listed().empty());
    recent.noteOpened(ship(1), QStringLiteral("Ship 1"));
    EXPECT_EQ(settings(), line(1, ship(1)));
}

} // namespace
