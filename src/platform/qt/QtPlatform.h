#pragma once
// The platform interface on the real desktop: Qt's message, input and file dialogs, the
// registry lookup, Qt Multimedia for sounds, the primary screen and the local clock.

#include "platform/Platform.h"

#include <QObject>
#include <QPointer>

class QSoundEffect;
class QWidget;

namespace velko {

class QtPlatform : public QObject, public Platform {
    Q_OBJECT
public:
    QtPlatform();
    ~QtPlatform() override;

    MsgAnswer message(const QString& text, const QString& title, MsgButtons buttons,
                      MsgIcon icon) override;
    QString inputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override;
    std::optional<OpenFileChoice> openFile(const QString& title, const QString& filter,
                                           const QString& initialFolder) override;
    std::optional<QString> browseFolder(const QString& title) override;
    std::optional<std::vector<RegistryValue>> registryValues(const QString& key) override;
    QString playSound(const QString& path) override;
    QSize screenSize() override;
    QString nowText() override;
    FileSystem& files() override { return m_files; }

private:
    /// Dialogs belong to the window the user is working in.
    static QWidget* dialogParent();
    void closeSoundFile();

    FileSystem m_files;
    /// The sound playing now; a new sound stops it, as the game's tools expect.
    QPointer<QSoundEffect> m_sound;
    /// The file it plays through its descriptor, when its name cannot be given to Qt;
    /// -1 when none.
    int m_soundFile = -1;
};

} // namespace velko
