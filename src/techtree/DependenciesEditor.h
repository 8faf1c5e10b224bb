#pragma once
// The rules of the dependencies editor (frmDependencies): choosing a tree, the object's
// state in it, and its prerequisite list. The editor works on a copy of the object's tree
// states, which the window gives the object when it closes; Cancel gives back the states
// as the trees were read when the dialog opened. Questions and messages go through the
// platform.

#include "document/Document.h"
#include "techtree/TreeCatalogue.h"

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace velko {

class AppState;

/// The option group: which of the four states is selected, if any.
enum class TreeOption { None, Buildable, BuildableFree, NegTwo, NegOne };

class DependenciesEditor {
public:
    /// The dialog's load: nothing read, nothing selected; works on a copy of the tree
    /// states of doc.
    DependenciesEditor(AppState& app, const Document& doc);

    /// The dialog's activation. newPreReq is the name frmSelectDep returned when it
    /// closed with OK (nothing at the first activation and after its Cancel). Reads the
    /// trees the first time, unless an earlier OK left changes that are not saved yet;
    /// adds the prerequisite when one is given.
    void activate(const std::optional<std::string>& newPreReq);
    /// The user chose entry listIndex (from 0) of the tree list.
    void chooseTree(int listIndex);
    /// The user moves the focus to an option (before it becomes selected). Returns true
    /// when the focus is to go on to cmdAddPreReq.
    bool moveToOption(TreeOption option);
    /// The user cleared the check box of entry k (from 0) of the prerequisite list. On
    /// No the entry stays (and is shown ticked again).
    void untickPreReq(int k);
    /// OK: the changes stay in the collection, and the next opening shows them.
    void ok();
    /// Cancel or the close box: the collection as it was read when the dialog opened
    /// (empty when the trees could not be read).
    void cancel();
    /// The tree states as the window leaves them, for the object.
    const TreeStates& part() const { return m_part; }

    // What the window shows.
    bool treesRead() const { return m_treesRead; }
    const std::vector<TreeListEntry>& treeList() const { return m_treeList; }
    /// The chosen entry of the tree list, -1 before one is chosen.
    int chosenEntry() const { return m_chosen; }
    bool optionsVisible() const { return m_optionsVisible; }
    TreeOption selectedOption() const { return m_option; }
    /// Step 3: lblStep3, lblPreReqs, lblExplain, lstPreReqs, lblAdd and cmdAddPreReq.
    bool step3Visible() const { return m_step3Visible; }
    bool listEnabled() const { return m_listEnabled; }
    bool addEnabled() const { return m_addEnabled; }
    /// The prerequisite list, every entry ticked.
    const std::vector<std::string>& listItems() const { return m_listItems; }
    bool skipConfirm() const { return m_skipConfirm; }

    /// lblPreReqState: empty until the trees are read.
    QString preReqStateText() const;
    QString preReqsText() const;
    QString explainText() const;
    /// lblAdd, naming the chosen tree as the list shows it.
    QString addText() const;
    /// lblNote: "Loading..." until the trees are read, then the note; when the techtree
    /// folder holds no tree (or is missing), a note that says so.
    QString noteText() const;

    static QString loadingText() { return QStringLiteral("Loading..."); }

private:
    TechTree* chosenTree();
    /// The selection effects of an option, whoever selects it.
    void select(TreeOption option);
    /// Plans a new entry for the chosen tree when it has no entry line.
    void CheckNew();
    void addPreReq(const std::string& name);
    bool odfExists(const QString& name);

    AppState& m_app;
    const Document& m_doc;

    bool m_treesRead = false;
    /// The reading found no tree to list.
    bool m_noTree = false;
    bool m_skipConfirm = false;
    TreeStates m_part;
    /// The states as the opening found them once the trees were read: what Cancel gives
    /// back, and what tells whether OK leaves changes pending.
    std::optional<TreeStates> m_opened;
    std::vector<TreeListEntry> m_treeList;
    int m_chosen = -1;

    bool m_optionsVisible = false;
    TreeOption m_option = TreeOption::None;
    bool m_step3Visible = false;
    bool m_listEnabled = false;
    bool m_addEnabled = false;
    std::vector<std::string> m_listItems;
};

} // namespace velko
