#include "lists/ui/EnterHPsWindow.h"

#include "game/AppState.h"
#include "platform/Text.h"
#include "shell/ui/DialogControls.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

namespace velko {

std::optional<std::string> showEnterHPs(AppState& app, const std::string& text, QWidget* parent) {
    EnterHPsWindow window(app, text, parent);
    window.run();
    return window.result();
}

EnterHPsWindow::EnterHPsWindow(AppState& app, const std::string& text, QWidget* parent)
    : ObjectDialog(app, "frmEnterHPs", QStringLiteral("Enter Hardpoints"), parent), m_entry(text) {
    QLabel* head = makeLabel(this, "lblHead", QString::fromLatin1(HardpointEntry::kHead));
    QLabel* example =
        makeLabel(this, "lblExample", QString::fromLatin1(HardpointEntry::kExample), false);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("txtHP"));
    m_text->setMaxLength(std::numeric_limits<int>::max());
    m_text->setText(fromCp1252(text));
    labelFor(head, m_text);
    m_text->setMinimumWidth(m_text->fontMetrics().averageCharWidth() * 50);
    connect(m_text, &QLineEdit::textEdited, this,
            forward([this](const QString& typed) { m_entry.setText(typed); }));
    // Enter in the box takes its text even when it is empty, which OK does not.
    keepEnter(m_text, [this] { pressOk(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(head);
    layout->addWidget(example);
    layout->addWidget(m_text);
    layout->addLayout(okCancelRow());
    finishLoad();
    m_text->setFocus();
}

void EnterHPsWindow::firstActivation() {
    // The caret waits after the list, so that typing adds to it.
    m_text->setFocus();
    // A selection left in place would be replaced by the first key typed.
    m_text->deselect();
    m_text->end(false);
}

void EnterHPsWindow::showState() {
    okButton()->setEnabled(m_entry.okEnabled());
}

bool EnterHPsWindow::acceptModel() {
    // The window stays with the list in its box, for the user to mend it.
    if (const auto refusal = m_entry.refusal()) {
        app().platform().critical(refusal->message(QStringLiteral("The hardpoint list")));
        return false;
    }
    m_result = m_entry.result();
    return true;
}

} // namespace velko
