#include "editor/SaveObject.h"

#include "editor/FormState.h"
#include "editor/ObjectFileSave.h"
#include "editor/SaveGuard.h"
#include "game/AppState.h"
#include "lists/SoundEvents.h"
#include "techtree/TechTreeFiles.h"

#include <utility>

namespace velko {
namespace {

// A tree deleted since it was read is left out of the trees' writer, which would report
// it and stop; the records it wrote come back into the document.
bool saveTrees(AppState& app, Document& doc, const SaveGuard& guard, QStringList& saved) {
    std::vector<TechTree> all = doc.trees.TechTrees;
    std::erase_if(doc.trees.TechTrees, [&](const TechTree& record) {
        return guard.skips(joinPath(app.gamePath(QStringLiteral("techtree")), record.FileName));
    });
    if (doc.trees.TechTrees.size() == all.size())
        return SaveTTs(app, doc, saved);
    const bool written = SaveTTs(app, doc, saved);
    for (TechTree& record : all)
        for (const TechTree& rewritten : doc.trees.TechTrees)
            if (rewritten.FileName == record.FileName)
                record = rewritten;
    doc.trees.TechTrees = std::move(all);
    return written;
}

bool writeObject(AppState& app, Document& doc, const SaveGuard& guard, ObjectFileForm form) {
    // The files a later failure names as already replaced: none while the transaction
    // stages them.
    QStringList saved;
    if (!guard.skips(doc.DocPath)) {
        // Staged by the save's transaction: it takes its place with the others, or none.
        if (!writeObjectFile(app, doc, form))
            return false;
    }
    // The object's entries in the tech trees, once the dependencies editor read them.
    if (!doc.trees.TechTrees.empty() && !saveTrees(app, doc, guard, saved))
        return false;
    // The object's lines in the sound-event table, once the sounds editor changed them.
    if (doc.sounds.SoundsChanged && !guard.skips(eventTablePath(app)) &&
        !SaveEvents(app, doc, saved))
        return false;
    return true;
}

} // namespace

bool saveObject(AppState& app, Document& doc, const FormState& form) {
    copyFieldsToEntries(doc, form);
    // Asked before anything is written or backed up: No to saving flattened cancels it.
    const std::optional<ObjectFileForm> objectForm = chooseObjectFileForm(app, doc);
    if (!objectForm)
        return false;
    SaveGuard guard(app, doc, *objectForm == ObjectFileForm::Flattened);
    if (!guard.begin())
        return false;
    if (!guard.finish(writeObject(app, doc, guard, *objectForm)))
        return false;
    app.platform().message(QStringLiteral("All files successfully saved."),
                           QStringLiteral("Success"), MsgButtons::Ok, MsgIcon::Information);
    return true;
}

} // namespace velko
