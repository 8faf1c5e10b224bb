/*
 * Makes named buttons and labels, lays buttons out in rows, and fills list boxes and drop-downs.
 * Button captions, and label texts that name a control, pass through one helper that drops the
 * access key marks before they become accessible names. The two fill functions compare the old
 * texts with the new before rewriting, and set the current row whether or not the texts changed.
 */
#include "shell/ui/DialogControls.h"

#include "platform/Text.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace velko {

namespace {

// The text a reader says: the caption without the "&" that marks its access key.
QString spoken(QString caption) {
    // Doubled ampersands are parked as \x01 first, because the removal below would take them too:
    // "Save && E&xit" becomes "Save & Exit".
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(u'&');
    caption.replace(u'\x01', u'&');
    return caption;
}

} // namespace

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(spoken(caption));
    return button;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, bool wrap) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(wrap);
    return label;
}

QLabel* makeBoldLabel(QWidget* parent, const char* name, const QString& text) {
    QLabel* label = makeLabel(parent, name, text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

void labelFor(QLabel* label, QWidget* control) {
    label->setBuddy(control);
    // The text is read once, here, so a label whose text changes later needs another call.
    control->setAccessibleName(spoken(label->text()));
}

// The row comes back without a parent; the caller has to add it to a layout, which then owns it.
QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons, bool alignLeft) {
    auto* row = new QHBoxLayout;
    if (!alignLeft)
        row->addStretch(1);
    for (QWidget* button : buttons)
        row->addWidget(button);
    if (alignLeft)
        row->addStretch(1);
    return row;
}

QStringList itemTexts(const std::vector<std::string>& items) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& item : items)
        texts << fromCp1252(item);
    return texts;
}

void showItems(QListWidget& list, const QStringList& texts, int row) {
    // Comparing the counts first keeps texts[i] in range; the loop ends at the first difference.
    bool same = list.count() == texts.size();
    for (int i = 0; same && i < list.count(); ++i)
        same = list.item(i)->text() == texts[i];
    if (!same) {
        list.clear();
        list.addItems(texts);
    }
    // A row past the end, such as 3 in a list of 3 items, is treated like -1.
    if (row < 0 || row >= list.count()) {
        list.setCurrentRow(-1);
        list.clearSelection();
    } else {
        list.setCurrentRow(row);
    }
}

void showItems(QComboBox& box, const QStringList& texts, int row) {
    bool same = box.count() == texts.size();
    for (int i = 0; same && i < box.count(); ++i)
        same = box.itemText(i) == texts[i];
    if (!same) {
        box.clear();
        box.addItems(texts);
    }
    box.setCurrentIndex(row >= 0 && row < box.count() ? row : -1);
}

int selectedRow(const QListWidget& list) {
    const QList<QListWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.row(selected.first());
}

void setNoteFont(QWidget& widget) {
    QFont font = widget.font();
    font.setBold(false);
    font.setPointSize(8);
    widget.setFont(font);
}

} // namespace velko
