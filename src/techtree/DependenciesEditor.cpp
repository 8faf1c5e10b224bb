/*
 * Lets the user set an object's state in one tech tree at a time. activate() reads the trees and
 * fills m_treeList, chooseTree() loads one tree's state into the option and list fields, and
 * moveToOption(), untickPreReq() and addPreReq() then change both those fields and the tree record
 * in m_part. A State of 1 or more is the number of prerequisites; the states without any lie below
 * 1. The shown list m_listItems and the record's PreReqs are separate copies, so each change has
 * to reach both. select() sets what the window shows, and CheckNew() marks the tree as needing an
 * entry.
 */
#include "techtree/DependenciesEditor.h"

#include "game/AppState.h"
#include "game/FindFile.h"
#include "game/ReportFailures.h"
#include "platform/FileNames.h"
#include "platform/Text.h"
#include "techtree/TechTreeFiles.h"

namespace velko {
namespace {

/// The state each of the three non-prerequisite options stands for.
int stateOf(TreeOption option) {
    // moveToOption() returns early for None and Buildable, so the default is not reached from
    // there. Buildable has no fixed state, since its state is the count of prerequisites.
    switch (option) {
    case TreeOption::BuildableFree:
        return kStateFree;
    case TreeOption::NegTwo:
        return kStateNegTwo;
    case TreeOption::NegOne:
        return kStateNegOne;
    default:
        return kStateNone;
    }
}

/// The question asked when moving from one state to another without prerequisites;
/// nullptr when none is asked.
const char* stateQuestion(TreeOption from, TreeOption to) {
    // Leaving BuildableFree gives the same question for either unbuildable state, so the target
    // matters only for the other two. Buildable and None fall to the default: the removal of
    // prerequisites has its own question in moveToOption().
    switch (from) {
    case TreeOption::BuildableFree:
        return "Make this unbuildable?";
    case TreeOption::NegTwo:
        return to == TreeOption::BuildableFree
                   ? "Make this item buildable with no dependencies?"
                   : "Keep this unbuildable and keep items that depend on this from being "
                     "built?";
    case TreeOption::NegOne:
        return to == TreeOption::BuildableFree
                   ? "Make this item buildable with no dependencies?"
                   : "Keep this unbuildable, but allow items that depend on it to be built?";
    default:
        return nullptr;
    }
}

const char* movingLocation(TreeOption option) {
    switch (option) {
    case TreeOption::BuildableFree:
        return "Tech Trees / BuildFreeGotFocus ";
    case TreeOption::NegTwo:
        return "Tech Trees / -2GotFocus ";
    case TreeOption::NegOne:
        return "Tech Trees / -1GotFocus ";
    default:
        return "Tech Trees / BuildableGotFocus ";
    }
}

} // namespace

DependenciesEditor::DependenciesEditor(AppState& app, const Document& doc)
    : m_app(app), m_doc(doc), m_part(doc.trees) {}

// Maps the chosen row to its record by the index that the list entry carries, as rows and records
// need not match one to one. Gives nullptr before a choice and when the record is out of range, as
// after cancel() has emptied the trees. The pointer goes into the vector of m_part, so fetch it
// anew rather than keep it across calls.
TechTree* DependenciesEditor::chosenTree() {
    if (m_chosen < 0 || static_cast<size_t>(m_chosen) >= m_treeList.size())
        return nullptr;
    const size_t record = m_treeList[static_cast<size_t>(m_chosen)].record;
    return record < m_part.TechTrees.size() ? &m_part.TechTrees[record] : nullptr;
}

void DependenciesEditor::activate(const std::optional<std::string>& newPreReq) {
    const QString flag = newPreReq ? QStringLiteral("True") : QStringLiteral("False");
    const bool done =
        reportFailures(m_app, QStringLiteral("Tech Trees / Form_Activate, gblnNewPreReq = "),
                       flag + displayName(m_doc), [&] {
                           if (newPreReq) {
                               addPreReq(*newPreReq);
                           } else if (!m_treesRead) {
                               // What an earlier OK confirmed stays until it is saved; reading the
                               // trees again would replace it. A tree that cannot be read leaves
                               // the object with no tree entries at all.
                               if (!m_part.TreeEditsPending) {
                                   // Cleared before the reading starts, so that a failure in it
                                   // leaves no stale trees behind. m_treesRead then stays false
                                   // and the next activation tries again.
                                   m_part.TechTrees.clear();
                                   TreesRead read = ReadTechTrees(m_app, m_doc);
                                   reportProblems(m_app, read.problems);
                                   m_part.TechTrees = std::move(read.trees);
                               }
                               m_treesRead = true;
                               m_treeList = ListTrees(m_part.TechTrees);
                               // Taken after the reading, so that cancel() gives back the trees as
                               // read, and changes confirmed by an earlier OK are part of it.
                               m_opened = m_part;
                               m_noTree = m_treeList.empty();
                           }
                       });
    // A failed first reading may simply mean that the folder is missing; noteText() then says so
    // instead of showing the loading text for good.
    if (!done && !newPreReq && !m_treesRead)
        m_noTree = !m_app.files().folderExists(m_app.gamePath(QStringLiteral("techtree")));
}

void DependenciesEditor::chooseTree(int listIndex) {
    reportFailures(m_app, QStringLiteral("Tech Trees / boxTrees "), displayName(m_doc), [&] {
        if (listIndex < 0 || static_cast<size_t>(listIndex) >= m_treeList.size())
            return;
        m_chosen = listIndex;
        TechTree& tree = *chosenTree();
        m_listItems.clear();
        m_optionsVisible = true;
        m_addEnabled = false;
        m_skipConfirm = false;
        // The counted states are tested first; the named states are single values below 1. For a
        // State of 2 with two names, both go into the list and Buildable is selected.
        if (tree.State >= 1) {
            for (const std::string& name : tree.PreReqs) {
                m_listEnabled = true;
                m_listItems.push_back(name);
                select(TreeOption::Buildable);
                m_addEnabled = true;
            }
        } else if (tree.State == kStateFree) {
            m_listEnabled = false;
            select(TreeOption::BuildableFree);
        } else if (tree.State == kStateNegOne) {
            select(TreeOption::NegOne);
        } else if (tree.State == kStateNegTwo) {
            select(TreeOption::NegTwo);
        } else {
            // No entry in this tree: nothing selected, and the first state chosen asks
            // nothing.
            m_option = TreeOption::None;
            m_listEnabled = false;
            m_addEnabled = false;
            m_step3Visible = false;
            m_skipConfirm = true;
        }
    });
}

// Only the options without prerequisites plan an entry here. Callers that select Buildable after a
// user's action call CheckNew() themselves, while chooseTree() can show an existing list without
// doing so.
void DependenciesEditor::select(TreeOption option) {
    m_option = option;
    if (option == TreeOption::Buildable) {
        m_step3Visible = true;
        m_addEnabled = true;
    } else if (option != TreeOption::None) {
        m_step3Visible = false;
        m_addEnabled = false;
        CheckNew();
    }
}

void DependenciesEditor::CheckNew() {
    reportFailures(m_app, QStringLiteral("Tech Trees / CheckNew "), displayName(m_doc), [this] {
        // Any tree in which the user chooses a state gets the object's entry on save, also
        // when the object has entries in other trees.
        TechTree* tree = chosenTree();
        // Only a tree without an entry is switched to appending; one with a line of its own keeps
        // that line number, and a second call changes nothing.
        if (tree && tree->LineNo == kNoEntryLine)
            tree->LineNo = kAppendEntry;
    });
}

bool DependenciesEditor::moveToOption(TreeOption option) {
    // Declared outside the guarded block, so that a failure before it is set leaves the focus
    // where it is.
    bool focusAdd = false;
    reportFailures(m_app, QString::fromLatin1(movingLocation(option)), displayName(m_doc), [&] {
        TechTree* tree = chosenTree();
        if (!tree || option == TreeOption::None)
            return;
        if (option == TreeOption::Buildable) {
            // The state itself changes when the first prerequisite is added.
            m_addEnabled = true;
            select(TreeOption::Buildable);
            focusAdd = m_listItems.empty();
            CheckNew();
            return;
        }
        // Moving to the option already selected asks nothing and leaves the state alone.
        if (m_option == option) {
            if (option == TreeOption::BuildableFree)
                m_addEnabled = false;
            return;
        }
        // Worked out from the old option, so it has to come before select() overwrites m_option.
        // Buildable with an empty list removes nothing and therefore asks nothing.
        const bool removesPreReqs = m_option == TreeOption::Buildable && !m_listItems.empty();
        // Every question here changes the tree on Yes: Enter alone answers No, which keeps
        // the state as it is.
        if (removesPreReqs && !m_skipConfirm &&
            !m_app.platform().askYesNoDefaultNo(QStringLiteral("Remove all dependencies?")))
            return;
        const char* question = removesPreReqs ? nullptr : stateQuestion(m_option, option);
        if (question && !m_skipConfirm &&
            !m_app.platform().askYesNoDefaultNo(QString::fromLatin1(question)))
            return;
        // After No the option and Add stay as they were.
        m_addEnabled = false;
        if (removesPreReqs) {
            m_listItems.clear();
            tree->PreReqs.assign(1, std::string());
        }
        select(option);
        tree->State = stateOf(option);
    });
    return focusAdd;
}

void DependenciesEditor::untickPreReq(int k) {
    reportFailures(
        m_app, QStringLiteral("Tech Trees / Item Check, Item: "),
        QString::number(k) + QLatin1Char(' ') + displayName(m_doc), [&] {
            TechTree* tree = chosenTree();
            if (!tree || k < 0 || static_cast<size_t>(k) >= m_listItems.size())
                return;
            const QString item = fromCp1252(m_listItems[static_cast<size_t>(k)]);
            if (!m_app.platform().askYesNoDefaultNo(
                    QStringLiteral(
                        "Are you certain you want to remove the %1 dependency from the %2?")
                        .arg(item, displayName(m_doc))))
                return;
            // The size is checked again because the record's list is separate from the shown one
            // that k was tested against.
            if (static_cast<size_t>(k) < tree->PreReqs.size())
                tree->PreReqs.erase(tree->PreReqs.begin() + k);
            tree->State -= 1;
            // From a State of 2 one removal gives 1 and the tree stays Buildable. From 1 it gives
            // 0, which is no longer a list, so the tree becomes free to build and step 3 is
            // hidden.
            if (tree->PreReqs.empty() || tree->State < 1) {
                tree->PreReqs.clear();
                tree->State = kStateFree;
                select(TreeOption::BuildableFree);
            }
            m_listItems.erase(m_listItems.begin() + k);
        });
}

bool DependenciesEditor::odfExists(const QString& name) {
    FolderListings listings(m_app.files());
    const GameFileSearch search = findGameFile(
        m_app, listings, m_app.gamePath(QStringLiteral("odf")), name, displayName(m_doc));
    // Problems met during the search are reported even when the file was found.
    reportProblems(m_app, search.problems);
    return search.found.has_value();
}

void DependenciesEditor::addPreReq(const std::string& name) {
    TechTree* tree = chosenTree();
    if (!tree)
        return;
    // A state below 1 is a marker and not a count, so it is replaced before one is added to it.
    if (tree->State < 1)
        tree->State = kStateNone;
    if (!odfExists(fromCp1252(name))) {
        m_app.platform().critical(QStringLiteral("Invalid ODF (%1)").arg(fromCp1252(name)),
                                  QStringLiteral("Error"));
        return;
    }
    // State and the length of PreReqs are kept in step: with a State of 2 the count becomes 3, the
    // vector grows to three entries and the name goes into the third.
    const int count = tree->State + 1;
    tree->PreReqs.resize(static_cast<size_t>(count));
    tree->State = count;
    // Stored as typed, not in the case found on disk.
    tree->PreReqs.back() = name;
    m_listEnabled = true;
    select(TreeOption::Buildable);
    m_addEnabled = true;
    m_listItems.push_back(name);
    CheckNew();
}

void DependenciesEditor::ok() {
    // m_treesRead is tested first because m_opened is empty until the trees have been read. With
    // no difference the flag is left as it is, so changes still pending from an earlier OK stay
    // pending.
    if (m_treesRead && m_part.TechTrees != m_opened->TechTrees)
        m_part.TreeEditsPending = true;
}

void DependenciesEditor::cancel() {
    if (m_opened) {
        // This restores the pending flag along with the trees, so cancelling does not drop what an
        // earlier OK confirmed.
        m_part = *m_opened;
    } else {
        m_part = m_doc.trees;
        m_part.TechTrees.clear();
    }
}

QString DependenciesEditor::preReqStateText() const {
    if (!m_treesRead)
        return {};
    return QStringLiteral("Select the %1's buildable status:").arg(displayName(m_doc));
}

QString DependenciesEditor::preReqsText() const {
    return QStringLiteral("Current prerequisites for the %1:").arg(displayName(m_doc));
}

QString DependenciesEditor::explainText() const {
    return QStringLiteral("The entries in the box below are the current prerequisites for the "
                          "%1. Uncheck the box next to an item to remove it. If there are no "
                          "entries, there are no prerequisites for it.")
        .arg(displayName(m_doc));
}

QString DependenciesEditor::addText() const {
    const QString tree = m_chosen >= 0 && static_cast<size_t>(m_chosen) < m_treeList.size()
                             ? m_treeList[static_cast<size_t>(m_chosen)].displayName
                             : QString();
    // Both values go in with one arg call, which fills the places in a single pass, so a percent
    // sign followed by a digit in the object's name is not taken for a place.
    return QStringLiteral("Click \"Add\" to add a prerequisite for the %1 in the %2 Tree.")
        .arg(displayName(m_doc), tree);
}

QString DependenciesEditor::noteText() const {
    // Tested before m_treesRead, because a failed reading can set m_noTree while the trees still
    // count as unread.
    if (m_noTree)
        return QStringLiteral("No tech tree was found in the folder %1, so there is nothing to "
                              "edit here. The game's trees belong in that folder.")
            .arg(shownPath(m_app.gamePath(QStringLiteral("techtree"))));
    if (!m_treesRead)
        return loadingText();
    return QStringLiteral("A Note About Tech Trees:") + QChar(CR) + QChar(CR) +
           QStringLiteral("Most of the trees rely on other trees to provide the basic data. If "
                          "a tree has no entry for an item, then it is likely using the entry "
                          "from the Full Tech tree or the Standard Tech tree.");
}

} // namespace velko
