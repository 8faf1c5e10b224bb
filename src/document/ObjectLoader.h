#pragma once
// Loading one object into an editor window: the reset, the choice of the file, the
// reading of the file and its include chain, the classification of every entry into
// the boxes and the category tables, and the adaptation to race, tooltips and picture.
// One ObjectLoader belongs to one editor window and holds that window's working values.

#include "document/Document.h"
#include "document/FormState.h"

#include <string>

namespace velko {

class AppState;

class ObjectLoader {
public:
    ObjectLoader(AppState& app, Document& doc, FormState& form);

    /// The whole load of a new editor window. Afterwards exactly one of these holds:
    /// loaded (IsGameObject, !CloseOnActivate, !LoadBroken), refused (CloseOnActivate and
    /// SkipCloseConfirm), broken off by a reported error (LoadBroken).
    void Load();

    /// Files one line of any file of the object into the document.
    void ParseLine(const std::string& line);
    /// Finds and reads one include file. Throws FileError when it is found nowhere or
    /// cannot be read.
    void ReadInclude(const std::string& name);
    /// Sorts every entry into the boxes and tables, then runs the closing steps.
    void PopulateForm();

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
    bool CloseOnActivate = false;
    bool SkipCloseConfirm = false;
    /// The load broke off with a reported error; such a window must not save.
    bool LoadBroken = false;

private:
    AppState& m_app;
    Document& m_doc;
    FormState& m_form;
};

} // namespace velko
