/*
 * Runs the four steps of the new object wizard without any controls of its own. The setters write
 * into m_draft and have UpdateNextButton work out whether Next may be used; next and back choose
 * the move by m_step, and each move sets the step, the button states and the wish for the focus.
 * On step 4 next becomes Finish, which checks the typed values and hands the draft to
 * createNewObject. The path it gives comes back through next; an empty result means that the
 * wizard stays open.
 */
#include "wizard/ObjectWizard.h"

#include "game/AppState.h"
#include "platform/Text.h"
#include "platform/TypedText.h"
#include "wizard/NewObjectFiles.h"

#include <utility>

namespace velko {

namespace {

QString cr() {
    return QString(QChar(CR));
}

/// Trimming removes spaces, never tabs.
QString trimSpaces(const QString& text) {
    // For " ab " start stops at 1 and end at 3, so mid(1, 2) gives "ab". In a text of spaces alone
    // start runs up to end and the result is empty.
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == u' ')
        ++start;
    while (end > start && text.at(end - 1) == u' ')
        --end;
    return text.mid(start, end - start);
}

} // namespace

ObjectWizard::ObjectWizard(AppState& app) : m_app(app) {
    // Most new objects are ships: Ship is chosen when step 4 first shows.
    m_draft.kind = ObjectKind::Ship;
}

QString ObjectWizard::introText() {
    return QStringLiteral("This wizard will walk you through the steps involved in ") +
           QStringLiteral("creating your own new object for Corvane 2.") + cr() + cr() + cr() +
           QStringLiteral("This wizard assumes that:") + cr() + cr() +
           QStringLiteral("1. The SOD for the ") +
           QStringLiteral("new object will be in the SOD directory.") + cr() +
           QStringLiteral("2. The Targa") +
           QStringLiteral(" to wrap around the object will be in the Textures\\RGB directory.") +
           cr() + QStringLiteral("3. The Targa for the build button will be in the ") +
           QStringLiteral("Textures\\RGB directory.") + cr() +
           QStringLiteral("4. The Targa for the wireframe ") +
           QStringLiteral("will be in the Textures\\RGB directory.") + cr() +
           QStringLiteral("5. The ") +
           QStringLiteral("picture for the Admiral's Log will be in the ") +
           QStringLiteral("bitmaps\\AdmiralsLog\\ShipImages directory.");
}

QString ObjectWizard::step2Text() {
    return QStringLiteral("This step gathers filenames to link all the parts of your object "
                          "together. It is important that you enter them correctly.");
}

QString ObjectWizard::step3Text() {
    return QStringLiteral("The next step will set up the user interface for the ") +
           QStringLiteral("object and provide the base data for you to get started editing ") +
           QStringLiteral("it.") + cr() + cr() + QStringLiteral("You need to know the size ") +
           QStringLiteral("in pixels of your wireframe and buildbutton Targas as well as the ") +
           QStringLiteral("coordinates to be placed in the sprite tables.") + cr() + cr() +
           QStringLiteral("(Most modders opt ") +
           QStringLiteral("to go with just one wireframe instead of the detailed wireframes ") +
           QStringLiteral("included in the game. If that's what you did, just fill in all ") +
           QStringLiteral("five lines with the same information.)") + cr() + cr() +
           QStringLiteral("If you don't understand a word of this, consult a modding forum.");
}

QString ObjectWizard::step4Text() {
    return QStringLiteral("Enter the values for the user interface settings ") +
           QStringLiteral("below.") + cr() + cr() +
           QStringLiteral("This is the final step. Clicking ") +
           QStringLiteral("the Finish button will save all the necessary data and then open ") +
           QStringLiteral("your new object in the editor.");
}

// The arrows are the characters 171 and 187 of Windows-1252 (and of Unicode).
QString ObjectWizard::nextCaption() {
    return QStringLiteral("Next ") + QChar(0xBB);
}

QString ObjectWizard::finishCaption() {
    return QStringLiteral("Finish");
}

QString ObjectWizard::backCaption() {
    return QChar(0xAB) + QStringLiteral(" Back");
}

QString ObjectWizard::nextButtonText() const {
    return m_step == 4 ? finishCaption() : nextCaption();
}

ObjectWizard::Focus ObjectWizard::takeFocus() {
    // The wish is given out once and falls back to Stay, so asking again does not pull the focus
    // away from where the user has gone since.
    return std::exchange(m_focus, Focus::Stay);
}

void ObjectWizard::setText(int box, const QString& text) {
    m_draft.texts.at(static_cast<size_t>(box)) = text;
    // Emptying a needed box switches Next off again just as filling the last one switches it on.
    UpdateNextButton();
}

void ObjectWizard::chooseRace(int entry) {
    // An entry outside the list, such as the -1 of a list with no selection, leaves the earlier
    // choice standing.
    if (entry < 0 || entry >= raceEntries().size())
        return;
    m_draft.race = entry;
    UpdateNextButton();
}

void ObjectWizard::chooseShipType(int entry) {
    if (entry < 0 || entry >= shipTypeEntries().size())
        return;
    m_draft.shipType = entry;
    UpdateNextButton();
}

void ObjectWizard::chooseShip() {
    m_draft.kind = ObjectKind::Ship;
    UpdateNextButton();
}

void ObjectWizard::chooseStation() {
    // A ship type chosen earlier stays in the draft; step4Complete does not ask for it while
    // Station is chosen, and it counts again after a return to Ship.
    m_draft.kind = ObjectKind::Station;
    UpdateNextButton();
}

// Tidies and checks a file name when its box is left; false means that the name was refused and
// the user has been told. The extension comes off first and stays off even after a refusal: where
// it is ".odf", "my ship.odf" becomes "my ship" and is then refused for its space. Just one is
// removed, so "a.odf.odf" becomes "a.odf".
bool ObjectWizard::leaveFileNameBox(int box) {
    if (!isFileNameBox(box))
        return true;
    const QString extension = fileNameExtension(box);
    const QString& text = m_draft.texts.at(static_cast<size_t>(box));
    // Only the lower-case extension is taken off: "galaxy.ODF" stays as typed.
    if (text.endsWith(extension, Qt::CaseSensitive))
        setText(box, text.chopped(extension.size()));

    // The checks see the draft's text as setText left it, without the extension.
    const QString& name = m_draft.texts.at(static_cast<size_t>(box));
    QString refusal;
    if (name.contains(u' '))
        refusal = QStringLiteral("Spaces are not allowed in filenames.");
    else if (name.contains(u'\\') || name.contains(u'/') || name.contains(QStringLiteral("..")))
        refusal = QStringLiteral("Filenames cannot contain \"\\\", \"/\" or \"..\": the new "
                                 "object's files must stay in their own game folders.");
    else if (const auto refused = refusedCharacter(name, TextPlace::FileName))
        refusal = refused->message(QStringLiteral("A filename"));
    if (refusal.isEmpty())
        return true;
    m_app.platform().critical(refusal);
    return false;
}

std::optional<QString> ObjectWizard::next() {
    // The call may come by another way than the button, so the state of the button is tested here
    // too.
    if (!m_nextEnabled)
        return std::nullopt;
    switch (m_step) {
    case 1:
        GoStep2();
        break;
    case 2:
        GoStep3();
        break;
    case 3:
        GoStep4();
        break;
    // Step 4 is the one step that can give a path; the moves between steps end in the empty result
    // below.
    default:
        return FinishWizard();
    }
    return std::nullopt;
}

void ObjectWizard::back() {
    if (!m_prevEnabled)
        return;
    switch (m_step) {
    case 2:
        BackStep1();
        break;
    case 3:
        BackStep2();
        break;
    case 4:
        BackStep3();
        break;
    default:
        break;
    }
}

void ObjectWizard::GoStep2() {
    m_prevEnabled = true;
    m_nextEnabled = false;
    // The step must be set before UpdateNextButton runs, since that picks its check by m_step.
    // After a return to step 1 the names are still in the draft, so Next can come on again at
    // once.
    m_step = 2;
    m_focus = Focus::OdfName;
    UpdateNextButton();
}

void ObjectWizard::GoStep3() {
    m_prevEnabled = true;
    m_nextEnabled = true;
    m_step = 3;
    // Nothing is entered on step 3: the focus goes where Enter goes on.
    m_focus = Focus::Next;
}

// m_prevEnabled is not touched, because it is already true on step 3.
void ObjectWizard::GoStep4() {
    m_nextEnabled = false;
    m_step = 4;
    m_listsFilled = true;
    // The labels are made anew on each arrival, as the user may have gone back and changed the
    // names of step 2.
    labelRows();
    UpdateNextButton();
    m_focus = Focus::Races;
}

void ObjectWizard::BackStep1() {
    m_prevEnabled = false;
    // Step 1 asks for nothing, so Next needs no check there.
    m_nextEnabled = true;
    m_step = 1;
    m_focus = Focus::Next;
}

void ObjectWizard::BackStep2() {
    m_prevEnabled = true;
    // Step 3 is reached only from a complete step 2, so Next starts enabled; the next edit has it
    // checked again.
    m_nextEnabled = true;
    m_step = 2;
    m_focus = Focus::OdfName;
}

void ObjectWizard::BackStep3() {
    // Back on step 3 the wizard is on step 3: Next there leads to step 4 again, never
    // straight to Finish. The values of step 4 stay for the return.
    m_nextEnabled = true;
    m_step = 3;
    m_focus = Focus::Next;
}

void ObjectWizard::UpdateNextButton() {
    // Steps 1 and 3 have nothing to complete, so their Next keeps the value that the move onto
    // them gave it.
    if (m_step == 2)
        m_nextEnabled = step2Complete();
    else if (m_step == 4)
        m_nextEnabled = step4Complete();
}

// This asks only that the three names are there; what they may contain is checked by
// leaveFileNameBox.
bool ObjectWizard::step2Complete() const {
    return !m_draft.odfName().isEmpty() && !m_draft.wireframeTarga().isEmpty() &&
           !m_draft.buildTarga().isEmpty();
}

bool ObjectWizard::step4Complete() const {
    // Boxes from kClassBox up belong to step 4, and a single empty one keeps Finish off. The kind
    // decides the rest: a ship needs a ship type, a station does not.
    for (int box = kClassBox; box < kWizardBoxCount; ++box)
        if (m_draft.texts[static_cast<size_t>(box)].isEmpty())
            return false;
    if (!m_draft.race)
        return false;
    return (m_draft.kind == ObjectKind::Ship && m_draft.shipType) ||
           m_draft.kind == ObjectKind::Station;
}

// Prepares the names shown beside the rows of step 4. For "galaxy" they run from "galaxyw1"
// upward, with "b_galaxy" for the build button. Trimming affects these labels alone: the files are
// written from the draft itself.
void ObjectWizard::labelRows() {
    const QString odf = trimSpaces(m_draft.odfName());
    for (int row = 0; row < kWireframeRows; ++row)
        m_rowSprites[static_cast<size_t>(row)] = odf + QStringLiteral("w%1").arg(row + 1);
    m_wireframeLabel = trimSpaces(m_draft.wireframeTarga());
    m_buildSprite = QStringLiteral("b_") + odf;
    m_buildLabel = trimSpaces(m_draft.buildTarga());
}

// Looks for the first typed value of step 4 with a character that its place in the files does not
// allow. It reports that one alone and asks for the focus on its box, so several bad values come
// up one by one, at each new Finish.
bool ObjectWizard::refusesATypedValue() {
    for (int box = kClassBox; box < kWizardBoxCount; ++box) {
        // The class is written between double quotes in the new ODF; the sprite values as
        // they stand in the sprite table.
        const bool isClass = box == kClassBox;
        const auto refusal = refusedCharacter(m_draft.texts[static_cast<size_t>(box)],
                                              isClass ? TextPlace::QuotedValue : TextPlace::Value);
        if (!refusal)
            continue;
        m_app.platform().critical(refusal->message(isClass ? QStringLiteral("The class")
                                                           : QStringLiteral("A sprite value")));
        m_focus = Focus::Box;
        m_focusBox = box;
        return true;
    }
    return false;
}

std::optional<QString> ObjectWizard::FinishWizard() {
    // The order matters: refusesATypedValue may show a message and move the focus, so it runs only
    // when the step is right and nothing is left empty. After a failure the draft and the step are
    // unchanged, and Finish can be tried again.
    if (m_step != 4 || !step4Complete() || refusesATypedValue())
        return std::nullopt;
    return createNewObject(m_app, m_draft);
}

} // namespace velko
