#include "shell/FrameActivation.h"

#include "game/AppState.h"
#include "game/ReportFailures.h"
#include "shell/StartupChecks.h"

namespace velko {

void FrameActivation::run(FrameSteps& frame) {
    reportFailures(m_app, QStringLiteral("Main / Activate "), QString(), [&] {
        if (!m_app.SplashLoaded) {
            const StartupCheckResult checks = runStartupChecks(m_app);
            if (checks.checkMarkOn)
                frame.markConfirmationOff();
            if (!checks.splashSuppressed)
                frame.showSplash();
        }
        const RootOutcome outcome = m_resolver.ResolveGameRoot();
        if (!m_recoveryOffered && !m_app.GameRoot.isEmpty() && outcome != RootOutcome::EndProgram) {
            m_recoveryOffered = true;
            if (frame.offerRecovery())
                return;
        }
        switch (outcome) {
        case RootOutcome::OpenEditor:
            // An editor window that is open stays as it is: replacing it would ask
            // about, and could rewrite, an object the user has just opened or made.
            if (!frame.editorOpen())
                frame.openEditor();
            break;
        case RootOutcome::EndProgram:
            frame.endProgram();
            break;
        case RootOutcome::Done:
            break;
        }
    });
}

} // namespace velko
