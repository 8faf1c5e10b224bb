#include "editor/SaveObject.h"

#include "document/ObjectWriter.h"
#include "editor/FormState.h"
#include "game/AppState.h"

namespace velko {

bool SaveObject(AppState& app, Document& doc, const FormState& form) {
    CopyFieldsToEntries(doc, form);
    if (!SaveODF(app, doc))
        return false;
    app.platform().message(QStringLiteral("All files successfully saved."),
                           QStringLiteral("Success"), MsgButtons::Ok, MsgIcon::Information);
    return true;
}

} // namespace velko
