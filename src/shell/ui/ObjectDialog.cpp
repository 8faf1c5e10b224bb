/*
 * Carries a modal dialog over a part of an object from loading to closing. The first show queues
 * activateFirst, which loads the model, refreshes the controls and fits the window to the screen.
 * OK, Cancel and the close box all end in pressOk or pressCancel, which make sure the model is
 * loaded before the part is given back. The model's own work lies in hooks such as
 * firstActivation, showState, acceptModel and givePart.
 */
#include "shell/ui/ObjectDialog.h"

#include "game/AppState.h"
#include "shell/ui/DialogControls.h"
#include "shell/ui/FormUtils.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace velko {

ObjectDialog::ObjectDialog(AppState& app, const char* name, const QString& title, QWidget* parent)
    : QDialog(parent), m_app(app) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(title);
    setModal(true);
}

bool ObjectDialog::run() {
    return exec() == QDialog::Accepted;
}

// The controls are filled before adjustSize measures them, and CenterForm needs the size that
// results.
void ObjectDialog::finishLoad() {
    refresh();
    adjustSize();
    CenterForm(*this, m_app);
    SetFonts(*this);
}

// showState can lead back here when filling a control sets off its signals. Such an inner call
// shows the state again but leaves the flag and the fitting to the outermost one.
void ObjectDialog::refresh() {
    const bool outer = !m_refreshing;
    m_refreshing = true;
    showState();
    if (!outer)
        return;
    m_refreshing = false;
    if (m_followStepHeight && m_sized)
        fitToScreen();
}

QHBoxLayout* ObjectDialog::okCancelRow() {
    m_okButton = makeButton(this, "cmdOK", QStringLiteral("OK"));
    m_okButton->setDefault(true);
    m_cancelButton = makeButton(this, "cmdCancel", QStringLiteral("Cancel"));
    connect(m_okButton, &QPushButton::clicked, this, &ObjectDialog::pressOk);
    connect(m_cancelButton, &QPushButton::clicked, this, &ObjectDialog::pressCancel);
    return buttonRow({m_okButton, m_cancelButton});
}

// The event filter runs the action when Enter is pressed in the box and swallows the key, so it
// does not reach the default OK button.
void ObjectDialog::keepEnter(QWidget* box, std::function<void()> action) {
    m_enterActions.emplace_back(box, std::move(action));
    box->installEventFilter(this);
}

void ObjectDialog::keepRoomWhenHidden(QWidget* control) {
    QSizePolicy policy = control->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    control->setSizePolicy(policy);
}

void ObjectDialog::pressOk() {
    loadBeforeClosing();
    // A refused model keeps the dialog open, and no part is given back.
    if (!acceptModel())
        return;
    givePart();
    QDialog::accept();
}

void ObjectDialog::pressCancel() {
    loadBeforeClosing();
    cancelModel();
    givePart();
    // The base class's reject is named outright: the override below would call pressCancel again
    // without end.
    QDialog::reject();
}

// Qt sends both Escape and the close box here, so either one follows m_closeBox.
void ObjectDialog::reject() {
    if (m_closeBox == CloseBox::ActsLikeOk)
        pressOk();
    else
        pressCancel();
}

bool ObjectDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            for (const auto& [box, action] : m_enterActions) {
                if (box == watched) {
                    action();
                    // During a refresh the controls are being filled already, so neither a second
                    // refresh nor a focus move is started.
                    if (!m_refreshing) {
                        refresh();
                        placeFocus();
                    }
                    return true;
                }
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ObjectDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    // The first activation runs once the window is up, so that its loading text is seen
    // during the scan.
    QMetaObject::invokeMethod(this, &ObjectDialog::activateFirst, Qt::QueuedConnection);
}

void ObjectDialog::loadBeforeClosing() {
    // Closed before the first activation ran: the model has not read its part yet, and
    // the part it would give back is an empty one.
    if (m_loaded)
        return;
    m_loaded = true;
    firstActivation();
    refresh();
}

void ObjectDialog::activateFirst() {
    // Already run by a close that came first.
    if (m_loaded)
        return;
    m_loaded = true;
    repaint();
    QCoreApplication::processEvents();
    firstActivation();
    refresh();
    fitToScreen();
    // Set only after the first fit, so that refresh refits the window only from then on.
    m_sized = true;
}

void ObjectDialog::fitToScreen() {
    QLayout* box = layout();
    if (!box)
        return;
    // Pending layout changes must be worked out first, or the size hints below could be stale.
    box->activate();
    const QScreen* where = screen();
    const QRect available = where ? where->availableGeometry() : QRect();
    // The decorations of the window take their share of the screen too.
    const QSize frame = frameGeometry().size() - size();
    const QSize room = available.isValid() ? available.size() - frame : QSize();

    // The width is settled before the height, because wrapped labels need more lines in a narrower
    // window. The window grows to its hint but does not shrink below its present width unless the
    // screen forces it.
    int width = std::max(this->width(), box->totalSizeHint().width());
    if (room.isValid())
        width = std::min(width, room.width());
    int height =
        box->hasHeightForWidth() ? box->totalHeightForWidth(width) : box->totalSizeHint().height();
    height = std::max(height, box->totalMinimumSize().height());
    if (room.isValid()) {
        height = std::min(height, room.height());
        // Within the screen, the lists give up their room first: the layout's minimum
        // is what every label and button needs.
        setMaximumHeight(std::max(room.height(), box->totalMinimumSize().height()));
    }
    resize(width, height);
    // Moves the window only as far as needed to bring it inside the screen. QRect's right edge is
    // inclusive, hence the + 1: with edges 0 to 1919 and a width of 800, the largest left is 1120.
    // The inner max keeps clamp's bounds in order when the window is larger than the screen, which
    // then lines up at the left or top.
    if (available.isValid()) {
        QRect placed = frameGeometry();
        placed.moveLeft(
            std::clamp(placed.left(), available.left(),
                       std::max(available.left(), available.right() - placed.width() + 1)));
        placed.moveTop(
            std::clamp(placed.top(), available.top(),
                       std::max(available.top(), available.bottom() - placed.height() + 1)));
        move(placed.topLeft());
    }
}

} // namespace velko
