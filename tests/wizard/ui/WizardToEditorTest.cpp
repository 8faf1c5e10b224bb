// From the frame's and the editor's New Object Wizard to the editor on the new object: the
// wizard hands its new file back, the editor opens on it with the fields its base file
// gives, and nothing asks to save on the way, whichever way the game root was found.

#include "support/Controls.h"
#include "support/QtTestApp.h"
#include "support/ScriptedPlatform.h"

#include "editor/ui/MdiEditorWindowHolder.h"
#include "shell/ui/MainWindow.h"
#include "wizard/ui/WizardWindow.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace velko;
using namespace velko::test;

namespace {

// The two tests that start the wizard from an open editor compare against this exact text.
const QString kSaveBeforeWizard = QStringLiteral("Save before opening the new object wizard?");

/// Walks the wizard on the screen through its steps and clicks Finish.
void finishWizard(const QString& odf, const QString& className, const QString& race,
                  const QString& type) {
    // Runs from a timer while the wizard's modal loop is spinning. The cast gives null when no
    // modal window is up or when it is some other dialog, such as an unexpected question.
    auto* wizard = qobject_cast<WizardWindow*>(QApplication::activeModalWidget());
    ASSERT_NE(wizard, nullptr) << "the wizard is the modal window";
    ASSERT_TRUE(QTest::qWaitForWindowActive(wizard));
    auto* next = control<QPushButton>(*wizard, "cmdNext");
    auto set = [&](const char* name, const QString& text) {
        control<QLineEdit>(*wizard, name)->setText(text);
    };
    QTest::mouseClick(next, Qt::LeftButton);
    set("txtFNODF", odf + ".odf");
    set("txtFNTGAWireframe", "wf_" + odf);
    set("txtFNTGABuild", "bb_" + odf);
    // setText moves no focus, so the box is given it explicitly, with the reason that tabbing into
    // it would have.
    control<QLineEdit>(*wizard, "txtFNODF")->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);
    // Three clicks of Next must have led here; a step that refused its input would leave the
    // number lower, and the boxes below would be filled on the wrong page.
    ASSERT_EQ(wizard->wizard().step(), 4);
    set("txtClass", className);
    // Relies on the box numbering: whatever follows the class box takes a sprite value. One number
    // does for all of them because no test here reads the sprite lines back.
    for (int box = kClassBox + 1; box < kWizardBoxCount; ++box)
        set(wizardBoxName(box), "64");
    auto choose = [&](const char* name, const QString& entry) {
        auto* list = control<QComboBox>(*wizard, name);
        list->setCurrentIndex(list->findText(entry));
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so it is emitted by hand for handlers that listen to it. An entry that is not in the
        // list would give index -1.
        emit list->activated(list->currentIndex());
    };
    choose("boxRaces", race);
    // An empty type stands for a station: the radio button is clicked and the type list is left
    // alone.
    if (type.isEmpty())
        QTest::mouseClick(control<QRadioButton>(*wizard, "optStation"), Qt::LeftButton);
    else
        choose("boxTypes", type);
    // A click on a disabled button does nothing, so a value the wizard still misses shows up here
    // and not as a wizard that stays open.
    ASSERT_TRUE(next->isEnabled());
    // The last step is finished with the same button that led through the others.
    QTest::mouseClick(next, Qt::LeftButton);
}

// Holds a game tree whose base files really exist, so that the editor can resolve the include of a
// new object. The platform double is a member and so outlives the frames, which the tests keep as
// locals and which refer to it.
class WizardToEditorTest : public ::testing::Test {
protected:
    WizardToEditorTest() {
        // Qt needs its application object before any widget is made, so this comes first.
        qtApp();
        root = QDir::toNativeSeparators(dir.path()) + QDir::separator();
        // The two base files differ in both values, so a field reading 75 or 90 tells which of
        // them was included.
        write("odf/base/cruise1.odf", "buildTime = 75\r\nmaxHealth = 520\r\n");
        write("odf/base/station.odf", "buildTime = 90\r\nmaxHealth = 3000\r\n");
        write("odf/ships/fscout.odf", "unitName = \"Scout\"\r\nrace = \"federation\"\r\n");
        QDir(dir.path()).mkpath("odf/stations");
        write("sprites/gui_global.spr", "@reference=256\r\n");
    }
    void write(const QString& relative, const std::string& bytes) {
        writeFile(dir.filePath(relative), bytes);
    }
    /// The frame with its editor windows and the real wizard, its settings file naming the
    /// game root on the given line.
    std::unique_ptr<MainWindow> makeFrame(const char* rootLine) {
        // Written before the frame is made, since the frame is handed the path. With "selected"
        // the file holds one line, selected= followed by the root.
        writeFile(dir.filePath("velko.txt"),
                  std::string(rootLine) + "=" + root.toStdString() + "\r\n");
        auto frame = std::make_unique<MainWindow>(platform, dir.filePath("velko.txt"));
        installEditorWindows(*frame);
        frame->setWizard([](MainWindow& f) { return showWizard(f.app(), &f); });
        return frame;
    }
    // Needs an open editor window, so callers assert that first. The marker text keeps a missing
    // box apart from an empty one.
    static QString field(MainWindow& frame, const char* name) {
        auto* box = frame.editorWindow()->findChild<QLineEdit*>(QString::fromLatin1(name));
        return box ? box->text() : QStringLiteral("<no box>");
    }
    static QAction* action(QObject& owner, const char* name) {
        return owner.findChild<QAction*>(QString::fromLatin1(name));
    }

    QTemporaryDir dir;
    QString root;
    ScriptedPlatform platform;
};

TEST_F(WizardToEditorTest, theFramesWizardOpensTheEditorOnTheNewObject) {
    // Both ways of naming the root must end in the same editor state; the second also brings up an
    // open dialog during activation.
    for (const char* rootLine : {"selected", "c2root"}) {
        SCOPED_TRACE(rootLine);
        // The first round leaves this file behind, and the wizard refuses an object that exists
        // already.
        QFile::remove(dir.filePath("odf/ships/galaxy.odf"));
        platform.messages.clear();
        auto frame = makeFrame(rootLine);
        if (std::string(rootLine) == "c2root")
            platform.openFiles.push_back(std::nullopt); // the remembered root's open dialog
        frame->runActivation();
        ASSERT_EQ(frame->editorWindow(), nullptr);
        ASSERT_EQ(frame->app().GameRoot, root);

        // Must be queued before the trigger: the wizard is modal, so trigger does not return until
        // it closes, and the timer fires inside its event loop.
        QTimer::singleShot(0,
                           [] { finishWizard("galaxy", "Galaxy", "Federation", "Light Cruiser"); });
        action(*frame, "mnuNew")->trigger();
        processEvents();

        ASSERT_NE(frame->editorWindow(), nullptr);
        EXPECT_EQ(frame->editorWindow()->windowTitle(), "Federation Galaxy");
        EXPECT_EQ(field(*frame, "txtClass"), "Galaxy");
        EXPECT_EQ(field(*frame, "txtRace"), "Federation");
        EXPECT_EQ(field(*frame, "txtBuildTime"), "75") << "from the included base file";
        // The new file has no maxHealth of its own; 520 comes through its include of cruise1.odf.
        EXPECT_EQ(field(*frame, "txtShields"), "520");
        EXPECT_EQ(frame->document().OdfPath,
                  QDir::toNativeSeparators(dir.filePath("odf/ships/galaxy.odf")));
        EXPECT_EQ(frame->document().OdfFileName, "galaxy.odf");
        EXPECT_EQ(frame->document().OdfFolder,
                  QDir::toNativeSeparators(dir.filePath("odf/ships")) + QDir::separator());
        // One message, the wizard's own: no save question, no second editor.
        ASSERT_EQ(platform.messages.size(), 1u) << platform.texts().join("|").toStdString();
        EXPECT_EQ(platform.messages[0].icon, MsgIcon::Information);
        // The cancelled open dialog of the c2root round must have been used up; a leftover would
        // mean that it was never shown.
        EXPECT_TRUE(platform.openFiles.empty());
        EXPECT_EQ(frame->mdiArea()->subWindowList().size(), 1);
        // Also shows that opening the object in the editor did not rewrite the wizard's file.
        EXPECT_EQ(readFile(dir.filePath("odf/ships/galaxy.odf")),
                  "#include \"cruise1.odf\"\r\n\r\nunitname=\"Galaxy\"\r\nrace=\"Federation\"\r\n");

        // The new object can be edited and saved at once.
        auto* box = frame->editorWindow()->findChild<QLineEdit*>("txtBuildTime");
        box->setText("80");
        platform.messages.clear();
        action(*frame->editorWindow(), "mnuVSave")->trigger();
        processEvents();
        EXPECT_EQ(platform.texts(), QStringList{"All files successfully saved."});
        // The file as the wizard wrote it contains no "80", so finding it proves that the edit
        // reached the disk.
        EXPECT_NE(readFile(dir.filePath("odf/ships/galaxy.odf")).find("80"), std::string::npos);
        EXPECT_EQ(field(*frame, "txtBuildTime"), "80");

        platform.answers.push_back(MsgAnswer::No); // "Save before closing?" at the end
        frame->close();
        processEvents();
    }
}

TEST_F(WizardToEditorTest, theEditorsWizardClosesTheEditorFirstThenOpensOnTheStation) {
    auto frame = makeFrame("selected");
    frame->runActivation();
    // The editor is opened without a path, so it takes its file from this scripted dialog answer,
    // which has to be queued first.
    platform.openFiles.push_back(OpenFileChoice{
        QDir::toNativeSeparators(dir.filePath("odf/ships/fscout.odf")), "fscout.odf"});
    frame->openEditorWindow(std::nullopt);
    ASSERT_NE(frame->editorWindow(), nullptr);

    // Answers the save question that comes before the wizard. It and the timer are set up ahead of
    // the trigger, which blocks until both have been used.
    platform.answers.push_back(MsgAnswer::No);
    QTimer::singleShot(0, [] { finishWizard("kbase", "Korvath", "Klingon", QString()); });
    action(*frame->editorWindow(), "mnuVNew")->trigger();
    processEvents();

    ASSERT_NE(frame->editorWindow(), nullptr);
    EXPECT_EQ(frame->editorWindow()->windowTitle(), "Klingon Korvath");
    // 90 is the build time of station.odf, so the empty type did select a station.
    EXPECT_EQ(field(*frame, "txtBuildTime"), "90");
    const QStringList texts = platform.texts();
    ASSERT_EQ(texts.size(), 2) << texts.join("|").toStdString();
    EXPECT_EQ(texts[0], kSaveBeforeWizard) << "the one question, before the wizard";
    EXPECT_TRUE(texts[1].startsWith("VelKO has successfully added"));
    EXPECT_EQ(frame->mdiArea()->subWindowList().size(), 1);
    // Answering No must leave the object that was open before untouched.
    EXPECT_EQ(readFile(dir.filePath("odf/ships/fscout.odf")),
              "unitName = \"Scout\"\r\nrace = \"federation\"\r\n");

    platform.answers.push_back(MsgAnswer::No);
    frame->close();
    processEvents();
}

// The old editor closes before the wizard is shown, so leaving the wizard without a new file has
// no window to return to, and no message follows the save question.
TEST_F(WizardToEditorTest, exitingTheEditorsWizardLeavesNoEditor) {
    auto frame = makeFrame("selected");
    frame->runActivation();
    platform.openFiles.push_back(OpenFileChoice{
        QDir::toNativeSeparators(dir.filePath("odf/ships/fscout.odf")), "fscout.odf"});
    frame->openEditorWindow(std::nullopt);
    platform.answers.push_back(MsgAnswer::No);
    QTimer::singleShot(0, [] {
        auto* wizard = QApplication::activeModalWidget();
        ASSERT_NE(wizard, nullptr);
        QTest::mouseClick(control<QPushButton>(*wizard, "cmdCancel"), Qt::LeftButton);
    });
    action(*frame->editorWindow(), "mnuVNew")->trigger();
    processEvents();
    EXPECT_EQ(frame->editorWindow(), nullptr);
    EXPECT_EQ(platform.texts(), QStringList{kSaveBeforeWizard});
}

// Restore Last Save right after the wizard made the object open in the editor removes the
// new file: the editor says which file went and closes, with no error report and no empty
// window left behind.
TEST_F(WizardToEditorTest, restoringTheWizardsCreationClosesTheEditorOnTheRemovedObject) {
    auto frame = makeFrame("selected");
    frame->runActivation();
    QTimer::singleShot(0, [] { finishWizard("galaxy", "Galaxy", "Federation", "Light Cruiser"); });
    action(*frame, "mnuNew")->trigger();
    processEvents();
    ASSERT_NE(frame->editorWindow(), nullptr);
    // Relative to the game root but with native separators, the form in which the messages name
    // the file.
    const QString created = QDir::toNativeSeparators("odf/ships/galaxy.odf");

    // Drops the wizard's success message so that the indexes below count from the restore's own
    // question.
    platform.messages.clear();
    // The restore's question, the editor's save question, then removing the created file.
    platform.answers = {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Yes};
    action(*frame->editorWindow(), "mnuVRestore")->trigger();
    processEvents();

    EXPECT_FALSE(QFile::exists(dir.filePath("odf/ships/galaxy.odf")));
    // The restore also takes the appended block out again: these are the bytes the fixture wrote.
    EXPECT_EQ(readFile(dir.filePath("sprites/gui_global.spr")), "@reference=256\r\n");
    const QStringList texts = platform.texts();
    // Three questions and two notices: restore, save, remove, then the result and the reason the
    // editor closes.
    ASSERT_EQ(texts.size(), 5) << texts.join("|").toStdString();
    EXPECT_EQ(texts[1], "Save before closing?");
    EXPECT_TRUE(texts[2].contains(created)) << "the question before the removal";
    EXPECT_TRUE(texts[3].startsWith("The files are as they were before"));
    EXPECT_EQ(texts[4], "Restore Last Save removed " + created +
                            ", the file of the object open in the editor, so its window closes.");
    EXPECT_EQ(platform.messages[4].icon, MsgIcon::Information);
    // The frame's pointer and the MDI area are checked separately, since an empty subwindow could
    // remain after the editor itself is gone.
    EXPECT_EQ(frame->editorWindow(), nullptr);
    EXPECT_TRUE(frame->mdiArea()->subWindowList().isEmpty());
    // Each scripted answer was asked for, so none of the three questions was skipped.
    EXPECT_TRUE(platform.answers.empty());
}

} // namespace
