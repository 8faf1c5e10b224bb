#pragma once
// frmViewODF: the window in which one object is edited. It lives in a sub-window of the
// frame's MDI area; its two menus take the place of the frame's while it is open. The
// window builds the controls, forwards their events to its ObjectEditor and shows the
// editor's state.

#include "editor/ObjectEditor.h"
#include "editor/ui/ObjectUndoStack.h"
#include "shell/ui/EditMenu.h"

#include <QWidget>
#include <array>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace velko {

class AppState;
class FrameCommands;
class PropertyBox;
class RecoveryStore;
class RecoveryWriter;

class ObjectEditorWindow : public QWidget {
    Q_OBJECT
public:
    ObjectEditorWindow(AppState& app, Document& doc, FrameCommands& frame,
                       QWidget* parent = nullptr);
    ~ObjectEditorWindow() override;

    /// The window's load: runs the editor's load (of file, or of the file the open dialog
    /// gives) and shows its results.
    void load(const std::optional<QString>& file);
    /// The window's activation. False: it must close at once, without a question.
    bool activate();
    /// The close handling (the save question); the caller then closes the window.
    bool closeHandling();
    /// Stops the window from reacting to its boxes; called before it is taken down, so
    /// that focus changes while it goes cannot touch the document of the next window.
    void detach();
    /// While quiet, focus changes in the boxes are not the user's: nothing reacts to them.
    void setQuiet(bool quiet) { m_quiet = quiet; }
    /// Gives the focus to the first box of the tab order, its text selected, as a window
    /// shown anew does.
    void focusFirstBox();
    /// Gives the focus to the box whose value was read at line of file (relative to the
    /// game root, as the game check names a place), its text selected; false when no box
    /// stands for that line.
    bool focusBoxAt(const QString& file, int line);

    /// The window's menus, "&File", "&Edit", "&Properties" and "&Options", for the frame's
    /// menu bar.
    QMenu* fileMenu() const { return m_fileMenu; }
    QMenu* editMenu() const { return m_edit.menu; }
    QMenu* propertiesMenu() const { return m_propertiesMenu; }
    QMenu* optionsMenu() const { return m_optionsMenu; }

    ObjectEditor& editor() { return m_editor; }

    /// The object's undo stack, clean at the object as loaded or last saved.
    ObjectUndoStack& undoStack() const { return *m_undo; }
    /// The object is changed: not at the stack's clean state, or recovered work no save
    /// has written. The title's mark shows it.
    bool changed() const;
    /// A step puts a part back, as the dialog's OK gave it.
    void applyPart(const ObjectPart& part);
    /// A step puts a box's text back, as if the user had typed it there and left the box;
    /// takeBackLine: the line that leaving the box gave it goes again.
    void retype(int field, const QString& text, bool takeBackLine);
    /// After a save whose reload replaces this window: its stack, for the new window.
    /// Nothing otherwise.
    std::unique_ptr<ObjectUndoStack> takeUndoAfterSave();
    /// Carries on the stack of the window this one replaces after a save; the object as
    /// loaded now is its clean state.
    void adoptUndo(std::unique_ptr<ObjectUndoStack> stack);

    /// From now on each change of the user's is kept in store's recovery file, soon after
    /// it is made.
    void keepForRecovery(RecoveryStore& store);
    /// Puts a recovery file's work onto the object just loaded, shows it and keeps it in
    /// this run's recovery file at once. Throws RecoveryBroken.
    void recover(const RecoveryRecord& record);
    /// The window's work is saved or given up (it is being taken down): its recovery file
    /// goes.
    void endRecovery();
    /// The recovery writer while the window keeps its work for recovery.
    RecoveryWriter* recoveryWriter() const { return m_recovery.get(); }

signals:
    /// An edit may have reached the open object: a dialog over it closed and gave its part
    /// back, or a box's changed text was stored. Whatever keeps a copy of the unsaved
    /// object listens here.
    void objectEdited();
    /// The window asks to be closed (with its close handling).
    void closeRequested();

private:
    void buildControls();
    void buildMenus();
    PropertyBox* makeBox(int field);
    QLabel* makeLabel(int field);

    /// Shows the editor's form: texts, enabled states, officers label, icon, picture and
    /// caption.
    void showForm();
    /// Copies one box's text into the form, unless the user left it unchanged (so that
    /// bytes that have no character of their own stay as they were read): one step. take:
    /// the box's edit ends here (its Undo keys are the Edit menu's again).
    void storeField(int field, bool take = true);
    void storeFields();
    /// Marks a box whose value an included file sets, while it shows that value.
    void showOrigin(int field);
    /// What the window's validation does before a command that may save: the focused box
    /// is left, and every box is copied into the form.
    void commitFields();
    /// Opens the list editor at position item of the list editors over the window; its OK
    /// is a step when it changed the part.
    void openListEditor(size_t item);
    /// Undo or Redo of the Edit menu: the focused box's edit becomes a step, then the
    /// stack acts.
    void undoOrRedo(bool undo);
    void connectUndo();
    void showUndoState();
    /// The title with its mark, as changed() says.
    void showChanged();
    /// Gives the focus to the box a save refused, with its text to mend.
    void focusRefusedBox();
    /// Gives the focus to a box, its text selected, as entering it does.
    void focusBox(int field);
    /// Runs a command of the editor after the validation, then carries out its next step.
    void run(ObjectEditor::Next (ObjectEditor::*command)());

    void onEntered(int field);
    void onLeft(int field);
    /// Carries out what a command asks for next.
    void follow(ObjectEditor::Next next);
    /// The user changed something (typed into a box, or objectEdited): the recovery file
    /// follows.
    void noteChange();

    ObjectEditor m_editor;
    FrameCommands& m_frame;
    bool m_detached = false;
    bool m_quiet = false;

    std::array<PropertyBox*, kMainPropertyCount> m_boxes{};
    QLabel* m_officersLabel = nullptr;
    QLabel* m_image = nullptr;
    std::vector<QPushButton*> m_buttons;

    QMenu* m_fileMenu = nullptr;
    EditMenu m_edit;
    QMenu* m_propertiesMenu = nullptr;
    QMenu* m_optionsMenu = nullptr;
    QAction* m_saveAction = nullptr;
    /// Shows what Save would write; enabled with Save.
    QAction* m_showChangesAction = nullptr;
    std::vector<QAction*> m_propertyActions;
    std::unique_ptr<RecoveryWriter> m_recovery;
    bool m_storingForRecovery = false;
    std::unique_ptr<ObjectUndoStack> m_undo;
    /// The last command saved, and the reload that follows takes the stack on.
    bool m_savedForReload = false;
};

} // namespace velko
