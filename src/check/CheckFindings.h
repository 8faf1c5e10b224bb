#pragma once
// What the game check's passes hand each other: places in the tree, the references of
// the objects to the shared files, and the problems found for one ODF.

#include "check/CheckProblem.h"
#include "platform/FileNames.h"

#include <QDir>
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace velko {

/// A place in a file of the tree.
struct Place {
    QString file; ///< relative to the game root
    int line = 0;
};

/// A key line of an object that names something to look up in a shared file.
struct Reference {
    QString object; ///< the object's ODF, relative
    Place place;
    std::string key;
    std::string value;
};

struct GameObject {
    QString path;         ///< on disk
    QString relative;     ///< relative to the game root
    std::string fileName; ///< the ODF's file name, as the trees name it
};

struct Finding {
    Severity severity = Severity::Error;
    Place place;
    QString object;
    QString text;
};

/// What the check of one ODF found.
struct OdfFindings {
    std::vector<Finding> findings;
    /// Set when the ODF is an object of the game.
    std::optional<GameObject> object;
    std::vector<Reference> tooltips;
    std::vector<Reference> soundEvents;
};

/// Paths of the tree as the check reports them: relative to the game root, "/" between
/// folders.
class TreePaths {
public:
    explicit TreePaths(const QString& gameRoot) : m_root(QDir::fromNativeSeparators(gameRoot)) {
        if (!m_root.endsWith(u'/'))
            m_root += u'/';
        m_shownRoot = shownPath(m_root);
    }
    QString relative(const QString& path) const {
        const QString key = QDir::fromNativeSeparators(path);
        return key.startsWith(m_root) ? key.mid(m_root.size()) : key;
    }
    /// text with every mention of the game root taken out, as messages show it or as it
    /// is, so that paths read relative.
    QString relativeText(QString text) const {
        text.replace(m_shownRoot, QString());
        text.replace(QDir::toNativeSeparators(m_root), QString());
        text.replace(m_root, QString());
        return text;
    }

private:
    QString m_root;
    QString m_shownRoot;
};

/// The text as a sentence: trimmed, ending with a full stop.
QString asSentence(QString text);

} // namespace velko
