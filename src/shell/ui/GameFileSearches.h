#pragma once
// The frame's windows that search the game tree, Where Used and Find in Game Files, as the
// frame knows them: built above the frame, they come in through this.

#include <QString>

namespace velko {

class GameFileSearches {
public:
    virtual ~GameFileSearches() = default;
    /// Shows the Where Used window for the file (a full path).
    virtual void showWhereUsed(const QString& file) = 0;
    /// Shows the Find in Game Files window.
    virtual void showFind() = 0;
    /// Closes both windows (the frame closes).
    virtual void closeAll() = 0;
};

} // namespace velko
