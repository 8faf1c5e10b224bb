#pragma once
// The platform of work done without a window (the game check, counts over the whole
// tree, the command line): the file layer lent to it, no message shown and no question
// asked. Every question is answered No, every notice OK; nothing is chosen, typed or
// played. The readers such work runs give their problems back as values, so nothing
// that matters passes through here.

#include "platform/Platform.h"

namespace velko {

class WindowlessPlatform : public Platform {
public:
    explicit WindowlessPlatform(FileSystem& files) : m_files(files) {}

    MsgAnswer message(const QString&, const QString&, MsgButtons buttons, MsgIcon) override {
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
    QString playSound(const QString&) override { return QStringLiteral("No sound here."); }
    QSize screenSize() override { return {}; }
    QString nowText() override { return {}; }
    FileSystem& files() override { return m_files; }

private:
    FileSystem& m_files;
};

} // namespace velko
