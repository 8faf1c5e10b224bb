/*
 * Shows a list of events above a list of sounds for the chosen event, with buttons to add, change,
 * remove and play a sound. Selections and clicks are passed to a SoundsEditor, and showState fills
 * both lists and enables the buttons from its answers. The editor is opened at the first
 * activation, after the constructor has built and connected the controls, and givePart assigns its
 * part to the document.
 */
#include "lists/ui/SoundsWindow.h"

#include "document/Document.h"
#include "platform/Text.h"
#include "shell/ui/DialogControls.h"
#include "shell/ui/InheritedMark.h"
#include "shell/ui/Resources.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace velko {

bool showSoundsEditor(AppState& app, Document& doc, QWidget* parent) {
    SoundsWindow window(app, doc, parent);
    return window.run();
}

SoundsWindow::SoundsWindow(AppState& app, Document& doc, QWidget* parent)
    : ObjectDialog(app, "frmSounds", QStringLiteral("Sounds"), parent), m_doc(doc),
      m_editor(app, doc) {
    setCloseBox(CloseBox::ActsLikeOk);

    auto* head = makeLabel(this, "lblHead", QString(), false);
    m_events = new QListWidget(this);
    m_events->setObjectName(QStringLiteral("lstEvents"));
    auto* head2 =
        makeLabel(this, "lblHead2", QStringLiteral("Possible sounds for this event:"), false);
    m_sounds = new QListWidget(this);
    m_sounds->setObjectName(QStringLiteral("lstSounds"));
    labelFor(head2, m_sounds);

    m_add = makeButton(this, "cmdAddSound", QStringLiteral("Add Sound"));
    m_change = makeButton(this, "cmdChange", QStringLiteral("Change Sound"));
    m_remove = makeButton(this, "cmdRemSound", QStringLiteral("Remove Sound"));
    // The loudspeaker button shows no caption; screen readers still call it Listen.
    m_listen = makeButton(this, "cmdListen", QString());
    m_listen->setAccessibleName(QStringLiteral("Listen"));
    m_listen->setToolTip(QStringLiteral("Listen"));
    m_listen->setIcon(resourceIcon(kListenIconResource));
    m_listen->setIconSize(QSize(24, 24));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(head);
    layout->addWidget(m_events, 1);
    layout->addWidget(head2);
    layout->addWidget(m_sounds, 1);
    layout->addLayout(buttonRow({m_add, m_change, m_remove, m_listen}, true));
    layout->addLayout(okCancelRow());
    setMinimumWidth(fontMetrics().averageCharWidth() * 60);

    // The signal gives -1 when the list has no current row, for instance once it is emptied, so
    // the row is not always a valid index.
    connect(m_events, &QListWidget::currentRowChanged, this,
            forward([this](int row) { m_editor.selectEvent(row); }));
    // A sound is chosen by selecting it; the row that the list makes current when it gets
    // the focus is nobody's choice.
    connect(m_sounds, &QListWidget::itemSelectionChanged, this, forward([this] {
                // The list keeps Qt's default single selection, so the first item is the whole
                // choice. When the selection becomes empty, as when the list is cleared, nothing
                // is passed to selectSound.
                const QList<QListWidgetItem*> chosen = m_sounds->selectedItems();
                if (!chosen.isEmpty())
                    m_editor.selectSound(m_sounds->row(chosen.first()));
            }));
    connect(m_add, &QPushButton::clicked, this, forward([this] { m_editor.addSound(); }));
    connect(m_change, &QPushButton::clicked, this, forward([this] { m_editor.changeSound(); }));
    connect(m_remove, &QPushButton::clicked, this, forward([this] { m_editor.removeSound(); }));
    // This button is connected without forward, to a slot that also moves the focus.
    connect(m_listen, &QPushButton::clicked, this, &SoundsWindow::onListen);

    // The heading is set once here and not in showState, so it stays the same while the window is
    // open.
    head->setText(fromCp1252(m_editor.headText()));
    labelFor(head, m_events);
    finishLoad();
}

void SoundsWindow::firstActivation() {
    m_editor.open();
}

void SoundsWindow::showState() {
    // Both lists are rebuilt from the editor together with its selected rows; the events must be
    // in place before their origins are marked.
    showItems(*m_events, itemTexts(m_editor.eventItems()), m_editor.selectedEvent());
    showInherited(*m_events, m_editor.eventOrigins());
    showItems(*m_sounds, itemTexts(m_editor.soundItems()), m_editor.selectedSound());
    m_add->setEnabled(m_editor.addEnabled());
    m_change->setEnabled(m_editor.changeEnabled());
    m_remove->setEnabled(m_editor.removeEnabled());
    m_listen->setEnabled(m_editor.listenEnabled());
}

void SoundsWindow::onListen() {
    m_editor.listen();
    // A click can leave the focus on the button; giving it back to the list lets the arrow keys go
    // on to the next sound.
    m_sounds->setFocus();
}

void SoundsWindow::givePart() {
    m_doc.sounds = m_editor.part();
}

} // namespace velko
