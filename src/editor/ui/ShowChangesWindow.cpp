/*
 * Previews a save and shows the result in a dialog. showSaveChanges has the preview worked out
 * once and hands it to the window, which owns the list from then on. The constructor builds the
 * controls and picks a starting row; a row change stores the new row in m_chosen, and showState
 * fills the list and the text box from m_changes and m_chosen.
 */
#include "editor/ui/ShowChangesWindow.h"

#include "shell/ui/DialogControls.h"

#include <QBoxLayout>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

namespace velko {

void showSaveChanges(AppState& app, const Document& doc, const FormState& form, QWidget* parent) {
    ShowChangesWindow window(app, previewSave(app, doc, form), parent);
    window.run();
}

// Both values go into one arg call, so a file name that itself contains "%2" is left as it is.
QString ShowChangesWindow::itemText(const FileChange& change) {
    return QStringLiteral("%1   (%2)").arg(change.name, statusText(change.status));
}

// An empty list counts as nothing changing, because all_of is true when there is nothing to test.
QString ShowChangesWindow::summaryText(const std::vector<FileChange>& changes) {
    const bool nothing = std::all_of(changes.begin(), changes.end(), [](const FileChange& c) {
        return c.status == FileChange::Status::Unchanged;
    });
    return nothing ? QStringLiteral("Nothing will change: the next save writes every file as it "
                                    "is now.")
                   : QStringLiteral("Files the next save writes:");
}

ShowChangesWindow::ShowChangesWindow(AppState& app, std::vector<FileChange> changes,
                                     QWidget* parent)
    : ObjectDialog(app, "frmShowChanges", QStringLiteral("Show Changes"), parent),
      m_changes(std::move(changes)) {
    // The summary reads m_changes, since the changes parameter was moved from in the initialiser
    // list.
    auto* head = makeLabel(this, "lblHead", summaryText(m_changes), false);
    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("lstFiles"));
    labelFor(head, m_files);
    auto* head2 = makeLabel(
        this, "lblHead2",
        QStringLiteral("Lines removed (-) and added (+), with their line numbers:"), false);
    m_lines = new QPlainTextEdit(this);
    m_lines->setObjectName(QStringLiteral("txtLines"));
    m_lines->setReadOnly(true);
    m_lines->setLineWrapMode(QPlainTextEdit::NoWrap);
    labelFor(head2, m_lines);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(head);
    layout->addWidget(m_files, 1);
    layout->addWidget(head2);
    layout->addWidget(m_lines, 3);
    layout->addLayout(okCancelRow());
    // The window just displays, so there is nothing to cancel.
    cancelButton()->hide();
    setMinimumSize(fontMetrics().averageCharWidth() * 90, fontMetrics().height() * 30);

    connect(m_files, &QListWidget::currentRowChanged, this,
            forward([this](int row) { m_chosen = row; }));
    // The first file that changes is shown first.
    const auto first = std::find_if(m_changes.begin(), m_changes.end(), [](const FileChange& c) {
        return c.status != FileChange::Status::Unchanged;
    });
    // With two unchanged files before the first changed one this gives row 2. If every file is
    // unchanged it falls back to row 0, and -1 stands for an empty list.
    m_chosen =
        m_changes.empty() ? -1 : int(first == m_changes.end() ? 0 : first - m_changes.begin());
    finishLoad();
    // After the form's typeface: the lines line up in a fixed-width one.
    m_lines->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

void ShowChangesWindow::showState() {
    QStringList texts;
    for (const FileChange& change : m_changes)
        texts << itemText(change);
    showItems(*m_files, texts, m_chosen);
    QString lines;
    // The row is -1 when the list has no current row, so it is checked before it is used as an
    // index; the text then stays empty.
    if (m_chosen >= 0 && size_t(m_chosen) < m_changes.size()) {
        const FileChange& change = m_changes[size_t(m_chosen)];
        lines = change.diff;
        // A file without line differences gets a sentence instead of a blank box.
        if (lines.isEmpty())
            lines = change.status == FileChange::Status::Deleted
                        ? QStringLiteral("The file was deleted after it was read; the save "
                                         "does not create it again.")
                        : QStringLiteral("The save writes this file as it is now.");
    }
    // Setting the text resets the cursor and scroll position, so text that has not changed is left
    // alone.
    if (m_lines->toPlainText() != lines)
        m_lines->setPlainText(lines);
}

} // namespace velko
