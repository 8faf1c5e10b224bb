#pragma once
// The open object's undo stack: each dialog's OK that changed its part and each box's
// typed text is one step. A step holds its values before and after and puts them back the
// way the user gave them (a part as the dialog gives it back, a box's text as if typed),
// through the window that shows the object now; the stack outlives the window when the
// save's reload rebuilds it. The clean state is the object as loaded or last saved.

#include "editor/ObjectPart.h"

#include <QString>
#include <QUndoStack>

namespace velko {

class ObjectEditorWindow;

class ObjectUndoStack : public QUndoStack {
    Q_OBJECT
public:
    explicit ObjectUndoStack(ObjectEditorWindow& window);

    /// The window that shows the object now; the steps act through it.
    ObjectEditorWindow& window() const { return *m_window; }
    void setWindow(ObjectEditorWindow& window) { m_window = &window; }

    /// A dialog's OK gave after back where before was: one step named after the dialog.
    /// The object holds after already.
    void pushPart(const QString& step, ObjectPart before, ObjectPart after);
    /// The box at position field of kMainProperties took typed in place of before: one
    /// step named after the box, merged into the previous one when that is the same box's and no
    /// save lies between. The form holds typed already.
    void pushBoxEdit(const QString& step, int field, const QString& before, const QString& typed);
    /// Leaving the box at position field gave it a line: when the last step is that box's
    /// edit, its undo takes the line back.
    void noteLineAdded(int field);

private:
    ObjectEditorWindow* m_window;
};

} // namespace velko
