#pragma once
// frmWeapons: the modal weapons editor. The window builds its controls, forwards each
// click to its WeaponsEditor and shows the editor's state; the hardpoint lists are typed
// in frmEnterHPs.

#include "lists/WeaponsEditor.h"
#include "shell/ui/ObjectDialog.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace velko {

/// Shows the weapons editor for the open object modally over parent. Gives whether it was
/// closed with OK (Weapons and WeaponHardpoints then hold the lists); Cancel and the close
/// box put the weapons back as they were.
bool showWeapons(AppState& app, Document& doc, QWidget* parent);

class WeaponsWindow : public ObjectDialog {
    Q_OBJECT
public:
    WeaponsWindow(AppState& app, Document& doc, QWidget* parent = nullptr);

    WeaponsEditor& editor() { return m_editor; }

protected:
    void firstActivation() override;
    void showState() override;
    void placeFocus() override;
    bool acceptModel() override;
    void cancelModel() override;
    void givePart() override;

private:
    void changeHardpoints();

    Document& m_doc;
    WeaponsEditor m_editor;
    QLabel* m_head = nullptr;
    QListWidget* m_weapons = nullptr;
    QListWidget* m_hardpoints = nullptr;
    QPushButton* m_addNew = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_changeHardpoints = nullptr;
    QLabel* m_enterNew = nullptr;
    QComboBox* m_newWeapon = nullptr;
    QPushButton* m_enter = nullptr;
};

} // namespace velko
