#pragma once
// Finding a window's controls by their object names, as tests from outside the program do.

#include <QPushButton>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

#include <initializer_list>

namespace velko::test {

/// The control of that object name and type inside window; a test failure when missing.
template <typename T> T* control(const QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

/// A button as a window shows it: its object name, its caption (also its accessible
/// name), whether it is shown and whether it is enabled.
struct ButtonState {
    const char* name;
    const char* caption;
    bool visible;
    bool enabled;
};

/// Checks each of these buttons of window against its row.
inline void expectButtons(const QWidget& window, std::initializer_list<ButtonState> buttons) {
    for (const ButtonState& b : buttons) {
        SCOPED_TRACE(b.name);
        const QPushButton* button = control<QPushButton>(window, b.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), b.caption);
        EXPECT_EQ(button->accessibleName(), b.caption);
        EXPECT_EQ(button->isVisible(), b.visible);
        EXPECT_EQ(button->isEnabled(), b.enabled);
    }
}

} // namespace velko::test
