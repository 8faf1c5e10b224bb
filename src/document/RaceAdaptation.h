#pragma once
// The six playable races and how the editor window adapts to each: the caption of the
// officers field, the cost fields the race does not pay, the window icon and the race's
// display name.

#include <array>
#include <string_view>
#include <vector>

namespace velko {

struct RaceAdaptation {
    std::string_view lowerRace;                  ///< the race value in lower case
    std::string_view officers;                   ///< caption of lblOfficers
    std::vector<std::string_view> disabledCosts; ///< cost boxes the race does not pay
    int iconId;                                  ///< window icon resource number
    std::string_view displayName;                ///< RaceName, used in the window caption
};

/// The six playable races.
const std::vector<RaceAdaptation>& raceAdaptations();
/// The row for a race value compared in lower case, or nullptr for any other value.
const RaceAdaptation* findRaceAdaptation(std::string_view race);

} // namespace velko
