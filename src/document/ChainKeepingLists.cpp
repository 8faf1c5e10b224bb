#include "document/ChainKeepingLists.h"

#include "document/MainProperties.h"
#include "document/ObjectWriter.h"
#include "document/OdfText.h"

#include <climits>
#include <set>
#include <stdexcept>
#include <unordered_map>

namespace velko {
namespace {

const char* sectionOf(ListKind kind) {
    switch (kind) {
    case ListKind::Weapons:
    case ListKind::WeaponHardpoints:
        return "weapons";
    case ListKind::Hardpoints:
        return "hardpoints";
    case ListKind::BuildItems:
        return "build menu";
    case ListKind::Sounds:
        return "sounds";
    case ListKind::Misc:
        break;
    }
    return "misc properties";
}

/// The line the sectioned layout writes for an element, under another key.
std::string lineUnder(ListKind kind, std::string_view key, const OdfEntry& element) {
    OdfEntry e = element;
    e.Key = key;
    return listLine(kind, e);
}

bool sameValue(const OdfEntry& a, const OdfEntry& b) {
    return a.Value.view() == b.Value.view();
}

/// Which loaded item each item of the list as it stands now is, if any.
class Pairing {
public:
    static constexpr size_t kNone = SIZE_MAX;

    Pairing(size_t loaded, size_t now) : m_ofNow(now, kNone), m_used(loaded, false) {}

    /// Pairs each item left with the first loaded item left that gives the same text.
    template <typename LoadedText, typename NowText>
    void by(const LoadedText& loadedText, const NowText& nowText) {
        std::unordered_map<std::string, std::vector<size_t>> left;
        for (size_t i = m_used.size(); i-- > 0;)
            if (!m_used[i])
                left[loadedText(i)].push_back(i);
        if (left.empty())
            return;
        for (size_t j = 0; j < m_ofNow.size(); ++j) {
            if (m_ofNow[j] != kNone)
                continue;
            const auto found = left.find(nowText(j));
            if (found == left.end() || found->second.empty())
                continue;
            pair(j, found->second.back());
            found->second.pop_back();
        }
    }
    /// Pairs the items left with the loaded items left, in their order.
    void inOrder() {
        size_t i = 0;
        for (size_t j = 0; j < m_ofNow.size(); ++j) {
            if (m_ofNow[j] != kNone)
                continue;
            while (i < m_used.size() && m_used[i])
                ++i;
            if (i == m_used.size())
                return;
            pair(j, i);
        }
    }

    size_t ofNow(size_t j) const { return m_ofNow[j]; }
    bool used(size_t i) const { return m_used[i]; }

private:
    void pair(size_t j, size_t i) {
        m_ofNow[j] = i;
        m_used[i] = true;
    }

    std::vector<size_t> m_ofNow;
    std::vector<bool> m_used;
};

/// One item of a numbered list: its line and, for a weapon, the hardpoint line of its
/// number.
struct NumberedItem {
    const OdfEntry* line = nullptr;
    const OdfEntry* hardpoints = nullptr;
};

/// How the keys of a numbered list are made.
struct NumberRule {
    ListKind kind;
    const char* prefix;
    /// The key prefix of the hardpoint lines that go with the items, or none.
    const char* hardpointsPrefix;
    int first;
    int last;
};

/// The classification takes "weapon0" to "weapon40" for weapons; the editor numbers them
/// from 1.
constexpr NumberRule kWeaponRule{ListKind::Weapons, "weapon", "weaponHardpoints", 1, 40};
constexpr NumberRule kBuildItemRule{ListKind::BuildItems, "buildItem", nullptr, 0, INT_MAX};

/// The numbers the keys of the rule's list (for weapons, of their hardpoint lines too)
/// end in, in every file of the chain, hidden lines included.
std::set<int> numbersInUse(const Document& doc, const NumberRule& rule) {
    std::set<int> used;
    auto note = [&](const OdfEntry& e) {
        const std::string lower = toLowerAscii(e.Key);
        if (mainPropertyIndex(lower) >= 0 || lower == "possiblecraftnames")
            return;
        const ListKind kind = listKindOf(e.Key, lower);
        const bool counts = kind == rule.kind || (rule.hardpointsPrefix != nullptr &&
                                                  kind == ListKind::WeaponHardpoints);
        if (counts && trailingNumber(e.Key) >= 0)
            used.insert(trailingNumber(e.Key));
    };
    const size_t read = std::min(doc.Chain.readEntries, doc.keyLines.OdfProps.size());
    for (size_t i = 0; i < read; ++i)
        note(doc.keyLines.OdfProps[i]);
    for (const OdfEntry& e : doc.Chain.hidden)
        note(e);
    return used;
}

/// A number for a new item that no line of the chain uses: the one the editor gave it
/// where it is free.
int freeNumber(const NumberRule& rule, const OdfEntry& item, std::set<int>& used) {
    const int given = trailingNumber(item.Key);
    if (given >= rule.first && given <= rule.last &&
        item.Key.view() == rule.prefix + std::to_string(given) && used.insert(given).second)
        return given;
    for (int n = rule.first;; ++n) {
        if (used.insert(n).second)
            return n;
        if (n == rule.last)
            break;
    }
    throw std::runtime_error("Every number from " + std::to_string(rule.first) + " to " +
                             std::to_string(rule.last) + " is taken by a " + rule.prefix +
                             " line of the object's include chain, so \"" +
                             std::string(item.Value) + "\" cannot be added keeping it.");
}

/// The hardpoint line of a weapon that stays, by what it was and what it is.
void writeHardpointsOf(ChainEdits& edits, const NumberRule& rule, const NumberedItem& was,
                       const NumberedItem& now) {
    const char* section = sectionOf(ListKind::WeaponHardpoints);
    if (was.hardpoints && now.hardpoints) {
        if (!sameValue(*was.hardpoints, *now.hardpoints))
            edits.change(
                *was.hardpoints,
                lineUnder(ListKind::WeaponHardpoints, was.hardpoints->Key, *now.hardpoints),
                section);
    } else if (was.hardpoints) {
        edits.remove(*was.hardpoints);
    } else if (now.hardpoints) {
        const std::string key =
            rule.hardpointsPrefix + std::to_string(trailingNumber(was.line->Key));
        edits.addAfter(*was.line, lineUnder(ListKind::WeaponHardpoints, key, *now.hardpoints),
                       section);
    }
}

/// The text by which an item is known again: what it names, and with hardpoints, those.
std::string itemText(const NumberedItem& item, bool withHardpoints) {
    std::string text(item.line->Value);
    if (withHardpoints && item.hardpoints) {
        text += '\n';
        text += item.hardpoints->Value;
    }
    return text;
}

void writeNumbered(ChainEdits& edits, const NumberRule& rule,
                   const std::vector<NumberedItem>& loaded, const std::vector<NumberedItem>& now) {
    const char* section = sectionOf(rule.kind);
    // The same object (with the same hardpoints) first, then the same object, then an item
    // in place of one that went.
    Pairing pairs(loaded.size(), now.size());
    for (const bool withHardpoints : {true, false})
        pairs.by([&](size_t i) { return itemText(loaded[i], withHardpoints); },
                 [&](size_t j) { return itemText(now[j], withHardpoints); });
    pairs.inOrder();

    std::set<int> used = numbersInUse(edits.doc(), rule);
    for (size_t j = 0; j < now.size(); ++j) {
        const NumberedItem& item = now[j];
        if (const size_t i = pairs.ofNow(j); i != Pairing::kNone) {
            const NumberedItem& was = loaded[i];
            if (!sameValue(*was.line, *item.line))
                edits.change(*was.line, lineUnder(rule.kind, was.line->Key, *item.line), section);
            if (rule.hardpointsPrefix)
                writeHardpointsOf(edits, rule, was, item);
            continue;
        }
        const std::string number = std::to_string(freeNumber(rule, *item.line, used));
        edits.add(lineUnder(rule.kind, rule.prefix + number, *item.line), section);
        if (item.hardpoints)
            edits.add(lineUnder(ListKind::WeaponHardpoints, rule.hardpointsPrefix + number,
                                *item.hardpoints),
                      section);
    }
    for (size_t i = 0; i < loaded.size(); ++i) {
        if (pairs.used(i))
            continue;
        const NumberedItem& gone = loaded[i];
        edits.remove(*gone.line);
        // An included hardpoint line whose weapon went arms nothing and stays where it
        // stands; with an included weapon that stays, it stays too.
        if (gone.hardpoints && (fromOwnFile(*gone.hardpoints) || !fromOwnFile(*gone.line)))
            edits.remove(*gone.hardpoints);
    }
}

/// The weapons with the hardpoint line of each one's number, each line taken once, as
/// the editor and the writer pair them; and the hardpoint lines of no weapon.
struct PairedWeapons {
    std::vector<NumberedItem> weapons;
    std::vector<const OdfEntry*> unshown;
};

PairedWeapons pairWeapons(const std::vector<OdfEntry>& weapons,
                          const std::vector<OdfEntry>& hardpoints) {
    PairedWeapons paired;
    std::vector<int> numbers;
    numbers.reserve(hardpoints.size());
    for (const OdfEntry& hp : hardpoints)
        numbers.push_back(trailingNumber(hp.Key));
    std::vector<bool> taken(hardpoints.size(), false);
    for (const OdfEntry& weapon : weapons) {
        NumberedItem item{&weapon, nullptr};
        const int number = trailingNumber(weapon.Key);
        for (size_t k = 0; number >= 0 && k < hardpoints.size(); ++k) {
            if (!taken[k] && numbers[k] == number) {
                item.hardpoints = &hardpoints[k];
                taken[k] = true;
                break;
            }
        }
        paired.weapons.push_back(item);
    }
    for (size_t k = 0; k < hardpoints.size(); ++k)
        if (!taken[k])
            paired.unshown.push_back(&hardpoints[k]);
    return paired;
}

} // namespace

void writeKeyedList(ChainEdits& edits, ListKind kind, const std::vector<OdfEntry>& loaded,
                    const std::vector<OdfEntry>& now) {
    const char* section = sectionOf(kind);
    Pairing pairs(loaded.size(), now.size());
    pairs.by([&](size_t i) { return std::string(loaded[i].Key); },
             [&](size_t j) { return std::string(now[j].Key); });
    pairs.by([&](size_t i) { return toLowerAscii(loaded[i].Key); },
             [&](size_t j) { return toLowerAscii(now[j].Key); });

    // Included lines still listed as read: a new own line of their key would hide them,
    // so they are copied along with it.
    std::unordered_map<std::string, size_t> inheritedAsRead;
    for (size_t j = 0; j < now.size(); ++j) {
        const size_t i = pairs.ofNow(j);
        if (i != Pairing::kNone && !fromOwnFile(loaded[i]) && sameValue(loaded[i], now[j]))
            inheritedAsRead.emplace(std::string(loaded[i].Key), i);
    }
    for (size_t j = 0; j < now.size(); ++j) {
        if (const size_t i = pairs.ofNow(j); i != Pairing::kNone) {
            if (!sameValue(loaded[i], now[j]))
                edits.change(loaded[i], lineUnder(kind, loaded[i].Key, now[j]), section);
            continue;
        }
        if (const auto hidden = inheritedAsRead.find(std::string(now[j].Key));
            hidden != inheritedAsRead.end()) {
            edits.add(listLine(kind, loaded[hidden->second]), section);
            inheritedAsRead.erase(hidden);
        }
        edits.add(listLine(kind, now[j]), section);
    }
    for (size_t i = 0; i < loaded.size(); ++i)
        if (!pairs.used(i))
            edits.remove(loaded[i]);
}

void writeBuildItems(ChainEdits& edits, const std::vector<OdfEntry>& loaded,
                     const std::vector<OdfEntry>& now) {
    auto items = [](const std::vector<OdfEntry>& table) {
        std::vector<NumberedItem> out;
        out.reserve(table.size());
        for (const OdfEntry& e : table)
            out.push_back({&e, nullptr});
        return out;
    };
    writeNumbered(edits, kBuildItemRule, items(loaded), items(now));
}

void writeWeapons(ChainEdits& edits, const ListTables& loaded, const std::vector<OdfEntry>& weapons,
                  const std::vector<OdfEntry>& weaponHardpoints) {
    PairedWeapons before = pairWeapons(loaded.weapons.Weapons, loaded.weapons.WeaponHardpoints);
    const PairedWeapons after = pairWeapons(weapons, weaponHardpoints);

    // Hardpoint lines of no weapon keep their keys: no weapon is numbered again here, so
    // none can take their number. Each such line as it was read stays where it stands, also
    // one whose weapon went; the others are new.
    std::vector<const OdfEntry*> read = before.unshown;
    for (const NumberedItem& weapon : before.weapons)
        if (weapon.hardpoints)
            read.push_back(weapon.hardpoints);
    auto text = [](const OdfEntry* e) {
        return std::string(e->Key) + '\n' + std::string(e->Value);
    };
    Pairing pairs(read.size(), after.unshown.size());
    pairs.by([&](size_t i) { return text(read[i]); },
             [&](size_t j) { return text(after.unshown[j]); });
    for (size_t i = before.unshown.size(); i < read.size(); ++i)
        if (pairs.used(i))
            for (NumberedItem& weapon : before.weapons)
                if (weapon.hardpoints == read[i])
                    weapon.hardpoints = nullptr;
    writeNumbered(edits, kWeaponRule, before.weapons, after.weapons);

    for (size_t j = 0; j < after.unshown.size(); ++j)
        if (pairs.ofNow(j) == Pairing::kNone)
            edits.add(listLine(ListKind::WeaponHardpoints, *after.unshown[j]),
                      sectionOf(ListKind::WeaponHardpoints));
    // The editor drops the others only where its new numbering would give them a weapon,
    // or with every weapon; only that last one removes them.
    if (!weapons.empty())
        return;
    for (size_t i = 0; i < before.unshown.size(); ++i)
        if (!pairs.used(i) && fromOwnFile(*before.unshown[i]))
            edits.remove(*before.unshown[i]);
}

} // namespace velko
