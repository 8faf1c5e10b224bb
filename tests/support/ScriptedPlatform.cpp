/*
 * Plays the user and the desktop for a test: calls are answered from queues the test filled
 * beforehand, and what was asked is kept for later checks. Recording comes before answering, so
 * even a question that throws is found in the messages. An exhausted queue throws for a question,
 * but counts as empty input or no choice in the other dialogs.
 */
#include "support/ScriptedPlatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace velko::test {
namespace {

// The next answer of a queue of optional answers; nothing once the queue is empty. (Copied
// out by value: moving the optional out trips a false uninitialized warning of GCC 12.)
template <typename T> std::optional<T> takeFront(std::deque<std::optional<T>>& queue) {
    if (queue.empty())
        return std::nullopt;
    const bool given = queue.front().has_value();
    T value = given ? *queue.front() : T{};
    // An entry without a value is used up too, so it stands for one dialog left without a choice.
    // A queue of nothing, then "a", gives nothing, "a", and from then on nothing.
    queue.pop_front();
    if (!given)
        return std::nullopt;
    return value;
}

} // namespace

// Only the address of m_own is taken here, so the order in which the two members are constructed
// does not matter.
ScriptedPlatform::ScriptedPlatform(FileSystem* files) : m_files(files ? files : &m_own) {}

MsgAnswer ScriptedPlatform::message(const QString& text, const QString& title, MsgButtons buttons,
                                    MsgIcon icon) {
    messages.push_back({text, title, buttons, icon});
    // A plain notice returns before the queue is looked at, so tests queue answers for real
    // questions only.
    if (buttons == MsgButtons::Ok)
        return MsgAnswer::Ok;
    // While questionsTo is set, the queued answers stay untouched.
    if (questionsTo)
        return questionsTo->message(text, title, buttons, icon);
    if (answers.empty())
        throw std::logic_error("Unexpected question: " + text.toStdString());
    const MsgAnswer a = answers.front();
    answers.pop_front();
    return a;
}

QString ScriptedPlatform::inputBox(const QString& prompt, const QString&, const QString&) {
    prompts.push_back(prompt);
    if (inputs.empty())
        return {};
    QString answer = inputs.front();
    inputs.pop_front();
    return answer;
}

std::optional<OpenFileChoice> ScriptedPlatform::openFile(const QString& title,
                                                         const QString& filter,
                                                         const QString& initialFolder) {
    openTitles.push_back(title);
    openFilters.push_back(filter);
    openFolders.push_back(initialFolder);
    return takeFront(openFiles);
}

std::optional<QString> ScriptedPlatform::browseFolder(const QString&,
                                                      const QString& initialFolder) {
    browseStarts.push_back(initialFolder);
    return takeFront(folders);
}

std::optional<std::vector<RegistryValue>> ScriptedPlatform::registryValues(const QString&) {
    // Nothing is used up here: repeated calls give the same values, whatever key is asked for.
    return registry;
}

QString ScriptedPlatform::playSound(const QString& path) {
    sounds.push_back(path);
    // The file is checked before the audio output, so a missing file is reported as such even
    // without one. A folder counts as not found.
    if (!QFileInfo(path).isFile())
        return QStringLiteral("File not found: %1").arg(QDir::toNativeSeparators(path));
    if (!audioOutput)
        return kNoAudioOutput;
    return {};
}

QStringList ScriptedPlatform::texts() const {
    QStringList out;
    for (const auto& m : messages)
        out << m.text;
    return out;
}

std::string readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("test cannot read " + path.toStdString());
    return f.readAll().toStdString();
}

void writeFile(const QString& path, const std::string& bytes) {
    // QFile does not create missing folders, so they are made first.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("test cannot write " + path.toStdString());
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

} // namespace velko::test
