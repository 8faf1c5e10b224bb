#pragma once
// The desktop of a fuzz target: message boxes are counted and every question is answered
// Yes; the open-file dialog hands out the file names the input supplies, in turn; nothing
// is typed, browsed, found in the registry or played.

#include "platform/Platform.h"

#include <string>
#include <vector>

namespace velko::fuzz {

class FuzzPlatform : public Platform {
public:
    int messages = 0;
    /// File names the open-file dialog gives, in turn; the dialog is cancelled when
    /// there are none.
    std::vector<QString> fileNames;
    QString chosenFolder;

    /// A fresh desktop for the next input.
    void reset() {
        messages = 0;
        fileNames.clear();
        m_nextFile = 0;
    }

    MsgAnswer message(const QString&, const QString&, MsgButtons buttons, MsgIcon) override {
        ++messages;
        return buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<OpenFileChoice> openFile(const QString&, const QString&,
                                           const QString&) override {
        if (fileNames.empty())
            return std::nullopt;
        const QString name = fileNames[m_nextFile++ % fileNames.size()];
        return OpenFileChoice{chosenFolder + name, name};
    }
    std::optional<QString> browseFolder(const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<std::vector<RegistryValue>> registryValues(const QString&) override {
        return std::nullopt;
    }
    QString playSound(const QString&) override {
        return QStringLiteral("There is no audio output.");
    }
    QSize screenSize() override { return {1366, 768}; }
    QString nowText() override { return QStringLiteral("12/18/2026 12:00:00 PM"); }
    FileSystem& files() override { return m_files; }

private:
    FileSystem m_files;
    size_t m_nextFile = 0;
};

} // namespace velko::fuzz
