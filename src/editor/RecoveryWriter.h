#pragma once
// Writes an editor window's recovery file soon after each change: the changes of a short
// while are written together, once, from the event loop, so that typing never waits for
// the disk. When nothing differs any more from the object as loaded, the file goes.

#include "editor/RecoveryRecord.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

namespace velko {

class AppState;
class RecoveryStore;

class RecoveryWriter : public QObject {
    Q_OBJECT
public:
    /// What the window holds now as a record; none when nothing differs from the load.
    using Snapshot = std::function<std::optional<RecoveryRecord>()>;
    /// The time from a change to its writing.
    static constexpr int kDelayMs = 300;

    RecoveryWriter(AppState& app, RecoveryStore& store, Snapshot snapshot,
                   QObject* parent = nullptr);

    /// Something changed: the file is written within kDelayMs.
    void changed();
    /// Writes what is pending now.
    void flush();
    /// The window's work is saved or given up: nothing pending, and the file goes.
    void discard();
    bool pending() const { return m_timer.isActive(); }

private:
    void write();

    AppState& m_app;
    RecoveryStore& m_store;
    Snapshot m_snapshot;
    QTimer m_timer;
    qint64 m_lastChangeMs = 0;
};

} // namespace velko
