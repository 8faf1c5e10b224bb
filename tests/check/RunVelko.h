#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace velko::test {

/// What one run of the program gave.
struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

/// Runs the program as a script would, in folder, with no display at all; setting holds
/// NAME=value pairs added to its environment. An exit code of -1 means it crashed or
/// did not end within 20 s.
inline Outcome runVelko(const QStringList& arguments, const QString& folder = QString(),
                        const QStringList& setting = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    for (const QString& pair : setting)
        environment.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    process.setProcessEnvironment(environment);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(QStringLiteral(VELKO_EXECUTABLE), arguments);
    if (!process.waitForFinished(20000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace velko::test
