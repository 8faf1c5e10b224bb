#pragma once
// The start-up question about work that a run which did not end normally left behind.

#include "editor/RecoveryStore.h"

#include <optional>

namespace velko {

class AppState;

/// Says once what cannot be recovered (each such file moved aside), then asks about the
/// newest left work of the game root in use: its object, its path and the time of its
/// last change, and whether the object's files changed on disk since. Recover gives that
/// work (still held); Discard removes it; a question closed otherwise leaves it for the
/// next start, as the other left files of this root are. savedAtStart: the objects whose
/// saves the start-up mend completed, whose left work is removed unasked.
std::optional<LeftRecovery> offerLeftWork(AppState& app, RecoveryStore& store,
                                          const QStringList& savedAtStart);

/// The question's text for record; changedOnDisk names the files changed since.
QString recoveryQuestion(const AppState& app, const RecoveryRecord& record,
                         const QStringList& changedOnDisk);

} // namespace velko
