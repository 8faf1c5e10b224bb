// A file another program changed between the load (or the dialog's read) and the save is
// not overwritten unasked: the question names it, Cancel (its default) cancels the whole
// save with nothing written, Overwrite saves over it. A deleted file is named too and is
// not created again; a file touched with the same bytes is no change. A flattened save
// names the included files another program changed too, since it copies their values.

#include "SafetyNetFixture.h"

#include "editor/SaveObject.h"

#include <QFile>
#include <functional>

using namespace velko;
using namespace velko::test;

namespace {

const QString kChangedTitle = QStringLiteral("Files Changed on Disk");

struct ChangeRow {
    const char* name;
    /// What the other program does between the reads and the save.
    std::function<void(GameTree&)> change;
    /// The file the question names ("" for no question).
    QString named;
    /// After Overwrite: the file and the bytes it must hold (the others as a clean save
    /// writes).
    QString checked;
    std::string afterYes;
    bool savedWhole = true;
};

const std::string kTree1Saved = "// first tree\r\nfscout.odf\t0\r\nfyard.odf\t0\r\n";

const std::vector<ChangeRow> kRows = {
    {"changedObject",
     [](GameTree& t) { t.add(kSafeShip, readFile(t.path(kSafeShip)) + "speed = 9\r\n"); },
     "odf/ships/fscout.odf",
     {},
     {}},
    // Our entry goes where it is now: the inserted line and the rest of the tree stay, and
    // no old entry is left behind.
    {"lineInsertedAtTheTopOfATree",
     [](GameTree& t) {
         t.add("techtree/tech1.tt", "// added by hand\r\n" + readFile(t.path("techtree/tech1.tt")));
     },
     "techtree/tech1.tt", "techtree/tech1.tt", "// added by hand\r\n" + kTree1Saved},
    {"treeCutToOneLine", [](GameTree& t) { t.add("techtree/tech1.tt", "fyard.odf\t0\r\n"); },
     "techtree/tech1.tt", "techtree/tech1.tt", "fyard.odf\t0\r\nfscout.odf\t0\r\n"},
    {"blockAddedToTheTable",
     [](GameTree& t) {
         t.add("events.dat", readFile(t.path("events.dat")) + "other_event{\r\n}\r\n");
     },
     "events.dat",
     {},
     {}},
    {"treeDeleted",
     [](GameTree& t) { QFile::remove(t.path("techtree/tech2.tt")); },
     "techtree/tech2.tt   (deleted)",
     {},
     {},
     false},
    {"touchedWithTheSameBytes",
     [](GameTree& t) {
         const std::string bytes = readFile(t.path("techtree/tech1.tt"));
         QFile::remove(t.path("techtree/tech1.tt"));
         t.add("techtree/tech1.tt", bytes);
     },
     {},
     {},
     {}},
};

/// The files as a save without any change by another program writes them.
std::map<QString, std::string> cleanSave() {
    LoaderHarness h(kSafeGame);
    h.loadGiven(kSafeShip);
    typeInto(h, "txtShields", "250");
    editTreesAndSound(h);
    EXPECT_TRUE(saveObject(h.app, h.doc, h.form));
    return h.tree.gameFiles();
}

TEST(ChangedOnDisk, questionNamesTheFileAndBothAnswersDoWhatTheySay) {
    const auto clean = cleanSave();
    for (const ChangeRow& row : kRows) {
        for (const MsgAnswer answer : {MsgAnswer::Cancel, MsgAnswer::Yes}) {
            SCOPED_TRACE(row.name);
            SCOPED_TRACE(answer == MsgAnswer::Yes ? "Overwrite" : "Cancel");
            LoaderHarness h(kSafeGame);
            h.loadGiven(kSafeShip);
            ASSERT_EQ(h.outcome, LoadOutcome::Loaded);
            typeInto(h, "txtShields", "250");
            editTreesAndSound(h);
            row.change(h.tree);
            const auto changed = h.tree.gameFiles();
            h.platform.messages.clear();
            h.platform.answers = {answer};
            const bool saved = saveObject(h.app, h.doc, h.form);
            const auto after = h.tree.gameFiles();

            if (row.named.isEmpty()) {
                EXPECT_TRUE(saved);
                EXPECT_EQ(h.platform.texts(), QStringList{"All files successfully saved."});
                EXPECT_EQ(after, clean);
                break;
            }
            ASSERT_GE(h.platform.messages.size(), 1u);
            const RecordedMessage& question = h.platform.messages[0];
            EXPECT_EQ(question.title, kChangedTitle);
            EXPECT_EQ(question.buttons, MsgButtons::OverwriteCancel);
            EXPECT_TRUE(question.text.contains("    " + QDir::toNativeSeparators(row.named)))
                << question.text.toStdString();
            if (answer == MsgAnswer::Cancel) {
                // The whole save is cancelled: every file as the other program left it, no
                // backup, and the edits are still in the document.
                EXPECT_FALSE(saved);
                EXPECT_EQ(h.platform.messages.size(), 1u);
                EXPECT_EQ(after, changed);
                EXPECT_FALSE(QDir(h.tree.path("velko-backups")).exists());
                EXPECT_EQ(h.form.field("txtShields").text, "250");
                continue;
            }
            EXPECT_EQ(saved, row.savedWhole);
            for (const auto& [file, bytes] : clean) {
                SCOPED_TRACE(file.toStdString());
                if (file == row.checked)
                    EXPECT_EQ(after.at(file), row.afterYes);
                else if (!row.savedWhole && row.named.startsWith(file))
                    EXPECT_EQ(after.count(file), 0u) << "a deleted file was created again";
                else
                    EXPECT_EQ(after.at(file), bytes);
            }
            if (!row.savedWhole) {
                ASSERT_EQ(h.platform.messages.size(), 2u);
                EXPECT_TRUE(h.platform.messages[1].text.startsWith("File not found:"));
                EXPECT_TRUE(h.platform.messages[1].text.contains(
                    QDir::toNativeSeparators("techtree/tech2.tt")));
            } else {
                EXPECT_EQ(h.platform.messages.back().text, "All files successfully saved.");
            }
        }
    }
}

// What this program wrote is what it knows: a save after a save (the window stayed after a
// deleted file was reported) asks nothing about the files it wrote itself.
TEST(ChangedOnDisk, filesThisProgramWroteAreNotChangedOnesAtTheNextSave) {
    LoaderHarness h(kSafeGame);
    h.loadGiven(kSafeShip);
    typeInto(h, "txtShields", "250");
    editTreesAndSound(h);
    QFile::remove(h.tree.path("techtree/tech2.tt"));
    h.platform.answers = {MsgAnswer::Yes};
    EXPECT_FALSE(saveObject(h.app, h.doc, h.form));
    h.tree.add("techtree/tech2.tt", "fyard.odf\t0\r\nfother.odf\t0\r\n");
    h.platform.messages.clear();
    h.platform.answers = {MsgAnswer::Yes};
    EXPECT_TRUE(saveObject(h.app, h.doc, h.form));
    // Only the tree made again by hand is new to it.
    ASSERT_EQ(h.platform.messages.size(), 2u);
    EXPECT_TRUE(
        h.platform.messages[0].text.contains(QDir::toNativeSeparators("techtree/tech2.tt")));
    EXPECT_FALSE(h.platform.messages[0].text.contains("fscout.odf"));
    EXPECT_FALSE(h.platform.messages[0].text.contains("tech1.tt"));
    EXPECT_FALSE(h.platform.messages[0].text.contains("events.dat"));
}

// A flattened save copies the values of the included files into the object: one another
// program changed (or deleted) since the load is named, and Cancel writes nothing, while
// Overwrite bakes the values as they were read into the object. A save that keeps the
// include chain copies nothing, so it asks nothing.
TEST(ChangedOnDisk, aFlattenedSaveNamesTheIncludedFilesAnotherProgramChanged) {
    const TreeFiles game = {
        {"odf/ships/fcruise.odf", "#include \"cruise1.odf\"\r\nunitName = \"Cruiser\"\r\n"
                                  "race = \"federation\"\r\n"},
        {"odf/base/cruise1.odf", "#include \"shipbase.odf\"\r\nshieldRate = 6\r\n"},
        {"odf/base/shipbase.odf", "maxHealth = 300\r\n"},
    };
    struct IncludeRow {
        const char* name;
        bool keepChain;
        std::function<void(GameTree&)> change;
        /// The name the question lists; "" for no question.
        QString named;
    };
    const std::vector<IncludeRow> rows = {
        {"baseChanged", false,
         [](GameTree& t) {
             t.add("odf/base/cruise1.odf", "#include \"shipbase.odf\"\r\n"
                                           "shieldRate = 9\r\n");
         },
         "odf/base/cruise1.odf"},
        {"baseOfTheBaseDeleted", false,
         [](GameTree& t) { QFile::remove(t.path("odf/base/shipbase.odf")); },
         "odf/base/shipbase.odf   (deleted)"},
        {"chainKept", true,
         [](GameTree& t) {
             t.add("odf/base/cruise1.odf", "#include \"shipbase.odf\"\r\n"
                                           "shieldRate = 9\r\n");
         },
         ""},
    };
    for (const IncludeRow& row : rows) {
        for (const MsgAnswer answer : {MsgAnswer::Cancel, MsgAnswer::Yes}) {
            SCOPED_TRACE(row.name);
            SCOPED_TRACE(answer == MsgAnswer::Yes ? "Overwrite" : "Cancel");
            LoaderHarness h(game);
            h.app.KeepIncludeChain = row.keepChain;
            h.loadGiven("odf/ships/fcruise.odf");
            ASSERT_EQ(h.outcome, LoadOutcome::Loaded);
            typeInto(h, "txtShields", "350");
            row.change(h.tree);
            const auto changed = h.tree.gameFiles();
            h.platform.messages.clear();
            h.platform.answers = {answer};
            const bool saved = saveObject(h.app, h.doc, h.form);
            const std::string object = readFile(h.tree.path("odf/ships/fcruise.odf"));
            if (row.named.isEmpty()) {
                EXPECT_TRUE(saved);
                EXPECT_EQ(h.platform.texts(), QStringList{"All files successfully saved."});
                // Only the changed value is written, as an override of the own file.
                EXPECT_NE(object.find("#include \"cruise1.odf\""), std::string::npos) << object;
                EXPECT_NE(object.find("maxHealth = 350"), std::string::npos) << object;
                EXPECT_EQ(object.find("shieldRate"), std::string::npos) << object;
                break;
            }
            ASSERT_GE(h.platform.messages.size(), 1u);
            const RecordedMessage& question = h.platform.messages[0];
            EXPECT_EQ(question.title, kChangedTitle);
            EXPECT_EQ(question.buttons, MsgButtons::OverwriteCancel);
            EXPECT_TRUE(question.text.contains("copies the values of the files the object "
                                               "includes"))
                << question.text.toStdString();
            EXPECT_TRUE(question.text.contains("    " + QDir::toNativeSeparators(row.named)))
                << question.text.toStdString();
            EXPECT_FALSE(question.text.contains("fcruise.odf")) << "the object's file is as read";
            if (answer == MsgAnswer::Cancel) {
                EXPECT_FALSE(saved);
                EXPECT_EQ(h.tree.gameFiles(), changed);
                continue;
            }
            EXPECT_TRUE(saved);
            EXPECT_EQ(h.platform.messages.back().text, "All files successfully saved.");
            // What was read is what the object now holds, by the user's choice.
            EXPECT_NE(object.find("shieldRate = 6\r\n"), std::string::npos) << object;
            EXPECT_EQ(object.find("#include"), std::string::npos);
            // The change was answered: the next save of the same window asks nothing.
            h.platform.messages.clear();
            EXPECT_TRUE(saveObject(h.app, h.doc, h.form));
            EXPECT_EQ(h.platform.texts(), QStringList{"All files successfully saved."});
        }
    }
}

} // namespace
