#pragma once
// The shape of every modal window over the open object: its name and title, placed and
// given its typeface when it loads, a first activation that runs once the window (with
// its "Loading..." text) is painted, one guard that keeps the window's own updates of
// its controls from reaching the model, the OK / Cancel row, and one size rule: the
// window is sized at its first activation to show its largest step and to fit the screen
// it opens on, so its buttons never leave the screen. A window whose steps differ much in
// height (followStepHeight) is sized again to each step it shows, so that a hidden step
// leaves no empty band.
//
// Keys: Enter presses the focused button, else OK; a box given an Enter action of its
// own (keepEnter) keeps Enter. Escape does what the close box does.

#include <QDialog>
#include <functional>
#include <type_traits>
#include <utility>

class QHBoxLayout;
class QPushButton;

namespace velko {

class AppState;

class ObjectDialog : public QDialog {
    Q_OBJECT
public:
    /// What the close box (and Escape) does.
    enum class CloseBox { Cancels, ActsLikeOk };

    ObjectDialog(AppState& app, const char* name, const QString& title, QWidget* parent);

    /// Shows the window modally; gives whether it was closed with OK.
    bool run();

    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }

    /// The close box and Escape.
    void reject() override;

protected:
    /// The window's load, to call once its controls are built: places the window and
    /// gives its controls the typeface.
    void finishLoad();
    /// Runs once, at the first activation, after the window has been painted: the
    /// dialog's long scan goes here.
    virtual void firstActivation() {}
    /// Shows the model's state in the controls. Called with the refresh guard up.
    virtual void showState() {}
    /// After each command: moves the focus where the model's command said it goes.
    virtual void placeFocus() {}
    /// OK: gives whether the window may close (the model's OK).
    virtual bool acceptModel() { return true; }
    /// Cancel: the model's cancel.
    virtual void cancelModel() {}
    /// After the model's OK or cancel: the window gives the object the part its model
    /// worked on, as the model leaves it.
    virtual void givePart() {}

    /// Shows the model's state with the refresh guard up.
    void refresh();
    /// While the window updates its own controls, their signals are not the user's.
    bool refreshing() const { return m_refreshing; }
    /// A slot for a control's signal: unless the window is refreshing, runs the model
    /// call with the signal's arguments (or none, for a call that takes none, such as a
    /// button's), then shows the model's state and places the focus where the call said.
    template <typename Call> auto forward(Call call) {
        return [this, call](auto&&... args) {
            if (m_refreshing)
                return;
            if constexpr (std::is_invocable_v<Call, decltype(args)...>)
                call(std::forward<decltype(args)>(args)...);
            else
                call();
            refresh();
            placeFocus();
        };
    }

    /// Makes cmdOK ("OK", the default button) and cmdCancel ("Cancel") and gives their
    /// row, pushed to the right.
    QHBoxLayout* okCancelRow();
    void setCloseBox(CloseBox closeBox) { m_closeBox = closeBox; }
    /// Enter (Return or the keypad's Enter) in box runs action and presses no button.
    void keepEnter(QWidget* box, std::function<void()> action);
    /// A control that is hidden in some steps keeps its room, so that the window, sized
    /// for its largest step, does not change under the user's hands.
    static void keepRoomWhenHidden(QWidget* control);
    /// From the first activation on, the window takes the height of what it shows after
    /// every change (within the screen, its top edge kept where the screen allows); its
    /// hidden controls keep no room.
    void followStepHeight() { m_followStepHeight = true; }

    /// OK: the model's OK, the part given to the object, then the window closes accepted.
    void pressOk();
    /// Cancel: the model's cancel, the part given to the object, then the window closes.
    void pressCancel();

    AppState& app() const { return m_app; }

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void activateFirst();
    /// Runs the first activation now when it has not run yet, so that the part given back
    /// is the one the model read.
    void loadBeforeClosing();
    /// The size rule: the layout's size for what the window shows (at the first
    /// activation its largest step), within the available geometry of its screen.
    void fitToScreen();

    AppState& m_app;
    CloseBox m_closeBox = CloseBox::Cancels;
    bool m_activated = false;
    /// The first activation has run (the model has read its part).
    bool m_loaded = false;
    /// The first activation has sized the window.
    bool m_sized = false;
    bool m_followStepHeight = false;
    bool m_refreshing = false;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    std::vector<std::pair<QWidget*, std::function<void()>>> m_enterActions;
};

} // namespace velko
