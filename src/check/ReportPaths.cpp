/*
 * Works out how a path below the game root is printed, and rewrites such paths inside running
 * text. The constructor settles an absolute root for reading and a prefix for printing, which
 * file() and text() then put in front. setRootEntries has to come before text(): while both sets
 * are empty, no word counts as a path.
 */
#include "check/ReportPaths.h"

#include <QDir>

namespace velko {
namespace {

/// The path as typed, without what names no folder of its own: "." components and
/// repeated "/". ".." stays: the system resolves it through links as the shell did, which
/// taking it out by the letters would not.
QString withoutDotComponents(const QString& path) {
    QStringList kept;
    for (const QString& part : path.split(u'/'))
        if (!part.isEmpty() && part != QLatin1String("."))
            kept << part;
    return kept.join(u'/');
}

bool isOpening(QChar c) {
    return c == u'(' || c == u'"' || c == u'\'' || c == u'[';
}

bool isClosing(QChar c) {
    return c == u')' || c == u'"' || c == u'\'' || c == u']' || c == u'.' || c == u',' ||
           c == u';' || c == u':';
}

} // namespace

ReportPaths::ReportPaths(const QString& root, const QString& workingFolder, RootGiven given) {
    const QString typed = QDir::fromNativeSeparators(root);
    const QString folder = QDir::fromNativeSeparators(workingFolder);
    const bool absolute = QDir::isAbsolutePath(typed);
    // "../game" typed in "/home/work" gives the root "/home/game/", while the prefix below stays
    // "../game/".
    m_root = QDir::cleanPath(absolute ? typed : folder + u'/' + typed);
    if (!m_root.endsWith(u'/'))
        m_root += u'/';
    m_relative = !absolute && given == RootGiven::OnCommandLine;
    m_workingFolder = QDir::cleanPath(folder);
    if (!m_workingFolder.endsWith(u'/'))
        m_workingFolder += u'/';
    if (m_relative) {
        // A typed "." leaves nothing, so the prefix is empty and paths print unchanged.
        m_prefix = withoutDotComponents(typed);
        if (!m_prefix.isEmpty())
            m_prefix += u'/';
    } else {
        m_prefix = m_root;
    }
}

void ReportPaths::setRootEntries(const QStringList& files, const QStringList& folders) {
    m_rootFiles = QSet<QString>(files.begin(), files.end());
    m_rootFolders = QSet<QString>(folders.begin(), folders.end());
}

QString ReportPaths::file(const QString& relativePath) const {
    if (!relativePath.isEmpty())
        return m_prefix + relativePath;
    if (m_prefix.isEmpty())
        return QStringLiteral(".");
    // The closing "/" is dropped, except when the prefix is "/" itself, which would become empty.
    return m_prefix.size() > 1 ? m_prefix.chopped(1) : m_prefix;
}

bool ReportPaths::isTreePath(QStringView word) const {
    const qsizetype slash = word.indexOf(u'/');
    if (slash < 0)
        return m_rootFiles.contains(word.toString());
    // A word starting with "/" has no first folder and is left alone.
    return slash > 0 && m_rootFolders.contains(word.left(slash).toString());
}

QString ReportPaths::text(const QString& text) const {
    if (m_prefix.isEmpty())
        return text;
    QString out;
    out.reserve(text.size() + 4 * m_prefix.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i].isSpace()) {
            out += text[i++];
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && !text[end].isSpace())
            ++end;
        qsizetype first = i;
        while (first < end && isOpening(text[first]))
            ++first;
        // Signs around a word are set aside for the test only: "(odf/a.odf)," is tested as
        // "odf/a.odf" and, with the prefix "../game/" and a root folder odf, becomes
        // "(../game/odf/a.odf),".
        qsizetype last = end;
        while (last > first && isClosing(text[last - 1]))
            --last;
        const QStringView word = QStringView(text).mid(first, last - first);
        out += QStringView(text).mid(i, first - i);
        if (!word.isEmpty() && isTreePath(word))
            out += m_prefix;
        out += QStringView(text).mid(first, end - first);
        i = end;
    }
    return out;
}

} // namespace velko
