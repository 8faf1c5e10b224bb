#pragma once
// The frame's place for its one object editor window. It opens the window in the frame's
// MDI area, runs its load and activation, lends it the frame's menu bar (the frame's own
// menus, and with them their shortcuts, are out of reach meanwhile) and takes it down
// again with its close handling, however it is closed.

#include "editor/ViewOdfWindow.h"

#include <QList>
#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>

class QAction;
class QMainWindow;
class QMdiArea;

namespace velko {

class AppState;
class EditorHost;
struct Document;

class EditorSlot : public QObject {
    Q_OBJECT
public:
    /// host receives the window's requests (a new window, the wizard, closing the frame);
    /// it is normally the frame itself.
    EditorSlot(QMainWindow& frame, QMdiArea& area, AppState& app, Document& doc, EditorHost& host);
    ~EditorSlot() override;

    /// Closes an open editor window with its close handling, then opens a new one. Its
    /// load decides what it opens (the open dialog, or the given file); a cancelled or
    /// refused window closes at once without a question. When the open window stays
    /// (see close), no new one is opened.
    void open();
    /// Closes the editor window, if one is open, with its close handling. The save
    /// question never cancels the close, but a save the user asked for that failed
    /// keeps the window open with its edits: then false.
    bool close();
    bool hasEditor() const { return !m_window.isNull(); }
    ViewOdfWindow* editor() const { return m_window.data(); }
    QMdiSubWindow* subWindow() const { return m_sub.data(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Takes the window down after its close handling ran.
    void takeDown();
    void lendMenuBar();
    void returnMenuBar(ViewOdfWindow* window);
    /// Places the window's normal geometry in the area the way windows are placed on the
    /// screen (centred across, a quarter of the free height down) and shows it maximized.
    void place();

    QMainWindow& m_frame;
    QMdiArea& m_area;
    AppState& m_app;
    Document& m_doc;
    EditorHost& m_host;

    // Guarded: the frame may take its MDI area down before this slot.
    QPointer<ViewOdfWindow> m_window;
    QPointer<QMdiSubWindow> m_sub;
    bool m_closing = false;
    QList<QAction*> m_frameMenus;
};

} // namespace velko
