/*
 * Builds an Edit menu and keeps its Undo and Redo items in line with the steps at hand.
 * makeEditMenu creates both actions and passes them through showSteps once, so captions and
 * enabled states come from one place from the start.
 */
#include "shell/ui/EditMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace velko {

namespace {

// A step is appended only when it can be taken and has a name: "&Undo" with step "Move" reads
// "&Undo Move". With can false, a step passed in is ignored.
void showStep(QAction& item, const QString& caption, bool can, const QString& step) {
    item.setText(can && !step.isEmpty() ? caption + QLatin1Char(' ') + step : caption);
    item.setEnabled(can);
}

} // namespace

EditMenu makeEditMenu(QWidget* parent, const char* prefix) {
    const QString names = QString::fromLatin1(prefix);
    EditMenu edit;
    edit.menu = new QMenu(QStringLiteral("&Edit"), parent);
    edit.menu->setObjectName(names + QStringLiteral("Edit"));
    // The menu and its action in the menu bar are separate objects, so both get the name.
    edit.menu->menuAction()->setObjectName(names + QStringLiteral("Edit"));
    edit.undo = edit.menu->addAction(QStringLiteral("&Undo"));
    edit.undo->setObjectName(names + QStringLiteral("Undo"));
    edit.undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    edit.redo = edit.menu->addAction(QStringLiteral("&Redo"));
    edit.redo->setObjectName(names + QStringLiteral("Redo"));
    edit.redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    showSteps(edit, false, QString(), false, QString());
    return edit;
}

void showSteps(const EditMenu& menu, bool canUndo, const QString& undoStep, bool canRedo,
               const QString& redoStep) {
    showStep(*menu.undo, QStringLiteral("&Undo"), canUndo, undoStep);
    showStep(*menu.redo, QStringLiteral("&Redo"), canRedo, redoStep);
}

} // namespace velko
