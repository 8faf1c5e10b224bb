#pragma once
// One problem the game check found: how bad it is, where it stands, which object it
// concerns and what the user can do about it.

#include "check/ProblemKinds.h"

#include <QHash>
#include <QString>
#include <vector>

namespace velko {

enum class Severity {
    /// The game or the editor cannot use what the file says.
    Error,
    /// Something is missing that the game lives without, or a likely slip.
    Warning,
};

/// "error" or "warning".
QString severityText(Severity severity);

struct CheckProblem {
    Severity severity = Severity::Error;
    /// The file, relative to the game root, with "/" between folders. Paths here are as
    /// on disk (a name that is not UTF-8 keeps its bytes); shownText makes them text.
    QString file;
    /// 1-based line of the file; 0 when the problem has no line.
    int line = 0;
    /// The object's ODF (relative to the game root) that the problem concerns; empty for
    /// a problem of a shared file alone.
    QString object;
    /// How many other objects have the same problem at the same place (a base file that
    /// many objects include).
    int otherObjects = 0;
    /// One sentence the user can act on.
    QString text;
    /// What kind of problem it is.
    CheckKind kind = CheckKind::Other;
    /// What identifies the problem among others of its kind in its file, whatever its line:
    /// the key line or name it is about ("weapon1"), and the value it names ("ghostgun") or,
    /// for a kind that names none, what tells it apart (a reader's reason, without line
    /// numbers). A baseline knows the problem again by its kind, file, key and value.
    QString key{};
    QString value{};

    bool operator==(const CheckProblem&) const = default;
};

/// What one check of the tree found.
struct CheckResult {
    /// Set when the folder given is no game root (it has no odf folder): the sentence
    /// saying so. Nothing was checked then.
    QString notAGameRoot;
    /// Sorted by file, line, severity and text; the same problem at the same place is
    /// listed once, with the count of the further objects it concerns.
    std::vector<CheckProblem> problems;
    /// The files read: every ODF under odf and the shared files that exist.
    int filesChecked = 0;
    /// The check was cancelled before its end; problems holds what was found so far.
    bool cancelled = false;
    /// The class (the unitName value) of each object whose name was read, by its ODF
    /// (relative to the game root).
    QHash<QString, QString> classNames;

    int count(Severity severity) const;
    /// The class of the object of that ODF, or empty when its name was not read.
    QString classOf(const QString& object) const { return classNames.value(object); }
};

} // namespace velko

namespace velko {

/// The ODF (relative to the game root) that a double-click on the problem opens in the
/// editor: the object it concerns, else its file when that is an ODF under odf; empty
/// for a problem of a shared file alone.
QString objectToOpen(const CheckProblem& problem);

} // namespace velko
