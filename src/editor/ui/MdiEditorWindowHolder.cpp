#include "editor/ui/MdiEditorWindowHolder.h"

#include "editor/RecoveryOffer.h"
#include "shell/CenterPosition.h"
#include "shell/RecentObjects.h"
#include "shell/ui/MainWindow.h"

#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <memory>
#include <utility>

namespace velko {

MdiEditorWindowHolder::MdiEditorWindowHolder(QMainWindow& window, QMdiArea& area, AppState& app,
                                             Document& doc, FrameCommands& frame)
    : m_frameWindow(window), m_area(area), m_app(app), m_doc(doc), m_frame(frame) {}

MdiEditorWindowHolder::~MdiEditorWindowHolder() {
    if (m_window)
        m_window->detach();
    if (m_sub)
        m_sub->removeEventFilter(this);
}

void MdiEditorWindowHolder::open(const std::optional<QString>& file) {
    const QPointer<ObjectEditorWindow> previous = m_window;
    if (!close())
        return;
    // A save's reload: the new window carries on the stack of the one it replaces.
    std::unique_ptr<ObjectUndoStack> undo = previous ? previous->takeUndoAfterSave() : nullptr;
    auto window = std::make_unique<ObjectEditorWindow>(m_app, m_doc, m_frame);
    window->load(file);
    // The first activation: a cancelled dialog or a refused file closes the window at
    // once, without a question; it is never shown.
    if (!window->activate())
        return;
    if (RecentObjects* recent = m_frame.recentObjects())
        recent->noteOpened(m_doc.OdfPath, displayName(m_doc));
    if (m_recovery)
        window->keepForRecovery(*m_recovery);
    if (undo)
        window->adoptUndo(std::move(undo));
    m_window = window.release();
    m_sub = m_area.addSubWindow(m_window);
    m_sub->setAttribute(Qt::WA_DeleteOnClose, false);
    keepShortcutsForTheMenus();
    m_watched = m_sub.data();
    m_sub->installEventFilter(this);
    connect(m_window, &ObjectEditorWindow::closeRequested, this, &MdiEditorWindowHolder::close);
    lendMenuBar();
    // Showing and activating the sub-window moves the focus about on its own; the boxes
    // must not take that for the user entering and leaving them.
    m_window->setQuiet(true);
    place();
    m_area.setActiveSubWindow(m_sub);
    m_window->setQuiet(false);
    m_window->focusFirstBox();
}

bool MdiEditorWindowHolder::close() {
    if (!m_window || m_closing)
        return true;
    m_closing = true;
    const bool closes = m_window->closeHandling();
    if (closes)
        takeDown();
    m_closing = false;
    return closes;
}

bool MdiEditorWindowHolder::eventFilter(QObject* watched, QEvent* event) {
    // The sub-window's close box, its system menu or Ctrl+F4.
    if (watched == m_watched && event->type() == QEvent::Close && !m_closing) {
        if (!close()) {
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void MdiEditorWindowHolder::takeDown() {
    ObjectEditorWindow* window = m_window.data();
    QMdiSubWindow* sub = m_sub.data();
    m_window.clear();
    m_sub.clear();
    m_watched = nullptr;
    if (window) {
        // From here on focus changes in the old window leave the document alone: the
        // next window may already be loading into it.
        window->endRecovery();
        window->detach();
        disconnect(window, nullptr, this, nullptr);
        returnMenuBar(window);
    }
    if (sub) {
        sub->removeEventFilter(this);
        sub->hide();
        // Deleted later: the window may be taking itself down from one of its own
        // handlers.
        sub->deleteLater();
    }
}

// The sub-window's system menu carries shortcuts of its own (Close is Ctrl+W besides
// Ctrl+F4 on some desktops); one that a menu of the window also carries would make both
// ambiguous, so that neither fires. The menus keep theirs.
void MdiEditorWindowHolder::keepShortcutsForTheMenus() {
    QList<QKeySequence> taken;
    for (QMenu* menu : {m_window->fileMenu(), m_window->editMenu(), m_window->propertiesMenu()})
        for (QAction* action : menu->actions())
            taken << action->shortcuts();
    for (QAction* action : m_sub->systemMenu()->actions()) {
        QList<QKeySequence> kept;
        for (const QKeySequence& keys : action->shortcuts())
            if (!taken.contains(keys))
                kept << keys;
        action->setShortcuts(kept);
    }
}

void MdiEditorWindowHolder::lendMenuBar() {
    QMenuBar* bar = m_frameWindow.menuBar();
    m_frameMenus = bar->actions();
    for (QAction* action : std::as_const(m_frameMenus))
        bar->removeAction(action);
    bar->addMenu(m_window->fileMenu());
    bar->addMenu(m_window->editMenu());
    bar->addMenu(m_window->propertiesMenu());
    bar->addMenu(m_window->optionsMenu());
}

void MdiEditorWindowHolder::returnMenuBar(ObjectEditorWindow* window) {
    QMenuBar* bar = m_frameWindow.menuBar();
    bar->removeAction(window->fileMenu()->menuAction());
    bar->removeAction(window->editMenu()->menuAction());
    bar->removeAction(window->propertiesMenu()->menuAction());
    bar->removeAction(window->optionsMenu()->menuAction());
    bar->addActions(m_frameMenus);
    m_frameMenus.clear();
}

void MdiEditorWindowHolder::place() {
    const QSize area = m_area.viewport()->size();
    const QSize size = m_sub->sizeHint();
    m_sub->resize(size);
    m_sub->move(centerPosition(size, area));
    m_sub->showMaximized();
}

void MdiEditorWindowHolder::keepForRecovery(std::unique_ptr<RecoveryStore> store,
                                            QStringList savedAtStart) {
    m_recovery = std::move(store);
    m_savedAtStart = std::move(savedAtStart);
}

bool MdiEditorWindowHolder::offerRecovery() {
    if (!m_recovery || m_window)
        return false;
    std::optional<LeftRecovery> left;
    try {
        left = offerLeftWork(m_app, *m_recovery, m_savedAtStart);
    } catch (const std::exception& e) {
        // The recovery folder itself fails: said, and the start goes on.
        m_app.platform().critical(QString::fromUtf8(e.what()));
        return false;
    }
    if (!left)
        return false;
    open(left->record.object);
    if (!m_window)
        return false;
    try {
        m_window->recover(left->record);
        m_recovery->removeLeft(*left);
    } catch (const RecoveryBroken& e) {
        m_app.platform().critical(
            QStringLiteral("The unsaved changes of %1 cannot be recovered: %2. The object is "
                           "shown as it is on disk.")
                .arg(left->record.className, QString::fromUtf8(e.what())));
        try {
            m_recovery->setAsideLeft(*left);
        } catch (const FileError&) {
            // Offered again at the next start.
        }
        open(left->record.object);
    } catch (const FileError& e) {
        m_app.platform().critical(QString::fromUtf8(e.what()));
    }
    return true;
}

void installEditorWindows(MainWindow& frame, const QString& recoveryFolder,
                          const QStringList& savedAtStart) {
    auto holder = std::make_unique<MdiEditorWindowHolder>(frame, *frame.mdiArea(), frame.app(),
                                                          frame.document(), frame);
    if (!recoveryFolder.isEmpty())
        holder->keepForRecovery(
            std::make_unique<RecoveryStore>(frame.app().files(), recoveryFolder), savedAtStart);
    frame.setEditorWindows(std::move(holder));
}

} // namespace velko
