#pragma once
// The command-line verbs over the index of the game tree, without any window:
//   velko --refs FILE [GAME ROOT] [--json]                         (Where Used)
//   velko --find KEY=VALUE [GAME ROOT] [--json] [--regex] [--as-seen]   (Find in Game Files)
// Each prints one line per reference, "path:line: kind: text", with paths as the shell
// that ran it can open them, or one JSON document; it exits with 0 when something was
// found, 1 when nothing was, 2 on wrong use.

#include "check/CommandLine.h"

#include <QString>
#include <optional>

namespace velko {

struct RefsRequest {
    /// The file as the shell names it: relative to the working folder, or absolute.
    QString file;
    /// The game root as named; unset: the editor's chosen game root.
    std::optional<QString> root;
    bool json = false;
};

struct FindRequest {
    QString query;
    std::optional<QString> root;
    bool json = false;
    bool regex = false;
    bool asSeen = false;
};

int runRefs(const RefsRequest& request, const CommandRun& run);
int runFind(const FindRequest& request, const CommandRun& run);

/// The entries of the command line for --refs and --find.
CommandVerb refsVerb();
CommandVerb findVerb();

} // namespace velko
