#pragma once
// Finding the game root at each activation of the frame window: the chosen folder of
// the settings file, else the game's registry entry, else a folder typed in earlier,
// else a prompt that repeats until a folder with an "odf" subfolder is given.

#include <QString>

namespace velko {

class AppState;

/// What the frame window must do after the resolution.
enum class RootOutcome {
    /// The root came from the chosen folder or the registry: nothing is opened; the user
    /// opens an object from the frame's menu.
    Done,
    /// The root came from a remembered or typed-in folder: open an editor window.
    OpenEditor,
    /// The prompt was cancelled or left empty.
    EndProgram,
};

class GameRootResolver {
public:
    explicit GameRootResolver(AppState& app);

    RootOutcome ResolveGameRoot();
    RootOutcome ReadRootSetting();
    RootOutcome PromptForRoot();

    /// Text put in front of the prompt: empty, or the invalid-folder note.
    QString RetryNote;

private:
    AppState& m_app;
};

/// The frame's status line: which game tree is in use ("Game root: " and the folder), or
/// that none has been found yet. With several copies of the game's data the user sees
/// there which one the editor reads and writes.
QString rootInUseText(const QString& gameRoot);

/// The registry key of the game's installation under HKEY_LOCAL_MACHINE.
inline const QString kInstallKey = QStringLiteral("Software\\Brennix\\Tervian Corvane II\\v1.0");

} // namespace velko
