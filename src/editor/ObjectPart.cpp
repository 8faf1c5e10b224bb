#include "editor/ObjectPart.h"

#include "document/Document.h"
#include "editor/SameParts.h"
#include "lists/SoundEvents.h"
#include "techtree/TechTreeFiles.h"

#include <type_traits>
#include <utility>

namespace velko {

namespace {

/// sounds with each event's block read from the table as it is now.
SoundEventList soundsReadNow(const AppState& app, const Document& doc, SoundEventList sounds) {
    sounds.EventBlocks.clear();
    sounds.SoundsChanged = false;
    extendEventBlocks(sounds);
    for (size_t i = 0; i < sounds.Sounds.size(); ++i)
        GetEvent(app, doc, sounds, static_cast<int>(i));
    return sounds;
}

/// target's sound lines in the blocks of the table as it is now, when target's blocks lie
/// in another reading of it than doc's: changed where they differ from the table.
SoundEventList soundsToPut(const AppState& app, const Document& doc, SoundEventList target) {
    if (!target.EventBlocks.TableRead ||
        target.EventBlocks.TableBytes == doc.sounds.EventBlocks.TableBytes)
        return target;
    SoundEventList now = soundsReadNow(app, doc, target);
    for (size_t i = 0; i < now.Sounds.size(); ++i) {
        const int event = static_cast<int>(i);
        if (canEditEvent(now, event) != EventEditing::Allowed ||
            canEditEvent(target, event) != EventEditing::Allowed)
            continue;
        EventBlock& block =
            now.EventBlocks.Blocks[static_cast<size_t>(now.EventBlocks.Events[i].Block)];
        const std::vector<std::string>& wanted = ownSoundLines(target, event);
        if (block.Own != wanted) {
            block.Own = wanted;
            now.SoundsChanged = true;
        }
    }
    return now;
}

/// target with the stamp of each tree file as last read and, where the file holds the
/// object's entry, that entry's line; when doc's trees are unread (the object was
/// reloaded after a save) they are read now, and target's states are pending wherever
/// they differ from the files.
TreeStates treesToPut(const AppState& app, const Document& doc, TreeStates target) {
    if (target.TechTrees.empty())
        return target;
    const bool reread = doc.trees.TechTrees.empty();
    const std::vector<TechTree> current =
        reread ? ReadTechTrees(app, doc).trees : doc.trees.TechTrees;
    for (TechTree& tree : target.TechTrees) {
        for (const TechTree& file : current) {
            if (file.FileName != tree.FileName)
                continue;
            tree.AsRead = file.AsRead;
            if (file.LineNo >= 1)
                tree.LineNo = file.LineNo;
        }
    }
    if (reread)
        target.TreeEditsPending = !(target.TechTrees == current);
    return target;
}

} // namespace

bool samePart(const ObjectPart& a, const ObjectPart& b) {
    if (a.index() != b.index())
        return false;
    return std::visit(
        [&b](const auto& part) {
            return samePart(part, std::get<std::decay_t<decltype(part)>>(b));
        },
        a);
}

ObjectPart partBeforeOk(const AppState& app, const Document& doc, ObjectPart before,
                        const ObjectPart& after) {
    if (auto* trees = std::get_if<TreeStates>(&before)) {
        if (trees->TechTrees.empty() && !std::get<TreeStates>(after).TechTrees.empty())
            trees->TechTrees = ReadTechTrees(app, doc).trees;
    } else if (auto* sounds = std::get_if<SoundEventList>(&before)) {
        if (!sounds->EventBlocks.TableRead && std::get<SoundEventList>(after).EventBlocks.TableRead)
            *sounds = soundsReadNow(app, doc, std::move(*sounds));
    }
    return before;
}

void putPart(const AppState& app, Document& doc, ObjectPart part) {
    std::visit(
        [&](auto& value) {
            using Part = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Part, WeaponList>)
                doc.weapons = std::move(value);
            else if constexpr (std::is_same_v<Part, HardpointKeys>)
                doc.hardpoints = std::move(value);
            else if constexpr (std::is_same_v<Part, BuildMenu>)
                doc.buildMenu = std::move(value);
            else if constexpr (std::is_same_v<Part, CraftNames>)
                doc.craftNames = std::move(value);
            else if constexpr (std::is_same_v<Part, MiscKeys>)
                doc.misc = std::move(value);
            else if constexpr (std::is_same_v<Part, SoundEventList>)
                doc.sounds = soundsToPut(app, doc, std::move(value));
            else
                doc.trees = treesToPut(app, doc, std::move(value));
        },
        part);
}

} // namespace velko
