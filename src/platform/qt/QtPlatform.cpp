/*
 * Turns calls through the platform interface into blocking Qt dialogs and other desktop services,
 * and their results into plain values. Each dialog takes its parent from dialogParent() and
 * returns only once it is closed, with cancelling given back as a distinct or empty result. Sounds
 * are different: playSound() returns as soon as playback is requested, and the effect then deletes
 * itself from its own signals. The state kept between calls for this is m_sound and the descriptor
 * in m_soundFile.
 */
#include "platform/qt/QtPlatform.h"

#include "platform/FileNames.h"
#include "platform/Registry.h"
#include "platform/qt/DialogText.h"

#include <QApplication>
#include <QAudioDevice>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLocale>
#include <QMediaDevices>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSoundEffect>
#include <QUrl>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace velko {
namespace {

// The switch has no default, and None falls out of it to the final return, as would a value
// outside the enumeration.
QMessageBox::Icon toQtIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QtPlatform::QtPlatform() = default;

QtPlatform::~QtPlatform() {
    // The QPointer is null once the effect has deleted itself. One still playing is stopped before
    // the descriptor it may be reading from is closed; QObject's destructor then deletes it as a
    // child.
    if (m_sound)
        m_sound->stop();
    closeSoundFile();
}

QWidget* QtPlatform::dialogParent() {
    // An open modal dialog comes first, so that a second dialog stacks above it rather than behind
    // it. With no active window the result is null and the dialog has no parent.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

MsgAnswer QtPlatform::message(const QString& text, const QString& title, MsgButtons buttons,
                              MsgIcon icon) {
    QMessageBox box(toQtIcon(icon), title, toDisplayLineBreaks(text), QMessageBox::NoButton,
                    dialogParent());
    // Without this Qt guesses the format, and a text or file name that looks like HTML would be
    // shown as markup.
    box.setTextFormat(Qt::PlainText);
    switch (buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoDefaultNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // The two kinds differ only in the button that Enter presses.
        box.setDefaultButton(buttons == MsgButtons::YesNo ? QMessageBox::Yes : QMessageBox::No);
        // Closing the box or pressing Escape answers No: such a question never cancels.
        box.setEscapeButton(QMessageBox::No);
        box.exec();
        return box.clickedButton() == box.button(QMessageBox::Yes) ? MsgAnswer::Yes : MsgAnswer::No;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        // Closing the box or pressing Escape backs out of the question.
        box.setEscapeButton(QMessageBox::Cancel);
        box.exec();
        if (box.clickedButton() == box.button(QMessageBox::Yes))
            return MsgAnswer::Yes;
        if (box.clickedButton() == box.button(QMessageBox::No))
            return MsgAnswer::No;
        // Whatever is neither Yes nor No counts as Cancel, so the caller does not act on a
        // question left unanswered.
        return MsgAnswer::Cancel;
    case MsgButtons::OverwriteCancel: {
        QPushButton* overwrite =
            box.addButton(QStringLiteral("Overwrite"), QMessageBox::DestructiveRole);
        overwrite->setObjectName(QStringLiteral("cmdOverwrite"));
        QPushButton* cancel = box.addButton(QMessageBox::Cancel);
        // The caption the question's text speaks of, whatever the desktop's own is.
        cancel->setText(QStringLiteral("Cancel"));
        // Enter and Escape both land on Cancel, so replacing a file takes a deliberate choice of
        // Overwrite.
        box.setDefaultButton(cancel);
        box.setEscapeButton(cancel);
        box.exec();
        return box.clickedButton() == overwrite ? MsgAnswer::Yes : MsgAnswer::Cancel;
    }
    case MsgButtons::RecoverDiscard: {
        QPushButton* recover = box.addButton(QStringLiteral("&Recover"), QMessageBox::AcceptRole);
        recover->setObjectName(QStringLiteral("cmdRecover"));
        recover->setAccessibleName(QStringLiteral("Recover"));
        QPushButton* discard =
            box.addButton(QStringLiteral("&Discard"), QMessageBox::DestructiveRole);
        discard->setObjectName(QStringLiteral("cmdDiscard"));
        discard->setAccessibleName(QStringLiteral("Discard"));
        box.setDefaultButton(recover);
        // Neither is Escape's: throwing the work away is never the easy answer.
        box.exec();
        if (box.clickedButton() == recover)
            return MsgAnswer::Yes;
        // No is returned only for a click on Discard; any other way out of the box reads as
        // Cancel, which must not lose the work.
        return box.clickedButton() == discard ? MsgAnswer::No : MsgAnswer::Cancel;
    }
    case MsgButtons::Ok:
        break;
    }
    // Reached only by the break above; the result is Ok however the box is closed.
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return MsgAnswer::Ok;
}

QString QtPlatform::inputBox(const QString& prompt, const QString& title,
                             const QString& defaultText) {
    bool ok = false;
    const QString answer = QInputDialog::getText(dialogParent(), title, toDisplayLineBreaks(prompt),
                                                 QLineEdit::Normal, defaultText, &ok);
    // Cancelling gives a null string and accepting an empty field an empty one. isEmpty() is true
    // for both, which is how GameRootResolver ends its prompt.
    return ok ? answer : QString();
}

std::optional<OpenFileChoice> QtPlatform::openFile(const QString& title, const QString& filter,
                                                   const QString& initialFolder) {
    const QString chosen =
        QFileDialog::getOpenFileName(dialogParent(), title, initialFolder, toQtFileFilter(filter));
    if (chosen.isEmpty())
        return std::nullopt;
    // Qt's dialog returns "/" between folders on every system; the rest of the program gets the
    // platform's own separator.
    const QString path = QDir::toNativeSeparators(chosen);
    return OpenFileChoice{path, QFileInfo(chosen).fileName()};
}

std::optional<QString> QtPlatform::browseFolder(const QString& title,
                                                const QString& initialFolder) {
    const QString chosen = QFileDialog::getExistingDirectory(dialogParent(), title, initialFolder);
    if (chosen.isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(chosen);
}

std::optional<std::vector<RegistryValue>> QtPlatform::registryValues(const QString& key) {
    // GameRootResolver tells an empty optional from an empty list: the first sends it on to the
    // remembered folder, the second ends its search.
    return readMachineKey(key);
}

// Returns an empty string once playback has been requested, else the text to show. A failure that
// Qt finds later, while loading, only deletes the effect.
QString QtPlatform::playSound(const QString& path) {
    if (!m_files.fileExists(path))
        return QStringLiteral("File not found: %1").arg(shownPath(path));
#ifdef Q_OS_UNIX
    // Opened here, so that a file that cannot be read says why. Qt opens a file by the
    // UTF-8 form of its name; a name that keeps bytes which are not UTF-8 is played
    // through the descriptor opened here, which stays open until the next sound.
    closeSoundFile();
    // O_NONBLOCK keeps the open from hanging on a named pipe without a writer; O_CLOEXEC keeps the
    // descriptor out of programs started from here.
    const int fd = ::open(encodeFileName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return QStringLiteral("File cannot be read: %1 (%2)")
            .arg(shownPath(path), QString::fromLocal8Bit(std::strerror(errno)));
    QString source = path;
    // Equal bytes mean Qt will reach the same file by its name, so the descriptor has served as a
    // test of readability and is not kept.
    if (encodeFileName(path) == path.toUtf8()) {
        ::close(fd);
    } else {
        m_soundFile = fd;
        // Descriptor 7, for example, becomes "/dev/fd/7", a plain ASCII name for the file already
        // open.
        source = QStringLiteral("/dev/fd/%1").arg(fd);
    }
#else
    if (!QFileInfo(path).isReadable())
        return QStringLiteral("File cannot be read: %1").arg(shownPath(path));
    const QString source = path;
#endif
    if (QMediaDevices::defaultAudioOutput().isNull())
        return QStringLiteral("No audio output device is available.");
    if (m_sound) {
        // stop() can run the playingChanged handler, which also calls deleteLater(); asking twice
        // still deletes the object once.
        m_sound->stop();
        m_sound->deleteLater();
    }
    auto* effect = new QSoundEffect(this);
    m_sound = effect;
    // The effect lives until it has finished playing or could not be played.
    connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
        if (!effect->isPlaying())
            effect->deleteLater();
    });
    connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
        if (effect->status() == QSoundEffect::Error)
            effect->deleteLater();
    });
    effect->setSource(QUrl::fromLocalFile(source));
    effect->play();
    return {};
}

void QtPlatform::closeSoundFile() {
#ifdef Q_OS_UNIX
    if (m_soundFile >= 0)
        ::close(m_soundFile);
#endif
    // Marks the descriptor as gone, so that a second call cannot close a number the system has
    // since given to another file.
    m_soundFile = -1;
}

QSize QtPlatform::screenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the size is QSize(), which is -1 by -1 and not valid.
    return screen ? screen->size() : QSize();
}

QString QtPlatform::nowText() {
    return QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
}

} // namespace velko
