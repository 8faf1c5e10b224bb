#pragma once
// The command-line verbs over the index of the game tree, without any window:
//   velko --refs FILE [ROOT] [--json]                         (Where Used)
//   velko --find KEY=VALUE [ROOT] [--json] [--regex] [--as-seen]   (Find in Game Files)
// Each prints one line per reference, "path:line: kind: text", or one JSON document, and
// exits with kRefsFound, kRefsNone or kRefsUsage.

#include <QString>
#include <QTextStream>
#include <functional>
#include <optional>

namespace velko {

enum RefsExit : int {
    kRefsFound = 0, ///< something was found
    kRefsNone = 1,  ///< nothing was found
    kRefsUsage = 2, ///< wrong use: no such file, no game tree at the root, a bad pattern
};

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

/// Gives the game root the editor would use when none is named (empty when there is none).
using ChosenRoot = std::function<QString()>;

int runRefs(const RefsRequest& request, QTextStream& out, QTextStream& err,
            const ChosenRoot& chosenRoot);
int runFind(const FindRequest& request, QTextStream& out, QTextStream& err,
            const ChosenRoot& chosenRoot);

/// Reads "--refs" and "--find" command lines (without the program's name) into a request
/// and runs it; nothing when the arguments are no such command.
std::optional<int> runRefsCommandLine(const QStringList& arguments, QTextStream& out,
                                      QTextStream& err, const ChosenRoot& chosenRoot);

} // namespace velko
