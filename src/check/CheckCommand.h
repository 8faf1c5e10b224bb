#pragma once
// "velko --check [GAME ROOT] [--json | --sarif] [--baseline FILE] [--write-baseline FILE]":
// the game check without any window, for scripts, editors and CI. Each problem is one line
// on standard output, "path:line: error: text", with paths as the shell that ran it can
// open them; the summary goes to standard error.

#include "check/CommandLine.h"

#include <QString>

namespace velko {

/// The check's entry of the command line.
CommandVerb checkVerb();

/// The game root the editor has chosen, as it finds it at start-up without asking: the
/// settings file's chosen folder, else the registry's, else a typed-in folder; empty
/// when there is none.
QString chosenGameRoot(const QString& settingsPath);

} // namespace velko
