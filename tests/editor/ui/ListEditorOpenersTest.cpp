// The build menu, misc and names editors open from their buttons and from their items of
// the Properties menu (by click and by shortcut), over the editor's object.

#include "editor/ui/EditorTestFrame.h"

#include "editor/ui/ObjectEditorWindow.h"

#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <functional>

using namespace velko;
using namespace velko::test;

namespace {

class ListEditorOpenersTest : public EditorTest {
protected:
    ListEditorOpenersTest() {
        writeGameFile("odf/ships/tug.odf", "unitName = \"Tug\"\r\n"
                                           "mass = 12\r\n"
                                           "buildItem0 = \"tug\"\r\n"
                                           "possibleCraftNames = \"Hauler\"\r\n");
        QDir(dir.path()).mkpath("odf/stations");
        chooseInDialog("odf/ships/tug.odf");
        openEditor();
    }
    /// Runs open, which is to show a modal dialog; gives the dialog's name and closes it
    /// with Cancel.
    QString opened(const std::function<void()>& open) {
        QString seen;
        // Waits for the dialog, whatever runs the event loop before it shows.
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            poll.stop();
            seen = dialog->objectName();
            dialog->findChild<QPushButton*>("cmdCancel")->click();
        });
        poll.start();
        open();
        processEvents();
        return seen;
    }
};

TEST_F(ListEditorOpenersTest, buttonsAndMenuItemsOpenTheirEditors) {
    ASSERT_NE(editor(), nullptr);
    // Each dialog that closes has given its part back: the object may have changed.
    QSignalSpy edits(editor(), &ObjectEditorWindow::objectEdited);
    struct Case {
        const char* button;
        const char* menuItem;
        Qt::Key key;
        QString dialog;
    };
    for (const Case& c : {Case{"cmdBuild", "mnuBuild", Qt::Key_B, "frmBuild"},
                          Case{"cmdMisc", "mnuMisc", Qt::Key_M, "frmMisc"},
                          Case{"cmdNames", "mnuNames", Qt::Key_A, "frmNames"}}) {
        SCOPED_TRACE(c.button);
        auto* button = editor()->findChild<QPushButton*>(c.button);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(opened([&] { QTest::mouseClick(button, Qt::LeftButton); }), c.dialog);
        EXPECT_EQ(opened([&] { action(c.menuItem)->trigger(); }), c.dialog);
        EXPECT_EQ(opened([&] {
                      frame->activateWindow();
                      [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(frame.get());
                      button->setFocus();
                      press(c.key, Qt::ControlModifier);
                  }),
                  c.dialog);
    }
    EXPECT_EQ(edits.count(), 9);
    EXPECT_TRUE(platform.messages.empty()) << platform.texts().join("|").toStdString();
    EXPECT_EQ(doc.buildMenu.BuildItems.size(), 1u);
    EXPECT_EQ(doc.craftNames.CraftNamesValue, "\"Hauler\"");
    EXPECT_TRUE(doc.craftNames.HasCraftNamesValue) << "Cancel put the key's names back";
}

} // namespace
