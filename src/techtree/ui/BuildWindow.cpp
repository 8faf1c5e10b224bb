/*
 * Shows the build menu in a dialog whose contents come from a BuildMenuEditor. The controls pass
 * clicks and selections to the editor, and showState paints captions, lists and enabled states
 * from its answers. The lists are filled late: firstActivation starts PopulateForm, and head texts
 * that change meanwhile reach the screen through paintHead. The result enters the document in
 * givePart.
 */
#include "techtree/ui/BuildWindow.h"

#include "document/Document.h"
#include "shell/ui/DialogControls.h"
#include "shell/ui/InheritedMark.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace velko {

// The window and its editor end with this call, so the menu to keep must be in doc by then.
bool showBuildMenu(AppState& app, Document& doc, QWidget* parent) {
    BuildWindow window(app, doc, parent);
    return window.run();
}

BuildWindow::BuildWindow(AppState& app, Document& doc, QWidget* parent)
    : ObjectDialog(app, "frmBuild", QStringLiteral("Loading..."), parent), m_doc(doc),
      m_editor(app, doc) {
    m_head = makeBoldLabel(this, "lblHead", m_editor.headText());
    m_items = new QListWidget(this);
    m_items->setObjectName(QStringLiteral("lstBuildItems"));
    m_items->setSelectionMode(QAbstractItemView::SingleSelection);
    m_items->setMinimumHeight(fontMetrics().height() * 8);
    labelFor(m_head, m_items);

    m_add = makeButton(this, "cmdAdd", QStringLiteral("Add New"));
    m_change = makeButton(this, "cmdChange", QStringLiteral("Change"));
    m_remove = makeButton(this, "cmdRemove", QStringLiteral("Remove"));

    m_select = makeLabel(this, "lblSelect", m_editor.selectText(), false);
    m_candidates = new QComboBox(this);
    m_candidates->setObjectName(QStringLiteral("boxNew"));
    m_candidates->setEditable(false);
    // The width follows the 40 characters set below and not the longest candidate, so filling the
    // box after the scan does not widen the window.
    m_candidates->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_candidates->setMinimumContentsLength(40);
    m_candidates->setMaxVisibleItems(20);
    labelFor(m_select, m_candidates);
    m_enter = makeButton(this, "cmdEnter", QStringLiteral("Enter"));
    // Enter on the chosen candidate enters it, instead of closing the window on it.
    keepEnter(m_candidates, [this] {
        // The key does not pass through cmdEnter, so the condition that disables the button is
        // tested here as well.
        if (m_editor.enterEnabled())
            m_editor.enter();
    });
    // showState hides and shows these three together; their kept room stops the rest of the layout
    // from moving.
    for (QWidget* picker : {static_cast<QWidget*>(m_select), static_cast<QWidget*>(m_candidates),
                            static_cast<QWidget*>(m_enter)})
        keepRoomWhenHidden(picker);

    auto* itemButtons = new QVBoxLayout;
    itemButtons->addWidget(m_add);
    itemButtons->addWidget(m_change);
    itemButtons->addWidget(m_remove);
    itemButtons->addStretch(1);
    auto* items = new QHBoxLayout;
    items->addWidget(m_items, 1);
    items->addLayout(itemButtons);
    auto* picker = new QHBoxLayout;
    picker->addWidget(m_candidates, 1);
    picker->addWidget(m_enter);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_head);
    layout->addLayout(items, 1);
    layout->addWidget(m_select);
    layout->addLayout(picker);
    layout->addLayout(okCancelRow());

    connect(m_items, &QListWidget::itemSelectionChanged, this,
            forward([this] { m_editor.selectItem(selectedRow(*m_items)); }));
    connect(m_candidates, &QComboBox::currentIndexChanged, this,
            forward([this](int index) { m_editor.selectCandidate(index); }));
    // clicked carries a checked flag that the editor has no use for; auto... takes and drops it.
    connect(m_add, &QPushButton::clicked, this, forward([this](auto...) { m_editor.add(); }));
    connect(m_change, &QPushButton::clicked, this, forward([this](auto...) { m_editor.change(); }));
    connect(m_enter, &QPushButton::clicked, this, forward([this](auto...) { m_editor.enter(); }));
    connect(m_remove, &QPushButton::clicked, this, forward([this](auto...) { m_editor.remove(); }));
    // Set before the first activation, so that the head texts of the scan already find paintHead.
    m_editor.onHeadChanged([this] { paintHead(); });
    finishLoad();
}

void BuildWindow::firstActivation() {
    m_editor.PopulateForm();
}

// Moves the focus only when the editor asks for the entry box; otherwise it stays where it is.
void BuildWindow::placeFocus() {
    if (m_editor.takeFocus() == FocusTarget::Entry)
        m_candidates->setFocus();
}

void BuildWindow::paintHead() {
    if (!isVisible())
        return;
    refresh();
    // repaint() draws at once, while the update that setText asks for would wait for the event
    // loop, which does not run again until the scan returns or lets it.
    m_head->repaint();
}

void BuildWindow::showState() {
    setWindowTitle(m_editor.caption());
    const QString head = m_editor.headText();
    // The font and the accessible name are touched only when the text differs, not at each
    // refresh.
    if (m_head->text() != head) {
        m_head->setText(head);
        // The progress texts are bold; the help text that follows them is a note.
        if (m_editor.head() == BuildMenuEditor::Head::Help)
            setNoteFont(*m_head);
        m_items->setAccessibleName(head);
    }
    showItems(*m_items, itemTexts(m_editor.itemTexts()), m_editor.selectedItem());
    // Marks the rows filled in just above, so it has to follow them.
    showInherited(*m_items, m_editor.itemOrigins());
    showItems(*m_candidates, itemTexts(m_editor.candidates()), m_editor.selectedCandidate());
    m_change->setEnabled(m_editor.changeEnabled());
    m_remove->setEnabled(m_editor.removeEnabled());
    m_select->setText(m_editor.selectText());
    m_candidates->setAccessibleName(m_editor.selectText());
    const bool picker = m_editor.pickerVisible();
    m_select->setVisible(picker);
    m_candidates->setVisible(picker);
    m_enter->setVisible(picker);
    m_enter->setEnabled(m_editor.enterEnabled());
}

// Replaces only the build menu; the document's other parts stay as they are.
void BuildWindow::givePart() {
    m_doc.buildMenu = m_editor.part();
}

} // namespace velko
