/*
 * Runs velko with --refs and --find on a small tree of three odf files and checks the exit code,
 * the printed references and the error text. Each test builds its own tree from the same table and
 * picks the folder velko starts in, because the form of the printed paths depends on it. Exit code
 * 0 goes with references found, 1 with none found and 2 with wrong use.
 */
#include "RunVelko.h"
#include "support/GameTree.h"
#include "support/QtPrinting.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

using namespace velko::test;

namespace {

const TreeFiles kTree = {
    {QStringLiteral("odf/base/shipbase.odf"), "hull = 1\r\n"},
    {QStringLiteral("odf/ships/fscout.odf"),
     "#include \"shipbase.odf\"\r\nunitName = \"Scout\"\r\nbuildItem1 = \"fprobe\"\r\n"},
    {QStringLiteral("odf/ships/fprobe.odf"), "unitName = \"Probe\"\r\n"},
};

TEST(RefsCommand, printsEachReferenceWithPathsTheShellOpens) {
    const GameTree tree(kTree);
    // FILE relative to the working folder; the paths printed relative to it too.
    const Outcome run = runVelko(
        {QStringLiteral("--refs"), QStringLiteral("odf/base/shipbase.odf"), QStringLiteral(".")},
        tree.root());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The whole output is compared, so a second reference or a missing line end fails too. The
    // include gives a bare file name, yet it counts as a reference to the file in odf/base.
    EXPECT_EQ(run.out,
              QStringLiteral("odf/ships/fscout.odf:1: include: #include \"shipbase.odf\"\n"));
    // From another folder, with an absolute FILE, the paths are absolute.
    const Outcome elsewhere = runVelko(
        {QStringLiteral("--refs"), tree.path(QStringLiteral("odf/ships/fprobe.odf")), tree.root()},
        QDir::rootPath());
    EXPECT_EQ(elsewhere.exitCode, 0) << elsewhere.err.toStdString();
    // The build item is written without .odf and still leads to fprobe.odf. The expected path is
    // brought to forward slashes, which matters on Windows.
    EXPECT_EQ(elsewhere.out,
              QDir::fromNativeSeparators(tree.path(QStringLiteral("odf/ships/fscout.odf"))) +
                  QStringLiteral(":3: build item: buildItem1 = \"fprobe\"\n"));
}

TEST(RefsCommand, findGivesJsonOnRequest) {
    const GameTree tree(kTree);
    const Outcome run =
        runVelko({QStringLiteral("--find"), QStringLiteral("hull"), QStringLiteral("."),
                  QStringLiteral("--as-seen"), QStringLiteral("--json")},
                 tree.root());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Output that is no JSON gives an empty array through this chain, so it fails at the size
    // check below and does not crash.
    const QJsonArray refs = QJsonDocument::fromJson(run.out.toUtf8())
                                .object()
                                .value(QStringLiteral("references"))
                                .toArray();
    ASSERT_EQ(refs.size(), 1);
    const QJsonObject ref = refs[0].toObject();
    EXPECT_EQ(ref.value(QStringLiteral("file")).toString(),
              QStringLiteral("odf/base/shipbase.odf"));
    EXPECT_EQ(ref.value(QStringLiteral("line")).toInt(), 1);
    EXPECT_EQ(ref.value(QStringLiteral("kind")).toString(),
              QStringLiteral("inherited by odf/ships/fscout.odf"));
    EXPECT_EQ(ref.value(QStringLiteral("object")).toString(),
              QStringLiteral("odf/ships/fscout.odf"));
}

struct ExitCase {
    QStringList arguments;
    int exitCode;
    // The start of the expected error text; an empty one demands that nothing at all is written
    // there.
    const char* err;
};

TEST(RefsCommand, exitCodesTellFoundNothingAndWrongUse) {
    const GameTree tree(kTree);
    // Finding nothing is silent and gives 1, as for fscout.odf, which nothing refers to. The cases
    // with 2 each explain themselves on the error output; where only "velko: " is given, the rest
    // of the wording is left open.
    const ExitCase cases[] = {
        {{QStringLiteral("--refs"), QStringLiteral("odf/ships/fscout.odf"), QStringLiteral(".")},
         1,
         ""},
        {{QStringLiteral("--find"), QStringLiteral("=nothing*"), QStringLiteral(".")}, 1, ""},
        {{QStringLiteral("--refs"), QStringLiteral("odf/ships/gone.odf"), QStringLiteral(".")},
         2,
         "velko: no such file: odf/ships/gone.odf\n"},
        {{QStringLiteral("--find"), QStringLiteral("weapon(1"), QStringLiteral("."),
          QStringLiteral("--regex")},
         2,
         "velko: weapon(1 is no valid regular expression"},
        {{QStringLiteral("--find"), QStringLiteral("hull"), QStringLiteral("odf")}, 2, "velko: "},
        {{QStringLiteral("--refs")}, 2, "velko: Missing value after '--refs'."},
        {{QStringLiteral("--refs"), QStringLiteral("odf/ships/fscout.odf"), QStringLiteral("."),
          QStringLiteral("--regex")},
         2,
         "velko: --regex does not go with --refs.\n"},
    };
    for (const ExitCase& c : cases) {
        const Outcome run = runVelko(c.arguments, tree.root());
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(u' ').toStdString();
        // Holds for both codes: no case here may print anything to the normal output, error texts
        // included.
        EXPECT_EQ(run.out, QString()) << c.arguments.join(u' ').toStdString();
        const QString err = QString::fromUtf8(c.err);
        EXPECT_TRUE(err.isEmpty() ? run.err.isEmpty() : run.err.startsWith(err))
            << run.err.toStdString();
    }
}

} // namespace
