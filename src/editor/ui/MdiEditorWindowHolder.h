#pragma once
// The frame's one object editor window, in the frame's MDI area. It opens the window, runs
// its load and activation, lends it the frame's menu bar (the frame's own menus, and with
// them their shortcuts, are out of reach meanwhile) and takes it down again with its
// close handling, however it is closed. After a save, the window that replaces it carries
// on its undo stack.

#include "editor/RecoveryStore.h"
#include "editor/ui/ObjectEditorWindow.h"
#include "shell/ui/EditorWindowHolder.h"

#include <QList>
#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>

class QAction;
class QMainWindow;
class QMdiArea;

namespace velko {

class AppState;
class FrameCommands;
class MainWindow;
struct Document;

class MdiEditorWindowHolder : public QObject, public EditorWindowHolder {
    Q_OBJECT
public:
    /// frame receives the window's requests (a new window, the wizard, closing the frame);
    /// it is normally the frame window itself.
    MdiEditorWindowHolder(QMainWindow& window, QMdiArea& area, AppState& app, Document& doc,
                          FrameCommands& frame);
    ~MdiEditorWindowHolder() override;

    void open(const std::optional<QString>& file) override;
    bool close() override;
    QMdiSubWindow* subWindow() const override { return m_sub.data(); }
    bool focusBoxAt(const QString& file, int line) override {
        return m_window && m_window->focusBoxAt(file, line);
    }
    ObjectEditorWindow* editor() const { return m_window.data(); }
    bool offerRecovery() override;

    /// Each editor window keeps its unsaved work in store's recovery file; savedAtStart:
    /// the objects whose saves the start-up mend completed.
    void keepForRecovery(std::unique_ptr<RecoveryStore> store, QStringList savedAtStart);
    RecoveryStore* recoveryStore() const { return m_recovery.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Takes the window down after its close handling ran.
    void takeDown();
    void keepShortcutsForTheMenus();
    void lendMenuBar();
    void returnMenuBar(ObjectEditorWindow* window);
    /// Places the window's normal geometry in the area the way windows are placed on the
    /// screen (centred across, a quarter of the free height down) and shows it maximized.
    void place();

    QMainWindow& m_frameWindow;
    QMdiArea& m_area;
    AppState& m_app;
    Document& m_doc;
    FrameCommands& m_frame;

    // Guarded: the frame may take its MDI area down before this holder.
    QPointer<ObjectEditorWindow> m_window;
    QPointer<QMdiSubWindow> m_sub;
    /// The sub-window whose close this holder watches, as a plain object: events may
    /// reach the filter while the sub-window is being destroyed, when it is no longer a
    /// QMdiSubWindow.
    QObject* m_watched = nullptr;
    bool m_closing = false;
    QList<QAction*> m_frameMenus;
    std::unique_ptr<RecoveryStore> m_recovery;
    QStringList m_savedAtStart;
};

/// Gives the frame window its editor window holder, whose windows keep their unsaved work
/// in recoveryFolder (none when empty); savedAtStart as keepForRecovery takes it.
void installEditorWindows(MainWindow& frame, const QString& recoveryFolder = QString(),
                          const QStringList& savedAtStart = {});

} // namespace velko
