/*
 * Runs the load of one object: reset, choice of file, reading of the file and its includes, then
 * classification. Reading leaves its results in the shared document and in the loader's working
 * values, and Load turns the outcome into flags for the window.
 */
#include "document/ObjectLoader.h"

#include "platform/FileSystem.h"
#include "shell/AppState.h"

#include <QDir>
#include <algorithm>

namespace velko {

namespace {

const QString kLoadLocation = QStringLiteral("ViewODF / Form_Load");

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

ObjectLoader::ObjectLoader(AppState& app, Document& doc, FormState& form)
    : m_app(app), m_doc(doc), m_form(form) {}

void ObjectLoader::resetWorkingValues() {
    LineCounter = 0;
    IncludeLevel = 1;
    EntryCount = 0;
    NameLineCount = 0;
    IncludePending = false;
    IncludeName.clear();
    DuplicateKey = false;
    IncludeFolder.clear();
    SearchedSubfolders = false;
    IsGameObject = false;
    Classified = false;
    CloseOnActivate = false;
    SkipCloseConfirm = false;
    LoadBroken = false;
    TooltipText.clear();
    VerboseTooltipText.clear();
    ImageName.clear();
    ImageFound = false;
    BaseNameFound = false;
    m_filesRead.clear();
    m_chain.clear();
    m_knownKeys.clear();
    m_knownKeysFor = 0;
    // Marks the key set as out of date, so that keys of an earlier load are not taken for this
    // one's.
    m_knownKeysStale = true;
}

void ObjectLoader::Load() {
    m_doc.InitStartupVars();
    resetWorkingValues();
    m_form = FormState();
    try {
        // A cancelled dialog is no error: nothing is reported, and the window is only marked to
        // close.
        if (!chooseFile()) {
            CloseOnActivate = true;
            SkipCloseConfirm = true;
            return;
        }
        readFile(m_doc.OdfPath, m_app.files().readLines(m_doc.OdfPath));
        // ReadInclude clears IncludePending before it reads, so the loop goes on only if the new
        // file names another include. An object with two nested includes ends at IncludeLevel 3.
        while (IncludePending) {
            ++IncludeLevel;
            ReadInclude(IncludeName);
        }
    } catch (const std::exception& e) {
        // Entries read so far stay, but nothing is classified and nothing may be saved.
        LoadBroken = true;
        m_app.ReportHandledError(kLoadLocation, QString(), QString::fromUtf8(e.what()));
        return;
    }
    PopulateForm();
    SkipCloseConfirm = false;
    IncludePending = false;
    if (!IsGameObject) {
        m_app.platform().critical(
            QStringLiteral("This ODF does not represent an in-game object. It may be a weapon or "
                           "configuration file."));
        CloseOnActivate = true;
        SkipCloseConfirm = true;
    }
}

// With OpenGivenFile set, OdfPath and OdfFileName must already be filled in.
bool ObjectLoader::chooseFile() {
    if (m_doc.OpenGivenFile) {
        makeWritable(m_doc.OdfPath);
    } else {
        const auto choice = m_app.platform().openFile(
            QStringLiteral("Open Object"),
            QStringLiteral("Object Definition Files (*.odf) | *.odf"), m_app.gamePath("odf"));
        if (!choice)
            return false;
        makeWritable(choice->path);
        m_doc.OdfPath = choice->path;
        m_doc.OdfFileName = choice->fileName;
    }
    m_doc.DocPath = m_doc.OdfPath;
    // "C:/odf/cube1.odf" has 16 characters and its file name 9, so the folder is the first 7,
    // "C:/odf/", with its final slash. The lower bound matters because left() returns the whole
    // string for a negative length.
    const qsizetype folderLength =
        std::max<qsizetype>(0, m_doc.OdfPath.size() - m_doc.OdfFileName.size());
    m_doc.OdfFolder = m_doc.OdfPath.left(folderLength);
    return true;
}

// The object's file is made writable before it is read, so that a read-only copy can be
// saved later.
void ObjectLoader::makeWritable(const QString& path) {
    FileSystem& fs = m_app.files();
    if (!fs.fileExists(path))
        throw FileError(QStringLiteral("File not found: %1").arg(native(path)));
    fs.resetAttributes(path);
}

} // namespace velko
