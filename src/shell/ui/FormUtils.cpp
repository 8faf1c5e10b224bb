/*
 * Centres a window on the screen and sets the typeface of the controls in it.
 */
#include "shell/ui/FormUtils.h"

#include "game/AppState.h"
#include "shell/CenterPosition.h"

#include <QWidget>

namespace velko {

void CenterForm(QWidget& form, AppState& app) {
    const QSize screen = app.platform().screenSize();
    if (!screen.isValid() || screen.isEmpty()) {
        app.platform().critical(app.ErrorPrefix + QStringLiteral("Failed to center form ") +
                                form.objectName());
        return;
    }
    // The outer size, decorations included, is what is placed on the screen.
    form.move(centerPosition(form.frameGeometry().size(), screen));
}

void SetFonts(QWidget& form) {
    // The search covers all levels below the window but finds only controls that exist by now, so
    // call this after building them. The window's own font is not touched.
    const QList<QWidget*> controls = form.findChildren<QWidget*>();
    for (QWidget* control : controls) {
        QFont font = control->font();
        font.setFamily(QStringLiteral("Tahoma"));
        control->setFont(font);
    }
}

} // namespace velko
