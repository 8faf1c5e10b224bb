/*
 * Tests the command line from two sides. Most cases start the built program as a separate process
 * and compare its exit code and output streams; the last two call runCommandLine and
 * wantsCommandLine directly, since they supply the chosen root or the argument list themselves. In
 * these cases exit code 0 goes with a run that found no errors, 1 with errors in the checked tree
 * and 2 with a command that could not be carried out.
 */
#include "CheckFixture.h"

#include "check/CheckCommand.h"
#include "support/QtPrinting.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velko;
using namespace velko::test;

namespace {

// The -1 marks a process that did not end normally. No test expects it, so such a run cannot pass.
struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

/// Runs the program as a script would, with no display at all.
Outcome velko(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removed so that the child finds neither a display nor a platform choice in its environment,
    // even when the tests run on a desktop.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VELKO_EXECUTABLE), arguments);
    // Also false when the program could not be started; both cases give the default Outcome.
    if (!process.waitForFinished(20000))
        return {};
    // After a crash exitCode() has no meaning, so it is replaced by -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(CheckCommand, errorsGiveExitCodeOneAndTheReport) {
    const Outcome run = velko({QStringLiteral("--check"), fixtureTree()});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_EQ(run.out, expectedText(QStringLiteral("expected.txt")));
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

TEST(CheckCommand, warningsAloneGiveExitCodeZero) {
    const Outcome run = velko({QStringLiteral("--check"), demoTree()});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, expectedText(QStringLiteral("demo-expected.txt")));
}

TEST(CheckCommand, jsonIsTheOnlyThingOnStandardOutput) {
    const Outcome run = velko({QStringLiteral("--check"), QStringLiteral("--json"), fixtureTree()});
    EXPECT_EQ(run.exitCode, 1);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out.toUtf8(), &error);
    // Has to end the test: output that is not JSON gives an empty document, and the count below
    // would then merely read as 0.
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    EXPECT_EQ(document.object().value(QStringLiteral("errors")).toInt(), 10);
    EXPECT_EQ(run.out, expectedText(QStringLiteral("expected.json")));
}

struct UsageCase {
    const char* name;
    QStringList arguments;
    int exitCode;
    const char* outStarts; ///< what standard output begins with, or nullptr for nothing
    // A nullptr here leaves standard error unchecked, whereas a nullptr in outStarts demands that
    // standard output be empty.
    const char* errContains;
};

TEST(CheckCommand, usageAndItsMistakes) {
    // An existing folder with nothing in it, so the last case fails for the lack of an odf folder
    // and not for a wrong path.
    QTemporaryDir empty;
    const std::vector<UsageCase> cases = {
        {"help", {"--help"}, 0, "Usage: velko", nullptr},
        {"version", {"--version"}, 0, "velko 2.", nullptr},
        {"help after check", {"--check", "--help"}, 0, "Usage: velko", nullptr},
        {"unknown option", {"--check", "--colour"}, 2, nullptr, "unknown option --colour"},
        {"two roots", {"--check", "a", "b"}, 2, nullptr, "unexpected argument b"},
        {"json alone", {"--json"}, 2, nullptr, "--json goes with --check"},
        {"root without odf", {"--check", empty.path()}, 2, nullptr, "it has no odf folder"},
    };
    for (const UsageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = velko(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        if (c.outStarts) {
            EXPECT_TRUE(run.out.startsWith(QString::fromLatin1(c.outStarts)))
                << run.out.toStdString();
        } else {
            EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        }
        if (c.errContains) {
            EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.errContains)))
                << run.err.toStdString();
        }
    }
}

TEST(CheckCommand, withoutARootTheChosenOneIsChecked) {
    QStringList arguments = {QStringLiteral("--check")};
    QString text;
    QString errors;
    QTextStream out(&text);
    QTextStream err(&errors);
    // The arguments name no root, so it comes from the callback: the demo tree gives 0, and an
    // empty text further down gives 2 with a message.
    EXPECT_EQ(runCommandLine(arguments, out, err, [] { return demoTree(); }), 0);
    out.flush();
    EXPECT_EQ(text, expectedText(QStringLiteral("demo-expected.txt")));

    text.clear();
    EXPECT_EQ(runCommandLine(arguments, out, err, [] { return QString(); }), 2);
    err.flush();
    EXPECT_TRUE(errors.contains(QStringLiteral("no game root is chosen"))) << errors.toStdString();
}

TEST(CheckCommand, onlyItsOwnOptionsLeaveTheWindowOut) {
    EXPECT_TRUE(wantsCommandLine({QStringLiteral("--check")}));
    EXPECT_TRUE(wantsCommandLine({QStringLiteral("--version")}));
    // A plain start and Qt's own options must give false, or they would be taken for a command
    // line run.
    EXPECT_FALSE(wantsCommandLine({}));
    EXPECT_FALSE(wantsCommandLine({QStringLiteral("-platform"), QStringLiteral("offscreen")}));
}

} // namespace
