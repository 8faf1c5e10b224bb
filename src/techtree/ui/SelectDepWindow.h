#pragma once
// frmSelectDep ("Enter ODF"): the user types the ODF name of one prerequisite.

#include "shell/ui/ObjectDialog.h"
#include "techtree/SelectDep.h"

#include <optional>
#include <string>

class QLineEdit;

namespace velko {

/// Shows frmSelectDep modally over parent and gives the prerequisite name after OK or
/// Enter in the box; nothing after Cancel, Escape or the close box.
std::optional<std::string> showSelectDep(AppState& app, QWidget* parent);

class SelectDepWindow : public ObjectDialog {
    Q_OBJECT
public:
    SelectDepWindow(AppState& app, QWidget* parent = nullptr);

    /// The prerequisite name after OK or Enter; nothing after Cancel or the close box.
    const std::optional<std::string>& chosen() const { return m_chosen; }

protected:
    void showState() override;
    bool acceptModel() override;

private:
    SelectDep m_rules;
    std::optional<std::string> m_chosen;
    QLineEdit* m_text = nullptr;
};

} // namespace velko
