#pragma once
// The rules of the sounds editor frmSounds, without its widgets: the object's events and,
// for the selected event, the .wav files the sound-event table gives the object's race;
// adding, replacing, removing and playing them. Everything happens in the editor's copy of
// the sound events, which the window gives the object when it closes; nothing reaches the
// table before the object is saved (SaveEvents).

#include "document/ObjectParts.h"
#include "document/OdfEntry.h"
#include "lists/EventBlockUsers.h"

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace velko {

class AppState;
struct Document;

class SoundsEditor {
public:
    /// Works on a copy of the sound events of doc.
    SoundsEditor(AppState& app, const Document& doc);

    /// The window's load: reads every unread event and selects the first one.
    void open();

    /// lstEvents click at a 0-based position.
    void selectEvent(int position);
    /// lstSounds click at a 0-based position: locates the file Listen plays.
    void selectSound(int position);
    /// cmdAddSound: the open-file dialog, then the file's name appended to the event.
    void addSound();
    /// cmdChange: the open-file dialog and a question, then the selected sound replaced.
    void changeSound();
    /// cmdRemSound: a question, then the selected sound removed. The question says on a
    /// second line when other objects name the event's block too (the objects are
    /// counted the first time it is asked in this opening).
    void removeSound();
    /// cmdListen: plays the selected sound, or says "Unable to play sound" and, on a second
    /// line, why.
    void listen();
    /// cmdCancel: Sounds as it was at opening, SoundsChanged cleared and EventBlocks
    /// discarded, so that every unsaved sound change is dropped. (OK and the close box
    /// keep everything and need nothing of the model.)
    void cancel();
    /// The sound events as the window leaves them, for the object.
    const SoundEventList& part() const { return m_part; }

    /// lblHead: "Events defined for the ", ObjectName and ":".
    std::string headText() const;
    /// lstEvents items: key, " | ", value.
    const std::vector<std::string>& eventItems() const { return m_eventItems; }
    /// For each lstEvents item: where its line comes from when an included file sets it
    /// ("from odf/base/cruise1.odf, line 12"), else empty.
    const std::vector<QString>& eventOrigins() const { return m_eventOrigins; }
    /// lstSounds items: the sound names of the selected event.
    const std::vector<std::string>& soundItems() const { return m_soundItems; }
    /// Selected positions, -1 for none.
    int selectedEvent() const { return m_event; }
    int selectedSound() const { return m_sound; }
    bool addEnabled() const { return m_addEnabled; }
    /// Change, Remove and Listen act on the selected sound: they are enabled exactly while
    /// one is selected.
    bool changeEnabled() const { return soundSelected(); }
    bool removeEnabled() const { return soundSelected(); }
    bool listenEnabled() const { return soundSelected(); }
    /// The full path of the selected sound's file as found, or its bare name.
    const QString& playPath() const { return m_playPath; }

private:
    /// The name of a chosen file if the table can hold it; else says why not.
    std::optional<std::string> chooseFile();
    /// Whether the selected event's sounds can be edited; else says why not.
    bool editable();
    /// The line under the removal question that says who else uses the selected event's
    /// block; empty when no other object does.
    QString sharedBlockNote();
    bool soundSelected() const {
        return m_sound >= 0 && static_cast<size_t>(m_sound) < m_soundItems.size();
    }

    AppState& m_app;
    const Document& m_doc;
    SoundEventList m_part;
    std::vector<std::string> m_eventItems;
    std::vector<QString> m_eventOrigins;
    std::vector<std::string> m_soundItems;
    int m_event = -1;
    int m_sound = -1;
    bool m_addEnabled = false;
    QString m_playPath;
    /// Which objects name each block, read once per opening, when first needed.
    std::optional<EventBlockUsers> m_blockUsers;
};

} // namespace velko
