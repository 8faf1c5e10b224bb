#pragma once
// frmWizard's rules, without its widgets: the four steps and the moves between them, the
// rule that enables Next (Finish on the last step), the check on leaving a file name box,
// and Finish. The wizard owns its draft; each step checks only its own inputs.

#include "wizard/WizardDraft.h"

#include <QString>
#include <array>
#include <optional>

namespace velko {

class AppState;

class ObjectWizard {
public:
    /// Where the focus goes after a move between steps, or after a refused Finish (Box:
    /// the box focusBox gives).
    enum class Focus { Stay, OdfName, Races, Next, Box };

    explicit ObjectWizard(AppState& app);
    ObjectWizard(const ObjectWizard&) = delete;
    ObjectWizard& operator=(const ObjectWizard&) = delete;

    static QString introText();
    static QString step2Text();
    static QString step3Text();
    static QString step4Text();
    static QString nextCaption();
    static QString finishCaption();
    static QString backCaption();

    const WizardDraft& draft() const { return m_draft; }
    int step() const { return m_step; }
    bool nextEnabled() const { return m_nextEnabled; }
    bool prevEnabled() const { return m_prevEnabled; }
    /// "Next »", or "Finish" on the last step.
    QString nextButtonText() const;
    /// The ship type list is enabled while Ship is chosen.
    bool typesEnabled() const { return m_draft.kind == ObjectKind::Ship; }
    /// The race and ship type lists are filled on the first entry into step 4.
    bool listsFilled() const { return m_listsFilled; }

    // The row labels of step 4, made from the step-2 names on each entry into step 4.
    const QString& rowSpriteName(int row) const { return m_rowSprites.at(size_t(row)); }
    const QString& wireframeLabel() const { return m_wireframeLabel; }
    const QString& buildSpriteName() const { return m_buildSprite; }
    const QString& buildButtonLabel() const { return m_buildLabel; }

    /// Where the last move asked the focus to go; asking again gives Stay.
    Focus takeFocus();
    /// The box of Focus::Box.
    int focusBox() const { return m_focusBox; }

    /// A box's text changed.
    void setText(int box, const QString& text);
    /// A click on an entry of the race list or of the ship type list.
    void chooseRace(int entry);
    void chooseShipType(int entry);
    /// A click on optShip or optStation.
    void chooseShip();
    void chooseStation();

    /// The check on leaving a file name box: a name ending in the box's extension in
    /// lower case loses it; a name with a space, a path separator or ".." is refused with
    /// a message, and so is one the game's files cannot hold. False: the focus stays.
    bool leaveFileNameBox(int box);

    /// cmdNext: the next step, or on step 4 Finish. Gives the new object's ODF when the
    /// wizard is done and the editor opens on it.
    std::optional<QString> next();
    /// cmdPrev: the step before.
    void back();

    void GoStep2();
    void GoStep3();
    void GoStep4();
    void BackStep1();
    void BackStep2();
    void BackStep3();
    void UpdateNextButton();
    /// Creates the object's files (the draft is complete when Finish is enabled). Gives the
    /// new ODF's path; nothing when the wizard stays open. A class or sprite value that its
    /// line cannot carry is refused with a message first, the focus asked for its box.
    std::optional<QString> FinishWizard();

private:
    bool step2Complete() const;
    bool step4Complete() const;
    void labelRows();
    /// Says so when a typed value of step 4 cannot be written, and asks for its box.
    bool refusesATypedValue();

    AppState& m_app;
    WizardDraft m_draft;
    int m_step = 1;
    bool m_nextEnabled = true;
    bool m_prevEnabled = false;
    bool m_listsFilled = false;
    Focus m_focus = Focus::Stay;
    int m_focusBox = kClassBox;
    std::array<QString, kWireframeRows> m_rowSprites;
    QString m_wireframeLabel;
    QString m_buildSprite;
    QString m_buildLabel;
};

} // namespace velko
