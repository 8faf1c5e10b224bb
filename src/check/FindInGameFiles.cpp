/*
 * Turns the text of a search into two optional patterns and runs them over the indexed ODF files.
 * parseFindQuery splits and compiles the text; findInGameFiles takes the query down one of two
 * paths, either the index's tables of the files' own lines or the entries each object has through
 * its include chain. Both paths ask one Matcher, which lives for a single call and remembers its
 * answers, and both give their lines in the order of index.odfs().
 */
#include "check/FindInGameFiles.h"

#include "check/GameIndex.h"
#include "platform/Text.h"

#include <QSet>
#include <algorithm>
#include <string>
#include <unordered_map>

namespace velko {
namespace {

std::optional<QRegularExpression> pattern(const QString& text, bool regex, QString& error) {
    // Empty text leaves the pattern unset, which Matcher takes as fitting everything; compiled and
    // anchored, it would fit empty texts alone.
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
    // The pattern has to cover the whole text: "ship*" becomes "ship.*" and fits "shipyard" but
    // not "warship".
    expression = QRegularExpression::anchoredPattern(expression);
    QRegularExpression compiled(expression, QRegularExpression::CaseInsensitiveOption);
    if (!compiled.isValid())
        error = QStringLiteral("%1 is no valid regular expression: %2.")
                    .arg(text, compiled.errorString());
    // An invalid expression is returned all the same, so the caller must look at error before
    // using the pattern.
    return compiled;
}

/// The value as the line writes it, without the double quotes around it.
QString unquoted(std::string_view raw) {
    QString value = fromCp1252(raw);
    // The length check keeps a lone quote, which both starts and ends with one, as it stands; two
    // quotes with nothing between them become the empty text.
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
        // The key goes first, so that a value is matched only where the key fits.
        return keyMatches(key) && valueMatches(rawValue);
    }
    bool keyMatches(std::string_view key) {
        return !m_query.key || remembered(m_keys, key, *m_query.key, false);
    }
    bool valueMatches(std::string_view rawValue) {
        return !m_query.value || remembered(m_values, rawValue, *m_query.value, true);
    }

private:
    // The texts are views into the index's files, which outlive one question.
    bool remembered(std::unordered_map<std::string_view, bool>& seen, std::string_view text,
                    const QRegularExpression& pattern, bool value) {
        const auto found = seen.find(text);
        if (found != seen.end())
            return found->second;
        // The raw text stays the cache's key, so a value met with and without its quotes takes two
        // entries with the same answer.
        const bool match = pattern.match(value ? unquoted(text) : fromCp1252(text)).hasMatch();
        seen.emplace(text, match);
        return match;
    }

    // Held by reference, so the query must outlive the matcher.
    const FindQuery& m_query;
    // Keys and values are remembered apart, since the same text may fit one pattern and not the
    // other.
    std::unordered_map<std::string_view, bool> m_keys;
    std::unordered_map<std::string_view, bool> m_values;
};

} // namespace

ParsedFindQuery parseFindQuery(const QString& text, bool regex, bool asSeen) {
    ParsedFindQuery parsed;
    // The first equals sign splits, so "a=b=c" asks for the key "a" with the value "b=c", and "a="
    // asks for the key alone.
    const qsizetype equals = text.indexOf(u'=');
    const QString key = equals < 0 ? text : text.left(equals);
    const QString value = equals < 0 ? QString() : text.mid(equals + 1);
    if (key.isEmpty() && value.isEmpty()) {
        parsed.error = QStringLiteral("Name a key, a value or both: KEY=VALUE, KEY or =VALUE.");
        return parsed;
    }
    FindQuery query;
    query.key = pattern(key, regex, parsed.error);
    // When both patterns are invalid, this call's message replaces the key's.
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
        // Each distinct key (or, without a key, each distinct value) is matched once, and
        // its lines taken from the table.
        const OwnKeyLines& table = index.ownKeyLines();
        std::vector<OwnKeyLine> found;
        if (query.key) {
            for (const auto& [key, lines] : table.byKey)
                if (matcher.keyMatches(key))
                    for (const OwnKeyLine& at : lines)
                        if (matcher.valueMatches(table.files[at.odf]->text(
                                table.files[at.odf]->lines[at.line].rawValue)))
                            found.push_back(at);
        } else {
            // With no key pattern the value table spares a walk over the lines: a fitting value
            // brings all its lines at once.
            for (const auto& [value, lines] : table.byValue)
                if (matcher.valueMatches(value))
                    found.insert(found.end(), lines.begin(), lines.end());
        }
        // The lines come grouped by key or value; sorting by file and then line restores the order
        // of the tree.
        std::sort(found.begin(), found.end(), [](const OwnKeyLine& a, const OwnKeyLine& b) {
            return a.odf != b.odf ? a.odf < b.odf : a.line < b.line;
        });
        for (const OwnKeyLine& at : found) {
            // The same number indexes table.files and index.odfs(), so the two lists must stay
            // parallel.
            const IndexedOdf& odf = index.odfs()[at.odf];
            const int line = table.files[at.odf]->lines[at.line].lineInFile;
            out.push_back({odf.relative, line, QStringLiteral("key"),
                           index.lineText(odf.path, line),
                           odf.isObject ? odf.relative : QString()});
        }
        return out;
    }
    // A line in a shared include is given once for each object that inherits it, with that object
    // named.
    for (const IndexedOdf& odf : index.odfs()) {
        if (!odf.isObject)
            continue;
        for (const OdfEntry& entry : index.entriesOf(odf)) {
            // OriginFile counts from 1 along the chain: 1 is chain[0], told as the object's own
            // key, and 2 is chain[1], told as inherited. The test for less than 1 comes before the
            // cast, which would turn a negative number into a huge one.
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
