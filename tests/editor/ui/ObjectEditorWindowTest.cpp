#include "editor/ui/EditorTestFrame.h"

#include "editor/ui/ObjectEditorWindow.h"
#include "shell/ui/Resources.h"

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <functional>

using namespace velko;
using namespace velko::test;

namespace {

const QString kRefusal = QStringLiteral(
    "This ODF does not represent an in-game object. It may be a weapon or configuration file.");
// Also used to tell the success message from the questions where a test goes through all recorded
// messages.
const QString kSaved = QStringLiteral("All files successfully saved.");

// A Klingon escort: some main properties, one other key, a comment that a save drops.
const std::string kBird = "// Klingon escort\r\n"
                          "unitName = \"Bird of Prey\"\r\n"
                          "race = \"klingon\"\r\n"
                          "buildTime = 30\r\n"
                          "maxHealth = 400\r\n"
                          "mass = 12\r\n"
                          "intrinsicValue = 0.5\r\n"
                          "crewCost = 10\r\n";

/// kBird as the writer lays it out, with the given main property lines.
std::string birdSaved(const std::string& mainLines) {
    // The misc section is fixed because mass is the one key of kBird that is not among the main
    // properties. Keys added by a test belong at the end of mainLines, which is where the writer
    // puts them.
    return "// Begin main properties\r\n\r\n" + mainLines +
           "\r\n// End main properties\r\n"
           "\r\n// Begin misc properties\r\n\r\nmass = 12\r\n\r\n// End misc properties\r\n";
}
// kBird without its comment and without mass, in the same order: intrinsicValue follows maxHealth
// directly here, though mass stands between them in kBird.
const std::string kBirdMain = "unitName = \"Bird of Prey\"\r\n"
                              "race = \"klingon\"\r\n"
                              "buildTime = 30\r\n"
                              "maxHealth = 400\r\n"
                              "intrinsicValue = 0.5\r\n"
                              "crewCost = 10\r\n";
// Differs from kBirdMain in maxHealth alone, 555 for 400, which is the edit that several tests
// make in txtShields.
const std::string kBirdMain555 = "unitName = \"Bird of Prey\"\r\n"
                                 "race = \"klingon\"\r\n"
                                 "buildTime = 30\r\n"
                                 "maxHealth = 555\r\n"
                                 "intrinsicValue = 0.5\r\n"
                                 "crewCost = 10\r\n";

const QString kBirdPath = QStringLiteral("odf/ships/kbird.odf");

class ObjectEditorWindowTest : public EditorTest {
protected:
    void openBird() {
        writeGameFile(kBirdPath, kBird);
        chooseInDialog(kBirdPath);
        openEditor();
        ASSERT_NE(editor(), nullptr);
    }
    std::string birdOnDisk() const { return readFile(gameFile(kBirdPath)); }
    QStringList menuBarTitles() const {
        QStringList titles;
        for (QAction* a : frame->menuBar()->actions())
            titles << a->text();
        return titles;
    }
    std::string entryValueOf(const char* control) {
        const auto& entry = editor()->editor().form().field(control).entry;
        if (!entry)
            return "<no entry>";
        return doc.keyLines.OdfProps.at(*entry).Value;
    }
    /// The entry a box shows, counted from 1 as the game counts them; 0 for none.
    int entryNumber(const char* control) {
        const auto& entry = editor()->editor().form().field(control).entry;
        return entry ? static_cast<int>(*entry) + 1 : 0;
    }
};

TEST_F(ObjectEditorWindowTest, openingThroughTheDialogShowsTheObject) {
    // An uneven size that no control is likely to have by itself, so finding 40 by 30 in the label
    // later shows that this picture was loaded, and at its own size.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    QDir().mkpath(gameFile("bitmaps/AdmiralsLog/ShipImages"));
    // The picture's name is in capitals while the object's file is kbird.odf, so the lookup has to
    // match them whatever the case.
    ASSERT_TRUE(picture.save(gameFile("bitmaps/AdmiralsLog/ShipImages/KBIRD.BMP"), "BMP"));
    openBird();

    EXPECT_EQ(platform.openTitles, std::vector<QString>{"Open Object"});
    EXPECT_EQ(platform.openFilters,
              std::vector<QString>{"Object Definition Files (*.odf) | *.odf"});
    // The folder is recorded with the platform's separators, so it is converted before it is
    // compared with a path that uses slashes.
    EXPECT_EQ(QDir::fromNativeSeparators(platform.openFolders.at(0)), gameFile("odf"));
    EXPECT_TRUE(platform.messages.empty());

    // Each box shows its entry (counted from 1; 0 for none).
    struct Shown {
        const char* box;
        QString text;
        int entry;
    };
    // The entry numbers follow the lines of kBird. mass is the fifth key and is not in this table,
    // so the numbers go from 4 for maxHealth to 6 for intrinsicValue. The last two boxes have no
    // key in the file.
    const std::vector<Shown> shown = {
        {"txtClass", "Bird of Prey", 1}, {"txtRace", "klingon", 2},       {"txtBuildTime", "30", 3},
        {"txtShields", "400", 4},        {"txtIntrinsicValue", "0.5", 6}, {"txtCostCrew", "10", 7},
        {"txtStatClass", "", 0},         {"txtOfficers", "", 0},
    };
    for (const Shown& s : shown) {
        ASSERT_NE(box(s.box), nullptr) << s.box;
        EXPECT_EQ(box(s.box)->text(), s.text) << s.box;
        EXPECT_EQ(entryNumber(s.box), s.entry) << s.box;
    }

    QMdiSubWindow* sub = frame->holder->subWindow();
    // The caption joins the race, with its first letter made a capital, and the unit name.
    EXPECT_EQ(sub->windowTitle(), "Klingon Bird of Prey");
    EXPECT_TRUE(sub->isMaximized());
    auto* image = editor()->findChild<QLabel*>("imgImage");
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->isVisible());
    EXPECT_EQ(image->pixmap().size(), QSize(40, 30));
    // The window opens with the focus in the first box, its text selected.
    EXPECT_EQ(QApplication::focusWidget(), box("txtClass"));
    EXPECT_EQ(box("txtClass")->selectedText(), "Bird of Prey");
}

TEST_F(ObjectEditorWindowTest, showingTheWindowVisitsNoBox) {
    // Showing and activating the window moves the focus on its own; no box may take that
    // for a visit and add its key.
    writeGameFile("odf/ships/bare.odf", "unitName = \"Bare\"\r\n");
    // A picture folder without this ship's picture: the image control is hidden.
    writeGameFile("bitmaps/AdmiralsLog/ShipImages/other.bmp", "BM");
    chooseInDialog("odf/ships/bare.odf");
    openEditor();
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(doc.keyLines.OdfProps.size(), 1u);
    EXPECT_FALSE(editor()->findChild<QLabel*>("imgImage")->isVisible());
    app.DisableConfirm = true;
    frame->holder->close();
    EXPECT_EQ(doc.keyLines.OdfProps.size(), 1u);
}

// Opens one object per race and checks what the window adapts to it. Both cost keys are in each
// file, so a disabled box can be told from an empty one.
TEST_F(ObjectEditorWindowTest, raceAdaptsOfficersLabelCostFieldsAndIcon) {
    struct Case {
        const char* race;
        QString officers;
        QStringList disabled;
        int icon; // 0: the window keeps its icon
        QString caption;
    };
    // The second race is written in capitals and still has to be recognised, giving the caption
    // "Borg". For an unknown race the label keeps its designed text, brackets included, and no
    // cost box is disabled.
    const std::vector<Case> cases = {
        {"klingon", "Officers", {"txtCostBiomatter"}, 105, "Klingon Escort"},
        {"BORG", "Power Nodes", {"txtCostLatinum", "txtCostBiomatter"}, 102, "Borg Escort"},
        {"species8472",
         "Pilots",
         {"txtCostCrew", "txtCostDilithium", "txtCostLatinum", "txtCostMetal"},
         101,
         "Species 8472 Escort"},
        {"Romulan", "Centurions", {"txtCostBiomatter"}, 106, "Romulan Escort"},
        // Any other race leaves the window as designed; the caption keeps the race name
        // of the object before (none here).
        {"ferengi", "(Officers)", {}, 0, " Escort"},
    };
    const QStringList costs = {"txtCostCrew", "txtCostDilithium", "txtCostLatinum", "txtCostMetal",
                               "txtCostBiomatter"};
    app.DisableConfirm = true;
    for (const Case& c : cases) {
        // The document is shared by all rounds and an unknown race does not set the name. Without
        // this line the last case would show "Romulan Escort" instead of " Escort".
        doc.RaceName.clear();
        const QString path = QStringLiteral("odf/ships/%1.odf").arg(c.race);
        writeGameFile(path, "unitName = \"Escort\"\r\nrace = \"" + std::string(c.race) +
                                "\"\r\ncrewCost = 5\r\nbiomatterCost = 7\r\n");
        chooseInDialog(path);
        openEditor();
        ASSERT_NE(editor(), nullptr) << c.race;
        auto* label = editor()->findChild<QLabel*>("lblOfficers");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.officers) << c.race;
        EXPECT_EQ(box("txtOfficers")->accessibleName(), c.officers) << c.race;
        for (const QString& cost : costs) {
            const QByteArray name = cost.toLatin1();
            // Both directions are checked: the listed boxes must be disabled and the others
            // enabled, so a box disabled by mistake fails too.
            EXPECT_EQ(box(name.constData())->isEnabled(), !c.disabled.contains(cost))
                << c.race << " " << name.constData();
        }
        // Disabled boxes keep their texts.
        EXPECT_EQ(box("txtCostBiomatter")->text(), "7") << c.race;
        const QIcon icon = editor()->windowIcon();
        if (c.icon == 0) {
            EXPECT_TRUE(icon.isNull()) << c.race;
        } else {
            // QIcon has no comparison of its own, so both icons are drawn at the same size and the
            // images are compared.
            EXPECT_EQ(icon.pixmap(32).toImage(), resourceIcon(c.icon).pixmap(32).toImage())
                << c.race;
        }
        EXPECT_EQ(frame->holder->subWindow()->windowTitle(), c.caption) << c.race;
        frame->holder->close();
        // The closed window has to be gone before the next round opens another, or a lookup could
        // still meet the old one.
        settle();
    }
    EXPECT_TRUE(platform.messages.empty()) << platform.texts().join(" | ").toStdString();
}

TEST_F(ObjectEditorWindowTest, tabbingThroughBoxesWithoutEntriesAddsThemToTheNextSave) {
    openBird();
    // txtOfficers (an Int) and txtStatClass (a String) have no entry; both are passed
    // with Tab and left empty. txtAttackPower is never visited.
    box("txtBuildTime")->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), box("txtOfficers"));
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), box("txtShields"));
    box("txtIntrinsicValue")->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), box("txtStatClass"));
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), box("txtCostCrew"));
    // Visiting a box that has its entry adds nothing.
    EXPECT_EQ(doc.keyLines.OdfProps.size(), 9u);
    EXPECT_EQ(entryNumber("txtOfficers"), 8);
    EXPECT_EQ(entryNumber("txtStatClass"), 9);

    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(platform.texts(), QStringList{kSaved});
    EXPECT_EQ(birdOnDisk(), birdSaved(kBirdMain + "officerCost = \r\nshipClass = \"\"\r\n"));
}

// Leaving a box tells whoever keeps a copy of the unsaved object when the object changed:
// a retyped text, or a line added for a box that had none; a box left as it was is no edit.
TEST_F(ObjectEditorWindowTest, leavingABoxSignalsAnEditOnlyWhenTheObjectChanged) {
    openBird();
    struct Case {
        const char* box;
        const char* typed;
        int edits;
    };
    const std::vector<Case> cases = {
        {"txtShields", "", 0},
        {"txtShields", "5", 1},
        {"txtOfficers", "", 1},
        {"txtOfficers", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " typed \"" + c.typed + "\"");
        QSignalSpy edits(editor(), &ObjectEditorWindow::objectEdited);
        box(c.box)->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box(c.box), c.typed);
        box("txtClass")->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(edits.count(), c.edits);
    }
}

TEST_F(ObjectEditorWindowTest, saveCommitsTheFocusedBoxAndShowsTheReloadedObject) {
    openBird();
    QPointer<ObjectEditorWindow> first = editor();
    // One box retyped, one box without an entry typed into and saved while the focus is
    // still in it.
    box("txtShields")->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box("txtShields"), "555");
    box("txtStatClass")->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box("txtStatClass"), "Escort");
    action("mnuVSave")->trigger();
    settle();

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, kSaved);
    EXPECT_EQ(platform.messages[0].title, "Success");
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(birdOnDisk(), birdSaved(kBirdMain555 + "shipClass = \"Escort\"\r\n"));

    // A fresh window, loaded from the written file without the dialog.
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(platform.openTitles.size(), 1u);
    EXPECT_EQ(frame->area->subWindowList().size(), 1);
    EXPECT_EQ(box("txtShields")->text(), "555");
    EXPECT_EQ(box("txtStatClass")->text(), "Escort");
    EXPECT_EQ(entryNumber("txtStatClass"), 7);
    EXPECT_EQ(entryValueOf("txtShields"), "555");
    EXPECT_TRUE(action("mnuVSave")->isEnabled());
    EXPECT_EQ(menuBarTitles(), (QStringList{"&File", "&Edit", "&Properties", "&Options"}));
    // Leaving the reloaded window asks again.
    platform.answers.push_back(MsgAnswer::No);
    frame->holder->close();
    EXPECT_EQ(platform.texts().last(), "Save before closing?");
}

// New, Open, Exit and closing, each answered Yes and No, with the confirmations on and
// off: what is asked, whether the object is saved, and where the program goes next.
TEST_F(ObjectEditorWindowTest, saveQuestionsOfEveryWayOut) {
    enum class Way { New, Open, Exit, Close };
    struct Case {
        const char* name;
        Way way;
        MsgAnswer answer;
        bool disableConfirm;
        QStringList messages;
        bool saved;
    };
    const QString askNew = "Save before opening the new object wizard?";
    const QString askOpen = "Save before opening a different file?";
    const QString askExit = "Save before exiting?";
    const QString askClose = "Save before closing?";
    const std::vector<Case> cases = {
        {"newYes", Way::New, MsgAnswer::Yes, false, {askNew, kSaved}, true},
        {"newNo", Way::New, MsgAnswer::No, false, {askNew}, false},
        {"openYes", Way::Open, MsgAnswer::Yes, false, {askOpen, kSaved}, true},
        {"openNo", Way::Open, MsgAnswer::No, false, {askOpen}, false},
        {"exitYes", Way::Exit, MsgAnswer::Yes, false, {askExit, kSaved}, true},
        {"exitNo", Way::Exit, MsgAnswer::No, false, {askExit}, false},
        {"closeYes", Way::Close, MsgAnswer::Yes, false, {askClose, kSaved}, true},
        {"closeNo", Way::Close, MsgAnswer::No, false, {askClose}, false},
        {"newOff", Way::New, MsgAnswer::Yes, true, {}, false},
        {"newOffNo", Way::New, MsgAnswer::No, true, {}, false},
        {"openOff", Way::Open, MsgAnswer::Yes, true, {}, false},
        {"openOffNo", Way::Open, MsgAnswer::No, true, {}, false},
        {"exitOff", Way::Exit, MsgAnswer::Yes, true, {}, false},
        {"exitOffNo", Way::Exit, MsgAnswer::No, true, {}, false},
        {"closeOff", Way::Close, MsgAnswer::Yes, true, {}, false},
        {"closeOffNo", Way::Close, MsgAnswer::No, true, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame = std::make_unique<TestFrame>(app, doc);
        frame->show();
        platform.messages.clear();
        platform.answers.clear();
        platform.openTitles.clear();
        app.DisableConfirm = c.disableConfirm;
        openBird();
        box("txtShields")->setText("555");
        platform.answers.push_back(c.answer);
        // Open's new window gets a cancelled dialog and closes silently.
        cancelDialog();

        switch (c.way) {
        case Way::New:
            action("mnuVNew")->trigger();
            break;
        case Way::Open:
            action("mnuVOpen")->trigger();
            break;
        case Way::Exit:
            action("mnuVExit")->trigger();
            break;
        case Way::Close:
            frame->holder->subWindow()->close();
            break;
        }
        settle();

        EXPECT_EQ(platform.texts(), c.messages);
        for (const RecordedMessage& m : platform.messages) {
            if (m.text == kSaved)
                continue;
            EXPECT_EQ(m.title, "Velko II");
            EXPECT_EQ(m.buttons, MsgButtons::YesNoCancel);
            EXPECT_EQ(m.icon, MsgIcon::Question);
        }
        // With the confirmations off the answer is never asked for.
        EXPECT_EQ(platform.answers.size(), c.disableConfirm ? 1u : 0u);
        EXPECT_EQ(birdOnDisk(), c.saved ? birdSaved(kBirdMain555) : kBird);

        // The editor is gone whichever way it was left, and the frame has its menus back.
        EXPECT_FALSE(frame->holder->hasEditor());
        EXPECT_TRUE(frame->area->subWindowList().isEmpty());
        EXPECT_EQ(frame->menuBar()->actions(), frame->frameMenus);
        EXPECT_EQ(frame->wizardCount, c.way == Way::New ? 1 : 0);
        EXPECT_EQ(platform.openTitles.size(), c.way == Way::Open ? 2u : 1u);
        EXPECT_EQ(frame->frameCloseCount, c.way == Way::Exit ? 1 : 0);
        EXPECT_EQ(frame->isVisible(), c.way != Way::Exit);
        platform.openFiles.clear();
    }
}

// Cancel (Escape in the box) backs out of the question before closing, exiting, opening
// another file and opening the wizard: the window stays with its edits and nothing is
// written.
TEST_F(ObjectEditorWindowTest, cancelBacksOutOfTheSaveQuestions) {
    openBird();
    box("txtShields")->setText("4321");
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"Save before closing?", [&] { frame->holder->subWindow()->close(); }},
        {"Save before closing?", [&] { frame->close(); }},
        {"Save before exiting?", [&] { action("mnuVExit")->trigger(); }},
        {"Save before opening a different file?", [&] { action("mnuVOpen")->trigger(); }},
        {"Save before opening the new object wizard?", [&] { action("mnuVNew")->trigger(); }},
    };
    for (const auto& [question, leave] : ways) {
        SCOPED_TRACE(question);
        platform.messages.clear();
        platform.openTitles.clear();
        platform.answers = {MsgAnswer::Cancel};
        leave();
        settle();
        EXPECT_EQ(platform.texts(), QStringList{question});
        EXPECT_EQ(platform.messages.at(0).buttons, MsgButtons::YesNoCancel);
        ASSERT_TRUE(frame->holder->hasEditor());
        EXPECT_TRUE(frame->isVisible());
        EXPECT_TRUE(platform.openTitles.empty());
        EXPECT_EQ(frame->wizardCount, 0);
        EXPECT_EQ(box("txtShields")->text(), "4321");
        EXPECT_EQ(birdOnDisk(), kBird);
    }
}

// The question comes from the frame's closeEvent through the holder. The exact list of texts shows
// that closing the editor as part of this does not ask a second time.
TEST_F(ObjectEditorWindowTest, closingTheFrameAsksOnceAndClosesTheEditor) {
    openBird();
    platform.answers.push_back(MsgAnswer::No);
    frame->close();
    EXPECT_EQ(platform.texts(), QStringList{"Save before closing?"});
    EXPECT_FALSE(frame->holder->hasEditor());
    EXPECT_EQ(birdOnDisk(), kBird);
}

TEST_F(ObjectEditorWindowTest, failedSaveAfterYesKeepsTheWindowAndItsEdits) {
    openBird();
    box("txtShields")->setText("4321");
    files.fail = FailingFileSystem::Fail::Move;
    platform.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    frame->holder->subWindow()->close();
    frame->close();
    settle();
    ASSERT_EQ(platform.messages.size(), 4u);
    EXPECT_EQ(platform.messages[0].text, "Save before closing?");
    EXPECT_TRUE(platform.messages[1].text.contains("Nothing was saved"));
    EXPECT_EQ(platform.messages[2].text, "Save before closing?");
    ASSERT_TRUE(frame->holder->hasEditor());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(box("txtShields")->text(), "4321");
    EXPECT_EQ(birdOnDisk(), kBird);

    files.fail = FailingFileSystem::Fail::None;
    platform.messages.clear();
    platform.answers = {MsgAnswer::Yes};
    frame->close();
    EXPECT_EQ(platform.texts(),
              (QStringList{"Save before closing?", "All files successfully saved."}));
    EXPECT_FALSE(frame->holder->hasEditor());
    EXPECT_NE(birdOnDisk(), kBird);
}

TEST_F(ObjectEditorWindowTest, openFromTheEditorShowsTheDialogAgainForTheNextObject) {
    openBird();
    writeGameFile("odf/ships/other.odf", "unitName = \"Other\"\r\nrace = \"borg\"\r\n");
    // The answer and the second choice are queued after openBird() has used up its own choice, so
    // Open finds the new file first in the queue.
    platform.answers.push_back(MsgAnswer::No);
    chooseInDialog("odf/ships/other.odf");
    action("mnuVOpen")->trigger();
    settle();
    EXPECT_EQ(platform.texts(), QStringList{"Save before opening a different file?"});
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(platform.openTitles.size(), 2u);
    EXPECT_EQ(box("txtClass")->text(), "Other");
    // A single sub-window shows that the editor for the next object took the place of the first
    // and was not added beside it.
    EXPECT_EQ(frame->area->subWindowList().size(), 1);
    EXPECT_EQ(frame->holder->subWindow()->windowTitle(), "Borg Other");
}

// Confirmations are on and no answer is queued, so the single recorded message has to be the
// refusal. The window then closes by itself, and the file is left as it was.
TEST_F(ObjectEditorWindowTest, weaponFileIsRefusedAndClosesWithoutQuestion) {
    writeGameFile("odf/weapons/disruptor.odf", "weaponName = \"Disruptor\"\r\nrange = 300\r\n");
    chooseInDialog("odf/weapons/disruptor.odf");
    openEditor();
    settle();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, kRefusal);
    EXPECT_EQ(platform.messages[0].title, "Velko II");
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(platform.messages[0].buttons, MsgButtons::Ok);
    EXPECT_FALSE(frame->holder->hasEditor());
    EXPECT_TRUE(frame->area->subWindowList().isEmpty());
    EXPECT_EQ(frame->menuBar()->actions(), frame->frameMenus);
    EXPECT_EQ(readFile(gameFile("odf/weapons/disruptor.odf")),
              "weaponName = \"Disruptor\"\r\nrange = 300\r\n");
}

// A window without an object has nothing to save, so leaving the dialog with Cancel ends in
// neither a question nor an error, and the frame gets its own menus back.
TEST_F(ObjectEditorWindowTest, cancelledDialogClosesTheWindowSilently) {
    cancelDialog();
    openEditor();
    settle();
    EXPECT_EQ(platform.openTitles.size(), 1u);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(frame->holder->hasEditor());
    EXPECT_TRUE(frame->area->subWindowList().isEmpty());
    EXPECT_EQ(frame->menuBar()->actions(), frame->frameMenus);
}

// After a failed load the document is incomplete, and saving it would replace a file that was not
// fully read. The window stays open but must not write, by its Save command or through a question
// on the way out.
TEST_F(ObjectEditorWindowTest, brokenLoadNeverSavesNorAsks) {
    // The include names a file that is not in the game tree, which makes the load fail before the
    // object is complete.
    const std::string broken = "#include \"nowhere.odf\"\r\nunitName = \"Lost\"\r\n";
    struct Case {
        const char* name;
        const char* command; // nullptr: the sub-window's close box
    };
    const std::vector<Case> cases = {
        {"save", "mnuVSave"}, {"new", "mnuVNew"}, {"open", "mnuVOpen"},
        {"exit", "mnuVExit"}, {"close", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame = std::make_unique<TestFrame>(app, doc);
        frame->show();
        platform.messages.clear();
        writeGameFile("odf/ships/lost.odf", broken);
        chooseInDialog("odf/ships/lost.odf");
        openEditor();
        ASSERT_TRUE(frame->holder->hasEditor());
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_TRUE(platform.messages[0].text.startsWith(app.ErrorPrefix + "ViewODF / Form_Load"));
        // Only Save is locked; the list editors' items and the Properties menu stay enabled. The
        // "save" case triggers the command all the same and expects no effect.
        EXPECT_FALSE(action("mnuVSave")->isEnabled());
        EXPECT_TRUE(action("mnuWeapons")->isEnabled());
        EXPECT_TRUE(editor()->propertiesMenu()->menuAction()->isEnabled());
        // An edit gives the window something that could be saved, so the missing question is not
        // just due to an unchanged object.
        box("txtClass")->setText("Typed");
        // Meant for the Open case, whose next window shows a dialog. The other cases leave it in
        // the queue, so it is cleared at the end of the round.
        cancelDialog();
        if (c.command)
            action(c.command)->trigger();
        else
            frame->holder->subWindow()->close();
        settle();
        // The one message is the report of the failed load, so leaving the window added neither a
        // question nor a second error.
        EXPECT_EQ(platform.messages.size(), 1u) << platform.texts().join(" | ").toStdString();
        EXPECT_EQ(readFile(gameFile("odf/ships/lost.odf")), broken);
        platform.openFiles.clear();
    }
}

TEST_F(ObjectEditorWindowTest, editorMenusReplaceTheFramesWhileOpen) {
    openBird();
    EXPECT_EQ(menuBarTitles(), (QStringList{"&File", "&Edit", "&Properties", "&Options"}));
    struct Item {
        const char* name;
        bool enabledBefore;
    };
    const std::vector<Item> items = {
        {"mnuVNew", true},          {"mnuVOpen", true},         {"mnuVSave", false},
        {"mnuVShowChanges", false}, {"mnuVRestore", true},      {"mnuVExit", true},
        {"mnuWeapons", false},      {"mnuDependencies", false}, {"mnuHardpoints", false},
        {"mnuBuild", false},        {"mnuMisc", false},         {"mnuSounds", false},
        {"mnuNames", false},
    };
    // A window that is loaded but not yet activated shows the designed states.
    Document other;
    ObjectEditorWindow designed(app, other, *frame);
    for (const Item& item : items) {
        QAction* a = nullptr;
        for (QMenu* menu : {designed.fileMenu(), designed.propertiesMenu()})
            for (QAction* candidate : menu->actions())
                if (candidate->objectName() == QLatin1String(item.name))
                    a = candidate;
        ASSERT_NE(a, nullptr) << item.name;
        EXPECT_EQ(a->isEnabled(), item.enabledBefore) << item.name;
        // After the activation every item is enabled.
        EXPECT_TRUE(action(item.name)->isEnabled()) << item.name;
    }
    EXPECT_EQ(designed.fileMenu()->objectName(), "mnuVFile");
    EXPECT_EQ(designed.propertiesMenu()->objectName(), "mnuProperties");
    EXPECT_FALSE(designed.propertiesMenu()->menuAction()->isEnabled());
    EXPECT_TRUE(editor()->propertiesMenu()->menuAction()->isEnabled());
    const QList<QAction*> fileItems = editor()->fileMenu()->actions();
    ASSERT_EQ(fileItems.size(), 7);
    EXPECT_TRUE(fileItems[5]->isSeparator());

    // The frame's commands are out of reach, shortcuts included; the editor's take them.
    box("txtClass")->setFocus();
    press(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(frame->frameOnlyCount, 0);
    platform.answers.push_back(MsgAnswer::No);
    cancelDialog();
    press(Qt::Key_O, Qt::ControlModifier);
    settle();
    EXPECT_EQ(frame->frameOpenCount, 0);
    EXPECT_EQ(platform.texts(), QStringList{"Save before opening a different file?"});
    // The new window's dialog was cancelled: the frame's menus are back and work.
    EXPECT_FALSE(frame->holder->hasEditor());
    EXPECT_EQ(frame->menuBar()->actions(), frame->frameMenus);
    frame->setFocus();
    QTest::keyClick(frame.get(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(frame->frameOnlyCount, 1);
}

// Ctrl+A and Ctrl+X are shortcuts of the menu and editing keys of a line edit at once. While a box
// has the focus, its editing meaning comes first.
TEST_F(ObjectEditorWindowTest, textFieldKeepsItsEditingKeysOverMenuShortcuts) {
    openBird();
    QSignalSpy names(action("mnuNames"), &QAction::triggered);
    QSignalSpy exits(action("mnuVExit"), &QAction::triggered);
    QLineEdit* cls = box("txtClass");
    cls->setFocus();
    // The box's text is selected when the window opens. Dropping that selection makes sure that it
    // is Ctrl+A which selects the text checked next.
    cls->deselect();
    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(cls->selectedText(), "Bird of Prey");
    EXPECT_EQ(names.count(), 0);
    press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(cls->text(), "");
    EXPECT_EQ(exits.count(), 0);
    EXPECT_TRUE(platform.messages.empty());

    // Away from the text fields Ctrl+X is Exit.
    auto* button = editor()->findChild<QPushButton*>("cmdWeapons");
    // With the focus on a button there is no text to cut, so the same key reaches the menu and
    // asks the exit question.
    button->setFocus();
    platform.answers.push_back(MsgAnswer::No);
    press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(exits.count(), 1);
    EXPECT_EQ(platform.texts(), QStringList{"Save before exiting?"});
    EXPECT_EQ(frame->frameCloseCount, 1);
}

// Every menu shortcut works from any control: pressed with the focus in a box or on a
// button, it fires its item exactly once and leaves the box's text alone. A box keeps
// only the standard editing keys, here Ctrl+X (cut) and Ctrl+A (select all).
TEST_F(ObjectEditorWindowTest, everyMenuShortcutFiresOnceFromAnyControl) {
    openBird();
    std::vector<std::pair<QAction*, std::unique_ptr<QSignalSpy>>> items;
    for (QMenu* menu : {editor()->fileMenu(), editor()->propertiesMenu()}) {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator())
                continue;
            // Only the count is wanted here: what each item does is tested elsewhere.
            QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
            // A QSignalSpy can be neither copied nor moved, so the vector holds pointers to them.
            items.emplace_back(a, std::make_unique<QSignalSpy>(a, &QAction::triggered));
        }
    }
    // Six commands of the File menu and seven of the Properties menu. The count guards against an
    // item that was added without being covered here.
    ASSERT_EQ(items.size(), 13u);
    QLineEdit* shields = box("txtShields");
    auto* button = editor()->findChild<QPushButton*>("cmdWeapons");
    const QStringList keptByABox = {"mnuVExit", "mnuNames"};
    for (const bool inBox : {true, false}) {
        for (auto& [a, spy] : items) {
            const QString name = a->objectName();
            SCOPED_TRACE(name.toStdString() + (inBox ? " in a box" : " on a button"));
            if (inBox) {
                shields->setFocus();
                // With the text still selected, Ctrl+X would cut it and the later check for "400"
                // would fail. With nothing selected, the key is taken by the box but changes
                // nothing.
                shields->deselect();
            } else {
                button->setFocus();
            }
            spy->clear();
            // Reads the key from the action itself, so the test follows the menu when a shortcut
            // changes. Only the first combination is used.
            const QKeyCombination keys = a->shortcut()[0];
            press(keys.key(), keys.keyboardModifiers());
            // The conditional applies to the whole test before it: 0 is expected only for the two
            // kept keys in a box. In the second round, on the button, both fire once like the
            // rest.
            const int expected = inBox && keptByABox.contains(name) ? 0 : 1;
            EXPECT_EQ(spy->count(), expected);
            EXPECT_EQ(shields->text(), "400");
        }
    }
    EXPECT_TRUE(platform.messages.empty()) << platform.texts().join("|").toStdString();
}

// A box holds text of any length: an untouched long value is written back byte for byte.
TEST_F(ObjectEditorWindowTest, longValueIsSavedWhole) {
    // Longer than the 32767 characters that a QLineEdit accepts by default. With that limit in
    // force the box would cut the text, and the save would write the shortened value back.
    const std::string tip(40000, 'x');
    writeGameFile(kBirdPath, kBird + "shipClass = \"" + tip + "\"\r\n");
    chooseInDialog(kBirdPath);
    openEditor();
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(box("txtStatClass")->text().size(), 40000);
    action("mnuVSave")->trigger();
    settle();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, kSaved);
    EXPECT_TRUE(birdOnDisk().find("shipClass = \"" + tip + "\"\r\n") != std::string::npos);
}

// Covers focus that arrives other than by Tab. The selection then depends on where the cursor
// stood, and the tooltip boxes are left out.
TEST_F(ObjectEditorWindowTest, enteringABoxSelectsItsTextExceptInTheTooltipBoxes) {
    writeGameFile("dynamic_localized_strings.h", "");
    writeGameFile(kBirdPath, kBird + "tooltip = \"tt_bird\"\r\n");
    chooseInDialog(kBirdPath);
    openEditor();
    ASSERT_NE(editor(), nullptr);
    platform.messages.clear();
    QLineEdit* shields = box("txtShields");
    // With the cursor behind the first digit of "400", selecting from there to the end gives "00",
    // which tells this rule apart from selecting everything.
    shields->setCursorPosition(1);
    shields->setFocus(Qt::OtherFocusReason);
    // The selection starts where the cursor was and runs to the end.
    EXPECT_EQ(shields->selectedText(), "00");
    QLineEdit* tooltip = box("txtTooltip");
    ASSERT_EQ(tooltip->text(), "tt_bird");
    // Under the rule for the other boxes, a cursor at 2 in "tt_bird" would give the selection
    // "_bird", so finding none is a real difference and not an effect of the position.
    tooltip->setCursorPosition(2);
    tooltip->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(tooltip->hasSelectedText());
    // An empty box: nothing to select.
    box("txtStatClass")->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(box("txtStatClass")->hasSelectedText());
}

// Tab and Shift+Tab into a box select its whole text, wherever its cursor was left and
// in the tooltip boxes too; a click places the cursor and selects nothing.
TEST_F(ObjectEditorWindowTest, tabSelectsABoxsWholeTextAndAClickPlacesTheCursor) {
    writeGameFile("dynamic_localized_strings.h", "");
    writeGameFile(kBirdPath, kBird + "tooltip = \"tt_bird\"\r\n");
    chooseInDialog(kBirdPath);
    openEditor();
    ASSERT_NE(editor(), nullptr);
    QLineEdit* race = box("txtRace");
    QLineEdit* buildTime = box("txtBuildTime");
    QTest::mouseClick(race, Qt::LeftButton, {}, race->rect().center());
    ASSERT_EQ(QApplication::focusWidget(), race);
    EXPECT_FALSE(race->hasSelectedText());
    // Coming back by Tab must select "klingon" as a whole. If the selection started at this cursor
    // position, only "ngon" would be selected.
    race->setCursorPosition(3);

    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QLineEdit* into;
        QString selected;
    };
    // Going back is tried both as Shift with Tab and as Backtab, since a backward step can arrive
    // as either key. The path runs from race to build time, back over race to class, and forward
    // to race again, so each step depends on the one before.
    const std::vector<Step> steps = {
        {Qt::Key_Tab, Qt::NoModifier, buildTime, "30"},
        {Qt::Key_Tab, Qt::ShiftModifier, race, "klingon"},
        {Qt::Key_Backtab, Qt::ShiftModifier, box("txtClass"), "Bird of Prey"},
        {Qt::Key_Tab, Qt::NoModifier, race, "klingon"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.into->objectName().toStdString());
        press(step.key, step.modifiers);
        ASSERT_EQ(QApplication::focusWidget(), step.into);
        EXPECT_EQ(step.into->selectedText(), step.selected);
    }

    QLineEdit* tooltip = box("txtTooltip");
    ASSERT_EQ(tooltip->text(), "tt_bird");
    // txtDistCrew comes directly before the tooltip box in the tab order, so one Tab leads into
    // it.
    box("txtDistCrew")->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), tooltip);
    EXPECT_EQ(tooltip->selectedText(), "tt_bird");

    // A click at the end of the text leaves the cursor there.
    QTest::mouseClick(buildTime, Qt::LeftButton, {}, QPoint(buildTime->width() - 4, 4));
    ASSERT_EQ(QApplication::focusWidget(), buildTime);
    EXPECT_FALSE(buildTime->hasSelectedText());
    EXPECT_EQ(buildTime->cursorPosition(), 2);
}

// A menu opened and closed, or another window taking the focus for a while, is no entering
// of the box: the cursor stays where the user put it, and what is typed next replaces
// nothing.
TEST_F(ObjectEditorWindowTest, focusComingBackFromAMenuOrAnotherWindowSelectsNothing) {
    // A window opened while the frame is not active still has its first box's text
    // selected once the frame is.
    frame->show();
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    // Another window is active at this moment, so the editor's first box cannot get the real focus
    // until the frame is activated below.
    openBird();
    elsewhere.close();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QLineEdit* cls = box("txtClass");
    ASSERT_EQ(QApplication::focusWidget(), cls);
    EXPECT_EQ(cls->selectedText(), "Bird of Prey");

    QTest::mouseClick(cls, Qt::LeftButton, {}, cls->rect().center());
    ASSERT_EQ(QApplication::focusWidget(), cls);
    // Position 4 lies directly behind "Bird", away from both ends, so a cursor moved to the start
    // or the end would be noticed.
    cls->setCursorPosition(4);

    // An ASSERT that fails inside one of these functions ends that function only. The checks after
    // away() then run all the same.
    const std::vector<std::pair<const char*, std::function<void()>>> aways = {
        {"the File menu",
         [&] {
             press(Qt::Key_F, Qt::AltModifier);
             QWidget* menu = QApplication::activePopupWidget();
             ASSERT_NE(menu, nullptr);
             QTest::keyClick(menu, Qt::Key_Escape);
             // The second Escape leaves the menu bar.
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
             ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
         }},
        {"another window",
         [&] {
             // A local widget, so it is gone when the function returns and cannot take the focus
             // from the rounds that follow.
             QWidget other;
             other.show();
             other.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
             other.close();
             frame->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
         }},
    };
    for (const auto& [name, away] : aways) {
        SCOPED_TRACE(name);
        away();
        ASSERT_EQ(QApplication::focusWidget(), cls);
        EXPECT_FALSE(cls->hasSelectedText()) << cls->selectedText().toStdString();
        EXPECT_EQ(cls->cursorPosition(), 4);
    }
    // The hyphen goes in at position 4 and gives "Bird- of Prey". Had the text been selected on
    // return, it would have been replaced by the hyphen alone.
    QTest::keyClicks(cls, "-");
    EXPECT_EQ(cls->text(), "Bird- of Prey");
}

TEST_F(ObjectEditorWindowTest, controlsCarryTheirNamesAndTabOrder) {
    openBird();
    ObjectEditorWindow* w = editor();
    EXPECT_EQ(w->objectName(), "frmViewODF");
    for (const char* name : {"fraMajors", "fraCosts", "fraDamage"})
        EXPECT_NE(w->findChild<QGroupBox*>(name), nullptr) << name;

    // Every box can be told apart by its accessible name.
    QStringList names;
    // Takes the control names from the table of main properties, so a property added there without
    // a box fails here. The name is built from pointer and length because it need not end with a
    // null character.
    for (const MainProperty& p : kMainProperties) {
        QLineEdit* b = w->findChild<QLineEdit*>(
            QString::fromLatin1(p.control.data(), qsizetype(p.control.size())));
        ASSERT_NE(b, nullptr) << p.control;
        names << b->accessibleName();
    }
    // A set drops duplicates, so its size equals the number of properties only if no two boxes
    // share an accessible name.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), kMainPropertyCount);
    for (const char* name :
         {"Class", "Officers", "Crew", "Hitpoints: Weapons", "Hitpoints: Shield Generator",
          "Distribution: Weapons", "Distribution: Crew Casualties", "Verbose Tooltip"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;

    // Tab goes through the areas top to bottom and left to right, skipping the cost box
    // the race does not pay, then through the buttons.
    const QStringList order = {
        "txtClass",          "txtRace",           "txtBuildTime",     "txtOfficers",
        "txtShields",        "txtShieldRecharge", "txtMaxSpecEnergy", "txtSpecEnergyRecharge",
        "txtAttackPower",    "txtIntrinsicValue", "txtStatClass",     "txtCostCrew",
        "txtCostDilithium",  "txtCostLatinum",    "txtCostMetal",     "txtHPWeapons",
        "txtHPShields",      "txtHPEngines",      "txtHPLifeSupport", "txtHPSensors",
        "txtDistWeapons",    "txtDistShields",    "txtDistEngines",   "txtDistLifeSupport",
        "txtDistSensors",    "txtDistHull",       "txtDistCrew",      "txtTooltip",
        "txtVerboseTooltip", "cmdWeapons",        "cmdTechTree",      "cmdHardpoints",
        "cmdBuild",          "cmdMisc",           "cmdSounds",        "cmdNames"};
    box("txtClass")->setFocus(Qt::TabFocusReason);
    // The starting box is noted before the first Tab, so the loop starts at 1 and presses the key
    // once less than there are names.
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < order.size(); ++i) {
        press(Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited, order);

    // The list editors' buttons are named by their captions.
    const std::vector<std::pair<const char*, QString>> buttons = {
        {"cmdWeapons", "Edit Weapons"},
        {"cmdTechTree", "Edit Dependencies"},
        {"cmdHardpoints", "Edit Hardpoints"},
        {"cmdBuild", "Edit Build Menu"},
        {"cmdMisc", "Add/Edit Other"},
        {"cmdSounds", "Edit Sounds"},
        {"cmdNames", "Edit Names"}};
    // The visible caption and the accessible name are checked against the same text, so a screen
    // reader announces what the button shows.
    for (const auto& [name, caption] : buttons) {
        auto* button = w->findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->text(), caption) << name;
        EXPECT_EQ(button->accessibleName(), caption) << name;
    }
}

TEST_F(ObjectEditorWindowTest, layoutFitsASmallScreen) {
    openBird();
    // A 1366x768 screen less the frame's title, menu bar and the sub-window's frame.
    const QSize needed = editor()->minimumSizeHint();
    EXPECT_LE(needed.width(), 1366 - 40);
    EXPECT_LE(needed.height(), 768 - 120);
}

} // namespace
