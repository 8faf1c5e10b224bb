/*
 * Keeps the frame's two search windows, each built on first request and reused after that, over
 * one shared search index. The frame reports the files it writes through a callback that is set
 * for as long as this object lives.
 */
#include "check/ui/GameFileSearchWindows.h"

#include "shell/ui/MainWindow.h"

namespace velko {

GameFileSearchWindows::GameFileSearchWindows(MainWindow& frame) : m_frame(frame) {
    frame.app().filesWritten = [this](const QStringList& paths) { m_search.filesWritten(paths); };
}

// The callback captures this object, so it must be cleared before m_search is destroyed.
GameFileSearchWindows::~GameFileSearchWindows() {
    m_frame.app().filesWritten = {};
}

GameFilesWindow& GameFileSearchWindows::window(std::unique_ptr<GameFilesWindow>& slot,
                                               GameFilesWindow::Mode mode) {
    if (!slot)
        slot = std::make_unique<GameFilesWindow>(m_frame, m_search, mode);
    slot->show();
    slot->raise();
    slot->activateWindow();
    return *slot;
}

void GameFileSearchWindows::showWhereUsed(const QString& file) {
    window(m_whereUsed, GameFilesWindow::Mode::WhereUsed).showWhereUsed(file);
}

void GameFileSearchWindows::showFind() {
    window(m_find, GameFilesWindow::Mode::Find);
}

void GameFileSearchWindows::closeAll() {
    // A closed window stays in its slot, and the next request shows it again.
    for (GameFilesWindow* window : {m_whereUsed.get(), m_find.get()})
        if (window)
            window->close();
}

void installGameFileSearches(MainWindow& frame) {
    frame.setGameFileSearches(std::make_unique<GameFileSearchWindows>(frame));
}

} // namespace velko
