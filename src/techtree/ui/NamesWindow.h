#pragma once
// frmNames ("Names"): the object's possible craft names. The window builds the
// controls, forwards each event to its CraftNamesEditor and shows the editor's state.

#include "shell/ui/ObjectDialog.h"
#include "techtree/CraftNamesEditor.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velko {

struct Document;

/// Shows the craft names editor for the open object, modally over parent. OK writes the
/// names into CraftNameLines; Cancel and the close box put every part of the names data
/// back. Gives whether OK was pressed.
bool showCraftNames(AppState& app, Document& doc, QWidget* parent);

class NamesWindow : public ObjectDialog {
    Q_OBJECT
public:
    NamesWindow(AppState& app, Document& doc, QWidget* parent = nullptr);

    CraftNamesEditor& editor() { return m_editor; }

protected:
    void firstActivation() override;
    void showState() override;
    void placeFocus() override;
    bool acceptModel() override {
        m_editor.ok();
        return true;
    }
    void cancelModel() override { m_editor.cancel(); }
    void givePart() override;

private:
    Document& m_doc;
    CraftNamesEditor m_editor;
    QLabel* m_head = nullptr;
    QComboBox* m_names = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_remove = nullptr;
    QLabel* m_enterNew = nullptr;
    QLineEdit* m_newName = nullptr;
    QPushButton* m_enter = nullptr;
};

} // namespace velko
