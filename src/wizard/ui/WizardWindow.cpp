/*
 * Builds the four wizard pages once, passes the user's actions to an ObjectWizard and copies that
 * object's state back into the widgets. The wizard's draft holds the real values. Boxes, lists and
 * radio buttons only report changes to it, and showState writes the draft and the derived labels
 * back. File name boxes take an extra path: losing the focus records a pending check, which runs
 * from the event loop or at the start of Next or Back, whichever comes first. Next and Back go
 * through only after these checks pass, then refresh the window and only then move the focus.
 */
#include "wizard/ui/WizardWindow.h"

#include "platform/qt/DialogText.h"
#include "shell/ui/DialogControls.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <algorithm>
#include <utility>

namespace velko {

namespace {

// Indexed by the same value number (0..3) as wireframeBox and buildButtonBox, so this order has to
// match theirs. The letters appear only in accessible names.
const QString kValueNames[kValuesPerRow] = {QStringLiteral("U"), QStringLiteral("V"),
                                            QStringLiteral("W"), QStringLiteral("H")};

/// A step's explanation at the top of its page.
QLabel* stepText(QWidget* parent, const char* name, const QString& text) {
    QLabel* label = makeLabel(parent, name, toDisplayLineBreaks(text));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

/// Focus changes that are the user leaving a box (not a message box or a menu taking the
/// focus for a while).
bool leavesTheBox(Qt::FocusReason reason) {
    // OtherFocusReason is the reason that runCheck and applyFocus give to setFocus, so a file name
    // box losing the focus to one of those calls counts as left too.
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason ||
           reason == Qt::OtherFocusReason;
}

} // namespace

// showState uses the buttons, lists, labels and all thirty boxes without a null check, so
// everything is created before finishLoad ends the constructor.
WizardWindow::WizardWindow(AppState& app, QWidget* parent)
    : ObjectDialog(app, "frmWizard", QStringLiteral("Create New Object Wizard"), parent),
      m_wizard(app) {
    m_steps = new QStackedWidget(this);
    m_steps->setObjectName(QStringLiteral("stkSteps"));
    // The order of these four calls fixes the page indexes: showState shows step n at index n - 1,
    // so step 4 is index 3.
    m_steps->addWidget(buildStep1());
    m_steps->addWidget(buildStep2());
    m_steps->addWidget(buildStep3());
    m_steps->addWidget(buildStep4());

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    m_prevButton = makeButton(this, "cmdPrev", ObjectWizard::backCaption());
    m_nextButton = makeButton(this, "cmdNext", ObjectWizard::nextCaption());
    // As the default button, Next is also pressed by Enter in a text box. The focus does not move
    // then, which is why onNext looks at the focused box itself.
    m_nextButton->setDefault(true);
    m_exitButton = makeButton(this, "cmdCancel", QStringLiteral("Exit"));
    // A click on Exit leaves a file name box without its check: Exit writes nothing.
    m_exitButton->setFocusPolicy(Qt::TabFocus);
    // Next and Finish share the button: it keeps the width of the wider caption.
    m_nextButton->setMinimumWidth(
        std::max(m_nextButton->sizeHint().width(),
                 m_nextButton->fontMetrics().horizontalAdvance(ObjectWizard::finishCaption()) +
                     m_nextButton->fontMetrics().averageCharWidth() * 6));
    // onBack and onNext call refresh themselves, because the focus may move only after the new
    // state is shown. They are therefore connected directly, without the forward wrapper the input
    // controls use.
    connect(m_prevButton, &QPushButton::clicked, this, &WizardWindow::onBack);
    connect(m_nextButton, &QPushButton::clicked, this, &WizardWindow::onNext);
    connect(m_exitButton, &QPushButton::clicked, this, &WizardWindow::pressCancel);

    QHBoxLayout* buttons = buttonRow({m_prevButton, m_nextButton});
    buttons->addSpacing(fontMetrics().averageCharWidth() * 3);
    buttons->addWidget(m_exitButton);

    auto* layout = new QVBoxLayout(this);
    // The pages alone have a stretch factor, so extra height goes to them and the button row stays
    // at the bottom.
    layout->addWidget(m_steps, 1);
    layout->addWidget(rule);
    layout->addLayout(buttons);

    finishLoad();
}

QWidget* WizardWindow::buildStep1() {
    auto* page = new QWidget(m_steps);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(stepText(page, "lblHead", ObjectWizard::introText()));
    layout->addStretch(1);
    return page;
}

// Creates the line edit for one box position and registers it in m_boxes. Each position from 0 to
// 29 has to be made exactly once: step 2 makes 0 to 2, step 4 makes 3 to 29, and showState then
// walks the whole array.
QLineEdit* WizardWindow::makeBox(QWidget* parent, int box, const QString& accessibleName) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(wizardBoxName(box)));
    edit->setAccessibleName(accessibleName);
    // The lambda captures the box number by value, as it outlives this call. QLineEdit emits
    // textChanged for setText as well as for typing.
    connect(edit, &QLineEdit::textChanged, this,
            forward([this, box](const QString& text) { m_wizard.setText(box, text); }));
    m_boxes[static_cast<size_t>(box)] = edit;
    // Only the three file name boxes are watched for losing the focus; the other boxes have no
    // check on leaving.
    if (isFileNameBox(box))
        edit->installEventFilter(this);
    return edit;
}

QWidget* WizardWindow::buildStep2() {
    auto* page = new QWidget(m_steps);
    auto* grid = new QGridLayout;
    struct NameRow {
        const char* label;
        const char* caption;
        int box;
        const char* extensionLabel;
    };
    // The box constant ties a row together: it selects the draft text, the control name and the
    // extension shown behind the box. Box 1, for example, is the wireframe Targa and shows ".tga".
    const NameRow rows[] = {
        {"lblFNODF", "ODF", kOdfNameBox, "Label1"},
        {"lblFNTGAWireframe", "Wireframe Targa", kWireframeTargaBox, "lblWireframeExtension"},
        {"lblFNTGABuild", "Build button Targa", kBuildTargaBox, "lblBuildExtension"},
    };
    int line = 0;
    for (const NameRow& row : rows) {
        QLabel* label = makeLabel(page, row.label, QString::fromLatin1(row.caption), false);
        QLineEdit* edit = makeBox(page, row.box, label->text());
        labelFor(label, edit);
        edit->setMinimumWidth(fontMetrics().averageCharWidth() * 28);
        grid->addWidget(label, line, 0);
        grid->addWidget(edit, line, 1);
        grid->addWidget(makeLabel(page, row.extensionLabel, fileNameExtension(row.box), false),
                        line, 2);
        ++line;
    }
    // Column 3 is empty and takes the spare width, so caption, box and extension stay side by side
    // at the left.
    grid->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(stepText(page, "lblStep2", ObjectWizard::step2Text()));
    layout->addSpacing(fontMetrics().height());
    layout->addLayout(grid);
    layout->addStretch(1);
    return page;
}

QWidget* WizardWindow::buildStep3() {
    auto* page = new QWidget(m_steps);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(stepText(page, "lblStep3", ObjectWizard::step3Text()));
    layout->addStretch(1);
    return page;
}

// Two grids share one frame: the object's properties on top and the sprite table values below.
// Qt's default tab order follows the order of construction, so moving the creation of a control
// here can also move its place in the tab order.
QWidget* WizardWindow::buildStep4() {
    auto* page = new QWidget(m_steps);
    auto* frame = new QGroupBox(page);
    frame->setObjectName(QStringLiteral("fra4"));
    const int chars = fontMetrics().averageCharWidth();

    // The object: class and race, ship or station and the ship's type.
    auto* object = new QGridLayout;
    QLabel* classLabel = makeLabel(frame, "lblClass", QStringLiteral("Class"), false);
    QLineEdit* classBox = makeBox(frame, kClassBox, classLabel->text());
    labelFor(classLabel, classBox);
    classBox->setMinimumWidth(chars * 24);

    QLabel* raceLabel = makeLabel(frame, "lblRace", QStringLiteral("Race"), false);
    m_races = new QComboBox(frame);
    m_races->setObjectName(QStringLiteral("boxRaces"));
    labelFor(raceLabel, m_races);
    // activated is emitted only when the user picks an entry, not when code sets the current
    // index, so filling or selecting from showState is not taken for a choice.
    connect(m_races, &QComboBox::activated, this,
            forward([this](int entry) { m_wizard.chooseRace(entry); }));

    m_ship = new QRadioButton(QStringLiteral("Ship"), frame);
    m_ship->setObjectName(QStringLiteral("optShip"));
    m_ship->setAccessibleName(m_ship->text());
    m_station = new QRadioButton(QStringLiteral("Station"), frame);
    m_station->setObjectName(QStringLiteral("optStation"));
    m_station->setAccessibleName(m_station->text());
    // The group makes the two buttons exclusive. Neither is checked at the start, which matches a
    // draft whose kind is still empty.
    auto* kinds = new QButtonGroup(frame);
    kinds->addButton(m_ship);
    kinds->addButton(m_station);
    connect(m_ship, &QRadioButton::clicked, this, forward([this](bool) { m_wizard.chooseShip(); }));
    connect(m_station, &QRadioButton::clicked, this,
            forward([this](bool) { m_wizard.chooseStation(); }));

    QLabel* typeLabel = makeLabel(frame, "lblShipType", QStringLiteral("Type of ship"), false);
    m_types = new QComboBox(frame);
    m_types->setObjectName(QStringLiteral("boxTypes"));
    labelFor(typeLabel, m_types);
    connect(m_types, &QComboBox::activated, this,
            forward([this](int entry) { m_wizard.chooseShipType(entry); }));
    // The lists are empty until step 4 is first entered. A width based on 14 characters instead of
    // on the entries keeps the layout the same before and after they are filled.
    for (QComboBox* list : {m_races, m_types}) {
        list->setMinimumContentsLength(14);
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }

    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(m_ship);
    kindRow->addWidget(m_station);
    kindRow->addStretch(1);
    object->addWidget(classLabel, 0, 0);
    object->addWidget(classBox, 0, 1);
    object->addWidget(raceLabel, 0, 3);
    object->addWidget(m_races, 0, 4);
    object->addLayout(kindRow, 1, 1);
    object->addWidget(typeLabel, 1, 3);
    object->addWidget(m_types, 1, 4);
    object->setColumnMinimumWidth(2, chars * 4);
    object->setColumnStretch(5, 1);

    // The sprite table rows: sprite name, Targa, U, V, W and H.
    auto* values = new QGridLayout;
    values->setHorizontalSpacing(chars * 2);
    // Both lambdas capture by reference and are used only inside this method, while frame and
    // chars are still alive.
    auto valueBox = [&](int box, const QString& accessible) {
        QLineEdit* edit = makeBox(frame, box, accessible);
        edit->setMinimumWidth(chars * 7);
        edit->setMaximumWidth(chars * 10);
        return edit;
    };
    auto heading = [&](const char* name, const QString& text) {
        QLabel* label = makeBoldLabel(frame, name, text);
        label->setWordWrap(false);
        return label;
    };
    values->addWidget(heading("lblWireframes", QStringLiteral("Wireframes")), 0, 0, 1, 2);
    values->addWidget(heading("lblUVWH", QStringLiteral("U/V/W/H Values")), 0, 2, 1, 4);
    static const char* const spriteNames[kWireframeRows] = {"lbl4ODF", "lbl4ODF2", "lbl4ODF3",
                                                            "lbl4ODF4", "lbl4ODF5"};
    static const char* const targaNames[kWireframeRows] = {
        "lbl4Wireframe", "lbl4Wireframe2", "lbl4Wireframe3", "lbl4Wireframe4", "lbl4Wireframe5"};
    // The headings take grid row 0 and the two labels take columns 0 and 1, hence the offsets. Row
    // 2 with value 3 is box 4 + 2 * 4 + 3 = 15, named "Wireframe 3 H", at grid row 3 and column 5.
    for (int row = 0; row < kWireframeRows; ++row) {
        const size_t r = static_cast<size_t>(row);
        // The labels start empty, because their texts derive from the names typed in step 2;
        // showState fills them in.
        m_rowSprites[r] = makeLabel(frame, spriteNames[r], QString(), false);
        m_rowTargas[r] = makeLabel(frame, targaNames[r], QString(), false);
        values->addWidget(m_rowSprites[r], row + 1, 0);
        values->addWidget(m_rowTargas[r], row + 1, 1);
        for (int value = 0; value < kValuesPerRow; ++value)
            values->addWidget(
                valueBox(wireframeBox(row, value),
                         QStringLiteral("Wireframe %1 %2").arg(row + 1).arg(kValueNames[value])),
                row + 1, value + 2);
    }
    QLabel* refW = makeLabel(
        frame, "lbl4Ref",
        QStringLiteral("Texture size in pixels (@reference value) for wireframes:"), false);
    QLineEdit* refWBox = valueBox(kWireframeReferenceBox, refW->text());
    labelFor(refW, refWBox);
    // The caption spans columns 0 to 4, which puts its box in column 5, under the H values. Row 6
    // follows the five wireframe rows.
    values->addWidget(refW, 6, 0, 1, 5, Qt::AlignRight);
    values->addWidget(refWBox, 6, 5);

    values->setRowMinimumHeight(7, fontMetrics().height());
    values->addWidget(heading("Label7", QStringLiteral("Build Button")), 8, 0, 1, 2);
    values->addWidget(heading("lblUVWH2", QStringLiteral("U/V/W/H Values")), 8, 2, 1, 4);
    m_buildSprite = makeLabel(frame, "lblBuildODF", QString(), false);
    m_buildTarga = makeLabel(frame, "lblBuildButton", QString(), false);
    values->addWidget(m_buildSprite, 9, 0);
    values->addWidget(m_buildTarga, 9, 1);
    // Value 1, for instance, is box 26 in column 3, named "Build button V".
    for (int value = 0; value < kValuesPerRow; ++value)
        values->addWidget(valueBox(buildButtonBox(value),
                                   QStringLiteral("Build button %1").arg(kValueNames[value])),
                          9, value + 2);
    QLabel* refB = makeLabel(
        frame, "lblRefB",
        QStringLiteral("Texture size in pixels (@reference value) for build button:"), false);
    QLineEdit* refBBox = valueBox(kBuildReferenceBox, refB->text());
    labelFor(refB, refBBox);
    values->addWidget(refB, 10, 0, 1, 5, Qt::AlignRight);
    values->addWidget(refBBox, 10, 5);
    // Minimum widths keep the two label columns from collapsing while their texts are empty or
    // short.
    values->setColumnMinimumWidth(0, chars * 14);
    values->setColumnMinimumWidth(1, chars * 14);
    values->setColumnStretch(6, 1);

    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(object);
    frameLayout->addSpacing(fontMetrics().height() / 2);
    frameLayout->addLayout(values);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(stepText(page, "lblStep4", ObjectWizard::step4Text()));
    layout->addWidget(frame);
    layout->addStretch(1);
    return page;
}

// Copies the wizard's state into the widgets and never the other way round. It covers all steps,
// not just the visible one, so a page is already up to date when it appears.
void WizardWindow::showState() {
    const ObjectWizard& w = m_wizard;
    m_steps->setCurrentIndex(w.step() - 1);
    m_prevButton->setEnabled(w.prevEnabled());
    m_nextButton->setText(w.nextButtonText());
    m_nextButton->setAccessibleName(w.nextButtonText());
    m_nextButton->setEnabled(w.nextEnabled());

    const WizardDraft& draft = w.draft();
    // setText moves the cursor to the end, so a box that already shows the draft's text is left
    // alone; otherwise typing in the middle of a text would be disturbed. A name the wizard has
    // shortened differs and is rewritten.
    for (int box = 0; box < kWizardBoxCount; ++box) {
        QLineEdit* edit = m_boxes[static_cast<size_t>(box)];
        if (edit->text() != draft.texts[static_cast<size_t>(box)])
            edit->setText(draft.texts[static_cast<size_t>(box)]);
    }
    // An index of -1 means no selection in a QComboBox, which is how a race or type not yet chosen
    // is shown.
    showItems(*m_races, w.listsFilled() ? raceEntries() : QStringList(), draft.race.value_or(-1));
    showItems(*m_types, w.listsFilled() ? shipTypeEntries() : QStringList(),
              draft.shipType.value_or(-1));
    // Qt ignores setChecked(false) on the checked button of an exclusive group. Going from Ship to
    // Station, the first call therefore does nothing and the second moves the mark. With no kind
    // chosen, both comparisons are false.
    m_ship->setChecked(draft.kind == ObjectKind::Ship);
    m_station->setChecked(draft.kind == ObjectKind::Station);
    m_types->setEnabled(w.typesEnabled());

    for (int row = 0; row < kWireframeRows; ++row) {
        m_rowSprites[static_cast<size_t>(row)]->setText(w.rowSpriteName(row));
        m_rowTargas[static_cast<size_t>(row)]->setText(w.wireframeLabel());
    }
    m_buildSprite->setText(w.buildSpriteName());
    m_buildTarga->setText(w.buildButtonLabel());
}

// A checkFileName call that is already queued cannot be taken back, but it finds the list empty
// and does nothing.
void WizardWindow::cancelModel() {
    // Exit and the close box leave without the check of the box the focus was in.
    m_pendingChecks.clear();
}

bool WizardWindow::eventFilter(QObject* watched, QEvent* event) {
    // Focus changes during a refresh come from the window's own update and must not queue a check.
    if (event->type() == QEvent::FocusOut && !refreshing()) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        for (int box = 0; box < kWizardBoxCount; ++box) {
            if (m_boxes[static_cast<size_t>(box)] != watched || !leavesTheBox(reason))
                continue;
            // The check runs once the focus has moved; a click on Next or Back runs it
            // first, before the click's own action.
            m_pendingChecks.push_back(box);
            // Each FocusOut queues its own call, but the first one to run takes the whole list, so
            // later ones find nothing to do. With this as the context object, Qt drops the call if
            // the window is destroyed first.
            QMetaObject::invokeMethod(
                this, [this] { checkFileName(); }, Qt::QueuedConnection);
        }
    }
    // The event always goes on to the base class, so the line edit still handles its own loss of
    // focus.
    return ObjectDialog::eventFilter(watched, event);
}

int WizardWindow::focusedFileNameBox() const {
    // QWidget::focusWidget gives the child that holds the focus within this window, even while
    // another window is active.
    const QWidget* focused = focusWidget();
    for (int box = 0; box < kWizardBoxCount; ++box)
        if (isFileNameBox(box) && m_boxes[static_cast<size_t>(box)] == focused)
            return box;
    return -1;
}

// The check can change the draft, for example by turning "name.odf" into "name", so refresh runs
// whether or not the name was accepted.
bool WizardWindow::runCheck(int box) {
    const bool accepted = m_wizard.leaveFileNameBox(box);
    refresh();
    // When the focus has already reached another file name box, taking it back makes that box lose
    // it, and eventFilter records a check for that one as well.
    if (!accepted)
        m_boxes[static_cast<size_t>(box)]->setFocus(Qt::OtherFocusReason);
    return accepted;
}

bool WizardWindow::checkFileName() {
    // The list is emptied before the first check runs. Boxes recorded during a check then go into
    // a new list and leave this loop undisturbed, and a queued call arriving meanwhile does not
    // repeat the same checks.
    const std::vector<int> boxes = std::exchange(m_pendingChecks, {});
    // The first refusal ends the loop, so the focus stays with that box instead of jumping on to a
    // later one.
    for (const int box : boxes)
        if (!runCheck(box))
            return false;
    return true;
}

// Two checks come before the move: first the boxes the focus has left, as after a mouse click on
// Next, then the box that still has it, as after Enter. A refusal in either leaves the step
// unchanged.
void WizardWindow::onNext() {
    if (!checkFileName())
        return;
    // Enter in a name box presses Next with the focus still in the box.
    if (const int box = focusedFileNameBox(); box >= 0 && !runCheck(box))
        return;
    const std::optional<QString> made = m_wizard.next();
    // The refresh has to precede applyFocus: the target may be on a page not shown until now, or
    // be a button that was disabled, and a disabled widget does not take the focus.
    refresh();
    // A value means Finish has made the object. It is stored before accept ends exec, so
    // showWizard can read it afterwards.
    if (made) {
        m_newObject = made;
        accept();
        return;
    }
    applyFocus();
}

// Going back is subject to the same two checks as going on, so a refused name blocks both
// directions.
void WizardWindow::onBack() {
    if (!checkFileName())
        return;
    if (const int box = focusedFileNameBox(); box >= 0 && !runCheck(box))
        return;
    m_wizard.back();
    refresh();
    applyFocus();
}

void WizardWindow::applyFocus() {
    // takeFocus hands out a request once. Stay leaves the focus where it is, so a move without a
    // request does not disturb the user.
    switch (m_wizard.takeFocus()) {
    case ObjectWizard::Focus::Stay:
        break;
    case ObjectWizard::Focus::OdfName:
        m_boxes[kOdfNameBox]->setFocus(Qt::OtherFocusReason);
        break;
    case ObjectWizard::Focus::Races:
        m_races->setFocus(Qt::OtherFocusReason);
        break;
    case ObjectWizard::Focus::Next:
        m_nextButton->setFocus(Qt::OtherFocusReason);
        break;
    case ObjectWizard::Focus::Box:
        m_boxes[static_cast<size_t>(m_wizard.focusBox())]->setFocus(Qt::OtherFocusReason);
        break;
    }
}

// The result of exec is not needed: newObject is set only just before accept, so it is empty after
// Exit or the close box. The return value is a copy and outlives the local window.
std::optional<QString> showWizard(AppState& app, QWidget* parent) {
    WizardWindow window(app, parent);
    window.exec();
    return window.newObject();
}

} // namespace velko
