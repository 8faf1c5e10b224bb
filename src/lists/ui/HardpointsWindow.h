#pragma once
// frmHardpoints: the modal hardpoints editor, thirteen fields over its HardpointsEditor.

#include "lists/HardpointsEditor.h"
#include "shell/ui/ObjectDialog.h"

#include <array>

class QLabel;
class QLineEdit;

namespace velko {

/// Shows the hardpoints editor for the open object modally over parent. Gives whether it
/// was closed with OK (the fields then are in Hardpoints); Cancel and the close box leave
/// Hardpoints as it was.
bool showHardpoints(AppState& app, Document& doc, QWidget* parent);

class HardpointsWindow : public ObjectDialog {
    Q_OBJECT
public:
    HardpointsWindow(AppState& app, Document& doc, QWidget* parent = nullptr);

    HardpointsEditor& editor() { return m_editor; }

protected:
    void firstActivation() override;
    void showState() override;
    bool acceptModel() override;
    void cancelModel() override;
    void givePart() override;

private:
    Document& m_doc;
    HardpointsEditor m_editor;
    QLabel* m_head = nullptr;
    std::array<QLineEdit*, kHardpointFieldCount> m_fields{};
};

} // namespace velko
