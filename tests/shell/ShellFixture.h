#pragma once
// Shared pieces of the shell tests: the root prompt's texts and a temporary folder
// holding the settings file and a few small game roots.

#include "game/AppState.h"
#include "support/FailingFileSystem.h"
#include "support/GameTree.h"
#include "support/RecordingPlatform.h"

#include <QDir>
#include <gtest/gtest.h>
#include <ostream>

namespace velko::test {

/// The root prompt, and the note in front of it after an invalid answer.
inline const QString kPrompt = QStringLiteral(
    "For some reason the program is unable to find the location of the Corvane II root "
    "directory in your system registry. Please type it in below. It will be something like "
    "C:\\Program Files\\Brennix\\Tervian Corvane II\\ or C:\\Corvane2\\ .");
inline const QString kInvalidNote = QStringLiteral("The directory you entered was invalid.\r\r");
inline const QString kRetry = kInvalidNote + kPrompt;

/// A temporary folder with "velko.txt" (not created) and these game roots:
/// game/odf, upper/ODF, empty/ (no odf) and fileodf/ (odf is a file).
class ShellFolder {
public:
    ShellFolder() : m_tree(TreeFiles{{"fileodf/odf", "not a folder"}}) {
        m_tree.addFolder("game/odf/ships");
        m_tree.addFolder("upper/ODF");
        m_tree.addFolder("empty/odfs");
    }

    QString settingsPath() const { return path("velko.txt"); }
    QString path(const QString& relative) const { return m_tree.path(relative); }
    /// Every file of the folder with its bytes.
    std::map<QString, std::string> snapshot() const { return m_tree.snapshot(); }

    /// Replaces $ROOT by the folder (native separators) and $SEP by the native separator.
    QString expand(QString text) const {
        return text.replace("$ROOT", m_tree.root().chopped(1))
            .replace("$SEP", QString(QDir::separator()));
    }
    std::string expand(const std::string& bytes) const {
        return expand(QString::fromStdString(bytes)).toStdString();
    }

private:
    GameTree m_tree;
};

} // namespace velko::test
