#pragma once
// frmDependencies ("Dependencies"): the object's state and prerequisites, tree by tree.
// The window builds the controls, forwards each event to its DependenciesEditor and
// shows the editor's state. The option buttons never select themselves: every press,
// key and focus move on them goes to the editor, which decides the selection.

#include "techtree/DependenciesEditor.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace velko {

class AppState;

class DependenciesWindow : public QDialog {
    Q_OBJECT
public:
    DependenciesWindow(AppState& app, Document& doc, QWidget* parent = nullptr);

    DependenciesEditor& editor() { return m_editor; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    /// Cancel, Escape and the close box: the trees as they were read.
    void reject() override;

private:
    void buildControls();
    /// The first activation: the "Loading..." note is painted, then the trees are read.
    void activateFirst();
    void onTreeChosen(int index);
    void onItemChanged(QListWidgetItem* item);
    void onAdd();
    void onOk();
    /// The user moves to an option; the editor may move the focus on to cmdAddPreReq.
    void moveTo(TreeOption option);
    /// The option button after or before option among the shown ones, cycling.
    QRadioButton* neighbour(TreeOption option, bool forward) const;
    /// Shows the editor's state. Focus changes meanwhile are not the user's.
    void refresh();
    void growToFit();

    AppState& m_app;
    DependenciesEditor m_editor;
    bool m_activated = false;
    bool m_refreshing = false;

    QComboBox* m_trees = nullptr;
    QLabel* m_preReqState = nullptr;
    /// optBuildable, optBuildableFree, optNegTwo, optNegOne.
    std::array<QRadioButton*, 4> m_options{};
    QLabel* m_step3 = nullptr;
    QLabel* m_preReqs = nullptr;
    QLabel* m_explain = nullptr;
    QListWidget* m_list = nullptr;
    QLabel* m_add = nullptr;
    QPushButton* m_addButton = nullptr;
    QLabel* m_note = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

/// Opens frmDependencies modally over parent for the open object. Returns true when the
/// user closed it with OK; the changes are then in doc.TechTrees, to be written by
/// SaveTTs when the object is saved. Any other way of closing restores the collection.
bool ShowDependencies(AppState& app, Document& doc, QWidget* parent);

} // namespace velko
