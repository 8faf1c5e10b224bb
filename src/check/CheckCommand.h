#pragma once
// The program's command line: "velko --check [GAME ROOT] [--json]" checks a game tree
// without any window, for scripts, editors and CI; "--help" and "--version" as
// everywhere. Without any of these options the program starts its window.

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>

namespace velko {

/// Exit codes of the command line.
enum CheckExit : int {
    kExitClean = 0,  ///< no errors (warnings may be listed)
    kExitErrors = 1, ///< the check found errors
    kExitUsage = 2,  ///< wrong use, or no game tree at the root
};

/// Whether the arguments (without the program's name) ask for the command line rather
/// than the window.
bool wantsCommandLine(const QStringList& arguments);

/// Runs the command line. chosenRoot gives the game root the editor would use when no
/// root is named (empty when there is none). The report goes to out, messages to err.
int runCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err,
                   const std::function<QString()>& chosenRoot);

/// The game root the editor has chosen, as it finds it at start-up without asking: the
/// settings file's chosen folder, else the registry's, else a typed-in folder; empty
/// when there is none.
QString chosenGameRoot(const QString& settingsPath);

} // namespace velko
