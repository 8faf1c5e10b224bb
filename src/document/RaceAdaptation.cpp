/*
 * Keeps the editor settings of each race in one constant table and finds a row by comparing the
 * race value in lower case.
 */
#include "document/RaceAdaptation.h"

#include "document/OdfText.h"

namespace velko {

const std::vector<RaceAdaptation>& raceAdaptations() {
    // Built on the first call and kept until the program ends, so the row pointers
    // findRaceAdaptation hands out stay valid.
    static const std::vector<RaceAdaptation> races = {
        {"romulan", "Centurions", {"txtCostBiomatter"}, 106, "Romulan"},
        {"species8472",
         "Pilots",
         {"txtCostCrew", "txtCostMetal", "txtCostLatinum", "txtCostDilithium"},
         101,
         "Species 8472"},
        {"borg", "Power Nodes", {"txtCostBiomatter", "txtCostLatinum"}, 102, "Borg"},
        {"federation", "Officers", {"txtCostBiomatter"}, 104, "Federation"},
        {"klingon", "Officers", {"txtCostBiomatter"}, 105, "Klingon"},
        {"cardassian", "Officers", {"txtCostBiomatter"}, 103, "Cardassian"},
    };
    return races;
}

const RaceAdaptation* findRaceAdaptation(std::string_view race) {
    // The row keys are lower case, so "Borg" becomes "borg" and finds the row with icon 102.
    const std::string lower = toLowerAscii(race);
    for (const RaceAdaptation& r : raceAdaptations())
        if (r.lowerRace == lower)
            return &r;
    return nullptr;
}

} // namespace velko
