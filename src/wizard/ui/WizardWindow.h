#pragma once
// frmWizard ("Create New Object Wizard"): the four steps of a new ship or station, with
// Back, Next (Finish on the last step) and Exit. The window builds the controls of every
// step, forwards each event to its ObjectWizard and shows the wizard's state; the steps
// share the window's room, which is sized once for the largest.
//
// Leaving a file name box runs its check; a refused name keeps the focus in the box, and
// Next or Back clicked from it runs the check first and does not move. Exit and the close
// box never check: they write nothing.

#include "shell/ui/ObjectDialog.h"
#include "wizard/ObjectWizard.h"

#include <array>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QWidget;

namespace velko {

class WizardWindow : public ObjectDialog {
    Q_OBJECT
public:
    explicit WizardWindow(AppState& app, QWidget* parent = nullptr);

    ObjectWizard& wizard() { return m_wizard; }
    /// The new object's ODF once Finish has made it.
    const std::optional<QString>& newObject() const { return m_newObject; }

protected:
    void showState() override;
    void cancelModel() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildStep1();
    QWidget* buildStep2();
    QWidget* buildStep3();
    QWidget* buildStep4();
    QLineEdit* makeBox(QWidget* parent, int box, const QString& accessibleName);

    void onNext();
    void onBack();
    /// The file name check of the box the focus is leaving or has not left yet (Enter
    /// presses Next without moving the focus). False: the name was refused and the focus
    /// is back in its box.
    bool checkFileName();
    bool runCheck(int box);
    void applyFocus();
    /// The file name box that has the focus, or -1.
    int focusedFileNameBox() const;

    ObjectWizard m_wizard;
    std::optional<QString> m_newObject;
    /// The file name boxes the focus left, in that order; their checks run next.
    std::vector<int> m_pendingChecks;

    QStackedWidget* m_steps = nullptr;
    std::array<QLineEdit*, kWizardBoxCount> m_boxes{};
    QComboBox* m_races = nullptr;
    QComboBox* m_types = nullptr;
    QRadioButton* m_ship = nullptr;
    QRadioButton* m_station = nullptr;
    std::array<QLabel*, kWireframeRows> m_rowSprites{};
    std::array<QLabel*, kWireframeRows> m_rowTargas{};
    QLabel* m_buildSprite = nullptr;
    QLabel* m_buildTarga = nullptr;
    QPushButton* m_prevButton = nullptr;
    QPushButton* m_nextButton = nullptr;
    QPushButton* m_exitButton = nullptr;
};

/// Shows frmWizard modally over parent, starting at step 1 with empty boxes. Gives the
/// new object's ODF when Finish made it; the caller opens the editor on it. Nothing when
/// the wizard was left with Exit or its close box.
std::optional<QString> showWizard(AppState& app, QWidget* parent);

} // namespace velko
