/*
 * Holds the table that ties each main property's key to its text box, and the two lookups into it.
 * Both give a row's position in the table, or -1, so that number stands for the property whichever
 * way it was found. The lookup by key goes through an index by key length, built from the table at
 * its first use; the lookup by control walks the table itself.
 */
#include "document/MainProperties.h"

#include <vector>

namespace velko {

// Rows are found by position, so inserting or moving one changes the numbers both lookups give. A
// row more than kMainPropertyCount does not compile, but a missing one leaves an empty row at the
// end, which an empty key would match. Captions such as "Weapons" occur twice; the accessible name
// tells the boxes apart by its group.
const std::array<MainProperty, kMainPropertyCount> kMainProperties = {{
    {"unitname", "unitName", "String", "txtClass", "Class", "(Cube, Defiant Class)", "Class"},
    {"race", "race", "String", "txtRace", "Race", "(Borg, 8472)", "Race"},
    {"buildtime", "buildTime", "Int", "txtBuildTime", "Build Time", "in seconds", "Build Time"},
    {"officercost", "officerCost", "Int", "txtOfficers", "(Officers)", "", "(Officers)"},
    {"maxhealth", "maxHealth", "Int", "txtShields", "Shield Strength", "in hitpoints",
     "Shield Strength"},
    {"shieldrate", "shieldRate", "Int", "txtShieldRecharge", "Shield Recharge Rate",
     "points per second", "Shield Recharge Rate"},
    {"maxspecialenergy", "maxSpecialEnergy", "Int", "txtMaxSpecEnergy", "Maximum Special Energy",
     "1000 is normal", "Maximum Special Energy"},
    {"specialenergyrate", "specialEnergyRate", "Int", "txtSpecEnergyRecharge",
     "Spec. Energy Regen Rate", "points per second", "Spec. Energy Regen Rate"},
    {"attackpower", "attackPower", "Float", "txtAttackPower", "AI Strength Rating",
     "between 0 and 1", "AI Strength Rating"},
    {"intrinsicvalue", "intrinsicValue", "Float", "txtIntrinsicValue", "AI Worth Rating",
     "between 0 and 1", "AI Worth Rating"},
    {"shipclass", "shipClass", "String", "txtStatClass", "Statistical Class",
     "for the Admiral's Log", "Statistical Class"},
    {"crewcost", "crewCost", "Int", "txtCostCrew", "Crew", "", "Crew"},
    {"dilithiumcost", "dilithiumCost", "Int", "txtCostDilithium", "Dilithium", "", "Dilithium"},
    {"latinumcost", "latinumCost", "Int", "txtCostLatinum", "Latinum", "", "Latinum"},
    {"metalcost", "metalCost", "Int", "txtCostMetal", "Metal", "", "Metal"},
    {"biomattercost", "biomatterCost", "Int", "txtCostBiomatter", "Biomatter", "", "Biomatter"},
    {"weaponshitpoints", "weaponsHitpoints", "Int", "txtHPWeapons", "Weapons", "",
     "Hitpoints: Weapons"},
    {"shieldgeneratorhitpoints", "shieldGeneratorHitpoints", "Int", "txtHPShields",
     "Shield Generator", "", "Hitpoints: Shield Generator"},
    {"engineshitpoints", "enginesHitpoints", "Int", "txtHPEngines", "Engines", "",
     "Hitpoints: Engines"},
    {"lifesupporthitpoints", "lifeSupportHitpoints", "Int", "txtHPLifeSupport", "Life Support", "",
     "Hitpoints: Life Support"},
    {"sensorshitpoints", "sensorsHitpoints", "Int", "txtHPSensors", "Sensors", "",
     "Hitpoints: Sensors"},
    {"weaponshitpercent", "weaponsHitPercent", "Float", "txtDistWeapons", "Weapons", "",
     "Distribution: Weapons"},
    {"shieldgeneratorhitpercent", "shieldGeneratorHitPercent", "Float", "txtDistShields",
     "Shield Generator", "", "Distribution: Shield Generator"},
    {"engineshitpercent", "enginesHitPercent", "Float", "txtDistEngines", "Engines", "",
     "Distribution: Engines"},
    {"lifesupporthitpercent", "lifeSupportHitPercent", "Float", "txtDistLifeSupport",
     "Life Support", "", "Distribution: Life Support"},
    {"sensorshitpercent", "sensorsHitPercent", "Float", "txtDistSensors", "Sensors", "",
     "Distribution: Sensors"},
    {"hullhitpercent", "hullHitPercent", "Float", "txtDistHull", "Hull", "", "Distribution: Hull"},
    {"crewhitpercent", "crewHitPercent", "Float", "txtDistCrew", "Crew Casualties", "",
     "Distribution: Crew Casualties"},
    {"tooltip", "tooltip", "String", "txtTooltip", "ToolTip", "", "ToolTip"},
    {"verbosetooltip", "verboseTooltip", "String", "txtVerboseTooltip", "Verbose Tooltip", "",
     "Verbose Tooltip"},
}};

namespace {

/// The main properties by the length of their key, so that a key is compared only with
/// those of its length: every key line of an object is looked up.
struct KeysByLength {
    // The longest key now, shieldgeneratorhitpercent, has 25 characters. A longer key than this
    // limit makes at() throw while the index is built.
    static constexpr size_t kLongest = 31;
    std::array<std::vector<int>, kLongest + 1> indices;

    // Each list keeps table order: length 9 holds 2, 4, 10 and 14, so "metalcost" is compared with
    // four keys and gives 14.
    KeysByLength() {
        for (int i = 0; i < kMainPropertyCount; ++i)
            indices.at(kMainProperties[i].lowerKey.size()).push_back(i);
    }
};

} // namespace

int mainPropertyIndex(std::string_view lowerKey) {
    // Built once, at the first call, even when several threads call together; afterwards it is
    // only read.
    static const KeysByLength byLength;
    // Must come before the index below, which operator[] does not check; an unknown key may have
    // any length.
    if (lowerKey.size() > KeysByLength::kLongest)
        return -1;
    for (const int i : byLength.indices[lowerKey.size()])
        if (kMainProperties[i].lowerKey == lowerKey)
            return i;
    return -1;
}

// The name is compared exactly, letter case included.
int mainPropertyByControl(std::string_view control) {
    for (int i = 0; i < kMainPropertyCount; ++i)
        if (kMainProperties[i].control == control)
            return i;
    return -1;
}

} // namespace velko
