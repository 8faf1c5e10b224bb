#pragma once
// frmEnterHPs: the small modal window in which the user types one weapon's hardpoint
// list. Its result is what its opener returns.

#include "lists/HardpointEntry.h"
#include "shell/ui/ObjectDialog.h"

#include <optional>
#include <string>

class QLineEdit;

namespace velko {

/// Shows frmEnterHPs modally over parent with text in its box. Gives the text as typed
/// when the user pressed OK or the Enter key in the box (Enter also takes an empty text),
/// nothing when the window was cancelled or closed.
std::optional<std::string> showEnterHPs(AppState& app, const std::string& text, QWidget* parent);

class EnterHPsWindow : public ObjectDialog {
    Q_OBJECT
public:
    EnterHPsWindow(AppState& app, const std::string& text, QWidget* parent = nullptr);

    /// The text taken by OK or Enter; nothing before that or after Cancel.
    const std::optional<std::string>& result() const { return m_result; }

protected:
    void firstActivation() override;
    void showState() override;
    bool acceptModel() override;

private:
    HardpointEntry m_entry;
    std::optional<std::string> m_result;
    QLineEdit* m_text = nullptr;
};

} // namespace velko
