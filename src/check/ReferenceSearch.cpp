/*
 * Answers questions about references from one index that is built at the first question and kept
 * between calls. Each question passes through indexOf, which picks or replaces the index and
 * updates it; when that fails, the answer carries the failure text and no references.
 */
#include "check/ReferenceSearch.h"

#include "platform/FileNames.h"

#include <QDir>

namespace velko {

GameIndex* ReferenceSearch::indexOf(const QString& root, QString& failure) {
    if (root.isEmpty()) {
        failure = QStringLiteral("No game root is chosen yet.");
        return nullptr;
    }
    // Cleaned paths are compared, so "/game" and "/game/" share an index; another root replaces
    // it, which ends pointers from index().
    if (!m_index || QDir::cleanPath(m_index->root()) != QDir::cleanPath(root))
        m_index = std::make_unique<GameIndex>(root);
    if (!m_index->update()) {
        failure = m_index->notAGameRoot();
        return nullptr;
    }
    return m_index.get();
}

ReferenceSearch::Answer ReferenceSearch::whereUsed(const QString& root, const QString& file) {
    Answer answer;
    if (GameIndex* index = indexOf(root, answer.failure)) {
        const QString inTree = index->pathInTree(file);
        if (inTree.isEmpty())
            answer.failure = QStringLiteral("%1 is no file.").arg(shownPath(file));
        else
            answer.found = velko::whereUsed(*index, inTree);
    }
    return answer;
}

ReferenceSearch::Answer ReferenceSearch::find(const QString& root, const QString& query, bool regex,
                                              bool asSeen) {
    Answer answer;
    // Parsed first, so a bad pattern costs no index update.
    const ParsedFindQuery parsed = parseFindQuery(query, regex, asSeen);
    if (!parsed.query) {
        answer.failure = parsed.error;
        return answer;
    }
    if (GameIndex* index = indexOf(root, answer.failure))
        answer.found.usedBy = findInGameFiles(*index, *parsed.query);
    return answer;
}

// Before the first question there is no index to tell.
void ReferenceSearch::filesWritten(const QStringList& paths) {
    if (m_index)
        m_index->filesWritten(paths);
}

} // namespace velko
