#pragma once
// The benchmarks' desktop: every message box is counted and answers OK or No, nothing is
// ever chosen, typed or played. The file layer is the real one unless another is lent.

#include "platform/WindowlessPlatform.h"

namespace velko::test {

class QuietPlatform : public WindowlessPlatform {
public:
    // The base keeps a reference to the own file layer, which is made before it is used.
    QuietPlatform() : WindowlessPlatform(m_own) {}

    int messages = 0;
    /// Every question is answered No.
    MsgAnswer message(const QString& text, const QString& title, MsgButtons buttons,
                      MsgIcon icon) override {
        ++messages;
        return WindowlessPlatform::message(text, title, buttons, icon);
    }
    QString playSound(const QString&) override { return {}; }
    QSize screenSize() override { return {1600, 1200}; }
    FileSystem& files() override { return m_files ? *m_files : m_own; }
    /// Lends another file layer; nullptr goes back to the real one.
    void useFiles(FileSystem* files) { m_files = files; }

private:
    FileSystem m_own;
    FileSystem* m_files = nullptr;
};

} // namespace velko::test
