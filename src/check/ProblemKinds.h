#pragma once
// What kind of problem a problem of the check is, and what it names: the rule a code
// scanning service files it under, and the identity by which a baseline knows it again
// after edits elsewhere in its file (its line may move; its kind, file, key and value
// stay).

#include "check/CheckProblem.h"

#include <QString>

namespace velko {

struct ProblemKind {
    /// The rule's identifier, such as "weapon-not-found"; "other" for a text no rule knows.
    QString id;
    /// The key line or name the problem is about ("weapon1"), when its text names one.
    QString key;
    /// The value it names ("ghostgun"), or for a kind that names none, what identifies the
    /// problem among others of its kind in the file (a reader's reason, line numbers out).
    QString value;
};

ProblemKind kindOf(const CheckProblem& problem);

/// A sentence saying what a rule finds, for the rule's description; empty for an
/// identifier no rule has.
QString ruleDescription(const QString& id);

} // namespace velko
