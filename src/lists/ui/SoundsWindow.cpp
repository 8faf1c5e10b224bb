#include "lists/ui/SoundsWindow.h"

#include "platform/Text.h"
#include "shell/ui/FormUtils.h"
#include "shell/ui/Resources.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace velko {
namespace {

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(caption);
    button->setAutoDefault(false);
    return button;
}

QStringList itemTexts(const std::vector<std::string>& items) {
    QStringList texts;
    for (const std::string& item : items)
        texts << fromCp1252(item);
    return texts;
}

/// Puts the texts into the list unless it shows them already, then the current row.
void showList(QListWidget& list, const QStringList& texts, int row) {
    QStringList shown;
    for (int i = 0; i < list.count(); ++i)
        shown << list.item(i)->text();
    if (shown != texts) {
        list.clear();
        list.addItems(texts);
    }
    if (row < 0) {
        list.setCurrentRow(-1);
        list.clearSelection();
    } else {
        list.setCurrentRow(row);
    }
}

} // namespace

void ShowSoundsEditor(AppState& app, Document& doc, QWidget* parent) {
    SoundsWindow window(app, doc, parent);
    window.load();
    window.exec();
}

SoundsWindow::SoundsWindow(AppState& app, Document& doc, QWidget* parent)
    : QDialog(parent), m_app(app), m_editor(app, doc) {
    setObjectName(QStringLiteral("frmSounds"));
    setWindowTitle(QStringLiteral("Sounds"));
    setModal(true);
    buildControls();
}

void SoundsWindow::buildControls() {
    m_head = new QLabel(this);
    m_head->setObjectName(QStringLiteral("lblHead"));
    m_events = new QListWidget(this);
    m_events->setObjectName(QStringLiteral("lstEvents"));
    m_events->setSelectionMode(QAbstractItemView::SingleSelection);
    m_head->setBuddy(m_events);

    auto* head2 = new QLabel(QStringLiteral("Possible sounds for this event:"), this);
    head2->setObjectName(QStringLiteral("lblHead2"));
    m_sounds = new QListWidget(this);
    m_sounds->setObjectName(QStringLiteral("lstSounds"));
    m_sounds->setSelectionMode(QAbstractItemView::SingleSelection);
    m_sounds->setAccessibleName(head2->text());
    head2->setBuddy(m_sounds);

    m_add = makeButton(this, "cmdAddSound", QStringLiteral("Add Sound"));
    m_change = makeButton(this, "cmdChange", QStringLiteral("Change Sound"));
    m_remove = makeButton(this, "cmdRemSound", QStringLiteral("Remove Sound"));
    // The loudspeaker button shows no caption; screen readers still call it Listen.
    m_listen = makeButton(this, "cmdListen", QString());
    m_listen->setAccessibleName(QStringLiteral("Listen"));
    m_listen->setToolTip(QStringLiteral("Listen"));
    m_listen->setIcon(ResourceIcon(kListenIconResource));
    m_listen->setIconSize(QSize(24, 24));
    m_ok = makeButton(this, "cmdOK", QStringLiteral("OK"));
    m_cancel = makeButton(this, "cmdCancel", QStringLiteral("Cancel"));

    auto* soundButtons = new QHBoxLayout;
    for (QPushButton* b : {m_add, m_change, m_remove, m_listen})
        soundButtons->addWidget(b);
    soundButtons->addStretch(1);
    auto* closeButtons = new QHBoxLayout;
    closeButtons->addStretch(1);
    closeButtons->addWidget(m_ok);
    closeButtons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_head);
    layout->addWidget(m_events, 1);
    layout->addWidget(head2);
    layout->addWidget(m_sounds, 1);
    layout->addLayout(soundButtons);
    layout->addLayout(closeButtons);
    resize(fontMetrics().averageCharWidth() * 60, fontMetrics().height() * 24);

    connect(m_events, &QListWidget::currentRowChanged, this, &SoundsWindow::onEventRow);
    // A sound is chosen by selecting it; the row that the list makes current when it gets
    // the focus is nobody's choice.
    connect(m_sounds, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> chosen = m_sounds->selectedItems();
        if (!chosen.isEmpty())
            onSoundRow(m_sounds->row(chosen.first()));
    });
    connect(m_add, &QPushButton::clicked, this, &SoundsWindow::onAdd);
    connect(m_change, &QPushButton::clicked, this, &SoundsWindow::onChange);
    connect(m_remove, &QPushButton::clicked, this, &SoundsWindow::onRemove);
    connect(m_listen, &QPushButton::clicked, this, &SoundsWindow::onListen);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &SoundsWindow::onCancel);
}

void SoundsWindow::load() {
    CenterForm(*this, m_app);
    SetFonts(*this);
    m_editor.Open();
    const QString head = fromCp1252(m_editor.headText());
    m_head->setText(head);
    m_events->setAccessibleName(head);
    showState();
}

void SoundsWindow::showState() {
    m_showing = true;
    showList(*m_events, itemTexts(m_editor.eventItems()), m_editor.selectedEvent());
    showList(*m_sounds, itemTexts(m_editor.soundItems()), m_editor.selectedSound());
    m_add->setEnabled(m_editor.addEnabled());
    m_change->setEnabled(m_editor.changeEnabled());
    m_remove->setEnabled(m_editor.removeEnabled());
    m_listen->setEnabled(m_editor.listenEnabled());
    m_showing = false;
}

void SoundsWindow::onEventRow(int row) {
    if (m_showing || row < 0)
        return;
    m_editor.selectEvent(row);
    showState();
}

void SoundsWindow::onSoundRow(int row) {
    if (m_showing || row < 0)
        return;
    m_editor.selectSound(row);
    showState();
}

void SoundsWindow::onAdd() {
    m_editor.addSound();
    showState();
}

void SoundsWindow::onChange() {
    m_editor.changeSound();
    showState();
}

void SoundsWindow::onRemove() {
    m_editor.removeSound();
    showState();
}

void SoundsWindow::onListen() {
    m_editor.listen();
    m_sounds->setFocus();
}

void SoundsWindow::onCancel() {
    m_editor.cancel();
    QDialog::reject();
}

void SoundsWindow::reject() {
    accept();
}

} // namespace velko
