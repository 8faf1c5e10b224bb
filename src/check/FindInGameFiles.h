#pragma once
// Find in Game Files: the ODF lines whose key and / or value match. A pattern is compared
// with the whole key and the whole value (the value without the double quotes around it),
// in any letter case, with "*" and "?" as wildcards, or as a regular expression. Over
// each file's own lines, or over each object's values as it sees them through its include
// chain, where a value an included file sets is told at that file's line.

#include "check/GameFileRef.h"

#include <QRegularExpression>
#include <QString>
#include <optional>
#include <vector>

namespace velko {

class GameIndex;

struct FindQuery {
    /// Unset: any key (or any value).
    std::optional<QRegularExpression> key;
    std::optional<QRegularExpression> value;
    /// Over each object's values through its include chain.
    bool asSeen = false;
};

/// The query "KEY=VALUE", "KEY" or "=VALUE", with wildcards or (regex) regular expressions;
/// an error message instead when the text asks for nothing or a pattern is no valid
/// expression.
struct ParsedFindQuery {
    std::optional<FindQuery> query;
    QString error;
};
ParsedFindQuery parseFindQuery(const QString& text, bool regex, bool asSeen);

/// The matching lines over an index brought up to date, in the order of the files of the
/// tree.
std::vector<GameFileRef> findInGameFiles(const GameIndex& index, const FindQuery& query);

} // namespace velko
