/*
 * Asks for the name of one prerequisite ODF and leaves the decision about it to a SelectDep
 * object. Each edit passes the text to those rules, which switch OK on or off, and acceptModel has
 * the last word before the name is kept.
 */
#include "techtree/ui/SelectDepWindow.h"

#include "game/AppState.h"
#include "platform/Text.h"
#include "shell/ui/DialogControls.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velko {

std::optional<std::string> showSelectDep(AppState& app, QWidget* parent) {
    SelectDepWindow window(app, parent);
    // The result of run is not needed: m_chosen is filled only by a successful acceptModel, so it
    // is still empty after a cancel.
    window.run();
    return window.chosen();
}

SelectDepWindow::SelectDepWindow(AppState& app, QWidget* parent)
    : ObjectDialog(app, "frmSelectDep", QStringLiteral("Enter ODF"), parent) {
    auto* head =
        makeLabel(this, "lblHead",
                  QStringLiteral("Enter the name of an ODF file to use as a prerequisite:"), false);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("txtODF"));
    labelFor(head, m_text);
    // Enter in the box is OK, and like OK does nothing while the box is empty.
    keepEnter(m_text, [this] {
        if (m_rules.okEnabled())
            pressOk();
    });
    connect(m_text, &QLineEdit::textChanged, this,
            forward([this](const QString& text) { m_rules.setText(text); }));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(head);
    layout->addWidget(m_text);
    layout->addLayout(okCancelRow());
    setMinimumWidth(fontMetrics().averageCharWidth() * 50);
    m_text->setFocus(Qt::ActiveWindowFocusReason);
    finishLoad();
}

void SelectDepWindow::showState() {
    okButton()->setEnabled(m_rules.okEnabled());
}

bool SelectDepWindow::acceptModel() {
    // The box is read once more, so that refusal and chosenName both judge the text that is in it
    // now.
    m_rules.setText(m_text->text());
    // The dialog stays open, so that the user can correct the name.
    if (const QString refusal = m_rules.refusal(); !refusal.isEmpty()) {
        app().platform().critical(refusal);
        return false;
    }
    m_chosen = m_rules.chosenName();
    return true;
}

} // namespace velko
