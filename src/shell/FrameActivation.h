#pragma once
// The decisions of the frame window's activation, without its widgets: the start-up
// checks and the splash window while the splash has not been loaded in this run, then the
// game root resolution, which may open an editor window (only when none is open: an open
// one is never replaced) or end the program. Once the game root is known, the work a run
// that did not end normally left there is offered, before any editor window opens.

#include "shell/GameRootResolver.h"

namespace velko {

class AppState;

/// What the activation asks of the frame window.
class FrameSteps {
public:
    virtual ~FrameSteps() = default;
    /// The "Disable Save-on-Exit Boxes" menu item gets its check mark.
    virtual void markConfirmationOff() = 0;
    /// Shows the splash window modally; the activation goes on once it has closed.
    virtual void showSplash() = 0;
    virtual bool editorOpen() const = 0;
    /// Opens an editor window, which asks for the file to open.
    virtual void openEditor() = 0;
    virtual void endProgram() = 0;
    /// Offers the work a run that did not end normally left in the game root in use; true
    /// when an editor window opened on it.
    virtual bool offerRecovery() { return false; }
};

class FrameActivation {
public:
    explicit FrameActivation(AppState& app) : m_app(app), m_resolver(app) {}

    /// One activation. A failure is reported ("Main / Activate ") and ends it.
    void run(FrameSteps& frame);

private:
    AppState& m_app;
    /// Keeps RetryNote, which belongs to the frame window, between activations.
    GameRootResolver m_resolver;
    /// Left work is offered once a run, at the first activation that knows the game root.
    bool m_recoveryOffered = false;
};

} // namespace velko
