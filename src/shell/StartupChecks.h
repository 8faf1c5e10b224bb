#pragma once
// The start-up checks of the frame window's activation and its confirmation toggle.

#include <QString>
#include <QStringList>

namespace velko {

class AppState;

struct StartupCheckResult {
    /// A shownsplash line ends with this version's text.
    bool splashSuppressed = false;
    /// A disableconfirm line read as on: the menu item gets its check mark.
    bool checkMarkOn = false;
};

/// Reads the settings file (creating it empty when missing) for the splash and
/// confirmation settings and applies the latter to app.DisableConfirm, and a keepincludes
/// line ("keepincludes=1" is on) to app.KeepIncludeChain. Throws
/// std::runtime_error (FileError, or a disableconfirm value that is not a digit).
StartupCheckResult runStartupChecks(AppState& app);

struct ToggleResult {
    bool checkMarkOn = false;
    QString message;
};

/// The "&Disable Save-on-Exit Boxes" toggle: rewrites the settings file and sets
/// app.DisableConfirm. checkMarkOn is the menu item's state before the toggle. The caller
/// sets the check mark and shows message in an information box. Throws FileError.
ToggleResult toggleConfirmOption(AppState& app, bool checkMarkOn);

/// Mends, in the game root root, what a save, restore or wizard's creation cut off there
/// (a kill, a power cut) left half done, as each save does first (Transaction::begin), and
/// shows its one message: before any window or question of the program. A mend that cannot
/// finish names the files; saves and restores in that root are refused until a later mend
/// completes it. Nothing is done without a root or a backups folder in it (nothing was
/// ever begun there), nor while another program holds the root's lock (that program
/// mends it). Gives the full paths of the objects whose saves the mend completed.
QStringList mendAtStart(AppState& app, const QString& root);

/// "Keep Include Chain on Save": stores the setting in the settings file, then sets
/// app.KeepIncludeChain. Throws FileError; the setting then stays as it was.
void setKeepIncludeChain(AppState& app, bool on);

} // namespace velko
