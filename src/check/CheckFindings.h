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
    /// As CheckProblem has them.
    CheckKind kind = CheckKind::Other;
    QString key{};
    QString value{};
};

/// The class an object is known by: its unitName value.
struct ObjectClass {
    QString object; ///< the object's ODF, relative
    QString className;
};

/// What the check of one ODF found.
struct OdfFindings {
    std::vector<Finding> findings;
    /// Set when the ODF is an object of the game.
    std::optional<GameObject> object;
    /// Set when the ODF names its object (also when its reading broke off after that).
    std::optional<ObjectClass> objectClass;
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
    /// is, so that paths read relative. Where the text names the root itself ("outside
    /// the game folder /game/."), the name goes with the blank before it.
    QString relativeText(QString text) const {
        for (const QString& root : {m_shownRoot, QDir::toNativeSeparators(m_root), m_root})
            text = withoutRoot(std::move(text), root);
        return text;
    }

private:
    static bool endsWord(const QString& text, qsizetype at) {
        if (at >= text.size() || text[at].isSpace())
            return true;
        const QChar c = text[at];
        return (c == u'.' || c == u',' || c == u';' || c == u':' || c == u')') &&
               endsWord(text, at + 1);
    }
    /// root ends with its separator; it is also found without it where the text ends the
    /// root's name there.
    static QString withoutRoot(QString text, const QString& root) {
        const QString bare = root.chopped(1);
        if (bare.isEmpty())
            return text;
        for (qsizetype at = text.indexOf(bare); at >= 0; at = text.indexOf(bare, at)) {
            const qsizetype end = at + bare.size();
            const bool withSeparator = text.mid(end, 1) == root.right(1);
            if (endsWord(text, end) || (withSeparator && endsWord(text, end + 1))) {
                // The root itself.
                const qsizetype from = at > 0 && text[at - 1] == u' ' ? at - 1 : at;
                text.remove(from, end + (withSeparator ? 1 : 0) - from);
                at = from;
            } else if (withSeparator) {
                text.remove(at, bare.size() + 1);
            } else {
                at = end;
            }
        }
        return text;
    }

    QString m_root;
    QString m_shownRoot;
};

/// The text as a sentence: trimmed, ending with a full stop.
QString asSentence(QString text);

} // namespace velko
