#include "techtree/ui/SelectDepWindow.h"

#include "game/AppState.h"
#include "platform/Text.h"
#include "shell/ui/FormUtils.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velko {

SelectDepWindow::SelectDepWindow(AppState& app, QWidget* parent) : QDialog(parent), m_app(app) {
    setObjectName(QStringLiteral("frmSelectDep"));
    setWindowTitle(QStringLiteral("Enter ODF"));

    auto* head =
        new QLabel(QStringLiteral("Enter the name of an ODF file to use as a prerequisite:"), this);
    head->setObjectName(QStringLiteral("lblHead"));
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("txtODF"));
    m_text->setAccessibleName(head->text());
    head->setBuddy(m_text);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setAccessibleName(m_ok->text());
    m_ok->setEnabled(false);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAccessibleName(cancel->text());
    // Enter in the box is handled by the box itself (it works on an empty text too), so
    // no button is the dialog's default.
    for (QPushButton* button : {m_ok, cancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(head);
    layout->addWidget(m_text);
    layout->addLayout(buttons);

    connect(m_text, &QLineEdit::textChanged, this, &SelectDepWindow::onTextChanged);
    connect(m_text, &QLineEdit::returnPressed, this, &SelectDepWindow::onOk);
    connect(m_ok, &QPushButton::clicked, this, &SelectDepWindow::onOk);
    connect(cancel, &QPushButton::clicked, this, &SelectDepWindow::reject);

    setMinimumWidth(fontMetrics().averageCharWidth() * 50);
    adjustSize();
    CenterForm(*this, app);
    SetFonts(*this);
}

std::optional<std::string> SelectDepWindow::ask(AppState& app, QWidget* parent) {
    SelectDepWindow window(app, parent);
    window.exec();
    return window.chosen();
}

void SelectDepWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_text->setFocus(Qt::ActiveWindowFocusReason);
}

void SelectDepWindow::onTextChanged() {
    m_rules.setText(toCp1252(m_text->text()));
    m_ok->setEnabled(m_rules.okEnabled());
}

void SelectDepWindow::onOk() {
    m_rules.setText(toCp1252(m_text->text()));
    // The dialog stays open, so that the user can correct the name.
    if (const QString refusal = m_rules.refusal(); !refusal.isEmpty()) {
        m_app.platform().critical(refusal);
        return;
    }
    m_chosen = m_rules.chosenName();
    accept();
}

} // namespace velko
