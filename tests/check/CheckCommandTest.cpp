/*
 * Tests the command line from its arguments to its exit code, standard output and standard error.
 * Most runs go through runVelko, while inProcess calls runCommandLine directly where a test has to
 * supply the chosen root or a file layer of its own. Both give an Outcome, which is held against
 * the expected reports of the fixture trees, against a second run, or against fixed messages.
 * Tests that edit files or need folders around the game work on a copy in a temporary folder, so
 * the source tree stays as it is. Exit code 0 stands for a run without errors, 1 for a check that
 * found some, and 2 for a run that could not be done as asked.
 */
#include "CheckFixture.h"
#include "RunVelko.h"

#include "check/CheckCommand.h"
#include "check/CommandLine.h"
#include "platform/FileSystem.h"
#include "support/QtPrinting.h"

#include <QBuffer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace velko;
using namespace velko::test;

namespace {

/// Runs the command line in this process, over the file layer given.
Outcome inProcess(const QStringList& arguments, const std::function<QString()>& chosenRoot,
                  FileSystem* files = nullptr) {
    // The buffers stand in for the two output streams. They have to be open before the run,
    // because a QBuffer that is not open takes no writes and the Outcome would come back empty.
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    const CommandEnvironment environment{out, err, chosenRoot, QStringLiteral("/"), files};
    const int exitCode = runCommandLine(arguments, environment);
    return {exitCode, QString::fromUtf8(out.data()), QString::fromUtf8(err.data())};
}

/// A report of the fixtures: its problem lines, then its summary line.
struct Report {
    // Holds its closing line break, so it compares directly with standard output.
    QString lines;
    QString summary;
};
// Splits the text at its last line. The search starts at -2, the character before the closing line
// break, so it finds the break that ends the line above: in "a\nb\nS\n" it starts at index 4,
// finds index 3, and gives the lines "a\nb\n" and the summary "S\n". With no earlier break
// lastIndexOf gives -1, so the lines are empty and the whole text is the summary. The "(cannot
// read ...)" text of expectedText ends up there too and shows in the failed comparison.
Report expectedReport(const QString& name) {
    const QString text = expectedText(name);
    const qsizetype last = text.lastIndexOf(u'\n', -2) + 1;
    return {text.left(last), text.mid(last)};
}

/// The path at the start of a report's line, before ":line:".
QString pathOfLine(const QString& line) {
    // The lazy group ends at the first colon that is followed by a number and a severity, so other
    // colons in a path do not cut it short. "odf/ships/fgunboat.odf:5: warning: ..." gives
    // "odf/ships/fgunboat.odf"; a line of another form gives an empty string.
    static const QRegularExpression place(QStringLiteral("^(.*?):(\\d+): (error|warning): "));
    return place.match(line).captured(1);
}

// Problems go to standard output and the summary to standard error, so output that is piped on
// holds nothing but problem lines.
TEST(CheckCommand, errorsGiveExitCodeOneTheProblemsAndTheSummaryApart) {
    const Outcome run = runVelko({QStringLiteral("--check"), QStringLiteral(".")}, fixtureTree());
    const Report expected = expectedReport(QStringLiteral("expected.txt"));
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_EQ(run.out, expected.lines);
    EXPECT_EQ(run.err, expected.summary);
}

// The demo tree has warnings and no errors. They are printed in full but leave the exit code at 0,
// so a script that stops on failure goes on.
TEST(CheckCommand, warningsAloneGiveExitCodeZero) {
    const Outcome run = runVelko({QStringLiteral("--check"), QStringLiteral(".")}, demoTree());
    const Report expected = expectedReport(QStringLiteral("demo-expected.txt"));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, expected.lines);
    EXPECT_EQ(run.err, expected.summary);
}

// With --json the summary still goes to standard error, word for word as in the text report.
TEST(CheckCommand, jsonIsTheOnlyThingOnStandardOutput) {
    const Outcome run = runVelko(
        {QStringLiteral("--check"), QStringLiteral("--json"), QStringLiteral(".")}, fixtureTree());
    EXPECT_EQ(run.exitCode, 1);
    QJsonParseError error;
    // Parsing comes before the comparison with the expected text, so output that is no JSON is
    // told as such and ends the test here.
    const QJsonDocument document = QJsonDocument::fromJson(run.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    EXPECT_EQ(document.object().value(QStringLiteral("errors")).toInt(), 10);
    EXPECT_EQ(run.out, expectedText(QStringLiteral("expected.json")));
    EXPECT_EQ(run.err, expectedReport(QStringLiteral("expected.txt")).summary);
}

// Run from another folder, every path of the report (at the start of a line, in the text
// and in brackets) opens from there; the report is otherwise the one from the root.
TEST(CheckCommand, pathsOpenFromTheFolderTheCommandRanIn) {
    // The copy becomes the folder "game" in here. Having it in a temporary folder lets the test
    // create sibling folders from which the root is reached by climbing.
    QTemporaryDir dir;
    copyTree(fixtureTree(), dir.path());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("elsewhere/deep")));
    // Ends in a slash because it also serves as the prefix that is cut from the report below.
    const QString absolute = dir.path() + QStringLiteral("/game/");
    // The root is what is typed after --check, run in folder; the prefix is what the report should
    // then put before each path. The first case shows that a root typed without a slash gets one:
    // "game" gives "game/".
    const struct {
        const char* name;
        QString folder;
        QString root;
        QString prefix;
    } cases[] = {
        {"a folder below", dir.path(), QStringLiteral("game"), QStringLiteral("game/")},
        {"climbing out", dir.path() + QStringLiteral("/elsewhere/deep"),
         QStringLiteral("../../game/"), QStringLiteral("../../game/")},
        {"absolute", dir.path() + QStringLiteral("/elsewhere"), absolute, absolute},
    };
    const Report expected = expectedReport(QStringLiteral("expected.txt"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = runVelko({QStringLiteral("--check"), c.root}, c.folder);
        EXPECT_EQ(run.exitCode, 1);
        // Removes the prefix wherever it stands, in texts and brackets too, and must leave the
        // report made from the root itself. A path that lacked its prefix would pass this
        // comparison, so the checks below look for the prefix itself.
        EXPECT_EQ(QString(run.out).replace(c.prefix, QString()), expected.lines);
        const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
        // One line for each problem: a line break inside a text would raise this count.
        EXPECT_EQ(lines.size(), expected.lines.count(u'\n'));
        for (const QString& line : lines) {
            const QString path = pathOfLine(line);
            EXPECT_TRUE(path.startsWith(c.prefix)) << line.toStdString();
            // A relative path is resolved against the folder the command ran in, as a reader's
            // shell or editor would do; QFileInfo takes an absolute path as it is and ignores the
            // folder.
            EXPECT_TRUE(QFileInfo(QDir(c.folder), path).exists()) << line.toStdString();
        }
        const QString p = c.prefix;
        // Two whole lines are spelled out to pin the places that the start-of-line check does not
        // reach: paths in the middle of a text, and the object in brackets.
        for (const QString& line :
             {p + "odf/ships/fcyclea.odf:2: error: Include cycle: " + p +
                  "odf/ships/fcycleb.odf is included again by " + p +
                  "odf/ships/fcyclea.odf. The editor cannot load or save the object until this "
                  "is mended. [" +
                  p + "odf/ships/fcycleb.odf]",
              p +
                  "odf/ships/fgunboat.odf:5: warning: The tooltip identifier tt_missing is not "
                  "in " +
                  p +
                  "dynamic_localized_strings.h, so the game shows the identifier "
                  "itself."})
            EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n"
                                              << run.out.toStdString();
    }
}

// Without a root after --check, the run asks the chosenRoot function for one.
TEST(CheckCommand, theChosenRootIsNamedAbsolutely) {
    const Outcome run = inProcess({QStringLiteral("--check")}, [] { return demoTree(); });
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const Report expected = expectedReport(QStringLiteral("demo-expected.txt"));
    // The paths at the lines' starts and in the texts.
    static const QRegularExpression path(QStringLiteral("(^|: )(odf|bitmaps)/"),
                                         QRegularExpression::MultilineOption);
    // Puts the root before each path that starts a line or follows ": ", as in "odf/...:1:
    // warning: No ship picture: bitmaps/...", where both places change. The first group puts back
    // what stood before the path. Without the multiline option ^ would match at the first line
    // alone.
    EXPECT_EQ(run.out, QString(expected.lines).replace(path, "\\1" + demoTree() + "\\2/"));
    EXPECT_EQ(run.err, expected.summary);

    // An empty string from the function means that no root has been chosen, which is a refusal and
    // not a check of the current folder.
    const Outcome none = inProcess({QStringLiteral("--check")}, [] { return QString(); });
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_TRUE(none.err.contains(QStringLiteral("no game root is chosen")))
        << none.err.toStdString();
}

// One command line with the outcome it must have, run by the loop of the test below.
struct UsageCase {
    const char* name;
    QStringList arguments;
    int exitCode;
    const char* outStarts; ///< what standard output begins with, or nullptr for nothing
    // With nullptr here the test looks neither at standard error nor at the usage flag.
    const char* errContains;
    bool usage; ///< whether the usage follows on standard error
};

// Each mistake is told on standard error and gives exit code 2, without a display;
// options stand in any order around the root.
TEST(CheckCommand, argumentsAndTheirExitCodes) {
    // A folder that exists but has no odf folder in it.
    QTemporaryDir empty;
    const QString fixture = fixtureTree();
    // Names nothing on disk. It serves as a missing root, as a missing baseline, and as the
    // missing parent folder of a baseline to be written.
    const QString nowhere = empty.path() + QStringLiteral("/none");
    // A real file of the wrong kind, used both as a root and as a baseline.
    const QString events = fixture + QStringLiteral("events.dat");
    // The usage is expected after mistakes in the form of the arguments, such as an unknown option
    // or a second root. It is not expected where the arguments are well formed but the root or the
    // baseline file cannot be used. The two cases with --json give 1 and not 2: their order is
    // accepted, the check runs, and the fixture's errors set the exit code.
    const std::vector<UsageCase> cases = {
        {"help", {"--help"}, 0, "Usage: ", nullptr, false},
        {"version", {"--version"}, 0, "velko 2.", nullptr, false},
        {"help after check", {"--check", "--help"}, 0, "Usage: ", nullptr, false},
        {"an option after the root", {"--check", fixture, "--json"}, 1, "{", nullptr, false},
        {"an option before the root", {"--json", "--check", fixture}, 1, "{", nullptr, false},
        {"check with an equals sign",
         {"--check=" + fixture},
         2,
         nullptr,
         "Unexpected value after '--check'.",
         true},
        {"an option that is not there", {"--checkx"}, 2, nullptr, "Unknown option 'checkx'.", true},
        {"unknown option",
         {"--check", fixture, "--colour"},
         2,
         nullptr,
         "Unknown option 'colour'.",
         true},
        {"baseline without its file",
         {"--check", fixture, "--baseline"},
         2,
         nullptr,
         "Missing value after '--baseline'.",
         true},
        {"two roots", {"--check", "a", "b"}, 2, nullptr, "unexpected argument b", true},
        {"json alone", {"--json"}, 2, nullptr, "--json goes with --check, --refs or --find.", true},
        {"json and sarif",
         {"--check", fixture, "--json", "--sarif"},
         2,
         nullptr,
         "--json and --sarif cannot be used together.",
         true},
        {"root without odf", {"--check", empty.path()}, 2, nullptr, "it has no odf folder", false},
        {"root that does not exist",
         {"--check", nowhere},
         2,
         nullptr,
         "none does not exist.",
         false},
        {"root that is a file", {"--check", events}, 2, nullptr, "events.dat is no folder.", false},
        {"baseline that is not there",
         {"--check", fixture, "--baseline", nowhere},
         2,
         nullptr,
         "the baseline cannot be read: File not found: ",
         false},
        {"baseline that cannot be written",
         {"--check", fixture, "--write-baseline", nowhere + "/baseline.txt"},
         2,
         nullptr,
         "the baseline cannot be written: ",
         false},
        {"baseline that is no baseline",
         {"--check", fixture, "--baseline", events},
         2,
         nullptr,
         "it does not begin with the line \"velko-baseline 1\".",
         false},
    };
    for (const UsageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // No folder is given for the run, so the cases that reach the disk use absolute paths.
        const Outcome run = runVelko(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        if (c.outStarts) {
            EXPECT_TRUE(run.out.startsWith(QString::fromLatin1(c.outStarts)))
                << run.out.toStdString();
        } else {
            // A refused command line leaves standard output empty, so a script that reads it never
            // takes a message for a result.
            EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        }
        if (c.errContains) {
            EXPECT_TRUE(run.err.startsWith(QStringLiteral("velko: ")) &&
                        run.err.contains(QString::fromLatin1(c.errContains)))
                << run.err.toStdString();
            // The line break in the pattern makes sure the usage comes after the message and does
            // not take its place at the top.
            EXPECT_EQ(run.err.contains(QStringLiteral("\nUsage: ")), c.usage)
                << run.err.toStdString();
        }
    }
}

/// The real file layer, except that the game root cannot be listed.
class UnlistableRoot : public FileSystem {
public:
    // Both paths are cleaned first because fixtureTree ends in a slash and the caller may pass the
    // folder without one; cleanPath drops the slash. Other folders, odf among them, are still
    // listed from the disk.
    FolderContents listContents(const QString& folder) const override {
        if (QDir::cleanPath(folder) == QDir::cleanPath(fixtureTree()))
            throw FileError(
                QStringLiteral("Folder cannot be listed: %1 (Permission denied)").arg(folder));
        return FileSystem::listContents(folder);
    }
};

TEST(CheckCommand, aRootThatCannotBeReadSaysWhy) {
    UnlistableRoot disk;
    // The file layer is handed over as a pointer, so this run has to be in this process. The
    // chosenRoot function is left empty: calling it would throw, so the root on the command line
    // must be enough.
    const Outcome run = inProcess({QStringLiteral("--check"), fixtureTree()}, {}, &disk);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.isEmpty());
    // The cause must come through from the FileError with its reason in brackets. A root that
    // cannot be listed must not be mistaken for one that lacks its odf folder.
    EXPECT_TRUE(run.err.contains(QStringLiteral("cannot be checked: Folder cannot be listed: ")) &&
                run.err.contains(QStringLiteral("(Permission denied)")) &&
                !run.err.contains(QStringLiteral("no odf folder")))
        << run.err.toStdString();
}

// Gives an empty string when the file cannot be opened, so a baseline that was not written fails
// the check of its first line.
QString readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Reads the whole file before reopening it with Truncate, which empties it. The close between is
// needed because an open QFile cannot be opened again. Without the Text flag the bytes, including
// "\r\n", are written exactly as given. A failed ASSERT leaves this helper but not the test that
// called it.
void prepend(const QString& path, const QByteArray& lines) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = lines + file.readAll();
    file.close();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void replaceIn(const QString& path, const QByteArray& from, const QByteArray& to) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    // Replacing nothing would leave the file unchanged without a word, so a pattern that no longer
    // matches the fixture has to fail here.
    ASSERT_TRUE(bytes.contains(from));
    bytes.replace(from, to);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The baseline knows its problems by what they are, not by their lines: edits that move
// them bring none back, while a new problem shows, also one alike to an old one.
TEST(CheckCommand, aBaselineHidesExactlyTheOldProblems) {
    QTemporaryDir dir;
    const QString root = copyTree(fixtureTree(), dir.path());
    // Relative to the root the command runs in, so the file lies beside the game folder and is not
    // part of the tree that is checked.
    const QString baseline = QStringLiteral("../baseline.txt");
    const Outcome written = runVelko({QStringLiteral("--check"), QStringLiteral("."),
                                      QStringLiteral("--write-baseline"), baseline},
                                     root);
    // Writing a baseline hides nothing in the same run: the full report and the exit code for
    // errors stay.
    EXPECT_EQ(written.exitCode, 1);
    EXPECT_EQ(written.out, expectedReport(QStringLiteral("expected.txt")).lines);
    const QString entries = readAll(dir.path() + QStringLiteral("/baseline.txt"));
    EXPECT_TRUE(entries.startsWith(QStringLiteral("velko-baseline 1\n"))) << entries.toStdString();
    // The header line and 19 problems, the same 19 that the summaries below count as not shown.
    EXPECT_EQ(entries.count(u'\n'), 20);
    // An entry holds the kind, the file, the key and the value, parted by tabs. There is no line
    // number in it, which is why problems can move without coming back.
    EXPECT_TRUE(entries.contains(
        QStringLiteral("weapon-not-found\todf/ships/fgunboat.odf\tweapon1\tghostgun\n")))
        << entries.toStdString();

    // Lines added above the problems move every one of them.
    for (const char* file : {"odf/ships/fgunboat.odf", "events.dat", "dynamic_localized_strings.h",
                             "odf/base/lostbase.odf", "sprites/gui_global.spr"})
        prepend(root + QString::fromLatin1(file), "// moved\r\n// down\r\n");
    // The tech trees get two blank lines in place of comment lines, which moves their entries down
    // by two as well.
    for (const char* file : {"techtree/fulltech.tt", "techtree/tech1.tt"})
        prepend(root + QString::fromLatin1(file), "\r\n\r\n");
    const QStringList check = {QStringLiteral("--check"), QStringLiteral("."),
                               QStringLiteral("--baseline"), baseline};
    const Outcome moved = runVelko(check, root);
    // The same errors gave exit code 1 above; hidden by the baseline they no longer count towards
    // it.
    EXPECT_EQ(moved.exitCode, 0);
    EXPECT_EQ(moved.out, QString());
    EXPECT_EQ(moved.err,
              QStringLiteral("No problems in 18 files. The baseline holds 19 more, not shown.\n"));

    // A second sound line naming the same missing file and a new weapon that is not there.
    replaceIn(root + QStringLiteral("events.dat"), "\tSound <klingon> \"missing.wav\"\n",
              "\tSound <klingon> \"missing.wav\"\n\tSound <romulan> \"missing.wav\"\n");
    // The value ghostgun is already in the baseline under weapon1. Under the key weapon3 it is a
    // different problem and must show.
    replaceIn(root + QStringLiteral("odf/ships/fgunboat.odf"), "weapon2 = \"noname\"\n",
              "weapon2 = \"noname\"\nweapon3 = \"ghostgun\"\n");
    const Outcome fresh = runVelko(check, root);
    EXPECT_EQ(fresh.exitCode, 1);
    // Two lines of events.dat now name missing.wav, and one of them shows while 19 problems stay
    // hidden: hiding one occurrence does not hide the next.
    EXPECT_EQ(fresh.out,
              QStringLiteral("events.dat:12: warning: The sound file missing.wav is not in the "
                             "sounds folder or below it, so the game plays nothing here.\n"
                             "odf/ships/fgunboat.odf:12: error: weapon3 names the weapon "
                             "ghostgun, but no folder of odf holds ghostgun.odf.\n"));
    EXPECT_EQ(fresh.err, QStringLiteral("1 error and 1 warning in 18 files. The baseline holds "
                                        "19 more, not shown.\n"));
}

// The document holds what the schema of SARIF 2.1.0 requires, and one result per line of
// the text report, at the same file and line.
TEST(CheckCommand, sarifHasTheSchemasRequiredFieldsAndEveryProblem) {
    // The two kinds of root give two kinds of location: a relative URI with a base, or a complete
    // file URL.
    for (const bool relative : {true, false}) {
        SCOPED_TRACE(relative ? "relative root" : "absolute root");
        const QString root = relative ? QStringLiteral(".") : fixtureTree();
        // The text report for the same root is the reference: its lines are matched with the
        // results one by one.
        const Outcome text = runVelko({QStringLiteral("--check"), root}, fixtureTree());
        const Outcome run =
            runVelko({QStringLiteral("--check"), root, QStringLiteral("--sarif")}, fixtureTree());
        EXPECT_EQ(run.exitCode, 1);
        QJsonParseError error;
        // On a parse error fromJson gives an empty document, so the object can be taken before the
        // error is checked. The object is const so that looking up a missing key gives an
        // undefined value and does not insert one.
        const QJsonObject sarif = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
        EXPECT_EQ(sarif[QStringLiteral("version")].toString(), QStringLiteral("2.1.0"));
        const QJsonArray runs = sarif[QStringLiteral("runs")].toArray();
        ASSERT_EQ(runs.size(), 1);
        const QJsonObject driver =
            runs[0][QStringLiteral("tool")][QStringLiteral("driver")].toObject();
        EXPECT_EQ(driver[QStringLiteral("name")].toString(), QStringLiteral("velko"));
        EXPECT_TRUE(driver[QStringLiteral("version")].toString().startsWith(QStringLiteral("2.")));
        // Collected so that the rule of each result can be looked up among the rules the document
        // declares.
        QStringList ruleIds;
        for (const QJsonValue& rule : driver[QStringLiteral("rules")].toArray()) {
            ASSERT_TRUE(rule[QStringLiteral("id")].isString());
            ruleIds << rule[QStringLiteral("id")].toString();
        }
        // The named bases that relative URIs refer to through their uriBaseId.
        const QJsonObject bases = runs[0][QStringLiteral("originalUriBaseIds")].toObject();
        const QStringList lines = text.out.split(u'\n', Qt::SkipEmptyParts);
        const QJsonArray results = runs[0][QStringLiteral("results")].toArray();
        // Has to stop the test on a mismatch, because the loop uses one index for both lists. It
        // also relies on results and lines being in the same order.
        ASSERT_EQ(results.size(), lines.size());
        for (qsizetype i = 0; i < results.size(); ++i) {
            const QJsonObject result = results[i].toObject();
            const QString line = lines[i];
            SCOPED_TRACE(line.toStdString());
            const QString message =
                result[QStringLiteral("message")][QStringLiteral("text")].toString();
            // The message must reach to the end of the line, so it also carries the object in
            // brackets where the line has one.
            EXPECT_TRUE(!message.isEmpty() && line.endsWith(": " + message));
            const QString ruleId = result[QStringLiteral("ruleId")].toString();
            EXPECT_TRUE(ruleIds.contains(ruleId));
            // Code scanning groups results by rule, so no problem of the fixture may come under
            // the catch-all.
            EXPECT_NE(ruleId, QStringLiteral("other"));
            EXPECT_TRUE(line.contains(": " + result[QStringLiteral("level")].toString() + ": "));
            const QJsonArray locations = result[QStringLiteral("locations")].toArray();
            ASSERT_EQ(locations.size(), 1);
            const QJsonObject physical =
                locations[0][QStringLiteral("physicalLocation")].toObject();
            const QJsonObject artifact = physical[QStringLiteral("artifactLocation")].toObject();
            const QString uri = artifact[QStringLiteral("uri")].toString();
            const int startLine =
                physical[QStringLiteral("region")][QStringLiteral("startLine")].toInt();
            // A missing region or startLine reads as 0 through toInt, so this check catches that
            // as well as a wrong number.
            EXPECT_GE(startLine, 1);
            EXPECT_TRUE(
                line.startsWith(pathOfLine(line) + u':' + QString::number(startLine) + u':'));
            if (relative) {
                const QString base = artifact[QStringLiteral("uriBaseId")].toString();
                EXPECT_EQ(QUrl(uri).isRelative(), true);
                EXPECT_TRUE(bases.contains(base)) << base.toStdString();
                EXPECT_EQ(uri, pathOfLine(line));
            } else {
                // toLocalFile gives an empty string for a URL that is not a file URL, so this
                // checks the scheme together with the path.
                EXPECT_EQ(QUrl(uri).toLocalFile(), pathOfLine(line));
            }
        }
    }
}

// The command line runs without the window toolkit's libraries: the loader names every
// library it loads, and neither Qt Widgets nor Qt Multimedia is among them.
TEST(CheckCommand, theCommandLineLoadsNoWindowLibraries) {
    // A full check, an option that just prints, and a refused command line, since each could pull
    // in libraries on a different way through the program.
    const QStringList runs[] = {
        {QStringLiteral("--check"), fixtureTree()},
        {QStringLiteral("--version")},
        {QStringLiteral("--check=x")},
    };
    for (const QStringList& arguments : runs) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        // LD_DEBUG=files makes the dynamic loader of glibc write the files it loads to standard
        // error, where they mix with the program's own messages.
        const Outcome run = runVelko(arguments, QString(), {QStringLiteral("LD_DEBUG=files")});
        // Shows that the loader's list is really there. Without it, the three checks below would
        // pass on empty output.
        EXPECT_TRUE(run.err.contains(QStringLiteral("libQt6Core")))
            << run.err.left(2000).toStdString();
        EXPECT_FALSE(run.err.contains(QStringLiteral("libQt6Widgets")));
        EXPECT_FALSE(run.err.contains(QStringLiteral("libQt6Multimedia")));
        EXPECT_FALSE(run.err.contains(QStringLiteral("libvelko_windows")));
    }
}

// The choice is made from the arguments alone. Options of the toolkit are passed over with one
// dash or two, with their value attached or apart, and a plain file name does not count either.
// One option of another kind is enough for the command line, wherever it stands. That includes the
// unknown --checkx, which is thus told as a mistake instead of opening a window.
TEST(CheckCommand, onlyTheWindowToolkitsOwnOptionsOpenTheWindow) {
    const std::vector<std::pair<QStringList, bool>> cases = {
        {{}, false},
        {{"-platform", "offscreen"}, false},
        {{"--platform=offscreen", "-reverse"}, false},
        {{"-style", "fusion", "somefile"}, false},
        {{"--check"}, true},
        {{"--check=game"}, true},
        {{"--checkx"}, true},
        {{"--version"}, true},
        {{"-platform", "offscreen", "--json"}, true},
    };
    for (const auto& [arguments, commandLine] : cases)
        EXPECT_EQ(wantsCommandLine(arguments), commandLine) << arguments.join(u' ').toStdString();
}

// A verb is its entry: the parser takes its option with its value, its own options and its
// positional arguments, refuses the others' options, and runs its function.
TEST(CommandLine, aVerbIsOneEntryOfTheTable) {
    // Filled by the verb's function through its capture, to show afterwards what the parser handed
    // over.
    QStringList seen;
    CommandVerb echo;
    echo.name = QStringLiteral("echo");
    echo.valueName = QStringLiteral("WORD");
    echo.description = QStringLiteral("Print WORD.");
    echo.options = {QCommandLineOption(QStringLiteral("loud"), QStringLiteral("In capitals."))};
    // One optional positional argument, which sets the limit that the case with "c" below goes
    // over.
    echo.arguments = {
        {QStringLiteral("root"), QStringLiteral("A folder."), QStringLiteral("[ROOT]")}};
    echo.run = [&](const CommandRun& run) {
        seen = QStringList{run.value} + run.arguments;
        if (run.parser.isSet(QStringLiteral("loud")))
            seen << QStringLiteral("loud");
        run.print(run.value.toUtf8());
        // Differs from the codes 0, 1 and 2 of the other tests, so finding it in the outcome shows
        // that the verb's own result was passed on.
        return 7;
    };
    // The real check verb stands beside echo so that options of one can be tried with the other.
    const std::vector<CommandVerb> verbs = {checkVerb(), echo};
    // Does what inProcess does, but with this table of verbs and without a chosen root or file
    // layer.
    const auto run = [&](const QStringList& arguments) {
        QBuffer out;
        QBuffer err;
        out.open(QIODevice::WriteOnly);
        err.open(QIODevice::WriteOnly);
        const CommandEnvironment environment{out, err, {}, QStringLiteral("/")};
        const int exitCode = runCommandLine(arguments, environment, verbs);
        return Outcome{exitCode, QString::fromUtf8(out.data()), QString::fromUtf8(err.data())};
    };
    // The verb's option comes before the verb itself. "hello" follows --echo and becomes its
    // value, which leaves "game" as the positional argument.
    const Outcome given = run({QStringLiteral("--loud"), QStringLiteral("--echo"),
                               QStringLiteral("hello"), QStringLiteral("game")});
    EXPECT_EQ(given.exitCode, 7);
    EXPECT_EQ(given.out, QStringLiteral("hello"));
    EXPECT_EQ(seen, (QStringList{"hello", "game", "loud"}));
    // In the last case "a" is the value of --echo and "b" its root, so "c" is the first argument
    // with no place. --json is refused because it belongs to the check verb alone in this table.
    const std::vector<std::pair<QStringList, const char*>> mistakes = {
        {{"--echo"}, "Missing value after '--echo'."},
        {{"--echo", "a", "--json"}, "--json does not go with --echo."},
        {{"--loud"}, "--loud goes with --echo."},
        {{"--check", "--echo", "a"}, "--check and --echo cannot be used together."},
        {{"--echo", "a", "b", "c"}, "unexpected argument c"},
    };
    for (const auto& [arguments, message] : mistakes) {
        const Outcome wrong = run(arguments);
        EXPECT_EQ(wrong.exitCode, 2) << message;
        EXPECT_TRUE(wrong.err.startsWith(QStringLiteral("velko: ") + QString::fromUtf8(message)))
            << wrong.err.toStdString();
        // The usage is made from the table as well: the name and valueName of the entry appear in
        // it without any other registration.
        EXPECT_TRUE(wrong.err.contains(QStringLiteral("--echo <WORD>"))) << message;
    }
}

} // namespace
