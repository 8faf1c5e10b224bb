#pragma once
// frmShowChanges ("Show Changes"): the files the next save writes, and for the one chosen
// the lines it removes and adds. Nothing is written.

#include "editor/ShowChanges.h"
#include "shell/ui/ObjectDialog.h"

#include <vector>

class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace velko {

struct Document;
struct FormState;

/// Shows frmShowChanges modally over parent for the object as its boxes stand.
void showSaveChanges(AppState& app, const Document& doc, const FormState& form, QWidget* parent);

class ShowChangesWindow : public ObjectDialog {
    Q_OBJECT
public:
    ShowChangesWindow(AppState& app, std::vector<FileChange> changes, QWidget* parent = nullptr);

    /// The list's text of a file: its name and its status.
    static QString itemText(const FileChange& change);
    /// The summary above the list.
    static QString summaryText(const std::vector<FileChange>& changes);

protected:
    void showState() override;

private:
    std::vector<FileChange> m_changes;
    int m_chosen = -1;
    QListWidget* m_files = nullptr;
    QPlainTextEdit* m_lines = nullptr;
};

} // namespace velko
