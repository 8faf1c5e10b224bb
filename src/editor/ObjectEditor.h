#pragma once
// The rules of one object editor window, without its widgets: the load, what entering
// and leaving a property box does, what the window's activation enables, the save, and
// the save questions of New, Open, Exit and closing. The window shows the FormState and
// carries out the Next step a command returns.

#include "document/Document.h"
#include "editor/FormState.h"
#include "editor/RecoveryRecord.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace velko {

class AppState;

/// How the load of a window ended.
enum class LoadOutcome {
    /// The object is shown and may be saved.
    Loaded,
    /// The open dialog was cancelled: the window closes at once.
    Cancelled,
    /// The file describes no object of the game (it was said so): the window closes at
    /// once.
    Refused,
    /// The load broke off with a reported error. The window shows what was read but can
    /// never save it: it would write the little that was read over the whole file.
    Broken,
};

class ObjectEditor {
public:
    /// What the window does after a command.
    enum class Next {
        Stay,
        /// Close this window and open a new one on the file just saved, read back from
        /// what was written.
        ReloadSaved,
        /// Close this window and open a new one, which asks for the file to open.
        OpenOther,
        /// Close this window, then show the new object wizard.
        CloseThenWizard,
        /// Close the frame window, which ends the program.
        CloseFrame,
        /// Close this window, and open none.
        Close,
        /// Close this window and open a new one on nextFile().
        OpenFile,
    };

    ObjectEditor(AppState& app, Document& doc);
    ObjectEditor(const ObjectEditor&) = delete;
    ObjectEditor& operator=(const ObjectEditor&) = delete;

    /// The load of a new window: the reset, the open dialog (or file, the full path of the
    /// file to open without it), the reading of the file and its include chain, and
    /// PopulateForm.
    LoadOutcome load(const std::optional<QString>& file = std::nullopt);
    LoadOutcome loadOutcome() const { return m_outcome; }
    /// The files read for the object, in reading order, as opened.
    const std::vector<QString>& filesRead() const { return m_filesRead; }

    FormState& form() { return m_form; }
    const FormState& form() const { return m_form; }
    Document& document() { return m_doc; }
    AppState& app() { return m_app; }

    /// SelFocus: the selection a box gets when the focus enters it. The start stays where
    /// it is; the length becomes the text's length plus one, or nothing changes for an
    /// empty box.
    static std::optional<int> selFocusLength(int textLength);

    /// AddToODF for the box at position field of kMainProperties: a box without an entry
    /// gets one appended at the end of OdfProps, with the box's text (also when empty).
    /// A box that has an entry is left alone.
    void AddToODF(int field);
    /// Takes back the entry AddToODF appended for the box at position field, while it is
    /// still the last one; later entries keep theirs, and so does this box then, as does a
    /// box whose line a file holds (since a save).
    void takeBackAddedLine(int field);

    /// The window's activation. False: the window must close at once, without a
    /// question (a cancelled dialog or a refused file). True: the Properties menu and,
    /// after a load that did not break off, Save are enabled.
    bool activate();
    bool saveEnabled() const { return m_saveEnabled; }
    bool propertiesEnabled() const { return m_propertiesEnabled; }

    // The commands. The window copies its boxes into the form before it calls one, since
    // each may save.

    /// The Save command. On success the window is replaced by a freshly loaded one.
    Next save();
    Next newObjectWizard();
    Next open();
    Next exit();
    /// A recent object chosen in the File menu: the question of Open, then a window on
    /// file (a full path) takes this one's place.
    Next openFile(const QString& file);
    /// The file of Next::OpenFile.
    const QString& nextFile() const { return m_nextFile; }
    /// Restore Last Save: the newest backup put back after its question. When it holds a
    /// file of this window (the object's files, its trees, the sound table it read), the
    /// window's save question comes first and the window is reloaded afterwards; when the
    /// restore removed the object's own file (one the undone command created), the window
    /// says so and closes.
    Next restoreLastSave();
    /// Runs whenever the window closes: asks "Save before closing?" (Yes, No or Cancel)
    /// unless that is switched off or skipped. The window closes after Yes or No, unless
    /// the save failed; after Cancel or a failed save it stays (false), with its edits.
    bool closeHandling();

    /// The box whose value the object took from line of file (relative to the game root,
    /// "/" between folders, as the game check names a place): the box of a problem found
    /// there. None when no box's value was read at that line.
    std::optional<int> fieldAt(const QString& file, int line) const;

    /// What a recovery file keeps of this window now: the object, its files as read and
    /// the parts that differ from the load. None when nothing differs (or nothing was
    /// loaded that could be saved).
    std::optional<RecoveryRecord> recoveryRecord() const;
    /// Puts the work of a recovery file onto the object just loaded from the same file:
    /// the parts applied, the files taken as they were read then (so that the save's
    /// changed-on-disk question covers what changed since), and the window marked as
    /// changed. Throws RecoveryBroken; the object is then reloaded as it is on disk.
    void recover(const RecoveryRecord& record);
    /// The window holds recovered work that no save has written.
    bool recovered() const { return m_recovered; }

    /// The box a save refused because of its typed text, for the focus; asking again
    /// gives nothing.
    std::optional<int> takeRefusedBox() { return std::exchange(m_refusedBox, std::nullopt); }

private:
    bool chooseFile(const std::optional<QString>& file);
    /// Classification into the boxes and tables, the race, the picture and the caption.
    LoadOutcome PopulateForm();
    /// saveObject, unless the load broke off or a box holds a typed text its line cannot
    /// carry: that is said, nothing is written, and the box is noted for the focus.
    bool saveIfLoaded();
    /// A save question obeying DisableConfirm: Yes saves, No goes on without, Cancel (and
    /// Escape) backs out. Nothing is asked in a window whose load broke off. False when the
    /// user cancelled, or wanted the save and it failed: the command then stops, and the
    /// window keeps the user's edits.
    bool askToSave(const char* question);
    /// Whether a file of paths is one this window read or would write.
    bool showsAnyOf(const QStringList& paths) const;

    AppState& m_app;
    Document& m_doc;
    FormState m_form;
    LoadOutcome m_outcome = LoadOutcome::Cancelled;
    std::vector<QString> m_filesRead;
    /// The window closes without the "Save before closing?" question.
    bool m_skipCloseConfirm = false;
    bool m_saveEnabled = false;
    bool m_propertiesEnabled = false;
    std::optional<int> m_refusedBox;
    QString m_nextFile;
    /// The object and the boxes as the load left them, which the recovery file's parts
    /// are measured against.
    Document m_asLoaded;
    FormState m_formAsLoaded;
    bool m_recovered = false;
};

} // namespace velko
