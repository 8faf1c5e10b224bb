#pragma once
// What the new object wizard collects, as typed: the three file names of step 2, and on
// step 4 the class, the race, ship or station with the ship's type, and the sprite-table
// values of the five wireframe rows and the build button.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace velko {

/// The wizard's text boxes in tab order, by position: the three file names, the class,
/// the twenty wireframe values (row by row, U, V, W and H), the wireframe reference, the
/// four build button values and the build button reference.
inline constexpr int kWizardBoxCount = 30;
inline constexpr int kOdfNameBox = 0;
inline constexpr int kWireframeTargaBox = 1;
inline constexpr int kBuildTargaBox = 2;
inline constexpr int kClassBox = 3;
inline constexpr int kWireframeRows = 5;
inline constexpr int kValuesPerRow = 4;
inline constexpr int kWireframeReferenceBox = 24;
inline constexpr int kBuildReferenceBox = 29;

/// The box of row (0..4) and value (0..3: U, V, W, H) of the wireframes.
constexpr int wireframeBox(int row, int value) {
    return 4 + row * kValuesPerRow + value;
}
/// The box of the build button's value (0..3: U, V, W, H).
constexpr int buildButtonBox(int value) {
    return 25 + value;
}

/// The control name of each box: txtFNODF, txtFNTGAWireframe, txtFNTGABuild, txtClass,
/// txtW11 .. txtW54, txtRefW, txtB1 .. txtB4, txtRefB.
const char* wizardBoxName(int box);
/// The extension a file name box removes (".odf", ".tga"); empty for every other box.
QString fileNameExtension(int box);
bool isFileNameBox(int box);

enum class ObjectKind { Ship, Station };

/// The race list, in its order.
const QStringList& raceEntries();
/// The ship type list, in its order.
const QStringList& shipTypeEntries();
/// The race value written into the new ODF for a race list entry: the entry itself,
/// except "Species 8472", written "Species8472".
QString raceValue(const QString& entry);
/// The stock base file a ship type entry includes, without ".odf" ("Light Cruiser" is
/// "cruise1"); empty for a text that is no entry.
QString typeInclude(const QString& entry);

struct WizardDraft {
    std::array<QString, kWizardBoxCount> texts;
    /// The race list's entry, once one has been chosen.
    std::optional<int> race;
    std::optional<ObjectKind> kind;
    /// The ship type list's entry, once one has been chosen.
    std::optional<int> shipType;

    const QString& odfName() const { return texts[kOdfNameBox]; }
    const QString& wireframeTarga() const { return texts[kWireframeTargaBox]; }
    const QString& buildTarga() const { return texts[kBuildTargaBox]; }
    const QString& className() const { return texts[kClassBox]; }
    const QString& wireframe(int row, int value) const { return texts[wireframeBox(row, value)]; }
    const QString& buildButton(int value) const { return texts[buildButtonBox(value)]; }
    QString raceText() const;
    QString shipTypeText() const;
};

} // namespace velko
