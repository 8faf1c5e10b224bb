/*
 * Works out which files the next save writes, in order, and composes the bytes for them.
 * saveTargets turns the document into a list of targets; plannedBytes and entryLineNow then take
 * one target together with the same document. A tree target carries an index and no record, so the
 * document's list of trees must not change between the two calls. Trees are read again from disk
 * when their bytes are composed.
 */
#include "editor/SavePlan.h"

#include "document/Document.h"
#include "document/ObjectWriter.h"
#include "editor/ObjectFileSave.h"
#include "game/AppState.h"
#include "game/BackupSet.h"
#include "lists/EventTableGrammar.h"
#include "lists/SoundEvents.h"
#include "platform/FileNames.h"
#include "platform/GameFileNames.h"
#include "platform/Text.h"
#include "techtree/TechTreeFiles.h"
#include "techtree/TreeEntryReader.h"

namespace velko {
namespace {

QString treePath(AppState& app, const TechTree& record) {
    return joinPath(app.gamePath(QStringLiteral("techtree")), record.FileName);
}

// Looks the entry up by the object's file name in the bytes given, not by the line number in the
// record. No match becomes kAppendEntry, so callers never see kNoEntryLine.
int entryLineIn(const TechTree& record, std::string_view bytes, const Document& doc) {
    const TreeEntryResult found =
        readTreeEntryFromBytes(record.FileName, bytes, gameFileBytes(doc.OdfFileName));
    return found.record.LineNo == kNoEntryLine ? kAppendEntry : found.record.LineNo;
}

} // namespace

std::vector<SaveTarget> saveTargets(AppState& app, const Document& doc) {
    std::vector<SaveTarget> targets;
    targets.push_back({SavedFile::Object, doc.DocPath, doc.OdfAsRead, 0});
    // Trees in state kStateNone are passed over, so the index i, not the place in targets, leads
    // back to the record: with the first of two trees passed over, the second is target 1 and has
    // tree 1 only by chance of the object's file standing at 0.
    for (size_t i = 0; i < doc.trees.TechTrees.size(); ++i) {
        const TechTree& record = doc.trees.TechTrees[i];
        if (record.State != kStateNone)
            targets.push_back({SavedFile::Tree, treePath(app, record), record.AsRead, i});
    }
    if (doc.sounds.SoundsChanged && !doc.sounds.EventBlocks.Blocks.empty())
        targets.push_back(
            {SavedFile::SoundTable, eventTablePath(app), doc.sounds.EventBlocks.TableAsRead, 0});
    return targets;
}

int entryLineNow(AppState& app, const Document& doc, const SaveTarget& tree) {
    return entryLineIn(doc.trees.TechTrees.at(tree.tree), app.files().readBytes(tree.path), doc);
}

std::string plannedBytes(AppState& app, const Document& doc, const SaveTarget& target) {
    switch (target.kind) {
    case SavedFile::Object:
        return plannedObjectBytes(app, doc);
    case SavedFile::Tree: {
        // A copy, because the line number may be corrected below for this one composition while
        // the document stays as it is.
        TechTree record = doc.trees.TechTrees.at(target.tree);
        const std::string bytes = app.files().readBytes(target.path);
        if (!sameBytes(record.AsRead, bytes))
            record.LineNo = entryLineIn(record, bytes, doc);
        return joinLinesCrLf(
            rewriteTree(splitLines(bytes), record, gameFileBytes(doc.OdfFileName)));
    }
    case SavedFile::SoundTable:
        return composeTable(doc.sounds.EventBlocks.tableBytes(), doc.sounds.EventBlocks.Blocks);
    }
    return {};
}

QString shownName(const AppState& app, const QString& path) {
    // An empty relative path means there is none to show, and the full path is shown instead.
    const QString relative = gameRelativePath(app, path);
    return shownPath(relative.isEmpty() ? path : relative);
}

} // namespace velko
