#include "check/FindInGameFiles.h"

#include "check/GameIndex.h"
#include "platform/Text.h"

#include <QSet>
#include <string>
#include <unordered_map>

namespace velko {
namespace {

std::optional<QRegularExpression> pattern(const QString& text, bool regex, QString& error) {
    if (text.isEmpty())
        return std::nullopt;
    QString expression;
    if (regex) {
        expression = text;
    } else {
        // "*" any text, "?" any one character, everything else as written.
        for (const QChar c : text)
            expression += c == u'*'   ? QStringLiteral(".*")
                          : c == u'?' ? QStringLiteral(".")
                                      : QRegularExpression::escape(QString(c));
    }
    expression = QRegularExpression::anchoredPattern(expression);
    QRegularExpression compiled(expression, QRegularExpression::CaseInsensitiveOption);
    if (!compiled.isValid())
        error = QStringLiteral("%1 is no valid regular expression: %2.")
                    .arg(text, compiled.errorString());
    return compiled;
}

/// The value as the line writes it, without the double quotes around it.
QString unquoted(std::string_view raw) {
    QString value = fromCp1252(raw);
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        value = value.mid(1, value.size() - 2);
    return value;
}

/// The query's patterns with what each gave for every text met: keys and values repeat
/// across the files of a tree, so that each text is matched once.
class Matcher {
public:
    explicit Matcher(const FindQuery& query) : m_query(query) {}

    bool matches(std::string_view key, std::string_view rawValue) {
        if (m_query.key && !remembered(m_keys, key, *m_query.key, false))
            return false;
        return !m_query.value || remembered(m_values, rawValue, *m_query.value, true);
    }

private:
    bool remembered(std::unordered_map<std::string, bool>& seen, std::string_view text,
                    const QRegularExpression& pattern, bool value) {
        const auto found = seen.find(std::string(text));
        if (found != seen.end())
            return found->second;
        const bool match = pattern.match(value ? unquoted(text) : fromCp1252(text)).hasMatch();
        seen.emplace(std::string(text), match);
        return match;
    }

    const FindQuery& m_query;
    std::unordered_map<std::string, bool> m_keys;
    std::unordered_map<std::string, bool> m_values;
};

} // namespace

ParsedFindQuery parseFindQuery(const QString& text, bool regex, bool asSeen) {
    ParsedFindQuery parsed;
    const qsizetype equals = text.indexOf(u'=');
    const QString key = equals < 0 ? text : text.left(equals);
    const QString value = equals < 0 ? QString() : text.mid(equals + 1);
    if (key.isEmpty() && value.isEmpty()) {
        parsed.error = QStringLiteral("Name a key, a value or both: KEY=VALUE, KEY or =VALUE.");
        return parsed;
    }
    FindQuery query;
    query.key = pattern(key, regex, parsed.error);
    query.value = pattern(value, regex, parsed.error);
    query.asSeen = asSeen;
    if (parsed.error.isEmpty())
        parsed.query = std::move(query);
    return parsed;
}

std::vector<GameFileRef> findInGameFiles(const GameIndex& index, const FindQuery& query) {
    std::vector<GameFileRef> out;
    Matcher matcher(query);
    if (!query.asSeen) {
        for (const IndexedOdf& odf : index.odfs()) {
            const std::shared_ptr<const ParsedOdf> lines = index.ownLines(odf);
            if (!lines)
                continue;
            const ParsedOdf& own = *lines;
            for (const ParsedOdfLine& line : own.lines)
                if (line.kind == ParsedOdfLine::Kind::Key &&
                    matcher.matches(own.text(line.key), own.text(line.rawValue)))
                    out.push_back({odf.relative, line.lineInFile, QStringLiteral("key"),
                                   index.lineText(odf.path, line.lineInFile),
                                   odf.isObject ? odf.relative : QString()});
        }
        return out;
    }
    for (const IndexedOdf& odf : index.odfs()) {
        if (!odf.isObject)
            continue;
        for (const OdfEntry& entry : index.entriesOf(odf)) {
            if (entry.OriginFile < 1 || static_cast<size_t>(entry.OriginFile) > odf.chain.size() ||
                !matcher.matches(entry.Key, entry.RawValue))
                continue;
            const size_t file = static_cast<size_t>(entry.OriginFile) - 1;
            out.push_back({index.relative(odf.chain[file]), entry.OriginLine,
                           file == 0 ? QStringLiteral("key")
                                     : QStringLiteral("inherited by %1").arg(odf.relative),
                           index.lineText(odf.chain[file], entry.OriginLine), odf.relative});
        }
    }
    return out;
}

} // namespace velko
