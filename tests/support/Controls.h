#pragma once
// Finding a window's controls by their object names, as tests from outside the program do.

#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

namespace velko::test {

/// The control of that object name and type inside window; a test failure when missing.
template <typename T> T* control(const QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

} // namespace velko::test
