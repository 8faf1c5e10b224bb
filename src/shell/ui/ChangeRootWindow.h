#pragma once
// frmChangeRoot, "Change Root": the root folder manager, a modal dialog of the frame. It
// lists the game root folders kept in the settings file and lets the user add one and
// make one the game root. The rules are RootFolderList's; the window shows its list and
// forwards the clicks. The close box discards everything.

#include "shell/RootFolderList.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace velko {

class AppState;

class ChangeRootWindow : public QDialog {
    Q_OBJECT
public:
    /// Builds the window and runs its load (placement, fonts, the list).
    explicit ChangeRootWindow(AppState& app, QWidget* parent = nullptr);

    const RootFolderList& list() const { return m_list; }

private:
    void buildControls();
    void loadForm();
    void showList();

    void addFolder();
    void saveAndClose();

    AppState& m_app;
    RootFolderList m_list;

    QLabel* m_headLabel = nullptr;
    QLabel* m_selectLabel = nullptr;
    QComboBox* m_folderList = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_saveButton = nullptr;
};

/// The explanatory text at the top of the window (lines broken by carriage returns).
QString changeRootHeadText();

} // namespace velko
