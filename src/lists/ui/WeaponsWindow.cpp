/*
 * Shows an object's weapons and their hardpoint lists side by side, and runs the steps for adding,
 * changing and removing a weapon through a WeaponsEditor. Most signals go to the editor through
 * forward, and showState then draws lists, candidates and button states from its answers. Changing
 * a hardpoint list takes another path: changeHardpoints opens a second modal window, stores its
 * text in the editor, activates the editor again and refreshes by itself. OK and Cancel are passed
 * to the editor, and givePart assigns its part to the document.
 */
#include "lists/ui/WeaponsWindow.h"

#include "document/Document.h"
#include "lists/ui/EnterHPsWindow.h"
#include "platform/Text.h"
#include "shell/ui/DialogControls.h"
#include "shell/ui/InheritedMark.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace velko {
namespace {

// Makes one of the two parallel lists and ties it to its label. The parameter columns is a minimum
// width in average characters: 44 for the weapons and 28 for the hardpoints.
QListWidget* makeList(QWidget* parent, const char* name, QLabel* label, int columns) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Row k of both lists is one weapon, so the rows are equally high also where a
    // weapon has no hardpoint list.
    list->setUniformItemSizes(true);
    list->setMinimumWidth(list->fontMetrics().averageCharWidth() * columns);
    list->setMinimumHeight(list->fontMetrics().height() * 8);
    labelFor(label, list);
    return list;
}

} // namespace

bool showWeapons(AppState& app, Document& doc, QWidget* parent) {
    WeaponsWindow window(app, doc, parent);
    return window.run();
}

WeaponsWindow::WeaponsWindow(AppState& app, Document& doc, QWidget* parent)
    : ObjectDialog(app, "frmWeapons", QStringLiteral("Weapons"), parent), m_doc(doc),
      m_editor(app, doc) {
    m_head = makeBoldLabel(this, "lblHead", QString());
    QLabel* weaponsLabel = makeLabel(this, "lblWeapons", QStringLiteral("Weapon Names"), false);
    m_weapons = makeList(this, "lstWeapons", weaponsLabel, 44);
    QLabel* hardpointsLabel = makeLabel(this, "lblHPs", QStringLiteral("Hardpoints"), false);
    m_hardpoints = makeList(this, "lstHPs", hardpointsLabel, 28);

    m_addNew = makeButton(this, "cmdAddNew", QStringLiteral("Add New Weapon"));
    m_change = makeButton(this, "cmdChange", QStringLiteral("Change Weapon"));
    m_remove = makeButton(this, "cmdRemove", QStringLiteral("Remove Weapon"));
    m_changeHardpoints = makeButton(this, "cmdChangeHPs", QStringLiteral("Change Hardpoints"));

    m_enterNew = makeLabel(this, "lblEnterNew", QStringLiteral("Select New Weapon File:"), false);
    m_newWeapon = new QComboBox(this);
    m_newWeapon->setObjectName(QStringLiteral("boxNewWeapon"));
    // The box is sized for 40 characters instead of its longest item, so a long file name among
    // the candidates does not widen the window.
    m_newWeapon->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_newWeapon->setMinimumContentsLength(40);
    m_newWeapon->setMaxVisibleItems(20);
    labelFor(m_enterNew, m_newWeapon);
    m_enter = makeButton(this, "cmdEnter", QStringLiteral("Enter"));
    // The three controls of the entry step keep their room while hidden, so the lists above do not
    // change height when showState shows them.
    for (QWidget* step : {static_cast<QWidget*>(m_enterNew), static_cast<QWidget*>(m_newWeapon),
                          static_cast<QWidget*>(m_enter)})
        keepRoomWhenHidden(step);

    // Each list reports its own row to its own editor call, with -1 when it has no current row.
    // Since row k is the same weapon in both, the editor can bring the two selections together,
    // and showState sets both from it.
    connect(m_weapons, &QListWidget::currentRowChanged, this,
            forward([this](int row) { m_editor.selectWeapon(row); }));
    connect(m_hardpoints, &QListWidget::currentRowChanged, this,
            forward([this](int row) { m_editor.selectHardpoints(row); }));
    connect(m_addNew, &QPushButton::clicked, this, forward([this](bool) { m_editor.addNew(); }));
    connect(m_change, &QPushButton::clicked, this, forward([this](bool) { m_editor.change(); }));
    // activated fires when the user picks an item, even the one already current, and not when code
    // sets the index, so filling the box in showState does not count as a choice.
    connect(m_newWeapon, &QComboBox::activated, this,
            forward([this](int index) { m_editor.chooseCandidate(index); }));
    connect(m_enter, &QPushButton::clicked, this, forward([this](bool) { m_editor.enter(); }));
    connect(m_remove, &QPushButton::clicked, this, forward([this](bool) { m_editor.remove(); }));
    connect(m_changeHardpoints, &QPushButton::clicked, this, &WeaponsWindow::changeHardpoints);
    // Enter in the new-weapon box takes the chosen weapon, as the Enter button does.
    keepEnter(m_newWeapon, [this] {
        // A disabled Enter button does not stop the key, so the same condition is tested here.
        if (m_editor.enterEnabled())
            m_editor.enter();
    });

    auto* lists = new QGridLayout;
    lists->addWidget(weaponsLabel, 0, 0);
    lists->addWidget(hardpointsLabel, 0, 1);
    lists->addWidget(m_weapons, 1, 0);
    lists->addWidget(m_hardpoints, 1, 1);
    // The lists share the width 3 to 2 as far as their minimum widths allow: 500 pixels give about
    // 300 to the weapons and 200 to the hardpoints. The stretch on row 1 gives extra height to the
    // lists and not to their labels.
    lists->setColumnStretch(0, 3);
    lists->setColumnStretch(1, 2);
    lists->setRowStretch(1, 1);

    auto* entry = new QHBoxLayout;
    entry->addWidget(m_enterNew);
    entry->addWidget(m_newWeapon, 1);
    entry->addWidget(m_enter);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_head);
    layout->addLayout(lists, 1);
    layout->addLayout(buttonRow({m_addNew, m_change, m_remove, m_changeHardpoints}, true));
    layout->addLayout(entry);
    layout->addLayout(okCancelRow());
    finishLoad();
}

void WeaponsWindow::firstActivation() {
    // Each new heading is painted before the scan that it announces.
    m_editor.activate(false, [this] {
        m_head->setText(fromCp1252(m_editor.headText()));
        // setText alone leaves the drawing to the event loop, which may not run again until the
        // scan is over; repaint draws at once.
        m_head->repaint();
    });
}

void WeaponsWindow::showState() {
    m_head->setText(fromCp1252(m_editor.headText()));
    showItems(*m_weapons, itemTexts(m_editor.weaponItems()), m_editor.selectedWeapon());
    showItems(*m_hardpoints, itemTexts(m_editor.hardpointItems()), m_editor.selectedHardpoints());
    // The marks belong to the rows, so both lists are filled first.
    showInherited(*m_weapons, m_editor.weaponOrigins());
    showInherited(*m_hardpoints, m_editor.hardpointOrigins());
    showItems(*m_newWeapon, itemTexts(m_editor.candidateItems()), m_editor.selectedCandidate());
    m_weapons->setEnabled(m_editor.weaponsListEnabled());
    m_hardpoints->setEnabled(m_editor.hardpointsListEnabled());
    m_change->setEnabled(m_editor.changeEnabled());
    m_remove->setEnabled(m_editor.removeEnabled());
    m_changeHardpoints->setEnabled(m_editor.changeHardpointsEnabled());
    const bool entry = m_editor.newWeaponShown();
    m_enterNew->setVisible(entry);
    m_newWeapon->setVisible(entry);
    m_enter->setVisible(entry);
    m_enter->setEnabled(m_editor.enterEnabled());
}

// Puts the focus where the editor asks: on the weapon list, or on the candidate box when a weapon
// file is to be picked. Stay leaves it where the user has it.
void WeaponsWindow::placeFocus() {
    switch (m_editor.takeFocus()) {
    case FocusTarget::List:
        m_weapons->setFocus();
        break;
    case FocusTarget::Entry:
        m_newWeapon->setFocus();
        break;
    case FocusTarget::Stay:
        break;
    }
}

void WeaponsWindow::changeHardpoints() {
    if (!m_editor.changeHardpointsEnabled())
        return;
    // The test is whether a value came back, not whether it has text. Enter on an empty box gives
    // an empty string, which is stored, while Cancel gives nothing and the editor's list is not
    // set.
    if (const std::optional<std::string> typed =
            showEnterHPs(app(), m_editor.selectedHardpointList(), this))
        m_editor.setSelectedHardpointList(*typed);
    // Runs after Cancel too. The argument is true on this return from the second window and false
    // at the first activation, and no heading callback is passed.
    m_editor.activate(true);
    refresh();
}

bool WeaponsWindow::acceptModel() {
    // The window accepts whatever the editor does here, so OK is never refused, unlike in
    // HardpointsWindow, where a refused field keeps the window open.
    m_editor.ok();
    return true;
}

void WeaponsWindow::cancelModel() {
    m_editor.cancel();
}

void WeaponsWindow::givePart() {
    m_doc.weapons = m_editor.part();
}

} // namespace velko
