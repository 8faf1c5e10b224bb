#pragma once
// Loading one object into an editor window: the reset, the choice of the file, the
// reading of the file and its include chain, the classification of every entry into
// the boxes and the category tables, and the adaptation to race, tooltips and picture.
// One ObjectLoader belongs to one editor window and holds that window's working values.

#include "document/Document.h"
#include "document/FormState.h"

#include <QString>
#include <string>
#include <unordered_set>
#include <vector>

namespace velko {

class AppState;

class ObjectLoader {
public:
    ObjectLoader(AppState& app, Document& doc, FormState& form);

    /// The whole load of a new editor window. Afterwards exactly one of these holds:
    /// loaded (IsGameObject, !CloseOnActivate, !LoadBroken), refused (CloseOnActivate and
    /// SkipCloseConfirm), broken off by a reported error (LoadBroken).
    void Load();

    /// Files one line of any file of the object into the document. A failure is
    /// reported ("ParseLine - likely integer overflow") and the line dropped.
    void ParseLine(const std::string& line);
    /// Finds and reads one include file: in the object's folder, else directly in the
    /// game's odf folder, else in its subfolders. Throws FileError when it is found
    /// nowhere, cannot be read, or is already part of the include chain.
    void ReadInclude(const std::string& name);
    /// Sorts every entry into the boxes and tables, then runs the closing steps. A
    /// failure is reported ("ViewODF / PopulateForm") and sets LoadBroken.
    void PopulateForm();

    /// Clears the working values below, as a new window starts with them.
    void resetWorkingValues();
    /// The files read for the object so far, in reading order, as opened.
    const std::vector<QString>& filesRead() const { return m_filesRead; }

    // Working values of the window, cleared by the reset of a new window.
    int LineCounter = 0;
    int IncludeLevel = 1;
    int EntryCount = 0;
    int NameLineCount = 0;
    bool IncludePending = false;
    std::string IncludeName;
    bool DuplicateKey = false;
    QString IncludeFolder;
    bool SearchedSubfolders = false;

    bool IsGameObject = false;
    bool Classified = false;
    bool CloseOnActivate = false;
    bool SkipCloseConfirm = false;
    /// The load broke off with a reported error; such a window must not save.
    bool LoadBroken = false;

    /// Texts found in the localized string table for the two tooltip boxes.
    std::string TooltipText;
    std::string VerboseTooltipText;
    /// The bitmap looked for in the ship image folder.
    QString ImageName;
    bool ImageFound = false;
    bool BaseNameFound = false;

private:
    bool chooseFile();
    void makeWritable(const QString& path);
    void readFile(const QString& path, const std::vector<std::string>& lines);
    void checkNotInChain(const QString& path);
    QString findInObjectFolder(const QString& name) const;
    QString findInGameOdfFolder(const QString& name);

    void parseLine(const std::string& line);
    void storeKeyLine(const std::string& line);
    bool keyAlreadyDefined(const std::string& key);

    void classifyEntry(size_t index);
    void fillBox(size_t index, int property);
    void fileIntoCategory(OdfEntry& entry, const std::string& lowerKey);
    std::string lookUpTooltip(FieldState& box, const std::string& identifier);
    void LoadImage();
    bool showImage(const QString& folder, const QStringList& files);
    void closingSteps();

    AppState& m_app;
    Document& m_doc;
    FormState& m_form;

    std::vector<QString> m_filesRead;
    /// Identities (canonical paths) of the files of the include chain.
    std::vector<QString> m_chain;
    /// Keys of OdfProps for the duplicate test of included files; rebuilt whenever it
    /// no longer matches the table.
    std::unordered_set<std::string> m_knownKeys;
    size_t m_knownKeysFor = 0;
    bool m_knownKeysStale = true;
};

} // namespace velko
