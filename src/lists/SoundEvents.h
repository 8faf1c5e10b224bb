#pragma once
// The object's sounds in the sound-event table: reading the events' blocks into the
// EventBlocks of its sound events, editing the lines tagged with the object's race, and rewriting
// the table when the object is saved.

#include "document/ObjectParts.h"
#include "game/Problem.h"

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

namespace velko {

class AppState;
struct Document;

/// Location text of the report of a failed rewrite of the table; ObjectName follows it.
QString saveEventsLocation();

/// Makes EventBlocks hold one event per entry of Sounds, named by its value. Events that
/// were read keep their block. A table whose reading failed is tried again.
void extendEventBlocks(SoundEventList& sounds);

/// The sounds of an event, and what kept its block from being read.
struct EventSounds {
    /// The sound names of the object's lines of the event's block, in order.
    std::vector<std::string> names;
    /// A table or block that could not be read ("Sounds / GetEvent ", ObjectName).
    Problems problems;
};

/// GetEvent for event (0-based position in sounds.Sounds) of the object doc: reads the event while
/// it is unread (the table is read once and kept for all events) and gives its sounds. A failure is
/// a problem; the event then lists what was read before it. A table that cannot be read is a
/// problem once: later events stay unread until extendEventBlocks.
EventSounds GetEvent(const AppState& app, const Document& doc, SoundEventList& sounds, int event);

/// Whether the object's sounds of an event can be edited.
enum class EventEditing {
    Allowed,
    /// The table itself could not be read (it is missing, for one).
    NoTable,
    /// The table has no block for the event (or the event is unread).
    NoBlock,
    /// The event's block could not be read; it is kept as it stands.
    Unreadable,
};
EventEditing canEditEvent(const SoundEventList& sounds, int event);

/// The edits of the object's sound lines of an event whose editing is allowed (they throw
/// std::logic_error otherwise). Lines are written in the form of soundLineFor with the
/// RaceKey of doc; own is the 0-based position among the object's lines.
void appendOwnSound(const Document& doc, SoundEventList& sounds, int event,
                    std::string_view fileName);
void replaceOwnSound(const Document& doc, SoundEventList& sounds, int event, int own,
                     std::string_view fileName);
void removeOwnSound(SoundEventList& sounds, int event, int own);
/// The object's sound lines of an event as they stand (empty for an unread event).
const std::vector<std::string>& ownSoundLines(const SoundEventList& sounds, int event);

/// The table's path: GameRoot and "events.dat".
QString eventTablePath(const AppState& app);

/// Rewrites the table from EventBlocks in one safe replacement: the object's blocks
/// rebuilt, every other line as read. When no event of the object has a block the table
/// is left alone. A failure (a missing table, a failed write) is reported with the
/// serious-error location and ObjectName, naming the table, the system's reason and the
/// files of saved (those this save replaced before, to which the table is added); the
/// table is then unchanged. Returns success.
bool SaveEvents(AppState& app, Document& doc, QStringList& saved);
/// The same as the first file of a save.
bool SaveEvents(AppState& app, Document& doc);

} // namespace velko
