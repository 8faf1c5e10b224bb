#pragma once
// The files the next save of the object writes, in the order it writes them, each with
// what was read of it; and the bytes it writes to each, for the preview.

#include "platform/FileStamp.h"

#include <QString>
#include <string>
#include <vector>

namespace velko {

class AppState;
struct Document;

enum class SavedFile { Object, Tree, SoundTable };

struct SaveTarget {
    SavedFile kind = SavedFile::Object;
    QString path;
    /// The file as the load or the dialog read it.
    FileStamp asRead;
    /// For a tree: its position in the document's TechTrees.
    size_t tree = 0;
};

/// The object's file, every tree in which the object has a state, and the sound-event
/// table when its lines were changed and the object has a block in it.
std::vector<SaveTarget> saveTargets(AppState& app, const Document& doc);

/// The line of the object's entry in a tree as it is on disk now, for a tree another
/// program changed since it was read: found again by name, kAppendEntry when it is gone.
int entryLineNow(AppState& app, const Document& doc, const SaveTarget& tree);

/// The bytes the save writes to the target, from the document as the save writes it (its
/// boxes already copied into the entries). A tree's entry goes where it is now. Throws
/// std::exception as the writers do.
std::string plannedBytes(AppState& app, const Document& doc, const SaveTarget& target);

/// The target's name as the user knows it: relative to the game root where it lies in
/// it, native separators.
QString shownName(const AppState& app, const QString& path);

} // namespace velko
