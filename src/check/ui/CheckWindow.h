#pragma once
// frmCheck: the game check in a window. It checks the game root in use with a progress
// bar (files done of files in all, cancellable), then lists the problems in a table that
// sorts by any column and filters by a text; a double-click on a problem of an object
// opens that object in the editor window, after the open editor's save question, and
// brings the editor to the front with the focus in the box of the problem's line. It is a
// window of its own, which the frame does not keep below it.

#include "check/CheckProblem.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QModelIndex;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

namespace velko {

class MainWindow;

class CheckWindow : public QDialog {
    Q_OBJECT
public:
    explicit CheckWindow(MainWindow& frame);

    /// Checks the game root in use and shows what was found. Runs when the window is
    /// shown and on "Check Again".
    void runCheck();
    bool isChecking() const { return m_checking; }
    const CheckResult& result() const { return m_result; }
    /// Opens the object of the problem shown at row of the table (as sorted and
    /// filtered), as a double-click does.
    void openProblemAt(int row);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showResult();
    void showChecking(bool checking);
    bool progress(int done, int total);

    MainWindow& m_frame;
    CheckResult m_result;
    bool m_checking = false;
    bool m_cancelRequested = false;

    QLabel* m_summary = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QLineEdit* m_filter = nullptr;
    QTableView* m_table = nullptr;
    QStandardItemModel* m_model = nullptr;
    QSortFilterProxyModel* m_sorted = nullptr;
    QPushButton* m_againButton = nullptr;
    QPushButton* m_closeButton = nullptr;
};

/// The window for the frame's "Check Game Files..." command.
std::unique_ptr<QDialog> makeCheckWindow(MainWindow& frame);

} // namespace velko
