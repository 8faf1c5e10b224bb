/*
 * Connects a key list, a value box and the controls for a new setting to a MiscEditor, which holds
 * the state. Signals and the Enter key call the editor, showState copies its answers into the
 * controls, placeFocus moves the focus where the editor asks, and givePart hands the editor's part
 * to the document. The window itself keeps control pointers and no copy of the keys or values, so
 * a new input needs both a connection to the editor and a line in showState.
 */
#include "lists/ui/MiscWindow.h"

#include "document/Document.h"
#include "shell/ui/DialogControls.h"
#include "shell/ui/InheritedMark.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace velko {

namespace {

QLineEdit* makeBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

/// Shows text in box unless it holds it already, so that the cursor stays put.
void showText(QLineEdit& box, const QString& text) {
    if (box.text() != text)
        box.setText(text);
}

} // namespace

bool showMisc(AppState& app, Document& doc, QWidget* parent) {
    MiscWindow window(app, doc, parent);
    return window.run();
}

MiscWindow::MiscWindow(AppState& app, Document& doc, QWidget* parent)
    : ObjectDialog(app, "frmMisc", QStringLiteral("Other Options"), parent), m_doc(doc),
      m_editor(app, doc) {
    setCloseBox(CloseBox::ActsLikeOk);
    auto* head = makeLabel(this, "lblHead", MiscEditor::headText());
    // Sizes are taken from the font, so they grow with it: the heading is at least 90 average
    // characters wide and the key list at least 12 text lines high.
    head->setMinimumWidth(fontMetrics().averageCharWidth() * 90);
    m_keys = new QListWidget(this);
    m_keys->setObjectName(QStringLiteral("lstKeys"));
    m_keys->setSelectionMode(QAbstractItemView::SingleSelection);
    m_keys->setMinimumHeight(fontMetrics().height() * 12);
    labelFor(head, m_keys);

    auto* valueLabel = makeLabel(this, "lblValue", QStringLiteral("Key's current value:"), false);
    m_value = makeBox(this, "txtValue");
    labelFor(valueLabel, m_value);
    m_change = makeButton(this, "cmdChange", QStringLiteral("Change"));
    m_addNew = makeButton(this, "cmdAddNew", QStringLiteral("Add New Setting"));
    m_newKeyLabel =
        makeLabel(this, "lblNewKey", QStringLiteral("Enter the new setting name:"), false);
    m_newKey = makeBox(this, "txtNewKey");
    labelFor(m_newKeyLabel, m_newKey);
    m_newValueLabel =
        makeLabel(this, "lblNewValue", QStringLiteral("Enter the new setting's value:"), false);
    m_newValue = makeBox(this, "txtNewValue");
    labelFor(m_newValueLabel, m_newValue);
    m_enter = makeButton(this, "cmdEnter", QStringLiteral("Enter"));
    // These five controls are hidden until a setting is being added. They keep their place in the
    // layout, so the other controls do not jump when showState shows or hides them. The list there
    // must name the same five.
    for (QWidget* control : {static_cast<QWidget*>(m_newKeyLabel), static_cast<QWidget*>(m_newKey),
                             static_cast<QWidget*>(m_newValueLabel),
                             static_cast<QWidget*>(m_newValue), static_cast<QWidget*>(m_enter)})
        keepRoomWhenHidden(control);
    // Enter in the value box changes the value; in the new setting's boxes it enters the
    // setting (once both are filled), instead of closing the window on it.
    keepEnter(m_value, [this] { m_editor.change(); });
    for (QLineEdit* box : {m_newKey, m_newValue})
        keepEnter(box, [this] { m_editor.enter(); });

    auto* side = new QVBoxLayout;
    side->addWidget(valueLabel);
    side->addWidget(m_value);
    side->addLayout(buttonRow({m_change, m_addNew}, true));
    side->addSpacing(fontMetrics().height());
    side->addWidget(m_newKeyLabel);
    side->addWidget(m_newKey);
    side->addWidget(m_newValueLabel);
    side->addWidget(m_newValue);
    side->addLayout(buttonRow({m_enter}, true));
    side->addStretch(1);
    auto* body = new QHBoxLayout;
    // Equal stretch factors share the width evenly between the key list and the column beside it.
    body->addWidget(m_keys, 1);
    body->addLayout(side, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(head);
    layout->addLayout(body, 1);
    layout->addLayout(okCancelRow());

    connect(m_keys, &QListWidget::itemSelectionChanged, this,
            forward([this] { m_editor.selectKey(selectedRow(*m_keys)); }));
    // Unlike textEdited, textChanged is also raised by setText. A text written by showState comes
    // from the editor, so the signal carries what the editor already gave, and the comparison in
    // showText stops a second write of the same text.
    connect(m_value, &QLineEdit::textChanged, this,
            forward([this](const QString& text) { m_editor.setValueText(text); }));
    // clicked carries a checked flag; the auto... parameter accepts and drops it.
    connect(m_change, &QPushButton::clicked, this, forward([this](auto...) { m_editor.change(); }));
    connect(m_addNew, &QPushButton::clicked, this, forward([this](auto...) { m_editor.addNew(); }));
    connect(m_newKey, &QLineEdit::textChanged, this,
            forward([this](const QString& text) { m_editor.setNewKey(text); }));
    connect(m_newValue, &QLineEdit::textChanged, this,
            forward([this](const QString& text) { m_editor.setNewValue(text); }));
    connect(m_enter, &QPushButton::clicked, this, forward([this](auto...) { m_editor.enter(); }));
    // By this point each control pointer that showState and placeFocus use is set, so finishLoad
    // stays at the end.
    finishLoad();
}

void MiscWindow::showState() {
    // The list gets its rows before showInherited is given their origins, since the marks belong
    // to the rows.
    showItems(*m_keys, itemTexts(m_editor.keys()), m_editor.selectedKey());
    showInherited(*m_keys, m_editor.keyOrigins());
    showText(*m_value, m_editor.valueText());
    m_value->setEnabled(m_editor.valueEnabled());
    m_change->setEnabled(m_editor.changeEnabled());
    // One flag shows or hides the whole group, so a label never stands without its box. Whether
    // the Enter button can be pressed is a separate answer of the editor, set below.
    const bool adding = m_editor.newKeyVisible();
    for (QWidget* control : {static_cast<QWidget*>(m_newKeyLabel), static_cast<QWidget*>(m_newKey),
                             static_cast<QWidget*>(m_newValueLabel),
                             static_cast<QWidget*>(m_newValue), static_cast<QWidget*>(m_enter)})
        control->setVisible(adding);
    showText(*m_newKey, m_editor.newKey());
    showText(*m_newValue, m_editor.newValue());
    m_enter->setEnabled(m_editor.enterEnabled());
}

void MiscWindow::placeFocus() {
    switch (m_editor.takeFocus()) {
    case FocusTarget::List:
        m_keys->setFocus();
        break;
    // Entry means the name box, the first of the two to fill in for a new setting.
    case FocusTarget::Entry:
        m_newKey->setFocus();
        break;
    case FocusTarget::Stay:
        break;
    }
}

void MiscWindow::givePart() {
    m_doc.misc = m_editor.part();
}

} // namespace velko
