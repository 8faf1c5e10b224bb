#pragma once
// frmBuild ("Build Menu Options"): the object's build menu. The window builds the
// controls, forwards each event to its BuildMenuEditor and shows the editor's state. The
// scan of the ship and station files runs at the first activation, once "Reading
// files..." is on the screen.

#include "shell/ui/ObjectDialog.h"
#include "techtree/BuildMenuEditor.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace velko {

struct Document;

/// Shows the build menu editor for the open object, modally over parent. OK rewrites
/// BuildItems from the list; Cancel and the close box leave them as they were. Gives
/// whether OK was pressed.
bool showBuildMenu(AppState& app, Document& doc, QWidget* parent);

class BuildWindow : public ObjectDialog {
    Q_OBJECT
public:
    BuildWindow(AppState& app, Document& doc, QWidget* parent = nullptr);

    BuildMenuEditor& editor() { return m_editor; }

protected:
    void firstActivation() override;
    void showState() override;
    void placeFocus() override;
    bool acceptModel() override { return m_editor.ok(); }
    void cancelModel() override { m_editor.cancel(); }
    void givePart() override;

private:
    /// Shows lblHead's new text at once, while the scan goes on.
    void paintHead();

    Document& m_doc;
    BuildMenuEditor m_editor;
    QLabel* m_head = nullptr;
    QListWidget* m_items = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_remove = nullptr;
    QLabel* m_select = nullptr;
    QComboBox* m_candidates = nullptr;
    QPushButton* m_enter = nullptr;
};

} // namespace velko
