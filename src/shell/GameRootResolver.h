#pragma once
// Finding the game root at each activation of the frame window: the chosen folder of
// the settings file, else the game's registry entry, else a folder typed in earlier,
// else a prompt that repeats until a folder with an "odf" subfolder is given.

#include <QString>

namespace velko {

class AppState;
struct Document;

/// What the frame window must do after the resolution.
enum class RootOutcome {
    Done,           ///< nothing more
    OpenEditor,     ///< the root came from a remembered or typed-in folder: open an editor
    EndProgram,     ///< the prompt was cancelled or left empty
};

class GameRootResolver {
public:
    GameRootResolver(AppState& app, Document& doc);

    RootOutcome ResolveGameRoot();
    RootOutcome ReadRootSetting();
    RootOutcome PromptForRoot();

    /// Text put in front of the prompt: empty, or the invalid-folder note.
    QString RetryNote;

private:
    AppState& m_app;
    Document& m_doc;
};

/// The registry key of the game's installation under HKEY_LOCAL_MACHINE.
inline const QString kInstallKey = QStringLiteral("Software\\Brennix\\Tervian Corvane II\\v1.0");

} // namespace velko
