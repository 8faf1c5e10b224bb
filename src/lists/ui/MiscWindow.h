#pragma once
// frmMisc ("Other Options"): every key of the object that no other editor shows, as raw
// text. The window builds the controls, forwards each event to its MiscEditor and shows
// the editor's state.

#include "lists/MiscEditor.h"
#include "shell/ui/ObjectDialog.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velko {

struct Document;

/// Shows the misc editor for the open object, modally over parent. Changes go into
/// MiscProps at once; OK and the close box keep them, Cancel puts MiscProps and
/// HasMiscProps back. Gives whether the window was closed with OK or its close box.
bool showMisc(AppState& app, Document& doc, QWidget* parent);

class MiscWindow : public ObjectDialog {
    Q_OBJECT
public:
    MiscWindow(AppState& app, Document& doc, QWidget* parent = nullptr);

    MiscEditor& editor() { return m_editor; }

protected:
    void firstActivation() override { m_editor.PopForm(); }
    void showState() override;
    void placeFocus() override;
    void cancelModel() override { m_editor.cancel(); }
    void givePart() override;

private:
    Document& m_doc;
    MiscEditor m_editor;
    QListWidget* m_keys = nullptr;
    QLineEdit* m_value = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_addNew = nullptr;
    QLabel* m_newKeyLabel = nullptr;
    QLineEdit* m_newKey = nullptr;
    QLabel* m_newValueLabel = nullptr;
    QLineEdit* m_newValue = nullptr;
    QPushButton* m_enter = nullptr;
};

} // namespace velko
