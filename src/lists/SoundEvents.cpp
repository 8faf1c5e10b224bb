/*
 * Reads the blocks of events.dat that an object's sound events name, edits the object's own lines
 * in them and writes the table back. The state lives in the list's EventBlocks: the table's bytes,
 * an index of headers, the blocks read, and one event per sound entry that points to its block by
 * number. extendEventBlocks must run first, because the other functions look events up by
 * position. GetEvent then loads the table and blocks on demand, the edit functions change a
 * block's Own lines, and SaveEvents composes a new table from the kept bytes and the blocks.
 */
#include "lists/SoundEvents.h"

#include "document/Document.h"
#include "game/AppState.h"
#include "game/ReportFailures.h"
#include "game/SaveReport.h"
#include "game/Transaction.h"
#include "lists/EventTableGrammar.h"
#include "platform/FileNames.h"
#include "platform/FileStamp.h"
#include "platform/Text.h"

#include <stdexcept>

namespace velko {
namespace {

// Outlives every call, so ownSoundLines can return a reference even for an event without a block.
const std::vector<std::string> kNoLines;

// A bad position throws std::out_of_range; a negative one does too, since the cast turns it into a
// huge index.
SoundEvent& eventAt(SoundEventList& sounds, int event) {
    return sounds.EventBlocks.Events.at(static_cast<size_t>(event));
}

EventBlock& editableBlock(SoundEventList& sounds, int event) {
    // Allowed also means that Block is not negative and its block was readable, which the lookup
    // below relies on.
    if (canEditEvent(sounds, event) != EventEditing::Allowed)
        throw std::logic_error("The sounds of this event cannot be edited.");
    return sounds.EventBlocks.Blocks.at(static_cast<size_t>(eventAt(sounds, event).Block));
}

// The event's block: the one already read when another event names the same header,
// else a new one read from the table.
int blockFor(SoundEventBlocks& blocks, const std::string& raceKey, size_t header) {
    // Events that name the same header share one block, so an edit made through one shows in the
    // other and the table is composed from a single version. If events 0 and 2 both have their
    // header at offset 400, both get the same block number.
    for (size_t b = 0; b < blocks.Blocks.size(); ++b)
        if (blocks.Blocks[b].Offset == header)
            return static_cast<int>(b);
    blocks.Blocks.push_back(readEventBlock(blocks.tableBytes(), header, raceKey));
    // Gives a number and not a reference, as a later push_back may move the blocks in memory.
    return static_cast<int>(blocks.Blocks.size()) - 1;
}

} // namespace

QString saveEventsLocation() {
    return QStringLiteral("THIS IS A SERIOUS ERROR. REPORT IMMEDIATELY.") + QChar(CR) +
           QStringLiteral("You may need to reload a prior copy of events.dat.");
}

QString eventTablePath(const AppState& app) {
    return app.gamePath(QStringLiteral("events.dat"));
}

void extendEventBlocks(SoundEventList& sounds) {
    sounds.EventBlocks.TableFailed = false;
    std::vector<SoundEvent>& events = sounds.EventBlocks.Events;
    events.resize(sounds.Sounds.size());
    for (size_t i = 0; i < events.size(); ++i)
        events[i].EventName = sounds.Sounds[i].Value;
}

EventSounds GetEvent(const AppState& app, const Document& doc, SoundEventList& list, int event) {
    EventSounds sounds;
    const auto failed = [&](ProblemKind kind, const QString& description) {
        sounds.problems.push_back({kind, eventTablePath(app), 0, description,
                                   QStringLiteral("Sounds / GetEvent "),
                                   fromCp1252(doc.ObjectName)});
    };
    SoundEvent& ev = eventAt(list, event);
    if (ev.Block < 0 && !list.EventBlocks.TableFailed) {
        try {
            SoundEventBlocks& blocks = list.EventBlocks;
            if (!blocks.TableRead) {
                // Set until the reading succeeds: one report for the table, not one per event.
                blocks.TableFailed = true;
                blocks.TableAsRead = readStampedKeepingBytes(app.files(), eventTablePath(app));
                blocks.TableBytes = blocks.TableAsRead.keptBytes;
                // The headers of every event of the object are found in one pass.
                std::vector<std::string> keys;
                for (const SoundEvent& e : blocks.Events)
                    keys.push_back(headerKeyOfEvent(e.EventName));
                blocks.HeaderIndex = indexHeaders(blocks.tableBytes(), keys);
                blocks.TableRead = true;
                blocks.TableFailed = false;
            }
            // An event added after the table was indexed is not in HeaderIndex yet. It is looked
            // up alone and the result stored, even when no header was found, so the table is not
            // searched for that key again.
            const std::string key = headerKeyOfEvent(ev.EventName);
            auto header = blocks.HeaderIndex.find(key);
            if (header == blocks.HeaderIndex.end())
                header =
                    blocks.HeaderIndex.insert(*indexHeaders(blocks.tableBytes(), {key}).begin())
                        .first;
            // A key without a header is no problem to report: Block stays negative, and
            // canEditEvent answers NoBlock.
            if (header->second) {
                ev.Block = blockFor(blocks, doc.RaceKey, *header->second);
                // Block is already set when the failure is thrown, so the next call for this event
                // skips the reading and does not report it again. TableFailed stays false, which
                // lets the other events still be read.
                const std::string& failure = blocks.Blocks[size_t(ev.Block)].ReadFailure;
                if (!failure.empty())
                    throw EventTableError(failure);
            }
        } catch (const EventTableError& e) {
            // Its text quotes the table's line, in the table's code page.
            failed(ProblemKind::BadContent, fromCp1252(e.what()));
        } catch (const std::exception& e) {
            failed(ProblemKind::UnreadableFile, QString::fromUtf8(e.what()));
        }
    }
    std::vector<std::string>& names = sounds.names;
    // The names are built anew from the block's lines on each call, so they include edits not
    // saved yet.
    for (const std::string& line : ownSoundLines(list, event)) {
        try {
            if (auto sound = parseSoundLine(normaliseBodyLine(line)))
                names.push_back(sound->name);
        } catch (const EventTableError&) {
            // Own lines were read as sound lines; nothing here fails.
        }
    }
    return sounds;
}

EventEditing canEditEvent(const SoundEventList& sounds, int event) {
    const SoundEvent& ev = sounds.EventBlocks.Events.at(static_cast<size_t>(event));
    // The table is tested first: while it is unread no event has a block, and the answer would
    // wrongly be NoBlock.
    if (!sounds.EventBlocks.TableRead)
        return EventEditing::NoTable;
    if (ev.Block < 0)
        return EventEditing::NoBlock;
    if (!sounds.EventBlocks.Blocks.at(static_cast<size_t>(ev.Block)).ReadFailure.empty())
        return EventEditing::Unreadable;
    return EventEditing::Allowed;
}

const std::vector<std::string>& ownSoundLines(const SoundEventList& sounds, int event) {
    const SoundEvent& ev = sounds.EventBlocks.Events.at(static_cast<size_t>(event));
    if (ev.Block < 0)
        return kNoLines;
    return sounds.EventBlocks.Blocks.at(static_cast<size_t>(ev.Block)).Own;
}

void appendOwnSound(const Document& doc, SoundEventList& sounds, int event,
                    std::string_view fileName) {
    editableBlock(sounds, event).Own.push_back(soundLineFor(doc.RaceKey, fileName));
}

void replaceOwnSound(const Document& doc, SoundEventList& sounds, int event, int own,
                     std::string_view fileName) {
    editableBlock(sounds, event).Own.at(static_cast<size_t>(own)) =
        soundLineFor(doc.RaceKey, fileName);
}

void removeOwnSound(SoundEventList& sounds, int event, int own) {
    std::vector<std::string>& lines = editableBlock(sounds, event).Own;
    // erase() with a position outside the lines is undefined behaviour, unlike at() in
    // replaceOwnSound, so the range is checked here by hand.
    if (own < 0 || static_cast<size_t>(own) >= lines.size())
        throw std::out_of_range("No such sound of the object.");
    lines.erase(lines.begin() + own);
}

bool SaveEvents(AppState& app, Document& doc, QStringList& saved) {
    const SoundEventBlocks& blocks = doc.sounds.EventBlocks;
    // Without a block of the object there is nothing to rebuild from.
    if (blocks.Blocks.empty())
        return true;
    const QString path = eventTablePath(app);
    // A file staged by the running transaction is not replaced yet.
    bool replaced = false;
    // The table's own failure text stays, on lines of its own.
    const QString location = saveEventsLocation();
    const bool written = reportSaveFailures(
        app, location + QChar(CR), displayName(doc), saved,
        [&] {
            FileSystem& fs = app.files();
            // Composed before the file is touched: if this throws, the table on disk and its
            // attributes are as they were.
            const std::string table = composeTable(blocks.tableBytes(), blocks.Blocks);
            try {
                // A missing table is a failure and is not created anew from the bytes kept in
                // memory.
                if (!fs.fileExists(path))
                    throw FileError(QStringLiteral("File not found: %1").arg(shownPath(path)));
                fs.resetAttributes(path);
                replaced = writeGameFile(app, path, table, path + QStringLiteral(".tmp"));
            } catch (const FileError& e) {
                // Thrown again with a text that names the table, while the system's own reason is
                // passed on unchanged.
                throw FileError(saveFailureText(path, e), e.reason());
            }
        },
        location);
    // A table that is only staged is left out of saved, as the list names files already replaced.
    if (written && replaced)
        saved << path;
    return written;
}

bool SaveEvents(AppState& app, Document& doc) {
    QStringList saved;
    return SaveEvents(app, doc, saved);
}

} // namespace velko
