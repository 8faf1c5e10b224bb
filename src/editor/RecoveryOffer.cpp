/*
 * Turns the work an earlier run left behind into one question and acts on the answer.
 * offerLeftWork takes the first record the store offers, compares its recorded files with the disk
 * and passes the names of the changed ones to recoveryQuestion for the text. A Yes moves the
 * recovery out to the caller, a No has the store remove it, and another answer leaves it alone.
 */
#include "editor/RecoveryOffer.h"

#include "editor/SavePlan.h"
#include "game/AppState.h"
#include "platform/FileStamp.h"

#include <QDateTime>

namespace velko {

QString recoveryQuestion(const AppState& app, const RecoveryRecord& record,
                         const QStringList& changedOnDisk) {
    const QString when = QDateTime::fromMSecsSinceEpoch(record.changedMs)
                             .toLocalTime()
                             .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // All three values go into one arg call, which fills the places in a single pass: a class name
    // that itself contains "%2" is shown as it stands.
    QString text = QStringLiteral("VelKO ended before your changes to %1 (%2) were saved. They "
                                  "were last changed at %3.\n\nRecover opens the object with "
                                  "those changes, marked as changed: nothing is written to the "
                                  "game files until you save. Discard throws them away.")
                       .arg(record.className.trimmed(), shownName(app, record.object), when);
    if (!changedOnDisk.isEmpty())
        text += QStringLiteral("\n\nThese files of the object were changed on disk since "
                               "then:\n\n    %1\n\nThe save asks before it writes over them.")
                    .arg(changedOnDisk.join(QStringLiteral("\n    ")));
    return text;
}

std::optional<LeftRecovery> offerLeftWork(AppState& app, RecoveryStore& store,
                                          const QStringList& savedAtStart) {
    LeftRecoveries left = store.leftBehind(app.GameRoot, savedAtStart);
    if (!left.setAside.isEmpty())
        app.platform().info(left.setAside.join(QStringLiteral("\n\n")));
    if (left.offered.empty())
        return std::nullopt;
    // Taken from the front, so this relies on leftBehind listing the newest first. It is a
    // reference into left and must not outlive it.
    LeftRecovery& newest = left.offered.front();
    QStringList changed;
    // Every state but AsRead counts as changed.
    for (const RecordedFile& file : newest.record.files)
        if (compareWithDisk(app.files(), file.path, file.stamp) != DiskState::AsRead)
            changed << shownName(app, file.path);
    switch (app.platform().askRecover(recoveryQuestion(app, newest.record, changed))) {
    case MsgAnswer::Yes:
        // The explicit move is needed because newest is a reference into left, which a plain
        // return would try to copy.
        return std::move(newest);
    case MsgAnswer::No:
        // A removal that fails is shown to the user but does not stop the start: the result is the
        // same as after a successful discard.
        try {
            store.removeLeft(newest);
        } catch (const FileError& e) {
            app.platform().critical(QString::fromUtf8(e.what()));
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace velko
