#pragma once
// Test double of the platform: records every message box and answers questions, input
// boxes and dialogs from queues. The file layer is the real one unless a test passes
// its own.

#include "platform/Platform.h"
#include "support/QtPrinting.h"

#include <deque>
#include <vector>

namespace velko::test {

/// The reason the double gives when there is no audio output.
inline const QString kNoAudioOutput = QStringLiteral("No audio output device is available.");

struct RecordedMessage {
    QString text;
    QString title;
    MsgButtons buttons;
    MsgIcon icon;
};

class ScriptedPlatform : public Platform {
public:
    explicit ScriptedPlatform(FileSystem* files = nullptr);

    // Queues. A question with an empty queue is a test failure (it throws).
    std::deque<MsgAnswer> answers;
    /// When set, questions go to this platform (the desktop's, driven by key presses)
    /// instead of being answered from the queue; they are recorded all the same.
    Platform* questionsTo = nullptr;
    std::deque<QString> inputs;
    std::deque<std::optional<OpenFileChoice>> openFiles;
    std::deque<std::optional<QString>> folders;
    /// nullopt: the key cannot be opened.
    std::optional<std::vector<RegistryValue>> registry;
    QSize screen{1600, 1200};
    QString now = QStringLiteral("12/18/2026 12:00:00 PM");

    // Records.
    std::vector<RecordedMessage> messages;
    std::vector<QString> prompts;
    std::vector<QString> openTitles, openFilters, openFolders;
    /// The folders the folder browser opened at.
    std::vector<QString> browseStarts;
    std::vector<QString> sounds;
    /// Whether the desktop has an audio output; without one no sound starts.
    bool audioOutput = true;

    MsgAnswer message(const QString& text, const QString& title, MsgButtons buttons,
                      MsgIcon icon) override;
    QString inputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override;
    std::optional<OpenFileChoice> openFile(const QString& title, const QString& filter,
                                           const QString& initialFolder) override;
    std::optional<QString> browseFolder(const QString& title,
                                        const QString& initialFolder) override;
    std::optional<std::vector<RegistryValue>> registryValues(const QString& key) override;
    /// Records the path; starts (an empty reason) when there is an audio output and the
    /// path is a file.
    QString playSound(const QString& path) override;
    QSize screenSize() override { return screen; }
    QString nowText() override { return now; }
    FileSystem& files() override { return *m_files; }

    /// Texts of all messages shown so far.
    QStringList texts() const;

private:
    FileSystem m_own;
    FileSystem* m_files;
};

/// Reads a whole file as bytes (test side, independent of the file layer).
std::string readFile(const QString& path);
/// Writes bytes to a file, creating folders as needed.
void writeFile(const QString& path, const std::string& bytes);

} // namespace velko::test
