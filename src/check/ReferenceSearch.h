#pragma once
// Where Used and Find in Game Files for the windows: one index of the game root in use,
// kept while the program runs and brought up to date before each question, and read anew
// for the files a save wrote.

#include "check/FindInGameFiles.h"
#include "check/GameIndex.h"
#include "check/WhereUsed.h"

#include <QString>
#include <memory>

namespace velko {

class ReferenceSearch {
public:
    /// What a question gave: its references, or why there are none.
    struct Answer {
        WhereUsedResult found;
        /// Why the question could not be answered (no game root, a bad pattern).
        QString failure;
    };

    /// The references to file (a full path) in the tree under root.
    Answer whereUsed(const QString& root, const QString& file);
    /// The lines that match query ("KEY=VALUE", "KEY" or "=VALUE") in the tree under root;
    /// they come in found.usedBy.
    Answer find(const QString& root, const QString& query, bool regex, bool asSeen);
    /// What the save hook calls: these files are read anew by the next question.
    void filesWritten(const QStringList& paths);
    /// The index of the last question, if any.
    const GameIndex* index() const { return m_index.get(); }

private:
    /// The index of root, up to date; nothing, with the failure said, when root is no game
    /// root.
    GameIndex* indexOf(const QString& root, QString& failure);

    std::unique_ptr<GameIndex> m_index;
};

} // namespace velko
