/*
 * Holds the fixed tables behind the wizard's answers and the lookups on them: from a box position
 * to its control name or extension, and from a list entry to the text it stands for. A draft
 * stores a chosen race or ship type as an index into these lists; raceText and shipTypeText turn
 * the index back into the entry, which is the form raceValue and typeInclude take.
 */
#include "wizard/WizardDraft.h"

#include <string>
#include <vector>

namespace velko {

const char* wizardBoxName(int box) {
    // Built once, on the first call, in the order of the box positions: position 4 is txtW11, 24
    // is txtRefW and 25 is txtB1. The returned pointers stay valid because the vector never
    // changes afterwards. A position outside 0..29 makes at() throw.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list = {"txtFNODF", "txtFNTGAWireframe", "txtFNTGABuild",
                                         "txtClass"};
        for (int row = 1; row <= kWireframeRows; ++row)
            for (int value = 1; value <= kValuesPerRow; ++value)
                list.push_back("txtW" + std::to_string(row) + std::to_string(value));
        list.push_back("txtRefW");
        for (int value = 1; value <= kValuesPerRow; ++value)
            list.push_back("txtB" + std::to_string(value));
        list.push_back("txtRefB");
        return list;
    }();
    return names.at(static_cast<size_t>(box)).c_str();
}

bool isFileNameBox(int box) {
    return box == kOdfNameBox || box == kWireframeTargaBox || box == kBuildTargaBox;
}

QString fileNameExtension(int box) {
    if (box == kOdfNameBox)
        return QStringLiteral(".odf");
    if (isFileNameBox(box))
        return QStringLiteral(".tga");
    return {};
}

const QStringList& raceEntries() {
    static const QStringList races = {
        QStringLiteral("Borg"),    QStringLiteral("Cardassian"), QStringLiteral("Federation"),
        QStringLiteral("Klingon"), QStringLiteral("Romulan"),    QStringLiteral("Species 8472"),
    };
    return races;
}

namespace {

struct ShipType {
    const char* entry;
    const char* include;
};

// The ship types in the order of their list, each with the stock base file of its kind.
constexpr ShipType kShipTypes[] = {
    {"Troop Carrier", "assault"}, {"Battleship", "battle"},     {"Cargo", "cargo"},
    {"Colony", "colony"},         {"Construction", "const"},    {"Light Cruiser", "cruise1"},
    {"Bomber", "cruise2"},        {"Heavy Cruiser", "cruise3"}, {"Destroyer", "destroy"},
    {"Freighter", "freight"},     {"Frigate", "frigate"},       {"Repair", "repairbase"},
    {"Scout", "scoutbase"},       {"Special", "special"},       {"Super", "super"},
};

QString entryAt(const QStringList& list, const std::optional<int>& index) {
    // No choice and an index outside the list both give an empty text.
    if (!index || *index < 0 || *index >= list.size())
        return {};
    return list.at(*index);
}

} // namespace

const QStringList& shipTypeEntries() {
    // Filled from kShipTypes, so a list index is also the table row: 5 is "Light Cruiser" in both.
    static const QStringList types = [] {
        QStringList list;
        for (const ShipType& type : kShipTypes)
            list << QString::fromLatin1(type.entry);
        return list;
    }();
    return types;
}

QString raceValue(const QString& entry) {
    if (entry == QLatin1String("Species 8472"))
        return QStringLiteral("Species8472");
    return entry;
}

QString typeInclude(const QString& entry) {
    // The match is exact and case-sensitive.
    for (const ShipType& type : kShipTypes)
        if (entry == QLatin1String(type.entry))
            return QString::fromLatin1(type.include);
    return {};
}

QString WizardDraft::raceText() const {
    return entryAt(raceEntries(), race);
}

QString WizardDraft::shipTypeText() const {
    return entryAt(shipTypeEntries(), shipType);
}

} // namespace velko
