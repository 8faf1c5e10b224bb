#pragma once
// The benchmarks' desktop: every message box is counted and answers OK or No, nothing is
// ever chosen, typed or played. The file layer is the real one unless another is lent.

#include "platform/Platform.h"

namespace velko::test {

class QuietPlatform : public Platform {
public:
    int messages = 0;
    /// Every question is answered No.
    MsgAnswer message(const QString&, const QString&, MsgButtons buttons, MsgIcon) override {
        ++messages;
        return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<OpenFileChoice> openFile(const QString&, const QString&,
                                           const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> browseFolder(const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<std::vector<RegistryValue>> registryValues(const QString&) override {
        return std::nullopt;
    }
    QString playSound(const QString&) override { return {}; }
    QSize screenSize() override { return {1600, 1200}; }
    QString nowText() override { return {}; }
    FileSystem& files() override { return m_files ? *m_files : m_own; }
    /// Lends another file layer; nullptr goes back to the real one.
    void useFiles(FileSystem* files) { m_files = files; }

private:
    FileSystem m_own;
    FileSystem* m_files = nullptr;
};

} // namespace velko::test
