/*
 * Builds one labelled line edit for each entry of kHardpointFields and leaves the state to a
 * HardpointsEditor. Typing goes to the editor by field index, showState copies the editor's
 * heading, texts and origins into the controls, and givePart assigns the editor's part to the
 * document. One index ties together the table entry, the grid row, m_fields and the editor's
 * field, so the four must keep the same order.
 */
#include "lists/ui/HardpointsWindow.h"

#include "document/Document.h"
#include "platform/Text.h"
#include "platform/qt/DialogText.h"
#include "shell/ui/DialogControls.h"
#include "shell/ui/InheritedMark.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <limits>

namespace velko {

bool showHardpoints(AppState& app, Document& doc, QWidget* parent) {
    HardpointsWindow window(app, doc, parent);
    return window.run();
}

HardpointsWindow::HardpointsWindow(AppState& app, Document& doc, QWidget* parent)
    : ObjectDialog(app, "frmHardpoints", QStringLiteral("Hardpoints"), parent), m_doc(doc),
      m_editor(app, doc) {
    m_head = makeLabel(this, "lblHead", QString());
    auto* grid = new QGridLayout;
    for (size_t i = 0; i < kHardpointFields.size(); ++i) {
        const HardpointField& f = kHardpointFields[i];
        QLabel* label = makeLabel(this, f.labelControl, QString::fromLatin1(f.label), false);
        auto* field = new QLineEdit(this);
        field->setObjectName(QString::fromLatin1(f.control));
        // A QLineEdit stops at 32767 characters unless told otherwise, which would cut a longer
        // list.
        field->setMaxLength(std::numeric_limits<int>::max());
        field->setMinimumWidth(field->fontMetrics().averageCharWidth() * 36);
        labelFor(label, field);
        // textEdited fires for the user's typing but not for setText, so the texts that showState
        // writes do not come back as edits.
        connect(field, &QLineEdit::textEdited, this,
                forward([this, i](const QString& typed) { m_editor.setText(i, typed); }));
        const int row = static_cast<int>(i);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        m_fields[i] = field;
    }
    grid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_head);
    layout->addSpacing(fontMetrics().height() / 2);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(okCancelRow());
    finishLoad();
}

void HardpointsWindow::firstActivation() {
    m_editor.PopForm();
    setNoteFont(*m_head);
}

void HardpointsWindow::showState() {
    m_head->setText(toDisplayLineBreaks(fromCp1252(m_editor.headText())));
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const QString& text = m_editor.text(i);
        // setText moves the cursor to the end and clears the undo history, so a field that already
        // shows the text is left alone while the user types in it.
        if (m_fields[i]->text() != text)
            m_fields[i]->setText(text);
        showInherited(*m_fields[i], m_editor.origin(i));
    }
}

bool HardpointsWindow::acceptModel() {
    if (m_editor.ok())
        return true;
    // The window stays, with the refused field to mend.
    if (const std::optional<size_t> field = m_editor.refusedField())
        m_fields[*field]->setFocus(Qt::OtherFocusReason);
    return false;
}

void HardpointsWindow::cancelModel() {
    m_editor.cancel();
}

void HardpointsWindow::givePart() {
    m_doc.hardpoints = m_editor.part();
}

} // namespace velko
