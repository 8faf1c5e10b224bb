/*
 * Runs the sounds editor on m_part, a copy of the object's sounds, and leaves events.dat itself
 * unwritten. open() takes the copy, reads the blocks and selects the first event; selectEvent
 * lists that event's sounds, and selectSound finds the file that listen plays. Adding, changing
 * and removing first ask editable(), then change the block's line and the shown item together and
 * set SoundsChanged. m_event and m_sound are 0-based positions, negative when nothing is selected,
 * and m_sound has to name the same sound in m_soundItems and in the block's own lines.
 */
#include "lists/SoundsEditor.h"

#include "document/Document.h"
#include "game/AppState.h"
#include "game/FindFile.h"
#include "game/GamePaths.h"
#include "game/ReportFailures.h"
#include "lists/EventTableGrammar.h"
#include "lists/SoundEvents.h"
#include "platform/FileNames.h"
#include "platform/Text.h"
#include "platform/TypedText.h"

namespace velko {
namespace {

const QString kSoundsFolder = QStringLiteral("sounds");

} // namespace

SoundsEditor::SoundsEditor(AppState& app, const Document& doc) : m_app(app), m_doc(doc) {}

std::string SoundsEditor::headText() const {
    return "Events defined for the " + m_doc.ObjectName + ":";
}

void SoundsEditor::open() {
    m_part = m_doc.sounds;
    m_playPath.clear();
    reportFailures(m_app, QStringLiteral("Sounds / Load "), displayName(m_doc), [this] {
        if (!m_part.HasSounds)
            return;
        // Has to come before GetEvent, which looks up its event by position and throws when
        // EventBlocks holds fewer events than Sounds has entries.
        extendEventBlocks(m_part);
        m_eventItems.clear();
        m_eventOrigins.clear();
        for (const OdfEntry& e : m_part.Sounds) {
            m_eventItems.push_back(e.Key + " | " + e.Value);
            m_eventOrigins.push_back(inheritedNote(m_doc.Chain, e, m_app.GameRoot));
        }
        const auto& events = m_part.EventBlocks.Events;
        // Reading every unread event now brings its problems up at opening and not at a later
        // click. When events.dat is missing, the first event reports it and the rest are skipped
        // quietly, so five events give one message and not five.
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i].Block < 0)
                reportProblems(m_app, GetEvent(m_app, m_doc, m_part, static_cast<int>(i)).problems);
        if (!m_eventItems.empty())
            selectEvent(0);
    });
}

void SoundsEditor::selectEvent(int position) {
    if (position < 0 || static_cast<size_t>(position) >= m_eventItems.size())
        return;
    m_event = position;
    m_soundItems.clear();
    // The old position belongs to the previous event's list; kept, it would let Change or Remove
    // act on a sound nobody picked in this one.
    m_sound = -1;
    m_addEnabled = true;
    EventSounds sounds = GetEvent(m_app, m_doc, m_part, position);
    reportProblems(m_app, sounds.problems);
    m_soundItems = std::move(sounds.names);
}

void SoundsEditor::selectSound(int position) {
    if (position < 0 || static_cast<size_t>(position) >= m_soundItems.size())
        return;
    m_sound = position;
    const QString name = fromCp1252(m_soundItems[static_cast<size_t>(position)]);
    // Until the file is found, Listen has the bare name, which cannot play and says so.
    m_playPath = name;
    reportFailures(m_app, QStringLiteral("Sounds / lstSounds "), displayName(m_doc), [&] {
        // A missing sounds folder is this handler's failure.
        FolderListings listings(m_app.files());
        const GameFileSearch search =
            findGameFile(m_app, listings, m_app.gamePath(kSoundsFolder), name, displayName(m_doc));
        // Problems met on the way are shown even if the file was found. If the search finds
        // nothing or throws, m_playPath keeps the bare name.
        reportProblems(m_app, search.problems);
        if (search.found)
            m_playPath = search.found->path;
    });
}

void SoundsEditor::listen() {
    if (!soundSelected())
        return;
    // The table names the file: only one of the game's own is played.
    QString reason;
    const FileSystem& fs = m_app.files();
    // The folder test applies only to a file that exists; any other path goes on to playSound,
    // whose reason is then the one shown.
    if (fs.fileExists(m_playPath) && !insideGameRoot(fs, m_app.GameRoot, m_playPath))
        reason = QStringLiteral("The file %1 lies outside the game folder %2.")
                     .arg(shownPath(fs.identity(m_playPath)), shownPath(m_app.GameRoot));
    else
        // The system's reason tells a missing file from a desktop without sound.
        reason = m_app.platform().playSound(m_playPath);
    // An empty reason means there is nothing to report.
    if (!reason.isEmpty())
        m_app.platform().critical(QStringLiteral("Unable to play sound") + QChar(CR) + reason);
}

bool SoundsEditor::editable() {
    // Needs a selected event: callers test m_event first, because a negative one would make at()
    // throw.
    const QString event = fromCp1252(m_part.Sounds.at(static_cast<size_t>(m_event)).Value);
    switch (canEditEvent(m_part, m_event)) {
    case EventEditing::Allowed:
        return true;
    case EventEditing::NoTable: {
        // The file is looked for again at this moment, so the message can tell a table that is
        // missing from one that is there but could not be read.
        const QString table = eventTablePath(m_app);
        m_app.platform().critical(
            (m_app.files().fileExists(table)
                 ? QStringLiteral("The sound table %1 could not be read")
                 : QStringLiteral("The sound table %1 is missing"))
                .arg(shownPath(table)) +
            QStringLiteral(", so no sound can be added to the event \"%1\". Put events.dat in "
                           "the game folder and open the sounds editor again.")
                .arg(event));
        return false;
    }
    case EventEditing::NoBlock:
        m_app.platform().critical(
            QStringLiteral("events.dat has no block for the event \"%1\", so no sound can be "
                           "added to it. Add a block named %1 to events.dat first.")
                .arg(event));
        return false;
    case EventEditing::Unreadable:
        m_app.platform().critical(
            QStringLiteral("The block of the event \"%1\" in events.dat could not be read, so "
                           "its sounds cannot be changed here. The block is saved as it stands.")
                .arg(event));
        return false;
    }
    // Reached only by a value outside the enumeration; it refuses the edit and gives every path a
    // return value.
    return false;
}

std::optional<std::string> SoundsEditor::chooseFile() {
    const auto choice = m_app.platform().openFile(QStringLiteral("Select .wav file"),
                                                  QStringLiteral("Valid C2 Sounds (*.wav) | *.wav"),
                                                  m_app.gamePath(kSoundsFolder));
    // A cancelled dialog, an empty name and a refused name all give nullopt, which the callers
    // take as no change. Only the refused name brings up a message.
    if (!choice)
        return std::nullopt;
    const QString& name = choice->fileName;
    if (name.isEmpty())
        return std::nullopt;
    // The line holds the name between double quotes, in the table's code page.
    if (const auto refusal = refusedCharacter(name, TextPlace::SoundName)) {
        m_app.platform().critical(
            refusal->message(QStringLiteral("The file name \"%1\"").arg(name)) +
            QStringLiteral(" Choose another file."));
        return std::nullopt;
    }
    return toCp1252(name);
}

void SoundsEditor::addSound() {
    if (m_event < 0 || !editable())
        return;
    const std::optional<std::string> file = chooseFile();
    if (!file)
        return;
    // The line goes in first, since this call may throw and the list must then stay as it is. Both
    // appends go to the end, so with three sounds before, the new one is number 3 in the block and
    // in the list.
    appendOwnSound(m_doc, m_part, m_event, *file);
    m_soundItems.push_back(*file);
    m_app.platform().info(QStringLiteral("Sound added"));
    m_part.SoundsChanged = true;
}

void SoundsEditor::changeSound() {
    if (m_event < 0 || m_sound < 0 || static_cast<size_t>(m_sound) >= m_soundItems.size())
        return;
    if (!editable())
        return;
    const std::optional<std::string> file = chooseFile();
    if (!file)
        return;
    std::string& item = m_soundItems[static_cast<size_t>(m_sound)];
    if (!m_app.platform().askYesNo(QStringLiteral("Are you sure you want to replace sound ") +
                                   fromCp1252(item) + QStringLiteral(" with sound ") +
                                   fromCp1252(*file) + QStringLiteral("?")))
        return;
    // replaceOwnSound throws if the event cannot be edited or the position is not among the
    // block's lines. The failure is reported, and the shown item and SoundsChanged stay as they
    // were.
    if (!reportFailures(m_app, QStringLiteral("Sounds / Change "), displayName(m_doc),
                        [&] { replaceOwnSound(m_doc, m_part, m_event, m_sound, *file); }))
        return;
    item = *file;
    m_app.platform().info(QStringLiteral("Sound changed"));
    m_part.SoundsChanged = true;
}

QString SoundsEditor::sharedBlockNote() {
    // Read at the first question and kept, so later removals reuse the answer, also for other
    // events.
    if (!m_blockUsers)
        m_blockUsers = EventBlockUsers::read(m_app);
    const QString block = fromCp1252(m_part.Sounds.at(static_cast<size_t>(m_event)).Value);
    // Failing to find out is not taken as unshared: the removal question then carries the reason,
    // and the user decides knowing that.
    if (!m_blockUsers->failure().isEmpty())
        return QStringLiteral("Whether other objects use the block \"%1\" of events.dat too "
                              "cannot be told: %2")
            .arg(block, m_blockUsers->failure());
    // This object as it stands on disk is among the users, or not yet.
    const FileSystem& files = m_app.files();
    const QString own = files.sameFileKey(m_doc.OdfPath);
    // Only objects other than this one are counted, and it is added back in the text, so the total
    // is right whether or not its file is among the users. Two others give "shared by 3 objects:
    // this one and 2 others", one gives "2 objects: this one and 1 other".
    int others = 0;
    for (const QString& user :
         m_blockUsers->usersOf(m_part.Sounds.at(static_cast<size_t>(m_event)).Value))
        if (files.sameFileKey(user) != own)
            ++others;
    if (others == 0)
        return {};
    return QStringLiteral("The block \"%1\" of events.dat is shared by %2 objects: this one "
                          "and %3 %4.")
        .arg(block)
        .arg(others + 1)
        .arg(others)
        .arg(others == 1 ? QStringLiteral("other") : QStringLiteral("others"));
}

void SoundsEditor::removeSound() {
    if (m_event < 0 || m_sound < 0 || static_cast<size_t>(m_sound) >= m_soundItems.size())
        return;
    if (!editable())
        return;
    const std::string name = m_soundItems[static_cast<size_t>(m_sound)];
    QString question = QStringLiteral("Are you sure you wish to remove sound ") + fromCp1252(name) +
                       QStringLiteral(" from the ") + displayName(m_doc) + QStringLiteral("?");
    // The block is the table's, not the object's: the question says who else it reaches.
    if (const QString shared = sharedBlockNote(); !shared.isEmpty())
        question += QChar(CR) + shared;
    if (!m_app.platform().askYesNo(question))
        return;
    const std::vector<std::string>& own = ownSoundLines(m_part, m_event);
    // Makes sure the block still has a line with the shown name; if not, nothing is removed. The
    // name only confirms, and the position decides: with a.wav, b.wav, a.wav listed and the last
    // selected, the third line goes and the first stays.
    const bool listed = std::any_of(own.begin(), own.end(), [&](const std::string& line) {
        return removalNameOf(line) == name;
    });
    if (!listed)
        return;
    // Comes before the list's erase, so if it throws, the shown sounds are unchanged.
    removeOwnSound(m_part, m_event, m_sound);
    m_soundItems.erase(m_soundItems.begin() + m_sound);
    // The old position would now name the following sound, or none at all. Cleared, a second
    // Remove does nothing until a sound is picked again.
    m_sound = -1;
    m_app.platform().info(QStringLiteral("The sound was removed."));
    m_part.SoundsChanged = true;
}

void SoundsEditor::cancel() {
    // Besides the entries, the change flag is reset and the blocks read from the table are
    // dropped, so no edited line is left in the part handed to the object.
    m_part = m_doc.sounds;
    m_part.SoundsChanged = false;
    m_part.EventBlocks.clear();
}

} // namespace velko
