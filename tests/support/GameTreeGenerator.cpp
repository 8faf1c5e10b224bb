/*
 * Produces a large synthetic game tree of ODF files, a string table and bitmaps, or only the
 * description of such a tree. One TreeWriter goes through the whole tree in a fixed order,
 * building each file as a list of lines and noting paths and counts in the result on the way.
 * Objects also leave their texts and image names in shared lists, which become the string table
 * and the bitmaps at the end, so those two steps have to come last. Content varies through a
 * single random generator, so a draw added anywhere changes what later files contain.
 */
#include "support/GameTreeGenerator.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace velko::bench {
namespace {

namespace fs = std::filesystem;

// A small generator of our own, so that the tree is the same on every platform.
class Random {
public:
    // The arithmetic wraps at 64 bits by design of unsigned types. The state must not become 0,
    // because the shifts and XORs in below() would then give 0 forever; the seed 7 used here gives
    // a nonzero state.
    explicit Random(uint64_t seed) : m_state(seed * 2862933555777941757ULL + 3037000493ULL) {}
    // Advances the state and gives a number from 0 to n - 1. n must be positive, since it is the
    // divisor.
    int below(int n) {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return static_cast<int>(m_state % static_cast<uint64_t>(n));
    }
    // Both ends are included: between(1, 4) is 1 + below(4), so 1, 2, 3 or 4. lo must not exceed
    // hi.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }

private:
    uint64_t m_state;
};

// The key goes into race values and the file names of the race bases, the name into texts a player
// reads, and the prefix starts the names of ships, stations and class bases. The prefixes must
// differ, or the class bases of two races would share a name.
struct Race {
    const char* key;
    const char* name;
    char prefix;
};

constexpr std::array<Race, 6> kRaces = {{{"federation", "Federation", 'f'},
                                         {"klingon", "Klingon", 'k'},
                                         {"romulan", "Romulan", 'r'},
                                         {"borg", "Borg", 'b'},
                                         {"cardassian", "Cardassian", 'c'},
                                         {"species8472", "Species 8472", 's'}}};
constexpr std::array<const char*, 5> kClasses = {"scout", "destroyer", "cruiser", "battleship",
                                                 "transport"};
constexpr std::array<const char*, 13> kHardpointKeys = {
    "hardpoints",          "phaserHardpoints", "torpedoHardpoints",     "shieldHardpoints",
    "engineHardpoints",    "sensorHardpoints", "lifeSupportHardpoints", "damageHardpoints",
    "explosionHardpoints", "dockHardpoints",   "tractorHardpoints",     "cloakHardpoints",
    "buildHardpoints"};
constexpr std::array<const char*, 25> kEvents = {
    "eventDie",      "eventStart",      "eventSelect",   "eventMove",      "eventAttack",
    "eventRetreat",  "eventDamaged",    "eventRepaired", "eventCloak",     "eventDecloak",
    "eventWarpIn",   "eventWarpOut",    "eventDock",     "eventUndock",    "eventBuild",
    "eventCaptured", "eventBoarded",    "eventLowCrew",  "eventLowShield", "eventShieldUp",
    "eventSpecial",  "eventTargetLost", "eventIdle",     "eventGuard",     "eventPatrol"};
// padding() and heavyShip() pick from this list with a literal 12. A longer list would leave its
// new words unused, and a shorter one would be read past its end, so the number has to change with
// the list.
constexpr std::array<const char*, 12> kMiscWords = {
    "speed", "turnRate", "sensorRange", "armor",    "cloakRange", "scanRange",
    "mass",  "accel",    "rotation",    "warpTime", "crewBonus",  "repairRate"};

// Holds the state of one pass over the tree. write() is meant for one call on each object: a
// second would add to the same counts and lists and continue the random sequence instead of
// restarting it.
class TreeWriter {
public:
    /// write false: the description of the tree alone, nothing written.
    TreeWriter(const fs::path& root, const TreeSize& size, bool write)
        : m_root(root), m_size(size), m_random(7), m_write(write) {}

    GeneratedTree write();

private:
    fs::path m_root;
    TreeSize m_size;
    Random m_random;
    bool m_write;
    GeneratedTree m_tree;
    // Lines for the string table, two for each ship and station, added by tooltips() and written
    // by stringTable().
    std::vector<std::string> m_strings;
    // File names of the bitmaps, one for each ship and station, written by shipImages().
    std::vector<std::string> m_images;

    void writeFile(const fs::path& relative, const std::vector<std::string>& lines);
    // Counts the file even when nothing is written, so that a description gives the same odfCount
    // as the real tree. The string table goes to writeFile() directly and stays out of the count.
    void odf(const fs::path& relative, const std::vector<std::string>& lines) {
        writeFile(relative, lines);
        ++m_tree.odfCount;
    }
    QString pathOf(const fs::path& relative) const {
        return QString::fromStdString((m_root / relative).generic_string());
    }

    void header(std::vector<std::string>& l, const std::string& name, const char* what);
    void padding(std::vector<std::string>& l, int targetLines);
    void mainProperties(std::vector<std::string>& l, const Race& race, const std::string& cls,
                        const std::string& id, bool all);
    void tooltips(std::vector<std::string>& l, const std::string& id, const std::string& text);

    void bases();
    void ship(const fs::path& folder, int n);
    void heavyShip();
    void station(int n);
    void weapon(const fs::path& folder, const std::string& name, bool special);
    void other(const fs::path& folder, const std::string& name);
    void stringTable();
    void shipImages();
};

void TreeWriter::writeFile(const fs::path& relative, const std::vector<std::string>& lines) {
    if (!m_write)
        return;
    const fs::path path = m_root / relative;
    fs::create_directories(path.parent_path());
    // Binary mode keeps the line ends as given; in text mode Windows would turn the \n of each
    // \r\n into another \r\n.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines)
        out << line << "\r\n";
    // A stream keeps its failed state, so this one test after the loop covers a failed open as
    // well as a failed write noticed by then.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

void TreeWriter::header(std::vector<std::string>& l, const std::string& name, const char* what) {
    l.push_back("// " + name + ".odf");
    l.push_back(std::string("// ") + what + ", balanced for the skirmish ladder.");
    l.push_back("");
}

// Comments, blank lines and extra keys up to the given length, as hand-kept files have.
void TreeWriter::padding(std::vector<std::string>& l, int targetLines) {
    // Numbers the lines added here and makes their keys differ within the file. It also advances
    // for blank lines, so the numbers in the keys have gaps.
    int k = 0;
    // The target is the length of the whole list, including what the caller put in before. With 4
    // lines present and a target of 40, 36 are added; a list already long enough stays as it is.
    // Lines the caller adds afterwards, such as a closing include, come on top.
    while (static_cast<int>(l.size()) < targetLines) {
        switch (m_random.below(5)) {
        case 0:
            l.emplace_back();
            break;
        case 1:
            l.push_back("// tuned value, see balance notes " + std::to_string(k));
            break;
        case 2:
            l.push_back("\t" + std::string(kMiscWords[static_cast<size_t>(m_random.below(12))]) +
                        "Extra" + std::to_string(k) + " = " +
                        std::to_string(m_random.between(1, 900)));
            break;
        case 3:
            l.push_back("pad" + std::to_string(k) + " = \"value " + std::to_string(k) + "\"");
            break;
        default:
            // The number is put after the point as it is, without leading zeros: 5 gives 0.5f and
            // 50 gives 0.50f, which are equal, and 0.05f never occurs.
            l.push_back("factor" + std::to_string(k) + " = 0." +
                        std::to_string(m_random.between(1, 99)) + "f");
            break;
        }
        ++k;
    }
}

// Ties an object to the string table: the ODF gets only the identifiers, and the texts wait in
// m_strings under the same ones. For the id FSCOUT0 these are ID_FSCOUT0_TIP and ID_FSCOUT0_VTIP.
// The id must be unique in the tree, or the table would hold an entry twice.
void TreeWriter::tooltips(std::vector<std::string>& l, const std::string& id,
                          const std::string& text) {
    l.push_back("tooltip = \"ID_" + id + "_TIP\"");
    l.push_back("verboseTooltip = \"ID_" + id + "_VTIP\"");
    m_strings.push_back("\t\"ID_" + id + "_TIP\", \"" + text + "\",");
    m_strings.push_back("\t\"ID_" + id + "_VTIP\", \"" + text + ", in service since stardate " +
                        std::to_string(m_random.between(1000, 9999)) + "\",");
}

// With all set, 18 more properties follow. Their values are fixed and take no random numbers, so
// the flag does not shift the values drawn after it.
void TreeWriter::mainProperties(std::vector<std::string>& l, const Race& race,
                                const std::string& cls, const std::string& id, bool all) {
    l.push_back("unitName = \"" + std::string(race.name) + " " + cls + "\"");
    l.push_back(std::string("race = \"") + race.key + "\"");
    l.push_back("buildTime = " + std::to_string(m_random.between(20, 180)));
    l.push_back("officerCost = " + std::to_string(m_random.between(1, 9)));
    l.push_back("maxHealth = " + std::to_string(m_random.between(800, 9000)));
    l.push_back("shieldRate = " + std::to_string(m_random.between(5, 60)));
    // Starting at 10 keeps two digits, so the value runs from 0.10 to 0.99.
    l.push_back("attackPower = 0." + std::to_string(m_random.between(10, 99)));
    l.push_back("crewCost = " + std::to_string(m_random.between(20, 400)));
    l.push_back("dilithiumCost = " + std::to_string(m_random.between(50, 900)));
    l.push_back("metalCost = " + std::to_string(m_random.between(50, 900)));
    if (all) {
        l.push_back("maxSpecialEnergy = 1000");
        l.push_back("specialEnergyRate = 12");
        l.push_back("intrinsicValue = 0.85");
        l.push_back("shipClass = \"Dreadnought\"");
        l.push_back("latinumCost = 400");
        l.push_back("biomatterCost = 0");
        l.push_back("weaponsHitpoints = 900");
        l.push_back("shieldGeneratorHitpoints = 800");
        l.push_back("enginesHitpoints = 700");
        l.push_back("lifeSupportHitpoints = 600");
        l.push_back("sensorsHitpoints = 500");
        l.push_back("weaponsHitPercent = 0.2");
        l.push_back("shieldGeneratorHitPercent = 0.15");
        l.push_back("enginesHitPercent = 0.15");
        l.push_back("lifeSupportHitPercent = 0.1");
        l.push_back("sensorsHitPercent = 0.1");
        l.push_back("hullHitPercent = 0.3");
        l.push_back("crewHitPercent = 0.05");
    }
    tooltips(l, id, std::string(race.name) + " " + cls);
}

// Each ship includes the base of its class (odf/templates/ships/<race>/), which
// includes the race's base (odf/templates/), which includes the common file lying
// directly in the odf folder. Only the first two need the subfolder search.
void TreeWriter::bases() {
    // Everything made in this method is counted but not listed among the objects, and gets no
    // tooltip or image. Together it makes 52 files: 2 common ones, 8 global settings, and for each
    // of the 6 races 2 race bases and 5 class bases.
    odf("odf/common_ship.odf",
        {"// Shared by every ship.", "", "mass = 100", "turnRate = 30", "sensorRange = 4000",
         "maxHealth = 1000", "possibleCraftNames = \"Unnamed\""});
    odf("odf/common_station.odf",
        {"// Shared by every station.", "", "mass = 10000", "sensorRange = 6000", "isStation = 1"});
    for (const char* name :
         {"physics.odf", "ai_default.odf", "config_game.odf", "config_ladder.odf",
          "config_camera.odf", "difficulty.odf", "global_damage.odf", "global_speed.odf"}) {
        std::vector<std::string> l;
        header(l, name, "Global setting");
        padding(l, m_random.between(40, 80));
        odf(fs::path("odf") / name, l);
    }
    for (const Race& race : kRaces) {
        std::vector<std::string> l;
        header(l, std::string(race.key) + "_ship_base", "Race base of ships");
        // Keys such as race, shieldRate, buildTime and maxHealth occur at several levels of the
        // include chain, so a ship repeats keys that its bases also set.
        l.push_back(std::string("race = \"") + race.key + "\"");
        l.push_back("shieldRate = 10");
        l.push_back("eventDie = \"" + std::string(1, race.prefix) + "die\"");
        l.push_back("hardpoints = \"hp01 hp02 hp03\"");
        padding(l, m_random.between(40, 70));
        // Here the include follows the race's own keys, while the class bases below have theirs
        // directly after the header. Both positions therefore occur within one chain.
        l.push_back("#include \"common_ship.odf\"");
        odf(fs::path("odf/templates") / (std::string(race.key) + "_ship_base.odf"), l);

        std::vector<std::string> s;
        header(s, std::string(race.key) + "_station_base", "Race base of stations");
        s.push_back(std::string("race = \"") + race.key + "\"");
        s.push_back("buildItem0 = \"" + std::string(1, race.prefix) + "constructor.odf\"");
        padding(s, m_random.between(40, 70));
        s.push_back("#include \"common_station.odf\"");
        odf(fs::path("odf/templates/stations") / (std::string(race.key) + "_station_base.odf"), s);

        for (const char* cls : kClasses) {
            std::vector<std::string> c;
            // ship() and heavyShip() include class bases by this name, for example
            // fscout_base.odf, so the pattern has to stay the same in all three places.
            const std::string name = std::string(1, race.prefix) + cls + "_base";
            header(c, name, "Class base");
            c.push_back("#include \"" + std::string(race.key) + "_ship_base.odf\"");
            c.push_back("weapon0 = \"pulses0\"");
            c.push_back("weaponHardpoints0 = \"hp01 hp02\"");
            c.push_back("eventStart = \"" + std::string(1, race.prefix) + cls + "_start\"");
            c.push_back("buildTime = 60");
            padding(c, m_random.between(40, 80));
            odf(fs::path("odf/templates/ships") / race.key / (name + ".odf"), c);
        }
    }
}

void TreeWriter::ship(const fs::path& folder, int n) {
    // The race changes with every ship and the class after every 6, so the 6 below must equal the
    // number of races. Ship 13 has race 13 % 6 = 1 and class 13 / 6 = 2, which makes kcruiser13.
    // After 30 ships the pairs repeat, and the number at the end keeps the names apart: ship 43 is
    // kcruiser43.
    const Race& race = kRaces[static_cast<size_t>(n) % kRaces.size()];
    const std::string cls = kClasses[static_cast<size_t>(n / 6) % kClasses.size()];
    const std::string name = std::string(1, race.prefix) + cls + std::to_string(n);
    std::vector<std::string> l;
    header(l, name, "Ship");
    l.push_back("#include \"" + std::string(1, race.prefix) + cls + "_base.odf\"");
    l.emplace_back();
    std::string id = name;
    // toupper() is undefined for negative values other than EOF, which a plain char can hold,
    // hence the cast to unsigned char.
    for (char& c : id)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Every third ship gets the full set of properties. As there are 6 races, those are the ships
    // of races 0 and 3, federation and borg.
    mainProperties(l, race, cls, id, n % 3 == 0);
    l.emplace_back();
    l.push_back("// Weapons");
    const int weapons = m_random.between(1, 4);
    for (int w = 1; w <= weapons; ++w) {
        l.push_back("weapon" + std::to_string(w) + " = \"" + std::string(1, race.prefix) + "beam" +
                    std::to_string(m_random.between(1, 200)) + ".odf\"");
        // Weapon 2 gets the hardpoints hp02 and hp12. The fixed 0 and 1 in front suit the single
        // digits used here.
        l.push_back("weaponHardpoints" + std::to_string(w) + " = \"hp0" + std::to_string(w) +
                    " hp1" + std::to_string(w) + "\"");
    }
    // Some ships carry the hardpoints of a slot that has no weapon.
    if (n % 5 == 0)
        l.push_back("weaponHardpoints9 = \"hp90 hp91\"");
    l.push_back("phaserHardpoints = \"hp01 hp02\"");
    l.push_back("eventSelect = \"" + name + "_sel\"");
    // The case differs from eventMove in kEvents, so a reader that compares keys with case would
    // take these for two different keys.
    l.push_back("EVENTmove = \"" + name + "_move\"");
    if (n % 4 == 0) {
        // The value runs over three lines. The two after the first start with a tab and have no
        // key, so a reader that takes each line alone would lose the last two names.
        l.push_back("possibleCraftNames = \"" + name + " One\" \"" + name + " Two\"");
        l.push_back("\t\"" + name + " Three\"");
        l.push_back("\t\"" + name + " Four\"");
    }
    l.push_back("targetTypes = \"ship\" \"station\"");
    l.push_back("resourceScanHandle = \"hp20 hp21\"");
    l.push_back("sprite = \"" + name + "\"");
    // At most 55 lines stand here before the padding, even with every optional part and 4 weapons,
    // so the number drawn is the real length of the file.
    padding(l, m_random.between(60, 120));
    const fs::path relative = folder / (name + ".odf");
    odf(relative, l);
    m_tree.objects << pathOf(relative);
    m_images.push_back(name + ".bmp");
}

// The heavy ship: every main property, 40 weapons with their hardpoints, 13 hardpoint
// lines, 25 sound events, 200 other keys and a names list.
void TreeWriter::heavyShip() {
    const Race& race = kRaces[0];
    std::vector<std::string> l;
    header(l, "fheavy", "Heavy dreadnought");
    mainProperties(l, race, "Dreadnought", "FHEAVY", true);
    l.emplace_back();
    // The weapons name ODFs of every weapon folder, most of them in subfolders of
    // odf/weapons, by their base names.
    constexpr std::array<const char*, 5> kWeaponKinds = {"beams", "torpedoes", "pulses", "special",
                                                         "w"};
    // The kind follows w % 5: weapon 1 is torpedoes1, 2 is pulses2, 3 is special3, 4 is w4, 5 is
    // beams5, and 40 is beams40. The names meet existing files only if the tree is large enough:
    // beams40 needs more than 40 weapons per folder, w39 more than 39 direct ones and special38
    // more than 38 special ones.
    for (int w = 1; w <= 40; ++w) {
        const char* kind = kWeaponKinds[static_cast<size_t>(w) % kWeaponKinds.size()];
        l.push_back("weapon" + std::to_string(w) + " = \"" + kind + std::to_string(w) + "\"");
        l.push_back("weaponHardpoints" + std::to_string(w) + " = \"hp" + std::to_string(w) +
                    "a hp" + std::to_string(w) + "b\"");
    }
    l.emplace_back();
    for (const char* key : kHardpointKeys)
        l.push_back(std::string(key) + " = \"hp01 hp02 hp03 hp04\"");
    l.emplace_back();
    for (const char* key : kEvents)
        l.push_back(std::string(key) + " = \"fheavy_" + key + "\"");
    l.emplace_back();
    l.push_back("possibleCraftNames = \"Sovereign\" \"Majestic\"");
    for (const char* craft : {"\"Dominant\"", "\"Imperious\"", "\"Regal\""})
        l.push_back(std::string("\t") + craft);
    l.emplace_back();
    // The number in the key keeps it unique although the 12 words repeat, and m % 5 chooses the
    // form of the value. For m = 14 the word is sensorRange and the default case applies, giving
    // sensorRange14 = -14. Every 20th key is followed by a group comment, 10 in all.
    for (int m = 0; m < 200; ++m) {
        const std::string key =
            std::string(kMiscWords[static_cast<size_t>(m) % 12]) + std::to_string(m);
        switch (m % 5) {
        case 0:
            l.push_back(key + " = " + std::to_string(m * 7));
            break;
        case 1:
            l.push_back(key + " = \"fheavy_" + std::to_string(m) + "\"");
            break;
        case 2:
            l.push_back(key + " = 0." + std::to_string(m) + "f");
            break;
        case 3:
            l.push_back(key + " = \"ship\" \"station\" \"planet\"");
            break;
        default:
            l.push_back(key + " = -" + std::to_string(m));
            break;
        }
        if (m % 20 == 0)
            l.push_back("// group " + std::to_string(m / 20));
    }
    l.push_back("resourceScanHandle = \"hp30 hp31 hp32\"");
    l.push_back("#include \"fbattleship_base.odf\"");
    const fs::path relative = "odf/ships/fheavy.odf";
    odf(relative, l);
    // Listed separately as well as among the objects, so a caller can find it without knowing its
    // place in the list.
    m_tree.heavyShip = pathOf(relative);
    m_tree.objects << m_tree.heavyShip;
    m_images.push_back("fheavy.bmp");
}

void TreeWriter::station(int n) {
    const Race& race = kRaces[static_cast<size_t>(n) % kRaces.size()];
    const std::string name = std::string(1, race.prefix) + "starbase" + std::to_string(n);
    std::vector<std::string> l;
    header(l, name, "Station");
    std::string id = name;
    for (char& c : id)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Every second station gets the full set, which with 6 races means those of federation,
    // romulan and cardassian.
    mainProperties(l, race, "Starbase", id, n % 2 == 0);
    for (int b = 1; b <= m_random.between(2, 8); ++b)
        l.push_back("buildItem" + std::to_string(b) + " = \"" + std::string(1, race.prefix) +
                    "ship" + std::to_string(b) + ".odf\"");
    l.push_back("weapon1 = \"" + std::string(1, race.prefix) + "torp2.odf\"");
    l.push_back("weaponHardpoints1 = \"hp01 hp02 hp03\"");
    l.push_back("dockHardpoints = \"hp10 hp11\"");
    l.push_back("eventBuild = \"" + name + "_build\"");
    padding(l, m_random.between(40, 100));
    l.push_back("#include \"" + std::string(race.key) + "_station_base.odf\"");
    const fs::path relative = fs::path("odf/stations") / (name + ".odf");
    odf(relative, l);
    m_tree.objects << pathOf(relative);
    m_images.push_back(name + ".bmp");
}

// Weapons have no tooltips, image or entry among the objects; only the file count shows them. A
// special weapon takes one more random number than an ordinary one.
void TreeWriter::weapon(const fs::path& folder, const std::string& name, bool special) {
    std::vector<std::string> l;
    header(l, name, special ? "Special weapon" : "Weapon");
    l.push_back("wpnName = \"" + name + "\"");
    l.push_back("range = " + std::to_string(m_random.between(500, 4000)));
    l.push_back("damage = " + std::to_string(m_random.between(5, 400)));
    l.push_back("reloadTime = 0." + std::to_string(m_random.between(1, 9)));
    if (special)
        l.push_back("specialEnergyCost = " + std::to_string(m_random.between(100, 900)));
    padding(l, m_random.between(40, 90));
    odf(folder / (name + ".odf"), l);
}

void TreeWriter::other(const fs::path& folder, const std::string& name) {
    std::vector<std::string> l;
    header(l, name, "Setting");
    l.push_back("name = \"" + name + "\"");
    padding(l, m_random.between(40, 70));
    odf(folder / (name + ".odf"), l);
}

// Has to run after every ship and station, because an object made later would name identifiers
// that the table lacks. Each collected line already ends with a comma, which C also accepts after
// the last entry of an initializer.
void TreeWriter::stringTable() {
    std::vector<std::string> l = {"// Localized strings of the game's objects.", "",
                                  "static const char* strings[][2] = {"};
    l.insert(l.end(), m_strings.begin(), m_strings.end());
    l.push_back("};");
    writeFile("dynamic_localized_strings.h", l);
}

// A 2 x 2 pixel, 24-bit Windows bitmap per ship and station.
void TreeWriter::shipImages() {
    static const unsigned char bmp[] = {
        'B', 'M', 70,   0,    0,   0, 0,    0,    0, 0, 54, 0,   0, 0, 40,  0, 0,  0,
        2,   0,   0,    0,    2,   0, 0,    0,    1, 0, 24, 0,   0, 0, 0,   0, 16, 0,
        0,   0,   0x13, 0x0b, 0,   0, 0x13, 0x0b, 0, 0, 0,  0,   0, 0, 0,   0, 0,  0,
        0,   0,   255,  255,  255, 0, 0,    0,    0, 0, 0,  255, 0, 0, 255, 0};
    // The test is repeated here because the bitmaps are written through streams of their own and
    // not through writeFile().
    if (!m_write)
        return;
    const fs::path folder = m_root / "bitmaps/AdmiralsLog/ShipImages";
    fs::create_directories(folder);
    for (const std::string& image : m_images) {
        std::ofstream out(folder / image, std::ios::binary | std::ios::trunc);
        // bmp is an array and not a pointer, so sizeof gives the number of all its bytes. Every
        // image gets the same ones.
        out.write(reinterpret_cast<const char*>(bmp), sizeof bmp);
    }
}

GeneratedTree TreeWriter::write() {
    m_tree.root = QString::fromStdString(m_root.generic_string());
    // The root may or may not come with a slash at its end; the result has one in both cases, so a
    // relative path can be appended directly.
    if (!m_tree.root.endsWith(u'/'))
        m_tree.root += u'/';
    bases();
    // Comes before the other ships, which makes it the first entry of the objects; the index used
    // for the ordinary ship below depends on that.
    heavyShip();
    for (int n = 0; n < m_size.ships; ++n)
        ship("odf/ships", n);
    // The numbers continue after those of the main folder, so no name, identifier or image occurs
    // twice. With 100 ships the first variant is number 100, cdestroyer100.
    for (int n = 0; n < m_size.shipVariants; ++n)
        ship("odf/ships/variants", m_size.ships + n);
    // Entry 0 is the heavy ship, so entry 3 is ship 2, rscout2, when there are at least 3 ships.
    // The number 2 is divisible by none of 3, 4 and 5, so it has none of the optional parts. Taken
    // before the stations are added, it can never be one; with too few ships value() gives a
    // default value instead of reading past the end.
    m_tree.ordinaryShip = m_tree.objects.value(3);
    for (int n = 0; n < m_size.stations; ++n)
        station(n);
    for (const char* kind : {"beams", "torpedoes", "pulses"})
        for (int n = 0; n < m_size.weaponsPerFolder; ++n)
            weapon(fs::path("odf/weapons") / kind, std::string(kind) + std::to_string(n), false);
    for (int n = 0; n < m_size.weaponsDirect; ++n)
        weapon("odf/weapons", "w" + std::to_string(n), false);
    for (int n = 0; n < m_size.specialWeapons; ++n)
        weapon("odf/special_weapons", "special" + std::to_string(n), true);
    for (const char* kind : {"ai", "effects", "misc"})
        for (int n = 0; n < m_size.otherPerFolder; ++n)
            other(fs::path("odf") / kind, std::string(kind) + std::to_string(n));
    stringTable();
    shipImages();
    return m_tree;
}

} // namespace

// Existing files of the same names are overwritten, and others below the root stay. A folder that
// cannot be created or a failed write ends the call with an exception, leaving the files written
// so far.
GeneratedTree generateGameTree(const QString& root, const TreeSize& size) {
    return TreeWriter(fs::path(root.toStdU16String()), size, true).write();
}

// Goes through the same steps in memory without touching the disk. With the same root and size, it
// gives the paths and counts that generateGameTree() gives, so a tree made earlier can be used
// again without being rewritten.
GeneratedTree describeGameTree(const QString& root, const TreeSize& size) {
    return TreeWriter(fs::path(root.toStdU16String()), size, false).write();
}

} // namespace velko::bench
