#pragma once
// frmSounds: the modal sounds editor. The window builds its controls, forwards each
// click to its SoundsEditor and shows the editor's state.

#include "lists/SoundsEditor.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace velko {

class AppState;
struct Document;

/// Shows the sounds editor for the open object, modally over parent, and returns when
/// it has been closed. OK and the close box keep the changes in EventBlocks (with
/// SoundsChanged set by every change); Cancel drops them. Nothing is written: the save of
/// the object calls SaveEvents while SoundsChanged is set.
void ShowSoundsEditor(AppState& app, Document& doc, QWidget* parent);

/// The icon resource of the Listen button: a loudspeaker.
inline constexpr int kListenIconResource = 201;

class SoundsWindow : public QDialog {
    Q_OBJECT
public:
    SoundsWindow(AppState& app, Document& doc, QWidget* parent = nullptr);

    /// The window's load: centres it and reads the object's events.
    void load();
    SoundsEditor& editor() { return m_editor; }

    /// The close box and Escape act like OK.
    void reject() override;

private:
    void buildControls();
    /// Shows the editor's lists, selections and button states.
    void showState();

    void onEventRow(int row);
    void onSoundRow(int row);
    void onAdd();
    void onChange();
    void onRemove();
    void onListen();
    void onCancel();

    AppState& m_app;
    SoundsEditor m_editor;
    bool m_showing = false;

    QLabel* m_head = nullptr;
    QListWidget* m_events = nullptr;
    QListWidget* m_sounds = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_listen = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace velko
