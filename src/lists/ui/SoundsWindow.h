#pragma once
// frmSounds: the modal sounds editor. The window builds its controls, forwards each
// click to its SoundsEditor and shows the editor's state.

#include "lists/SoundsEditor.h"
#include "shell/ui/ObjectDialog.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace velko {

struct Document;

/// Shows the sounds editor for the open object, modally over parent, and gives whether
/// it was closed with OK. OK and the close box keep the changes in EventBlocks (with
/// SoundsChanged set by every change); Cancel drops them. Nothing is written: the save
/// of the object calls SaveEvents while SoundsChanged is set.
bool showSoundsEditor(AppState& app, Document& doc, QWidget* parent);

/// The icon resource of the Listen button: a loudspeaker.
inline constexpr int kListenIconResource = 201;

class SoundsWindow : public ObjectDialog {
    Q_OBJECT
public:
    /// The window's load: builds it; its first activation reads the object's events.
    SoundsWindow(AppState& app, Document& doc, QWidget* parent = nullptr);

    SoundsEditor& editor() { return m_editor; }

protected:
    void firstActivation() override;
    void showState() override;
    void cancelModel() override { m_editor.cancel(); }
    void givePart() override;

private:
    void onListen();

    Document& m_doc;
    SoundsEditor m_editor;

    QListWidget* m_events = nullptr;
    QListWidget* m_sounds = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_listen = nullptr;
};

} // namespace velko
