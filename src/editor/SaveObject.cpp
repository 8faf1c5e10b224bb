#include "editor/SaveObject.h"

#include "document/ObjectWriter.h"
#include "editor/FormState.h"
#include "game/AppState.h"
#include "lists/SoundEvents.h"
#include "techtree/TechTreeFiles.h"

namespace velko {

bool SaveObject(AppState& app, Document& doc, const FormState& form) {
    CopyFieldsToEntries(doc, form);
    if (!SaveODF(app, doc))
        return false;
    // A later failure says which files this save had already replaced.
    QStringList saved{doc.DocPath};
    // The object's entries in the tech trees, once the dependencies editor read them.
    if (!doc.TechTrees.empty() && !SaveTTs(app, doc, saved))
        return false;
    // The object's lines in the sound-event table, once the sounds editor changed them.
    if (doc.SoundsChanged && !SaveEvents(app, doc, saved))
        return false;
    app.platform().message(QStringLiteral("All files successfully saved."),
                           QStringLiteral("Success"), MsgButtons::Ok, MsgIcon::Information);
    return true;
}

} // namespace velko
