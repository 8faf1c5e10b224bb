#pragma once
// frmDependencies ("Dependencies"): the object's state and prerequisites, tree by tree.
// The window builds the controls, forwards each event to its DependenciesEditor and
// shows the editor's state. The option buttons never select themselves: a click or Space
// on one goes to the editor, which decides the selection; the arrow keys only move the
// focus between them, and Tab passes over them as one stop; neither asks anything.

#include "shell/ui/ObjectDialog.h"
#include "techtree/DependenciesEditor.h"

#include <array>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace velko {

class DependenciesWindow : public ObjectDialog {
    Q_OBJECT
public:
    DependenciesWindow(AppState& app, Document& doc, QWidget* parent = nullptr);

    DependenciesEditor& editor() { return m_editor; }

protected:
    /// The first activation: the "Loading..." note is painted, then the trees are read.
    void firstActivation() override { m_editor.activate(std::nullopt); }
    void showState() override;
    bool acceptModel() override;
    /// Cancel, Escape and the close box: the trees as they were read.
    void cancelModel() override { m_editor.cancel(); }
    void givePart() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onItemChanged(QListWidgetItem* item);
    void onAdd();
    /// The user moves to an option; the editor may move the focus on to cmdAddPreReq.
    void moveTo(TreeOption option);
    /// The button of the selected option, when one is selected and shown.
    QRadioButton* selectedButton() const;
    /// The option button after or before option among the shown ones, cycling.
    QRadioButton* neighbour(TreeOption option, bool onward) const;

    Document& m_doc;
    DependenciesEditor m_editor;

    QComboBox* m_trees = nullptr;
    QLabel* m_preReqState = nullptr;
    /// optBuildable, optBuildableFree, optNegTwo, optNegOne.
    std::array<QRadioButton*, 4> m_options{};
    /// lblStep3, lblPreReqs, lblExplain, lstPreReqs, lblAdd and cmdAddPreReq.
    std::array<QWidget*, 6> m_step3{};
    QLabel* m_preReqs = nullptr;
    QLabel* m_explain = nullptr;
    QListWidget* m_list = nullptr;
    QLabel* m_add = nullptr;
    QPushButton* m_addButton = nullptr;
    QLabel* m_note = nullptr;
};

/// Opens frmDependencies modally over parent for the open object. Returns true when the
/// user closed it with OK; the changes are then in doc.trees.TechTrees, to be written by
/// SaveTTs when the object is saved. Any other way of closing restores the collection.
bool showDependencies(AppState& app, Document& doc, QWidget* parent);

} // namespace velko
