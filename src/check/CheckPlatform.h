#pragma once
// The platform the game check runs the program's readers on: no window and no question.
// What a reader would show the user in a message box is kept instead, for the check to
// turn into problems.

#include "platform/Platform.h"

#include <QStringList>

namespace velko {

class CheckPlatform : public Platform {
public:
    explicit CheckPlatform(FileSystem& files) : m_files(files) {}

    MsgAnswer message(const QString& text, const QString& title, MsgButtons buttons,
                      MsgIcon icon) override;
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
    QString playSound(const QString&) override {
        return QStringLiteral("The game check plays no sound.");
    }
    QSize screenSize() override { return {}; }
    QString nowText() override { return {}; }
    FileSystem& files() override { return m_files; }

    /// The descriptions of the reports shown since the last call (the text after the
    /// report's first line break), in order.
    QStringList takeReports();

private:
    FileSystem& m_files;
    QStringList m_reports;
};

} // namespace velko
