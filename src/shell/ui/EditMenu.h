#pragma once
// The Edit menu, which the frame and the object editor window carry alike: Undo and Redo
// of the open object's steps. The frame's own menu, shown while no object is open, has
// both items disabled; the editor window's takes its place in the frame's menu bar.

#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace velko {

struct EditMenu {
    QMenu* menu = nullptr;
    /// "Undo <step>", Ctrl+Z.
    QAction* undo = nullptr;
    /// "Redo <step>", Ctrl+Y and Ctrl+Shift+Z.
    QAction* redo = nullptr;
};

/// Builds "&Edit" under parent. prefix starts the object names: prefix + "Edit", "Undo"
/// and "Redo". Both items start disabled.
EditMenu makeEditMenu(QWidget* parent, const char* prefix);

/// Shows the steps that Undo and Redo would take back and do again; an item without a
/// step (canUndo or canRedo false) reads plain "Undo" or "Redo" and is disabled.
void showSteps(const EditMenu& menu, bool canUndo, const QString& undoStep, bool canRedo,
               const QString& redoStep);

} // namespace velko
