/*
 * Marks widgets and list items as inherited through a paler text colour, an extra tooltip line and
 * an accessible description. The tooltip found at the first call is stored on the widget or item
 * itself, and later calls build on that copy, so a mark can be set, changed or removed repeatedly.
 */
#include "shell/ui/InheritedMark.h"

#include <QListWidget>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace velko {
namespace {

/// Where a control, and a list item, keeps its tooltip without the note.
constexpr const char* kOwnToolTip = "velkoOwnToolTip";
constexpr int kOwnToolTipRole = Qt::UserRole + 100;

/// The text colour halfway to the background: still readable, plainly not the usual.
QColor lighter(const QPalette& palette) {
    // Each channel is averaged: black text (0) on a white base (255) gives 127.
    const QColor text = palette.color(QPalette::Text);
    const QColor base = palette.color(QPalette::Base);
    return QColor((text.red() + base.red()) / 2, (text.green() + base.green()) / 2,
                  (text.blue() + base.blue()) / 2);
}

QString withNote(const QString& own, const QString& note) {
    if (note.isEmpty())
        return own;
    return own.isEmpty() ? note : own + u'\n' + note;
}

} // namespace

void showInherited(QWidget& widget, const QString& note) {
    // An empty tooltip is stored as a valid value too, so the branch below runs once per widget
    // and an earlier note is not mistaken for the widget's own text.
    QVariant own = widget.property(kOwnToolTip);
    if (!own.isValid()) {
        own = widget.toolTip();
        widget.setProperty(kOwnToolTip, own);
    }
    widget.setToolTip(withNote(own.toString(), note));
    widget.setAccessibleDescription(note);
    // The colours come from the parent because the widget's own text may be pale already;
    // averaging that again would turn 127 into 191 on white.
    const QPalette usual = widget.parentWidget() ? widget.parentWidget()->palette() : QPalette();
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Text, note.isEmpty() ? usual.color(QPalette::Text) : lighter(usual));
    widget.setPalette(palette);
}

void showInherited(QListWidgetItem& item, const QString& note) {
    QVariant own = item.data(kOwnToolTipRole);
    if (!own.isValid()) {
        own = item.toolTip();
        item.setData(kOwnToolTipRole, own);
    }
    item.setToolTip(withNote(own.toString(), note));
    item.setData(Qt::AccessibleDescriptionRole, note);
    if (note.isEmpty()) {
        // An invalid value drops the item's own colour, so the list's usual one applies again.
        item.setData(Qt::ForegroundRole, QVariant());
        return;
    }
    const QPalette palette = item.listWidget() ? item.listWidget()->palette() : QPalette();
    item.setForeground(lighter(palette));
}

void showInherited(QListWidget& list, const std::vector<QString>& notes) {
    for (int i = 0; i < list.count(); ++i) {
        const auto position = static_cast<size_t>(i);
        showInherited(*list.item(i), position < notes.size() ? notes[position] : QString());
    }
}

} // namespace velko
