#pragma once
// The frame's Where Used and Find in Game Files windows, each made on first use, over one
// index of the game tree that lives as long as the frame; the frame's saves tell it which
// files they wrote.

#include "check/ReferenceSearch.h"
#include "check/ui/GameFilesWindow.h"
#include "shell/ui/GameFileSearches.h"

#include <memory>

namespace velko {

class MainWindow;

class GameFileSearchWindows : public GameFileSearches {
public:
    explicit GameFileSearchWindows(MainWindow& frame);
    ~GameFileSearchWindows() override;

    void showWhereUsed(const QString& file) override;
    void showFind() override;
    void closeAll() override;

    GameFilesWindow* whereUsedWindow() const { return m_whereUsed.get(); }
    GameFilesWindow* findWindow() const { return m_find.get(); }
    const ReferenceSearch& search() const { return m_search; }

private:
    GameFilesWindow& window(std::unique_ptr<GameFilesWindow>& slot, GameFilesWindow::Mode mode);

    MainWindow& m_frame;
    ReferenceSearch m_search;
    std::unique_ptr<GameFilesWindow> m_whereUsed;
    std::unique_ptr<GameFilesWindow> m_find;
};

/// Gives the frame its Where Used and Find in Game Files windows.
void installGameFileSearches(MainWindow& frame);

} // namespace velko
