// Saving through the temporary file: the success message, and every failure leaving the
// ODF and any file already in the folder as they were.

#include "WriterHarness.h"

#include "platform/Text.h"
#include "support/FailingFileSystem.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace velko;
using namespace velko::test;

namespace {

// Put into each file that already holds a temporary name, so such a file counts as left over from
// an earlier save and not as one of the test's own.
const std::string kLeftOver = "left over by an earlier run\r\n";

// Gives an object with exactly one weapon and one misc property, so that clearing either list is
// enough to contradict what the object says it has. The escape \xe9 ends at the "s", which is no
// hex digit, and so stands for a single byte. DocPath is not set here.
WriterDocBuilder galaxy() {
    WriterDocBuilder b;
    b.main("unitName", "Galaxy Cl\xe9ss").weapon("weapon1", "fphaser");
    b.misc("sprite", "fgalaxy");
    b.doc.ObjectName = "Galaxy Cl\xe9ss";
    return b;
}

const QString kNothingSaved = QStringLiteral("\r\rNothing was saved: every file is as it was.");

/// The handled-error report of a fault of the program, then what stands on disk.
QString report(const QString& description) {
    return buildErrorPrefix() + "SaveODF " + fromCp1252("Galaxy Cl\xe9ss") + QChar(CR) +
           description + kNothingSaved;
}

/// A failure of a file: its own text, then what stands on disk.
QString fileReport(const QString& description) {
    return description + kNothingSaved;
}

// The size is asserted first because the following checks index messages[0]. A failed ASSERT
// returns from this helper alone; the calling test goes on.
void expectOneReport(const SaveOutcome& out, const QString& text) {
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0].text, text);
    EXPECT_EQ(out.messages[0].title, kAppTitle);
    EXPECT_EQ(out.messages[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(out.messages[0].icon, MsgIcon::Critical);
}

/// The names of the new files written but the save's own manifest.
QStringList withoutManifests(QStringList names) {
    names.removeIf([](const QString& name) { return name.startsWith("manifest.txt"); });
    return names;
}

// A move that fails after the commit point is completed by the next mend (see
// TransactionTest); a failed write stops the save before it.
TEST(WriterSave, failedWriteLeavesTheOdfAndLeftOversUntouched) {
    {
        const QString description = QStringLiteral("The disk is full.");
        FailingFileSystem fs;
        fs.failOn(FailingFileSystem::Op::Write, "fgalaxy.odf.mod1", description);
        WriterDocBuilder b = galaxy();
        const SaveOutcome out = saveInTempFolder(b, &fs, [](QTemporaryDir& dir) {
            writeFile(dir.filePath("fgalaxy.odf.MOD"), kLeftOver);
        });
        EXPECT_FALSE(out.ok) << description.toStdString();
        EXPECT_EQ(out.bytes, kOldOdf);
        // The temporary file took a free name and is gone again.
        EXPECT_EQ(withoutManifests(fs.written), QStringList{"fgalaxy.odf.mod1"});
        EXPECT_EQ(out.files, (QStringList{"fgalaxy.odf", "fgalaxy.odf.MOD"}));
        // The object's file is named, with the system's reason, never the temporary one.
        expectOneReport(
            out, fileReport("File cannot be saved: " + b.doc.DocPath + " (" + description + ")"));
    }
}

TEST(WriterSave, leftOverTemporaryNameIsNotOverwritten) {
    FailingFileSystem fs;
    WriterDocBuilder b = galaxy();
    std::string leftOvers;
    const SaveOutcome out = saveInTempFolder(b, &fs, [&](QTemporaryDir& dir) {
        writeFile(dir.filePath("fgalaxy.odf.MOD"), kLeftOver);
        writeFile(dir.filePath("fgalaxy.odf.mod1"), kLeftOver + "1");
    });
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(withoutManifests(fs.written), QStringList{"fgalaxy.odf.mod2"});
    EXPECT_EQ(out.bytes, layout({"unitName = \"Galaxy Cl\xe9ss\""},
                                {{"weapons", {"weapon1 = \"fphaser\""}},
                                 {"misc properties", {"sprite = \"fgalaxy\""}}}));
    EXPECT_EQ(out.files, (QStringList{"fgalaxy.odf", "fgalaxy.odf.MOD", "fgalaxy.odf.mod1"}));
}

TEST(WriterSave, replacementRefusedByTheFileSystemIsReported) {
    // The object's path names a folder: the temporary file is written, but it cannot
    // replace a folder.
    WriterDocBuilder b = galaxy();
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("fgalaxy.odf");
    b.doc.DocPath = QDir::toNativeSeparators(dir.filePath("fgalaxy.odf"));
    ScriptedPlatform platform;
    AppState app(platform, dir.filePath("velko.txt"));
    app.ErrorPrefix = buildErrorPrefix();
    EXPECT_FALSE(saveObject(app, b.doc, b.form));
    EXPECT_TRUE(QFileInfo(dir.filePath("fgalaxy.odf")).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{});
    ASSERT_EQ(platform.messages.size(), 1u);
    // The system's reason follows the object's file.
    const QString& text = platform.messages[0].text;
    EXPECT_TRUE(text.startsWith("File cannot be saved: " + b.doc.DocPath + " ("))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(kNothingSaved)) << text.toStdString();
}

// One way to make the object's flags and lists disagree. In each case the flag says that there are
// entries while the list is empty, reached either by setting the flag or by clearing the list.
struct BrokenCase {
    const char* name;
    std::function<void(Document&)> breakIt;
    QString description;
};

TEST(WriterSave, inconsistentDocumentIsReportedAndNothingIsWritten) {
    const std::vector<BrokenCase> cases = {
        {"buildItems", [](Document& d) { d.buildMenu.HasBuildItems = true; },
         "The object is marked as having build items, but it has none."},
        {"weapons", [](Document& d) { d.weapons.Weapons.clear(); },
         "The object is marked as having weapons, but it has none."},
        {"hardpoints", [](Document& d) { d.hardpoints.HasHardpoints = true; },
         "The object is marked as having hardpoints, but it has none."},
        {"sounds", [](Document& d) { d.sounds.HasSounds = true; },
         "The object is marked as having sounds, but it has none."},
        {"misc", [](Document& d) { d.misc.MiscProps.clear(); },
         "The object is marked as having misc properties, but it has none."},
    };
    for (const auto& c : cases) {
        WriterDocBuilder b = galaxy();
        c.breakIt(b.doc);
        const SaveOutcome out = saveInTempFolder(b);
        EXPECT_FALSE(out.ok) << c.name;
        EXPECT_EQ(out.bytes, kOldOdf) << c.name;
        EXPECT_EQ(out.files, QStringList{"fgalaxy.odf"}) << c.name;
        expectOneReport(out, report(c.description));
    }
}

TEST(WriterSave, objectWithoutFileIsReported) {
    WriterDocBuilder b = galaxy();
    ScriptedPlatform platform;
    QTemporaryDir dir;
    AppState app(platform, dir.filePath("velko.txt"));
    app.ErrorPrefix = buildErrorPrefix();
    EXPECT_FALSE(saveObject(app, b.doc, b.form));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, fileReport("The object has no file to be saved to."));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

} // namespace
