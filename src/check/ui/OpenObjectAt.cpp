/*
 * Opens an object in the frame's editor and focuses the wanted line.
 */
#include "check/ui/OpenObjectAt.h"

#include "platform/FileSystem.h"
#include "shell/ui/EditorWindowHolder.h"
#include "shell/ui/MainWindow.h"

#include <QDir>
#include <QMdiSubWindow>

namespace velko {

void openObjectAt(MainWindow& frame, const QString& object, const QString& file, int line) {
    const QMdiSubWindow* before = frame.editorWindow();
    frame.openEditorWindow(joinPath(frame.app().GameRoot, QDir::toNativeSeparators(object)));
    const QMdiSubWindow* opened = frame.editorWindow();
    // An unchanged window means no new editor was opened, so the focus in the one that stayed is
    // left alone.
    if (opened && opened != before)
        if (EditorWindowHolder* editors = frame.editorWindows())
            editors->focusBoxAt(file, line);
    frame.raise();
    frame.activateWindow();
}

} // namespace velko
