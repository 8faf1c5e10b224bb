#pragma once
// Driving lists, drop-down lists and buttons as a user does: clicks with the mouse and
// keys typed into the focused control.

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTest>

namespace velko::test {

inline void click(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

/// A click on a row of a list.
inline void clickRow(QListWidget* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

inline QStringList texts(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

inline QStringList texts(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

/// Chooses the entry at index of a drop-down list with the keyboard, as a user does with
/// the list closed: Home, then Down until the entry is reached.
inline void choose(QComboBox* box, int index) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(box, Qt::Key_Down);
}

/// Types text into the focused control and presses Return.
inline void typeAndEnter(QWidget* box, const QString& text) {
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace velko::test
