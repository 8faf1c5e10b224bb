#pragma once
// The one door to the desktop and the operating system. Windows and models reach
// message boxes, dialogs, the registry, sound, the screen, the clock and the file layer
// only through this interface, so that tests can answer in their place.

#include "platform/FileSystem.h"

#include <QSize>
#include <QString>
#include <optional>
#include <vector>

namespace velko {

/// Title of every message box and input box that names no title of its own.
inline const QString kAppTitle = QStringLiteral("Velko II");

/// The buttons of a message box. YesNo: Yes is the default, Escape answers No.
/// YesNoDefaultNo: No is the default too, for a question whose Yes destroys something.
/// YesNoCancel: Yes is the default, Escape answers Cancel.
/// OverwriteCancel: "Overwrite" (answered Yes) and Cancel, which is the default; Escape
/// answers Cancel, so that overwriting is never the easy answer.
/// RecoverDiscard: "Recover" (answered Yes), the default, and "Discard" (No); Escape does
/// neither, and a box closed otherwise answers Cancel (nothing is decided).
enum class MsgButtons { Ok, YesNo, YesNoDefaultNo, YesNoCancel, OverwriteCancel, RecoverDiscard };
enum class MsgIcon { None, Critical, Question, Information };
enum class MsgAnswer { Ok, Yes, No, Cancel };

/// What the open-file dialog returns: the full path and the file name alone.
struct OpenFileChoice {
    QString path;
    QString fileName;
};

/// One value of a registry key as enumerated: its name, whether it is of string type,
/// and its text.
struct RegistryValue {
    QString name;
    bool isString = false;
    QString data;
};

class Platform {
public:
    virtual ~Platform() = default;

    virtual MsgAnswer message(const QString& text, const QString& title, MsgButtons buttons,
                              MsgIcon icon) = 0;
    /// One-line input box; an empty text when the user cancels.
    virtual QString inputBox(const QString& prompt, const QString& title,
                             const QString& defaultText) = 0;
    /// filter is the game's form, "Object Definition Files (*.odf) | *.odf".
    virtual std::optional<OpenFileChoice> openFile(const QString& title, const QString& filter,
                                                   const QString& initialFolder) = 0;
    /// The folder browser, opened at initialFolder (the desktop's choice when empty).
    virtual std::optional<QString> browseFolder(const QString& title,
                                                const QString& initialFolder) = 0;
    /// The values of a key under HKEY_LOCAL_MACHINE in enumeration order, or nothing when
    /// the key cannot be opened.
    virtual std::optional<std::vector<RegistryValue>> registryValues(const QString& key) = 0;
    /// Starts playing a .wav file and returns at once: an empty text when it started,
    /// else the reason it cannot start (there is no such file, or no audio output).
    virtual QString playSound(const QString& path) = 0;
    virtual QSize screenSize() = 0;
    /// The current local date and time as text.
    virtual QString nowText() = 0;
    virtual FileSystem& files() = 0;

    // The three message forms the program uses, under the program's title.
    void info(const QString& text, const QString& title = kAppTitle) {
        message(text, title, MsgButtons::Ok, MsgIcon::Information);
    }
    void critical(const QString& text, const QString& title = kAppTitle) {
        message(text, title, MsgButtons::Ok, MsgIcon::Critical);
    }
    bool askYesNo(const QString& text, const QString& title = kAppTitle) {
        return message(text, title, MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes;
    }
    /// A question whose Yes cannot be undone: Enter alone answers No.
    bool askYesNoDefaultNo(const QString& text, const QString& title = kAppTitle) {
        return message(text, title, MsgButtons::YesNoDefaultNo, MsgIcon::Question) ==
               MsgAnswer::Yes;
    }
    /// A question that can be backed out of: Yes, No or Cancel (also Escape).
    MsgAnswer askYesNoCancel(const QString& text, const QString& title = kAppTitle) {
        return message(text, title, MsgButtons::YesNoCancel, MsgIcon::Question);
    }
    /// Whether to write over what another program wrote: true only for Overwrite.
    bool askOverwrite(const QString& text, const QString& title = kAppTitle) {
        return message(text, title, MsgButtons::OverwriteCancel, MsgIcon::Question) ==
               MsgAnswer::Yes;
    }
    /// Whether to bring back unsaved work: Yes for Recover, No for Discard, Cancel when the
    /// box was closed without either.
    MsgAnswer askRecover(const QString& text, const QString& title = kAppTitle) {
        return message(text, title, MsgButtons::RecoverDiscard, MsgIcon::Question);
    }
};

} // namespace velko
