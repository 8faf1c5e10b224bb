#include "editor/RecoveryWriter.h"

#include "editor/RecoveryStore.h"
#include "game/AppState.h"

#include <QDateTime>

namespace velko {

RecoveryWriter::RecoveryWriter(AppState& app, RecoveryStore& store, Snapshot snapshot,
                               QObject* parent)
    : QObject(parent), m_app(app), m_store(store), m_snapshot(std::move(snapshot)) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &RecoveryWriter::write);
}

void RecoveryWriter::changed() {
    m_lastChangeMs = QDateTime::currentMSecsSinceEpoch();
    // Started once for the changes that follow: they are written together.
    if (!m_timer.isActive())
        m_timer.start();
}

void RecoveryWriter::flush() {
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    write();
}

void RecoveryWriter::discard() {
    m_timer.stop();
    try {
        m_store.removeOwn();
    } catch (const FileError&) {
        // Left behind, it is offered at a later start, whose question can discard it.
    }
}

void RecoveryWriter::write() {
    try {
        std::optional<RecoveryRecord> record = m_snapshot();
        if (!record) {
            // Back at the object as loaded: nothing to recover.
            m_store.removeOwn();
            return;
        }
        record->changedMs = m_lastChangeMs;
        m_store.write(*record);
    } catch (const FileError& e) {
        m_store.tellWriteFailure(m_app.platform(), QString::fromUtf8(e.what()));
    }
}

} // namespace velko
