/*
 * Lets the user choose a tech tree, set the object's state in it and edit its prerequisites. The
 * widgets only ask: the combo box, the option buttons, the list's ticks and the Add button pass
 * each wish to the DependenciesEditor, and showState then draws what the editor holds. eventFilter
 * handles the mouse and the main keys of the options itself, so that the focus can rest on an
 * option without choosing it. givePart puts the edited trees into the document.
 */
#include "techtree/ui/DependenciesWindow.h"

#include "platform/Text.h"
#include "platform/qt/DialogText.h"
#include "shell/ui/DialogControls.h"
#include "techtree/ui/SelectDepWindow.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace velko {
namespace {

// An index means the same option here, in kOptionItems and in m_options: 2 is NegTwo, "optNegTwo"
// and the third button. A change of order must be made in both tables.
constexpr std::array<TreeOption, 4> kOptionOrder = {
    TreeOption::Buildable, TreeOption::BuildableFree, TreeOption::NegTwo, TreeOption::NegOne};

struct OptionItem {
    const char* name;
    const char* caption;
};
constexpr std::array<OptionItem, 4> kOptionItems = {{
    {"optBuildable", "Buildable with prerequisites"},
    {"optBuildableFree", "Buildable with no prerequisites"},
    {"optNegTwo", "Not buildable, but dependent items can still be built"},
    {"optNegOne", "Not buildable and nothing dependent on this can be built"},
}};

// Gives the table's size, 4, for an option that is not in it; selectedButton takes that as no
// button.
size_t indexOf(TreeOption option) {
    for (size_t i = 0; i < kOptionOrder.size(); ++i)
        if (kOptionOrder[i] == option)
            return i;
    return kOptionOrder.size();
}

} // namespace

DependenciesWindow::DependenciesWindow(AppState& app, Document& doc, QWidget* parent)
    : ObjectDialog(app, "frmDependencies", QStringLiteral("Dependencies"), parent), m_doc(doc),
      m_editor(app, doc) {
    auto* step1 = makeBoldLabel(this, "lblStep1", QStringLiteral("Step 1"));
    auto* select = makeLabel(this, "lblSelect", QStringLiteral("Select a tech tree to edit:"));
    m_trees = new QComboBox(this);
    m_trees->setObjectName(QStringLiteral("boxTrees"));
    m_trees->setEditable(false);
    labelFor(select, m_trees);

    auto* step2 = makeBoldLabel(this, "lblStep2", QStringLiteral("Step 2"));
    m_preReqState = makeLabel(this, "lblPreReqState", QString());
    auto* options = new QVBoxLayout;
    for (size_t i = 0; i < m_options.size(); ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(kOptionItems[i].caption), this);
        option->setObjectName(QString::fromLatin1(kOptionItems[i].name));
        option->setAccessibleName(option->text());
        // The editor decides the selection; the buttons show it.
        option->setAutoExclusive(false);
        option->installEventFilter(this);
        options->addWidget(option);
        m_options[i] = option;
    }

    auto* step3 = makeBoldLabel(this, "lblStep3", QStringLiteral("Step 3"));
    m_preReqs = makeLabel(this, "lblPreReqs", QString());
    m_explain = makeLabel(this, "lblExplain", QString());
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstPreReqs"));
    m_list->setMinimumHeight(fontMetrics().height() * 6);
    m_preReqs->setBuddy(m_list);
    m_add = makeLabel(this, "lblAdd", QString());
    m_addButton = makeButton(this, "cmdAddPreReq", QStringLiteral("Add..."));
    // showState shows or hides these as one, so a control added to step 3 belongs in this list
    // too.
    m_step3 = {step3, m_preReqs, m_explain, m_list, m_add, m_addButton};

    m_note = makeBoldLabel(this, "lblNote", DependenciesEditor::loadingText());

    auto* layout = new QVBoxLayout(this);
    const int gap = fontMetrics().height() / 2;
    layout->addWidget(step1);
    layout->addWidget(select);
    layout->addWidget(m_trees);
    layout->addSpacing(gap);
    layout->addWidget(step2);
    layout->addWidget(m_preReqState);
    layout->addLayout(options);
    layout->addSpacing(gap);
    layout->addWidget(step3);
    layout->addWidget(m_preReqs);
    layout->addWidget(m_explain);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_add);
    layout->addLayout(buttonRow({m_addButton}, true));
    layout->addSpacing(gap);
    layout->addWidget(m_note);
    layout->addLayout(okCancelRow());
    setMinimumWidth(fontMetrics().averageCharWidth() * 70);
    // Step 3 is most of the window: without it, the window is only as tall as the rest.
    followStepHeight();

    // The chain runs from the tree box through the options to the list, Add, OK and Cancel. The
    // Tab handling in eventFilter relies on it: one step on from the last option must leave the
    // group.
    setTabOrder(m_trees, m_options[0]);
    for (size_t i = 1; i < m_options.size(); ++i)
        setTabOrder(m_options[i - 1], m_options[i]);
    setTabOrder(m_options.back(), m_list);
    setTabOrder(m_list, m_addButton);
    setTabOrder(m_addButton, okButton());
    setTabOrder(okButton(), cancelButton());

    connect(m_trees, &QComboBox::currentIndexChanged, this,
            forward([this](int index) { m_editor.chooseTree(index); }));
    connect(m_list, &QListWidget::itemChanged, this, &DependenciesWindow::onItemChanged);
    connect(m_addButton, &QPushButton::clicked, this, &DependenciesWindow::onAdd);
    finishLoad();
}

// Accepts whatever the editor holds; OK is not refused here.
bool DependenciesWindow::acceptModel() {
    m_editor.ok();
    return true;
}

// Filling the list in showState also changes items and so gets here; refreshing() keeps those
// changes out. Only an untick is a request, since the items are shown ticked.
void DependenciesWindow::onItemChanged(QListWidgetItem* item) {
    if (refreshing() || item->checkState() != Qt::Unchecked)
        return;
    // Handled once the list has finished with the item, since the answer may remove it.
    const int row = m_list->row(item);
    // The row is kept and not the item, because a refresh in between deletes the items. With this
    // window as context, the queued call is dropped if the window is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, row] {
            m_editor.untickPreReq(row);
            refresh();
        },
        Qt::QueuedConnection);
}

// The editor is told of the return with or without a name, then the list is drawn again.
void DependenciesWindow::onAdd() {
    const std::optional<std::string> name = showSelectDep(app(), this);
    // frmSelectDep closing activates this window again, with the name it chose.
    m_editor.activate(name);
    refresh();
}

void DependenciesWindow::moveTo(TreeOption option) {
    const bool focusAdd = m_editor.moveToOption(option);
    // Must come before the focus: it shows and enables the Add button for the new option, and a
    // hidden or disabled button cannot take the focus.
    refresh();
    if (focusAdd && m_addButton->isVisible())
        m_addButton->setFocus(Qt::OtherFocusReason);
}

// Gives null when no option is selected or its button is hidden; the focus then stays where Tab
// put it.
QRadioButton* DependenciesWindow::selectedButton() const {
    const size_t i = indexOf(m_editor.selectedOption());
    return i < m_options.size() && m_options[i]->isVisible() ? m_options[i] : nullptr;
}

// Walks round the group past hidden buttons: with four options, onward from 3 is (3 + 1) % 4 = 0,
// and back from 0 is (0 + 4 - 1) % 4 = 3. Adding n first keeps the unsigned index from going below
// zero. The walk stops before it returns to its start, so null means that no other option is
// visible.
QRadioButton* DependenciesWindow::neighbour(TreeOption option, bool onward) const {
    const size_t n = m_options.size();
    size_t i = indexOf(option);
    for (size_t step = 1; step < n; ++step) {
        const size_t k = onward ? (i + step) % n : (i + n - step) % n;
        if (m_options[k]->isVisible())
            return m_options[k];
    }
    return nullptr;
}

// True keeps an event from the button, false lets Qt go on with it. Events of other watched
// objects go to the base class.
bool DependenciesWindow::eventFilter(QObject* watched, QEvent* event) {
    const auto found = std::find(m_options.begin(), m_options.end(), watched);
    if (found == m_options.end())
        return ObjectDialog::eventFilter(watched, event);
    QRadioButton* button = *found;
    const TreeOption option = kOptionOrder[static_cast<size_t>(found - m_options.begin())];
    switch (event->type()) {
    case QEvent::FocusIn: {
        // Tab enters the options at the selected one; a focus change never chooses.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Passing the reason on brings this case up again for the selected button, where selected
        // == button ends it. Focus moves during a refresh are left alone.
        if (!refreshing() && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason))
            if (QRadioButton* selected = selectedButton(); selected && selected != button)
                selected->setFocus(reason);
        return false;
    }
    case QEvent::MouseButtonPress: {
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return true;
        // Pressing an option moves the focus to it; pressing the focused, selected option
        // again changes nothing.
        if (!button->hasFocus() || m_editor.selectedOption() != option) {
            // The focus goes first, because moveTo may send it on to the Add button.
            button->setFocus(Qt::MouseFocusReason);
            moveTo(option);
        }
        return true;
    }
    // Qt handles a double click as a further press by default, which would reach the button past
    // the case above.
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool press = event->type() == QEvent::KeyPress;
        // The release is swallowed too: with autoExclusive off, the button would toggle its own
        // mark on it, whatever the editor has selected.
        if (key == Qt::Key_Space || key == Qt::Key_Select) {
            if (press && m_editor.selectedOption() != option)
                moveTo(option);
            return true;
        }
        // The arrow keys move the focus between the options and choose nothing.
        if (key == Qt::Key_Up || key == Qt::Key_Left || key == Qt::Key_Down ||
            key == Qt::Key_Right) {
            if (press)
                if (QRadioButton* next =
                        neighbour(option, key == Qt::Key_Down || key == Qt::Key_Right))
                    next->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // The options are one stop of Tab: it leaves them from whichever has the focus.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            // Shift+Tab counts as backward whether it comes as Key_Backtab or as Key_Tab with
            // Shift.
            const bool forward = key == Qt::Key_Tab &&
                                 !(static_cast<QKeyEvent*>(event)->modifiers() & Qt::ShiftModifier);
            if (press) {
                // From the option at the group's end in that direction, the next stop.
                QRadioButton* edge = button;
                // The last visible option met is the edge: the scan ends at index 3 going forward
                // and at index 0 going back.
                for (size_t i = 0; i < m_options.size(); ++i) {
                    QRadioButton* o = m_options[forward ? i : m_options.size() - 1 - i];
                    if (o->isVisible())
                        edge = o;
                }
                // OtherFocusReason matters here: with a Tab reason the FocusIn case would send the
                // focus back to the selected option. From the edge, the next step leaves the
                // group.
                edge->setFocus(Qt::OtherFocusReason);
                focusNextPrevChild(forward);
            }
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

void DependenciesWindow::showState() {
    const DependenciesEditor& e = m_editor;

    QStringList trees;
    for (const TreeListEntry& entry : e.treeList())
        trees << entry.displayName;
    // The index counts entries of the list, not records; a tree without a catalogue name has a
    // record but no entry.
    showItems(*m_trees, trees, e.chosenEntry());

    m_preReqState->setText(e.preReqStateText());
    m_note->setText(toDisplayLineBreaks(e.noteText()));
    if (e.treesRead())
        setNoteFont(*m_note);

    // Each button is set by itself, since autoExclusive is off and Qt clears no other button when
    // one is checked.
    for (size_t i = 0; i < m_options.size(); ++i) {
        m_options[i]->setVisible(e.optionsVisible());
        m_options[i]->setChecked(e.selectedOption() == kOptionOrder[i]);
    }

    m_preReqs->setText(e.preReqsText());
    m_list->setAccessibleName(e.preReqsText());
    m_explain->setText(e.explainText());
    m_add->setText(e.addText());
    for (QWidget* control : m_step3)
        control->setVisible(e.step3Visible());
    m_list->setEnabled(e.listEnabled());
    m_addButton->setEnabled(e.addEnabled());

    // clear() loses the current row, so it is put back afterwards, held within the new list: with
    // row 3 of four names current, removing one leaves min(3, 2) = 2.
    const int current = m_list->currentRow();
    m_list->clear();
    for (const std::string& name : e.listItems()) {
        auto* item = new QListWidgetItem(fromCp1252(name), m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // Being in the list means being a prerequisite, so items start ticked; a name the editor
        // keeps after an untick shows its tick again.
        item->setCheckState(Qt::Checked);
    }
    if (current >= 0 && m_list->count() > 0)
        m_list->setCurrentRow(std::min(current, m_list->count() - 1));
}

bool showDependencies(AppState& app, Document& doc, QWidget* parent) {
    DependenciesWindow window(app, doc, parent);
    return window.run();
}

// Changes the document only; the tree files are rewritten when SaveTTs goes through doc.trees.
void DependenciesWindow::givePart() {
    m_doc.trees = m_editor.part();
}

} // namespace velko
