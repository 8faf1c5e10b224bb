// The include chain of an object: after the object's own file, the file named by the
// last #include line of each file read is read in turn.

#include "document/ObjectLoader.h"

#include "platform/FileSystem.h"
#include "platform/Text.h"
#include "shell/AppState.h"
#include "shell/FindFile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace velko {

namespace {

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// What makes two paths the same file: symbolic links resolved, and on Windows the
// letter case does not count.
QString identityOf(const QString& path) {
    const QFileInfo info(path);
    QString id = info.canonicalFilePath();
    if (id.isEmpty())
        id = QDir::cleanPath(info.absoluteFilePath());
#ifdef Q_OS_WIN
    id = id.toLower();
#endif
    return id;
}

} // namespace

void ObjectLoader::readFile(const QString& path, const std::vector<std::string>& lines) {
    m_chain.push_back(identityOf(path));
    m_filesRead.push_back(path);
    for (const std::string& line : lines)
        ParseLine(line);
}

// A file that is already part of the chain would name the same include again, and the
// chain would never end.
void ObjectLoader::checkNotInChain(const QString& path) {
    if (std::find(m_chain.begin(), m_chain.end(), identityOf(path)) != m_chain.end())
        throw FileError(QStringLiteral("Include cycle: %1 is included again by %2.")
                            .arg(native(path), native(m_filesRead.back())));
}

void ObjectLoader::ReadInclude(const std::string& name) {
    IncludePending = false;
    SearchedSubfolders = false;
    m_doc.FileFound = false;
    FileSystem& fs = m_app.files();
    const QString includer = m_filesRead.empty() ? m_doc.OdfPath : m_filesRead.back();
    const QString wanted = fromCp1252(name);

    QString path = findInObjectFolder(wanted);
    QString unreadable;
    if (!path.isEmpty()) {
        checkNotInChain(path);
        try {
            readFile(path, fs.readLines(path));
            return;
        } catch (const FileError& e) {
            // Any failure to open it there sends the search on to the odf folder.
            unreadable = QString::fromUtf8(e.what());
        }
    }
    path = findInGameOdfFolder(wanted);
    if (path.isEmpty()) {
        if (!unreadable.isEmpty())
            throw FileError(unreadable);
        throw FileError(QStringLiteral("Include file not found: %1 (included by %2)")
                            .arg(wanted, native(includer)));
    }
    checkNotInChain(path);
    readFile(path, fs.readLines(path));
}

// The object's folder is searched the way Windows opens a file: the name may hold
// backslashes between folders, letter case does not count, and trailing spaces and dots
// of the name are ignored.
QString ObjectLoader::findInObjectFolder(const QString& name) const {
    QString relative = name;
    relative.replace(u'\\', u'/');
    while (relative.endsWith(u' ') || relative.endsWith(u'.'))
        relative.chop(1);
    if (relative.isEmpty())
        return {};
    const FileSystem& fs = m_app.files();
    const QString path = fs.resolve(m_doc.OdfFolder, relative);
    return fs.fileExists(path) ? path : QString();
}

// First the files lying directly in the game's odf folder, then its subfolders. Files
// are opened by their name on disk, whatever letter case the include line uses.
QString ObjectLoader::findInGameOdfFolder(const QString& name) {
    FileSystem& fs = m_app.files();
    const QString odf = m_app.gamePath(QStringLiteral("odf"));
    if (!fs.folderExists(odf))
        return {};
    for (const QString& file : fs.listFiles(odf)) {
        if (file.compare(name, Qt::CaseInsensitive) == 0) {
            m_doc.FileFound = true;
            IncludeFolder = joinPath(odf, QString());
            return joinPath(odf, file);
        }
    }
    if (fs.listSubfolders(odf).isEmpty())
        return {};
    FindFile(m_app, m_doc, odf, name);
    SearchedSubfolders = true;
    if (!m_doc.FileFound)
        return {};
    const QString folder = m_doc.FoundPath.left(m_doc.FoundPath.size() - name.size());
    const QString onDisk = fs.findEntryIgnoringCase(folder, name);
    return joinPath(folder, onDisk.isEmpty() ? name : onDisk);
}

} // namespace velko
