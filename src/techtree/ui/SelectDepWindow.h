#pragma once
// frmSelectDep ("Enter ODF"): the user types the ODF name of one prerequisite.

#include "techtree/SelectDep.h"

#include <QDialog>
#include <optional>
#include <string>

class QLineEdit;
class QPushButton;

namespace velko {

class AppState;

class SelectDepWindow : public QDialog {
    Q_OBJECT
public:
    SelectDepWindow(AppState& app, QWidget* parent = nullptr);

    /// The prerequisite name after OK or Enter; nothing after Cancel or the close box.
    const std::optional<std::string>& chosen() const { return m_chosen; }

    /// Shows the dialog modally and returns what it chose.
    static std::optional<std::string> ask(AppState& app, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onTextChanged();
    void onOk();

    AppState& m_app;
    SelectDep m_rules;
    std::optional<std::string> m_chosen;
    QLineEdit* m_text = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace velko
