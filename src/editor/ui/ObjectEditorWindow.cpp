/*
 * Shows the open object in boxes and turns what the user does there into edits, undo steps and
 * commands. A box's text reaches the form through storeField, which also pushes the undo step and
 * emits objectEdited; commitFields does this for the whole window before a command, a list editor
 * or an undo runs. ObjectEditor carries the commands out and answers with a Next, which follow
 * passes on to the frame, and that may take this window down. The expected order is load,
 * activate, use, closeHandling, detach; after detach the focus handlers leave the document alone.
 */
#include "editor/ui/ObjectEditorWindow.h"

#include "editor/RecoveryWriter.h"
#include "editor/ui/PropertyBox.h"
#include "editor/ui/ShowChangesWindow.h"
#include "game/AppState.h"
#include "lists/ui/HardpointsWindow.h"
#include "lists/ui/MiscWindow.h"
#include "lists/ui/SoundsWindow.h"
#include "lists/ui/WeaponsWindow.h"
#include "platform/Text.h"
#include "shell/RecentObjects.h"
#include "shell/ui/DialogControls.h"
#include "shell/ui/FormUtils.h"
#include "shell/ui/FrameCommands.h"
#include "shell/ui/InheritedMark.h"
#include "shell/ui/KeepIncludesItem.h"
#include "shell/ui/RecentMenu.h"
#include "shell/ui/Resources.h"
#include "techtree/ui/BuildWindow.h"
#include "techtree/ui/DependenciesWindow.h"
#include "techtree/ui/NamesWindow.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <span>

namespace velko {

namespace {

// The index serves kMainProperties, m_boxes and the form's fields alike. Callers use it without a
// check, so the name must be that of a main property.
int fieldOf(std::string_view control) {
    return mainPropertyByControl(control);
}

QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

/// The controls of each area, top to bottom and left to right; this is also the tab order.
constexpr std::string_view kMajors[] = {
    "txtClass",       "txtRace",           "txtBuildTime",     "txtOfficers",
    "txtShields",     "txtShieldRecharge", "txtMaxSpecEnergy", "txtSpecEnergyRecharge",
    "txtAttackPower", "txtIntrinsicValue", "txtStatClass",
};
constexpr std::string_view kCosts[] = {"txtCostCrew", "txtCostDilithium", "txtCostLatinum",
                                       "txtCostMetal", "txtCostBiomatter"};
constexpr std::string_view kHitpoints[] = {"txtHPWeapons", "txtHPShields", "txtHPEngines",
                                           "txtHPLifeSupport", "txtHPSensors"};
constexpr std::string_view kDistribution[] = {
    "txtDistWeapons", "txtDistShields", "txtDistEngines", "txtDistLifeSupport",
    "txtDistSensors", "txtDistHull",    "txtDistCrew"};

/// Where a group's labels sit: beside their boxes, one row each, or above them, one
/// column each.
enum class Arrangement { Rows, Columns };

/// One area of boxes in its frame's grid. The groups in this order, each in the order of
/// its controls, are also the tab order.
struct BoxGroup {
    std::span<const std::string_view> controls;
    Arrangement arrangement;
    /// Grid cell of the first label.
    int row;
    int column;
    /// Box width in average character widths; no maximum when 0.
    int minChars;
    int maxChars;
};
constexpr BoxGroup kMajorsGroup{kMajors, Arrangement::Rows, 0, 0, 18, 0};
constexpr BoxGroup kCostsGroup{kCosts, Arrangement::Columns, 0, 0, 8, 12};
// Both groups start at row 1, under their headings in row 0. Hitpoints take columns 0 and 1 for
// labels and boxes, distribution takes 3 and 4, and column 2 stays between them.
constexpr BoxGroup kHitpointsGroup{kHitpoints, Arrangement::Rows, 1, 0, 8, 12};
constexpr BoxGroup kDistributionGroup{kDistribution, Arrangement::Rows, 1, 3, 8, 12};

/// Opens a list editor as a modal dialog over the window; gives whether it closed with OK.
using OpenListEditor = bool (*)(AppState&, Document&, QWidget*);
/// The part of the object a list editor changes.
using PartOf = ObjectPart (*)(const Document&);

/// The list editors, each reached by a button and by an item of the Properties menu; an
/// OK that changed the editor's part is a step named after the editor's window.
struct ListEditorItem {
    const char* button;
    const char* buttonCaption;
    const char* menuItem;
    const char* menuCaption;
    QKeyCombination shortcut;
    OpenListEditor open;
    const char* step;
    PartOf part;
};
// A row's index is what the button and the menu item hand to openListEditor, and both are built by
// walking this table, so a new editor needs one row here. The part must be the one its dialog
// changes: it is compared to decide whether there is a step to undo.
const ListEditorItem kListEditors[] = {
    {"cmdWeapons", "Edit Weapons", "mnuWeapons", "&Weapons", Qt::CTRL | Qt::Key_W, showWeapons,
     "Weapons", [](const Document& doc) { return ObjectPart(doc.weapons); }},
    {"cmdTechTree", "Edit Dependencies", "mnuDependencies", "&Dependencies", Qt::CTRL | Qt::Key_D,
     showDependencies, "Dependencies", [](const Document& doc) { return ObjectPart(doc.trees); }},
    {"cmdHardpoints", "Edit Hardpoints", "mnuHardpoints", "&Hardpoints", Qt::CTRL | Qt::Key_H,
     showHardpoints, "Hardpoints", [](const Document& doc) { return ObjectPart(doc.hardpoints); }},
    {"cmdBuild", "Edit Build Menu", "mnuBuild", "&Build Menu", Qt::CTRL | Qt::Key_B, showBuildMenu,
     "Build Menu Options", [](const Document& doc) { return ObjectPart(doc.buildMenu); }},
    {"cmdMisc", "Add/Edit Other", "mnuMisc", "&Misc", Qt::CTRL | Qt::Key_M, showMisc,
     "Other Options", [](const Document& doc) { return ObjectPart(doc.misc); }},
    {"cmdSounds", "Edit Sounds", "mnuSounds", "&Sounds", Qt::CTRL | Qt::Key_U, showSoundsEditor,
     "Sounds", [](const Document& doc) { return ObjectPart(doc.sounds); }},
    {"cmdNames", "Edit Names", "mnuNames", "N&ames", Qt::CTRL | Qt::Key_A, showCraftNames, "Names",
     [](const Document& doc) { return ObjectPart(doc.craftNames); }},
};

/// The largest picture shown at its own size; larger ones are scaled down to fit.
constexpr QSize kImageBox(320, 240);

} // namespace

// The order counts: the menus read m_editor, and connectUndo ends by showing the undo state in the
// Edit items, which buildMenus has to have made.
ObjectEditorWindow::ObjectEditorWindow(AppState& app, Document& doc, FrameCommands& frame,
                                       QWidget* parent)
    : QWidget(parent), m_editor(app, doc), m_frame(frame),
      m_undo(std::make_unique<ObjectUndoStack>(*this)) {
    setObjectName(QStringLiteral("frmViewODF"));
    setWindowTitle(QStringLiteral("Object Definitions"));
    buildControls();
    buildMenus();
    connectUndo();
    SetFonts(*this);
}

// Boxes may still report focus changes while they are destroyed; the flag makes onEntered and
// onLeft return at once.
ObjectEditorWindow::~ObjectEditorWindow() {
    m_detached = true;
}

// The writer gets a function, not a record, so the record is made from the boxes as they are when
// it is called.
void ObjectEditorWindow::keepForRecovery(RecoveryStore& store) {
    m_recovery = std::make_unique<RecoveryWriter>(m_editor.app(), store, [this] {
        // The boxes' texts as typed so far, each a step that the box's further typing
        // merges into; a box being edited stays so (its Undo is its own). The storing is
        // no new change.
        m_storingForRecovery = true;
        // Storing a box pushes a step and emits objectEdited, and both lead to noteChange. Without
        // the flag around this loop, making a record would itself count as a change that needs
        // another record.
        for (int i = 0; i < kMainPropertyCount; ++i)
            storeField(i, false);
        m_storingForRecovery = false;
        return m_editor.recoveryRecord();
    });
    // The writer is the connection's context, so the connection goes with it when endRecovery
    // resets it.
    connect(this, &ObjectEditorWindow::objectEdited, m_recovery.get(), [this] { noteChange(); });
}

// The editor takes the record before the stack is cleared: clearing can emit indexChanged, and its
// handler asks recovered() before it decides to discard the recovery file.
void ObjectEditorWindow::recover(const RecoveryRecord& record) {
    m_editor.recover(record);
    // Recovered work is changed until a save writes it; no undo goes back past it.
    m_undo->clear();
    // Clearing leaves a QUndoStack clean; this takes the clean state away, so isClean stays false
    // until setClean is called.
    m_undo->resetClean();
    showForm();
    if (m_recovery) {
        // Stored at once, because the holder removes the record this work came from right after
        // recover returns. An exception here leaves that record where it is.
        m_recovery->changed();
        m_recovery->flush();
    }
}

// Once the writer is reset, noteChange does nothing, so later edits leave no new recovery file
// behind.
void ObjectEditorWindow::endRecovery() {
    if (m_recovery)
        m_recovery->discard();
    m_recovery.reset();
}

// Typing, objectEdited and the undo stack's index all end up here. Nothing is noted without a
// writer, after the window was detached, or while a record is being made.
void ObjectEditorWindow::noteChange() {
    if (m_recovery && !m_detached && !m_storingForRecovery)
        m_recovery->changed();
}

// The connections belong to the stack object, so this has to run again whenever m_undo is
// replaced, after the old stack was disconnected. The handler looks at m_undo when it runs, not at
// the stack it was connected to.
void ObjectEditorWindow::connectUndo() {
    connect(m_undo.get(), &QUndoStack::indexChanged, this, [this] {
        showUndoState();
        // Back at the object as loaded or saved: nothing to recover.
        if (m_recovery && !m_detached && !m_storingForRecovery && m_undo->isClean() &&
            !m_editor.recovered())
            m_recovery->discard();
        else
            noteChange();
    });
    connect(m_undo.get(), &QUndoStack::cleanChanged, this, &ObjectEditorWindow::showChanged);
    showUndoState();
}

void ObjectEditorWindow::showUndoState() {
    showSteps(m_edit, m_undo->canUndo(), m_undo->undoText(), m_undo->canRedo(), m_undo->redoText());
}

// Recovered work counts as changed whatever the stack says, since it differs from what is on disk.
bool ObjectEditorWindow::changed() const {
    return m_editor.recovered() || !m_undo->isClean();
}

// Qt replaces the "[*]" in a title by the modified mark while windowModified is set, so title and
// flag follow the same value.
void ObjectEditorWindow::showChanged() {
    const bool mark = changed();
    setWindowTitle(fromCp1252(m_editor.form().caption) +
                   (mark ? QStringLiteral(" [*]") : QString()));
    setWindowModified(mark);
}

// Gives the stack away once: the flag that run sets after a save is cleared by the exchange, and a
// second call returns null, as does a call after another command.
std::unique_ptr<ObjectUndoStack> ObjectEditorWindow::takeUndoAfterSave() {
    if (!std::exchange(m_savedForReload, false))
        return nullptr;
    // Disconnected first, so that the stack, once it belongs to another window, no longer calls
    // into this one.
    disconnect(m_undo.get(), nullptr, this, nullptr);
    // The window goes; a stack of its own keeps it working until then.
    auto stack = std::exchange(m_undo, std::make_unique<ObjectUndoStack>(*this));
    connectUndo();
    return stack;
}

// Makes the saved state the clean one: a stack handed over at index 3 is clean there, and an undo
// to 2 marks the object as changed again. The window is set before that, so the steps act on this
// one and not on the window being replaced.
void ObjectEditorWindow::adoptUndo(std::unique_ptr<ObjectUndoStack> stack) {
    disconnect(m_undo.get(), nullptr, this, nullptr);
    m_undo = std::move(stack);
    m_undo->setWindow(*this);
    // Called while the stack is not connected, so the change of the clean state does not reach the
    // handlers; showChanged is therefore called by hand below.
    m_undo->setClean();
    connectUndo();
    showChanged();
}

// Puts a part into the document and reports the edit without pushing a step, unlike
// openListEditor.
void ObjectEditorWindow::applyPart(const ObjectPart& part) {
    putPart(m_editor.app(), m_editor.document(), part);
    emit objectEdited();
}

// Sets box and form together and pushes no step. With both holding the same text, the next
// storeField finds no difference and adds none either.
void ObjectEditorWindow::retype(int field, const QString& text, bool takeBackLine) {
    PropertyBox* box = m_boxes[static_cast<size_t>(field)];
    box->setText(text);
    box->setCursorPosition(0);
    m_editor.form().type(field, text);
    box->markTaken();
    emit objectEdited();
    // onLeft can add a line for a box along with storing its text, so taking such an edit back has
    // to remove the line too.
    if (takeBackLine)
        m_editor.takeBackAddedLine(field);
    else
        // As leaving the box does: a box without a line gets one.
        m_editor.AddToODF(field);
}

// Text typed but not yet stored becomes a step first, so Undo takes back that typing and not the
// edit before it. Redo then finds nothing to do, because pushing onto a QUndoStack drops the steps
// that were undone.
void ObjectEditorWindow::undoOrRedo(bool undo) {
    commitFields();
    if (undo)
        m_undo->undo();
    else
        m_undo->redo();
}

// Registers the box in m_boxes, which makeLabel and the handlers index by field; it must run
// before makeLabel for the same field.
PropertyBox* ObjectEditorWindow::makeBox(int field) {
    const MainProperty& p = kMainProperties[static_cast<size_t>(field)];
    auto* box = new PropertyBox(field, this);
    box->setObjectName(text(p.control));
    box->setAccessibleName(text(p.accessible));
    connect(box, &PropertyBox::entered, this, &ObjectEditorWindow::onEntered);
    connect(box, &PropertyBox::left, this, &ObjectEditorWindow::onLeft);
    // textChanged also fires when the program sets the text, so the inherited mark follows undo
    // and loading. textEdited, connected next, fires for the user's typing alone, which is what
    // recovery has to hear of.
    connect(box, &QLineEdit::textChanged, this, [this, field] { showOrigin(field); });
    connect(box, &QLineEdit::textEdited, this, &ObjectEditorWindow::noteChange);
    m_boxes[static_cast<size_t>(field)] = box;
    return box;
}

QLabel* ObjectEditorWindow::makeLabel(int field) {
    const MainProperty& p = kMainProperties[static_cast<size_t>(field)];
    auto* label = new QLabel(text(p.label), this);
    label->setBuddy(m_boxes[static_cast<size_t>(field)]);
    return label;
}

void ObjectEditorWindow::buildControls() {
    const int chars = fontMetrics().averageCharWidth();
    std::vector<PropertyBox*> tabOrder;

    // Label, box and, where the property has one, its hint, placed as the group says.
    auto addGroup = [&](QGridLayout* grid, const BoxGroup& group) {
        int row = group.row;
        int column = group.column;
        for (std::string_view control : group.controls) {
            const int field = fieldOf(control);
            PropertyBox* box = makeBox(field);
            box->setMinimumWidth(chars * group.minChars);
            if (group.maxChars > 0)
                box->setMaximumWidth(chars * group.maxChars);
            QLabel* label = makeLabel(field);
            if (control == "txtOfficers") {
                label->setObjectName(QStringLiteral("lblOfficers"));
                // Kept because showForm replaces its text with the one the form holds for the
                // object.
                m_officersLabel = label;
            }
            tabOrder.push_back(box);
            // Label above, box below, then one column on. The continue also passes over the hint,
            // so a group in columns shows none.
            if (group.arrangement == Arrangement::Columns) {
                grid->addWidget(label, row, column);
                grid->addWidget(box, row + 1, column);
                ++column;
                continue;
            }
            grid->addWidget(label, row, column);
            grid->addWidget(box, row, column + 1);
            const std::string_view hint = kMainProperties[static_cast<size_t>(field)].hint;
            if (!hint.empty())
                grid->addWidget(new QLabel(text(hint), this), row, column + 2);
            ++row;
        }
        // The first free row for a group in rows: the 11 main properties start at 0 and give 11. A
        // group in columns gives back its starting row.
        return row;
    };

    auto* majors = new QGroupBox(QStringLiteral("Main Properties"), this);
    majors->setObjectName(QStringLiteral("fraMajors"));
    auto* majorsGrid = new QGridLayout(majors);
    // The free row below the boxes takes the spare height, which keeps the rows together at the
    // top.
    majorsGrid->setRowStretch(addGroup(majorsGrid, kMajorsGroup), 1);
    majorsGrid->setColumnStretch(1, 1);

    auto* costs = new QGroupBox(QStringLiteral("Costs"), this);
    costs->setObjectName(QStringLiteral("fraCosts"));
    addGroup(new QGridLayout(costs), kCostsGroup);

    // Damage taken: the hitpoints column and the distribution column under their
    // headings, then the note.
    auto* damage = new QGroupBox(QStringLiteral("Damage Taken"), this);
    damage->setObjectName(QStringLiteral("fraDamage"));
    auto* damageGrid = new QGridLayout(damage);
    QFont headingFont = font();
    headingFont.setBold(true);
    for (const auto& [heading, group] :
         {std::pair{QStringLiteral("Hitpoints"), kHitpointsGroup},
          std::pair{QStringLiteral("Distribution"), kDistributionGroup}}) {
        auto* title = new QLabel(heading, damage);
        title->setFont(headingFont);
        // Each heading spans the label and box columns of its group: 0 and 1, then 3 and 4.
        damageGrid->addWidget(title, 0, group.column, 1, 2);
        addGroup(damageGrid, group);
    }
    damageGrid->setColumnMinimumWidth(2, chars * 3);
    auto* note = new QLabel(QStringLiteral("*Damage distribution values are percentages. "
                                           "If present, they must add up to 100."),
                            damage);
    note->setWordWrap(true);
    // The seven distribution boxes fill rows 1 to 7, so the note goes into row 8 across columns 0
    // to 4 and row 9 takes the spare height. A longer group would need both numbers raised.
    damageGrid->addWidget(note, 8, 0, 1, 5);
    damageGrid->setRowStretch(9, 1);

    auto* rightColumn = new QVBoxLayout;
    rightColumn->addWidget(costs);
    rightColumn->addWidget(damage, 1);

    // The ship picture.
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("imgImage"));
    m_image->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_image->setAccessibleName(QStringLiteral("Ship image"));

    auto* top = new QHBoxLayout;
    top->addWidget(majors, 0);
    top->addLayout(rightColumn, 0);
    top->addWidget(m_image, 0, Qt::AlignTop);
    top->addStretch(1);

    // The two tooltips, the verbose one in a wider box.
    auto* tooltips = new QGridLayout;
    const int tooltip = fieldOf("txtTooltip");
    const int verbose = fieldOf("txtVerboseTooltip");
    PropertyBox* tooltipBox = makeBox(tooltip);
    PropertyBox* verboseBox = makeBox(verbose);
    tooltips->addWidget(makeLabel(tooltip), 0, 0);
    tooltips->addWidget(tooltipBox, 0, 1);
    tooltips->addWidget(makeLabel(verbose), 1, 0);
    tooltips->addWidget(verboseBox, 1, 1, 1, 2);
    // The short tooltip's box has column 1 and the verbose one columns 1 and 2, so the spare width
    // goes 2 parts to the first and all 5 to the second.
    tooltips->setColumnStretch(1, 2);
    tooltips->setColumnStretch(2, 3);
    tabOrder.push_back(tooltipBox);
    tabOrder.push_back(verboseBox);

    auto* buttons = new QHBoxLayout;
    for (size_t i = 0; i < std::size(kListEditors); ++i) {
        const ListEditorItem& item = kListEditors[i];
        QPushButton* button =
            makeButton(this, item.button, QString::fromLatin1(item.buttonCaption));
        button->setAutoDefault(false);
        // The index is captured by value, as the loop variable is gone by the time the button is
        // clicked.
        connect(button, &QPushButton::clicked, this, [this, i] { openListEditor(i); });
        buttons->addWidget(button);
        m_buttons.push_back(button);
    }
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(tooltips);
    layout->addLayout(buttons);
    layout->addStretch(1);

    // Tab order: the boxes group by group, then the tooltips, then the buttons.
    QWidget* previous = nullptr;
    // setTabOrder links two widgets at a time, so the last one is remembered; the first is merely
    // noted.
    auto chain = [&previous](QWidget* next) {
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    };
    for (PropertyBox* box : tabOrder)
        chain(box);
    for (QPushButton* button : m_buttons)
        chain(button);
}

void ObjectEditorWindow::buildMenus() {
    m_fileMenu = new QMenu(QStringLiteral("&File"), this);
    m_fileMenu->setObjectName(QStringLiteral("mnuVFile"));
    auto addItem = [](QMenu* menu, const char* name, const char* caption,
                      QKeyCombination shortcut) {
        QAction* action = menu->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(QKeySequence(shortcut));
        return action;
    };
    QAction* newItem =
        addItem(m_fileMenu, "mnuVNew", "&New Object Wizard...", Qt::CTRL | Qt::Key_N);
    QAction* openItem = addItem(m_fileMenu, "mnuVOpen", "&Open", Qt::CTRL | Qt::Key_O);
    m_saveAction = addItem(m_fileMenu, "mnuVSave", "&Save", Qt::CTRL | Qt::Key_S);
    // Save, Show Changes and the Properties menu with its items start disabled, and activate turns
    // them on as the editor allows.
    m_saveAction->setEnabled(false);
    m_showChangesAction = addItem(m_fileMenu, "mnuVShowChanges", "Show &Changes...",
                                  Qt::CTRL | Qt::SHIFT | Qt::Key_C);
    m_showChangesAction->setEnabled(false);
    QAction* restoreItem = addItem(m_fileMenu, "mnuVRestore", "&Restore Last Save...",
                                   Qt::CTRL | Qt::SHIFT | Qt::Key_R);
    m_fileMenu->addSeparator();
    QAction* exitItem = addItem(m_fileMenu, "mnuVExit", "E&xit", Qt::CTRL | Qt::Key_X);
    m_edit = makeEditMenu(this, "mnuV");
    connect(m_edit.undo, &QAction::triggered, this, [this] { undoOrRedo(true); });
    connect(m_edit.redo, &QAction::triggered, this, [this] { undoOrRedo(false); });
    // Without a list of recent objects the menu gets no such items. The handler goes the way of
    // run, but by hand, because openFile takes a path and run accepts commands without arguments.
    if (RecentObjects* recent = m_frame.recentObjects())
        addRecentItems(*m_fileMenu, exitItem, *recent, [this, recent](const QString& path) {
            if (!recent->stillThere(path))
                return;
            commitFields();
            const ObjectEditor::Next next = m_editor.openFile(path);
            if (next == ObjectEditor::Next::Stay)
                focusRefusedBox();
            follow(next);
        });

    connect(newItem, &QAction::triggered, this, [this] { run(&ObjectEditor::newObjectWizard); });
    connect(openItem, &QAction::triggered, this, [this] { run(&ObjectEditor::open); });
    connect(m_saveAction, &QAction::triggered, this, [this] { run(&ObjectEditor::save); });
    connect(exitItem, &QAction::triggered, this, [this] { run(&ObjectEditor::exit); });
    // The boxes are stored first so that document and form agree with the screen. No command runs,
    // so there is no Next to follow.
    connect(m_showChangesAction, &QAction::triggered, this, [this] {
        commitFields();
        showSaveChanges(m_editor.app(), m_editor.document(), m_editor.form(), this);
    });
    connect(restoreItem, &QAction::triggered, this,
            [this] { run(&ObjectEditor::restoreLastSave); });

    m_propertiesMenu = new QMenu(QStringLiteral("&Properties"), this);
    m_propertiesMenu->setObjectName(QStringLiteral("mnuProperties"));
    m_propertiesMenu->menuAction()->setObjectName(QStringLiteral("mnuProperties"));
    m_propertiesMenu->menuAction()->setEnabled(false);
    for (size_t i = 0; i < std::size(kListEditors); ++i) {
        const ListEditorItem& item = kListEditors[i];
        QAction* action = addItem(m_propertiesMenu, item.menuItem, item.menuCaption, item.shortcut);
        action->setEnabled(false);
        connect(action, &QAction::triggered, this, [this, i] { openListEditor(i); });
        m_propertyActions.push_back(action);
    }
    m_fileMenu->menuAction()->setObjectName(QStringLiteral("mnuVFile"));

    m_optionsMenu = new QMenu(QStringLiteral("&Options"), this);
    m_optionsMenu->setObjectName(QStringLiteral("mnuVOptions"));
    m_optionsMenu->menuAction()->setObjectName(QStringLiteral("mnuVOptions"));
    QAction* whereUsedItem =
        addItem(m_optionsMenu, "mnuVWhereUsed", "Where &Used...", Qt::CTRL | Qt::SHIFT | Qt::Key_U);
    QAction* findItem = addItem(m_optionsMenu, "mnuVFindInFiles", "&Find in Game Files...",
                                Qt::CTRL | Qt::SHIFT | Qt::Key_F);
    addKeepIncludesItem(*m_optionsMenu, m_editor.app(), "mnuVKeepIncludes");
    // The path is read when the item is chosen: the menus are built in the constructor, before
    // load has run.
    connect(whereUsedItem, &QAction::triggered, this,
            [this] { m_frame.showWhereUsed(m_editor.document().OdfPath); });
    connect(findItem, &QAction::triggered, this, [this] { m_frame.showFindInGameFiles(); });
}

void ObjectEditorWindow::openListEditor(size_t item) {
    const ListEditorItem& editor = kListEditors[item];
    // The boxes are copied first, so that what the user typed is not lost behind the
    // dialog.
    commitFields();
    ObjectPart before = editor.part(m_editor.document());
    const bool ok = editor.open(m_editor.app(), m_editor.document(), this);
    // Sent whatever the dialog returned; the tests below decide only about the undo step.
    emit objectEdited();
    // The dialog is modal and runs its own event loop, so the window may have been detached by the
    // time it returns. No step is pushed then.
    if (!ok || m_detached)
        return;
    ObjectPart after = editor.part(m_editor.document());
    // An OK that left the part as it was gives no step; otherwise Undo would have one that changes
    // nothing.
    if (samePart(before, after))
        return;
    before = partBeforeOk(m_editor.app(), m_editor.document(), std::move(before), after);
    m_undo->pushPart(QString::fromLatin1(editor.step), std::move(before), std::move(after));
}

void ObjectEditorWindow::load(const std::optional<QString>& file) {
    m_editor.load(file);
    showForm();
}

// On false the actions stay disabled, and the holder drops the window without showing it.
bool ObjectEditorWindow::activate() {
    if (!m_editor.activate())
        return false;
    m_saveAction->setEnabled(m_editor.saveEnabled());
    m_showChangesAction->setEnabled(m_editor.saveEnabled());
    m_propertiesMenu->menuAction()->setEnabled(m_editor.propertiesEnabled());
    for (QAction* action : m_propertyActions)
        action->setEnabled(m_editor.propertiesEnabled());
    return true;
}

// What was typed is stored before the editor decides about closing, so it counts as part of the
// object. A detached window skips this, because the document may already belong to the next one.
// When closing is refused, the box at fault, if there is one, gets the focus.
bool ObjectEditorWindow::closeHandling() {
    if (!m_detached)
        commitFields();
    const bool closes = m_editor.closeHandling();
    if (!closes)
        focusRefusedBox();
    return closes;
}

void ObjectEditorWindow::focusRefusedBox() {
    if (const std::optional<int> field = m_editor.takeRefusedBox())
        m_boxes[static_cast<size_t>(*field)]->setFocus(Qt::OtherFocusReason);
}

// Nothing here sets the flag back, so a detached window stays so. The holder calls this before the
// next window loads into the shared document.
void ObjectEditorWindow::detach() {
    m_detached = true;
}

void ObjectEditorWindow::focusFirstBox() {
    focusBox(fieldOf("txtClass"));
}

// False when no box belongs to that line, and the focus then stays where it is.
bool ObjectEditorWindow::focusBoxAt(const QString& file, int line) {
    const std::optional<int> field = m_editor.fieldAt(file, line);
    if (!field)
        return false;
    focusBox(*field);
    return true;
}

void ObjectEditorWindow::focusBox(int field) {
    PropertyBox* box = m_boxes[static_cast<size_t>(field)];
    // Moved to the start first, because onEntered selects from the cursor when nothing is
    // selected.
    box->setCursorPosition(0);
    box->setFocus(Qt::OtherFocusReason);
    // Selected here as well: while the frame is not yet active, the focus reaches the box
    // only with the frame's activation, which is no entering.
    onEntered(field);
}

void ObjectEditorWindow::showForm() {
    const FormState& form = m_editor.form();
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        // A recovered box may hold a typed text its line cannot carry: shown as typed.
        m_boxes[i]->setText(form.fields[i].shown());
        m_boxes[i]->setCursorPosition(0);
        m_boxes[i]->setEnabled(form.fields[i].enabled);
        // Called for each box even though textChanged leads here too: QLineEdit sends no signal
        // when the new text equals the old one, while the origin may still differ.
        showOrigin(static_cast<int>(i));
    }
    const QString officers = fromCp1252(form.officersLabel);
    m_officersLabel->setText(officers);
    // The box takes the label's wording as its accessible name, which storeField also uses to name
    // the undo step.
    m_boxes[static_cast<size_t>(fieldOf("txtOfficers"))]->setAccessibleName(officers);
    // An icon id of 0 leaves the window icon as it is. An id without a resource is reported, and
    // the form is shown all the same.
    if (form.iconId != 0) {
        const QIcon icon = resourceIcon(form.iconId);
        if (icon.isNull())
            m_editor.app().ReportHandledError(
                QStringLiteral("RaceSpecific - probably LoadRes - "),
                fromCp1252(m_editor.document().ObjectName),
                QStringLiteral("The program has no icon resource %1.").arg(form.iconId));
        else
            setWindowIcon(icon);
    }
    if (form.image.isNull()) {
        m_image->clear();
    } else {
        QImage picture = form.image;
        // A picture of 640 by 240 is shown at 320 by 120; one of 100 by 80 fits and keeps its
        // size.
        if (picture.width() > kImageBox.width() || picture.height() > kImageBox.height())
            picture = picture.scaled(kImageBox, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        m_image->setPixmap(QPixmap::fromImage(picture));
    }
    m_image->setVisible(form.imageVisible);
    for (PropertyBox* box : m_boxes)
        box->markTaken();
    showChanged();
}

// Moves one box's text into the form. The form's text is the measure: if the box shows the same,
// there is no step and no signal, so repeated calls do no harm. The old text is read before type
// replaces it, as the step needs both. With take false the box is not marked as taken, which
// leaves a box that is being edited in that state.
void ObjectEditorWindow::storeField(int field, bool take) {
    PropertyBox* box = m_boxes[static_cast<size_t>(field)];
    const QString shown = box->text();
    const QString before = m_editor.form().fields[static_cast<size_t>(field)].shown();
    if (take)
        box->markTaken();
    if (shown == before)
        return;
    m_editor.form().type(field, shown);
    m_undo->pushBoxEdit(box->accessibleName(), field, before, shown);
    emit objectEdited();
}

void ObjectEditorWindow::showOrigin(int field) {
    PropertyBox& box = *m_boxes[static_cast<size_t>(field)];
    const FieldState& state = m_editor.form().fields[static_cast<size_t>(field)];
    // The note is worked out from the text in the box, which may be ahead of the form, so the mark
    // changes while the user types.
    showInherited(box, state.inheritedNote(box.text()));
}

void ObjectEditorWindow::storeFields() {
    for (int i = 0; i < kMainPropertyCount; ++i)
        storeField(i);
}

// A shortcut can start a command while a box still has the focus, so that box is treated as left,
// which may also add its line. The rest are then stored by text; for the box just handled
// storeField finds nothing new. While detached or quiet, onLeft does nothing but storeFields still
// runs, so closeHandling tests m_detached before it calls this.
void ObjectEditorWindow::commitFields() {
    if (auto* box = qobject_cast<PropertyBox*>(focusWidget()); box && isAncestorOf(box))
        onLeft(box->field());
    storeFields();
}

// The two tooltip boxes are left out: their cursor stays where it was put and nothing is selected.
// The quiet flag covers the time when the holder places and activates the window.
void ObjectEditorWindow::onEntered(int field) {
    if (m_detached || m_quiet || field == fieldOf("txtTooltip") ||
        field == fieldOf("txtVerboseTooltip"))
        return;
    PropertyBox* box = m_boxes[static_cast<size_t>(field)];
    const std::optional<int> length = ObjectEditor::selFocusLength(int(box->text().size()));
    if (!length)
        return;
    // The selection keeps its start if there is one, else it begins at the cursor; selFocusLength
    // decides how far it reaches, or that there is none.
    const int start = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    box->setSelection(start, *length);
}

void ObjectEditorWindow::onLeft(int field) {
    if (m_detached || m_quiet)
        return;
    // Stored first, so that the step for the text is on the stack before noteLineAdded tells the
    // stack about a line.
    storeField(field);
    // A box without a line gets one, which the next save writes.
    const size_t lines = m_editor.document().keyLines.OdfProps.size();
    m_editor.AddToODF(field);
    // The number of lines tells whether one was added: 40 before and 41 after is reported, 40 and
    // 40 is not. This also catches a line added for a box whose text did not change.
    if (m_editor.document().keyLines.OdfProps.size() != lines) {
        m_undo->noteLineAdded(field);
        emit objectEdited();
    }
}

// The common path of the menu commands. Boxes are stored before the command, so it works on what
// the screen shows, and follow comes last because the window may be gone after it.
void ObjectEditorWindow::run(ObjectEditor::Next (ObjectEditor::*command)()) {
    commitFields();
    const ObjectEditor::Next next = (m_editor.*command)();
    // Set before follow, since opening the replacement window makes the holder ask for the undo
    // stack while follow is still running. Assigned for each command, so a value left from an
    // earlier save does not survive.
    m_savedForReload = command == &ObjectEditor::save && next == ObjectEditor::Next::ReloadSaved;
    if (next == ObjectEditor::Next::Stay)
        focusRefusedBox();
    follow(next);
}

void ObjectEditorWindow::follow(ObjectEditor::Next next) {
    // Each step below may take this window down; it touches nothing of it afterwards.
    FrameCommands& frame = m_frame;
    switch (next) {
    case ObjectEditor::Next::Stay:
        return;
    case ObjectEditor::Next::ReloadSaved:
        frame.openEditorWindow(m_editor.document().OdfPath);
        return;
    case ObjectEditor::Next::OpenOther:
        frame.openEditorWindow(std::nullopt);
        return;
    case ObjectEditor::Next::CloseThenWizard:
        emit closeRequested();
        frame.showWizard();
        return;
    case ObjectEditor::Next::CloseFrame:
        frame.closeMainWindow();
        return;
    case ObjectEditor::Next::Close:
        emit closeRequested();
        return;
    case ObjectEditor::Next::OpenFile:
        // The path is passed as a copy of its own, so it does not depend on this window's editor
        // while the frame replaces the window.
        frame.openEditorWindow(QString(m_editor.nextFile()));
        return;
    }
}

} // namespace velko
