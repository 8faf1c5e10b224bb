/*
 * Builds the controls of the craft names dialog and ties them to a CraftNamesEditor, which holds
 * the names, the typed text and the rules for what is enabled. Events go one way, from the
 * controls through forward to the editor; state comes back the other way, when showState copies it
 * into the controls. Reading the names waits for firstActivation, and givePart hands the editor's
 * result to the document.
 */
#include "techtree/ui/NamesWindow.h"

#include "document/Document.h"
#include "platform/Text.h"
#include "shell/ui/DialogControls.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velko {

bool showCraftNames(AppState& app, Document& doc, QWidget* parent) {
    NamesWindow window(app, doc, parent);
    return window.run();
}

NamesWindow::NamesWindow(AppState& app, Document& doc, QWidget* parent)
    : ObjectDialog(app, "frmNames", QStringLiteral("Names"), parent), m_doc(doc),
      m_editor(app, doc) {
    // This text stands until firstActivation has loaded the names and puts the editor's heading in
    // its place.
    m_head = makeBoldLabel(this, "lblHead", QStringLiteral("Loading..."));
    auto* select = makeLabel(this, "lblSelect", QStringLiteral("Select:"), false);
    m_names = new QComboBox(this);
    m_names->setObjectName(QStringLiteral("boxNames"));
    m_names->setEditable(false);
    // The width follows the 28 characters set below, not the longest name, so one long name cannot
    // stretch the dialog.
    m_names->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_names->setMinimumContentsLength(28);
    m_names->setMaxVisibleItems(20);
    labelFor(select, m_names);

    m_add = makeButton(this, "cmdAdd", QStringLiteral("Add New"));
    m_change = makeButton(this, "cmdChange", QStringLiteral("Change"));
    m_remove = makeButton(this, "cmdRemove", QStringLiteral("Remove"));

    m_enterNew = makeLabel(this, "lblEnterNew", QStringLiteral("Enter New Name:"), false);
    m_newName = new QLineEdit(this);
    m_newName->setObjectName(QStringLiteral("txtNew"));
    labelFor(m_enterNew, m_newName);
    m_enter = makeButton(this, "cmdEnter", QStringLiteral("Enter"));
    // These three widgets form the entry row, which showState hides and shows as one.
    for (QWidget* entry : {static_cast<QWidget*>(m_enterNew), static_cast<QWidget*>(m_newName),
                           static_cast<QWidget*>(m_enter)})
        keepRoomWhenHidden(entry);
    // Enter in the box enters the name, even while the Enter button is disabled.
    keepEnter(m_newName, [this] { m_editor.enter(); });

    auto* chooser = new QHBoxLayout;
    chooser->addWidget(select);
    chooser->addWidget(m_names, 1);
    auto* entry = new QHBoxLayout;
    entry->addWidget(m_enterNew);
    entry->addWidget(m_newName, 1);
    entry->addWidget(m_enter);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_head);
    layout->addLayout(chooser);
    layout->addLayout(buttonRow({m_add, m_change, m_remove}, true));
    layout->addLayout(entry);
    layout->addStretch(1);
    layout->addLayout(okCancelRow());

    // Qt emits this signal for index changes made by code as well as for those made by the user.
    connect(m_names, &QComboBox::currentIndexChanged, this,
            forward([this](int index) { m_editor.selectName(index); }));
    connect(m_add, &QPushButton::clicked, this, forward([this](auto...) { m_editor.add(); }));
    connect(m_change, &QPushButton::clicked, this, forward([this](auto...) { m_editor.change(); }));
    connect(m_newName, &QLineEdit::textChanged, this,
            forward([this](const QString& text) { m_editor.setNewText(text); }));
    connect(m_enter, &QPushButton::clicked, this, forward([this](auto...) { m_editor.enter(); }));
    connect(m_remove, &QPushButton::clicked, this, forward([this](auto...) { m_editor.remove(); }));

    // This stays last: the control pointers are null until the lines above have set them, and
    // showState uses them without a check.
    finishLoad();
}

void NamesWindow::firstActivation() {
    m_editor.load();
    m_head->setText(m_editor.headText());
}

void NamesWindow::placeFocus() {
    // Only the Entry target moves the focus; after any other answer it stays where it is.
    if (m_editor.takeFocus() == FocusTarget::Entry)
        m_newName->setFocus();
}

void NamesWindow::showState() {
    showItems(*m_names, itemTexts(m_editor.names()), m_editor.selectedName());
    m_change->setEnabled(m_editor.changeEnabled());
    m_remove->setEnabled(m_editor.removeEnabled());
    // Setting equal text would still send the cursor to the end. Someone typing after the "a" of
    // "abc" would lose their place at each key, so the box is written only when the editor's text
    // differs.
    if (m_newName->text() != m_editor.newText())
        m_newName->setText(m_editor.newText());
    const bool entry = m_editor.entryVisible();
    m_enterNew->setVisible(entry);
    m_newName->setVisible(entry);
    m_enter->setVisible(entry);
    m_enter->setEnabled(m_editor.enterEnabled());
}

void NamesWindow::givePart() {
    m_doc.craftNames = m_editor.part();
}

} // namespace velko
