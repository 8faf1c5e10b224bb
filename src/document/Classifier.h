#pragma once
// Classification of an object's entries: the thirty main properties fill the editor
// window's boxes, every other key goes to one of the category tables the list editors
// work on, with the section flags.

#include "document/Document.h"
#include "document/MainProperties.h"
#include "game/Problem.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velko {

class AppState;

/// What one main property box shows after the classification.
struct MainField {
    /// The box's entry in OdfProps; none while the object has no line for it.
    std::optional<size_t> entry;
    std::string text;
    /// For the tooltip boxes: the text found in the localized string table and the
    /// identifier it was found for. While the box still shows lookedUpText, saving writes
    /// the identifier.
    bool lookedUp = false;
    std::string lookedUpText;
    std::string identifier;
};

struct Classification {
    std::array<MainField, kMainPropertyCount> fields;
    /// Every race value met, in order (an object's own file may repeat the key).
    std::vector<std::string> raceValues;
    /// A unitName key was met: the file describes an object of the game.
    bool isGameObject = false;
    /// The tooltip lookups that failed ("ViewODF / PopulateForm").
    Problems problems;
};

/// The list a key line is filed into when it is neither a main property nor the names key.
enum class ListKind { Weapons, WeaponHardpoints, Hardpoints, BuildItems, Sounds, Misc };

/// The list of a key line that is neither a main property nor the names key (lowerKey is
/// the key in lower case). The tests run in this order: a weapon key ("weapon" and a
/// number from 0 to 40, in exactly that case) holds no "hardpoint", and a key that holds
/// "hardpoint" is filed as a hardpoint.
ListKind listKindOf(const std::string& key, const std::string& lowerKey);

/// Sorts every entry of doc.keyLines.OdfProps into the boxes and the category tables, in order; a
/// main key met twice shows its last value. Tooltip identifiers are looked up in the
/// localized string table; a failed lookup is one of the problems ("ViewODF / PopulateForm")
/// and the box shows the identifier.
Classification classifyEntries(const AppState& app, Document& doc);

/// Whether the classification files a key into the event list Sounds: a key naming a
/// block of the sound-event table.
bool isSoundEventKey(std::string_view key);

/// The lists as the load's classification filled them: the entries the load read, filed
/// again (no list editor changes them; each changes its own tables), with the names list
/// as it was loaded.
ListTables loadedLists(const Document& doc);

} // namespace velko
