#include "check/ui/CheckWindow.h"

#include "check/CheckReport.h"
#include "check/GameCheck.h"
#include "check/ui/OpenObjectAt.h"
#include "check/ui/ResultsTable.h"
#include "platform/FileNames.h"
#include "shell/ui/DialogControls.h"
#include "shell/ui/FormUtils.h"
#include "shell/ui/MainWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace velko {
namespace {

// This is also the order of the header labels and of the cells in a result row.
enum Column { SeverityColumn, FileColumn, LineColumn, ObjectColumn, TextColumn, ColumnCount };

/// The row's problem, as an index into the result.
constexpr int kProblemRole = Qt::UserRole + 1;
/// The object a problem concerns, by its class; by its file where its name was not read
/// and the File column does not already name it.
QString objectText(const CheckResult& result, const CheckProblem& problem) {
    if (problem.object.isEmpty())
        return {};
    if (const QString name = result.classOf(problem.object); !name.isEmpty())
        return shownText(name);
    return problem.object == problem.file ? QString() : shownText(problem.object);
}

} // namespace

// A window of its own, not kept above the frame: the user switches between the problems
// and the object being mended as between any two windows.
CheckWindow::CheckWindow(MainWindow& frame) : QDialog(nullptr, Qt::Window), m_frame(frame) {
    setObjectName(QStringLiteral("frmCheck"));
    setWindowTitle(QStringLiteral("Check Game Files"));
    setWindowIcon(frame.windowIcon());
    setModal(false);

    m_summary = makeLabel(this, "lblSummary", QStringLiteral("Checking the game files..."));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("prgFiles"));
    m_progress->setFormat(QStringLiteral("%v of %m files"));
    m_progress->setAccessibleName(QStringLiteral("Files checked"));
    m_cancelButton = makeButton(this, "cmdStop", QStringLiteral("Stop"));

    QLabel* tableLabel = makeLabel(this, "lblProblems", QStringLiteral("Problems"), false);
    const ResultsTable table = makeResultsTable(
        this, QStringLiteral("&Filter:"), "grdProblems", tableLabel,
        {QStringLiteral("Severity"), QStringLiteral("File"), QStringLiteral("Line"),
         QStringLiteral("Object"), QStringLiteral("Problem")});
    m_filter = table.filter;
    m_model = table.model;
    m_sorted = table.sorted;
    m_table = table.view;
    m_model->horizontalHeaderItem(ObjectColumn)
        ->setToolTip(QStringLiteral("The class of the object the problem concerns"));
    m_table->sortByColumn(FileColumn, Qt::AscendingOrder);
    // The problem is the whole point of a row: its text wraps in the room the other
    // columns leave, and each row is as tall as its text.
    m_table->setWordWrap(true);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->setColumnWidth(SeverityColumn, 70);
    m_table->setColumnWidth(FileColumn, 220);
    m_table->setColumnWidth(LineColumn, 45);
    m_table->setColumnWidth(ObjectColumn, 150);

    m_againButton = makeButton(this, "cmdCheck", QStringLiteral("Check &Again"));
    m_closeButton = makeButton(this, "cmdClose", QStringLiteral("Close"));

    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addLayout(progressRow);
    layout->addLayout(table.filterRow);
    layout->addWidget(tableLabel);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttonRow({m_againButton, m_closeButton}));

    connect(m_cancelButton, &QPushButton::clicked, this, [this] { m_cancelRequested = true; });
    connect(m_table, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { openProblemAt(index.row()); });
    connect(m_againButton, &QPushButton::clicked, this, &CheckWindow::runCheck);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::close);

    // As wide as a 1366x768 screen allows, so that most texts show whole.
    resize(1300, 600);
    SetFonts(*this);
    CenterForm(*this, frame.app());
}

void CheckWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Queued, so that the window is on the screen before the check reads the tree.
    if (!m_checking)
        QTimer::singleShot(0, this, &CheckWindow::runCheck);
}

void CheckWindow::closeEvent(QCloseEvent* event) {
    // Closing also asks a running check to stop, which would otherwise go on behind the closed
    // window.
    m_cancelRequested = true;
    QDialog::closeEvent(event);
}

void CheckWindow::showChecking(bool checking) {
    m_checking = checking;
    m_progress->setVisible(checking);
    m_cancelButton->setVisible(checking);
    m_againButton->setEnabled(!checking);
    m_table->setEnabled(!checking);
}

bool CheckWindow::progress(int done, int total) {
    // The maximum goes first because the bar ignores a value outside its range: 250 of 400 files
    // would be dropped against the default maximum of 100.
    m_progress->setMaximum(total);
    m_progress->setValue(done);
    // The window stays alive and its Stop button answers while the tree is read.
    QCoreApplication::processEvents();
    return !m_cancelRequested;
}

void CheckWindow::runCheck() {
    if (m_checking)
        return;
    const QString root = m_frame.app().GameRoot;
    m_cancelRequested = false;
    m_model->removeRows(0, m_model->rowCount());
    m_summary->setText(QStringLiteral("Checking the game files in %1...").arg(shownPath(root)));
    showChecking(true);
    m_result = checkGameTree(m_frame.app().files(), root,
                             [this](int done, int total) { return progress(done, total); });
    showChecking(false);
    if (!m_result.notAGameRoot.isEmpty()) {
        m_summary->setText(m_result.notAGameRoot);
        return;
    }
    showResult();
}

void CheckWindow::showResult() {
    m_summary->setText(summaryLine(m_result));
    m_table->setSortingEnabled(false);
    for (size_t i = 0; i < m_result.problems.size(); ++i) {
        const CheckProblem& p = m_result.problems[i];
        QString object = objectText(m_result, p);
        if (p.otherObjects > 0)
            object += QStringLiteral(" and %1 more").arg(p.otherObjects);
        const QString text = shownText(p.text);
        QList<QStandardItem*> row = {
            resultCell(severityText(p.severity)), resultCell(shownText(p.file)),
            resultCell(p.line > 0 ? QString::number(p.line) : QString(), p.line),
            resultCell(object), resultCell(text)};
        row[SeverityColumn]->setData(static_cast<int>(i), kProblemRole);
        row[TextColumn]->setToolTip(text);
        m_model->appendRow(row);
    }
    m_table->setSortingEnabled(true);
}

void CheckWindow::openProblemAt(int row) {
    const QModelIndex index = m_sorted->index(row, SeverityColumn);
    if (!index.isValid())
        return;
    // A copy: the open may run events (its save question) while the table stays.
    const CheckProblem problem =
        m_result.problems.at(static_cast<size_t>(m_sorted->data(index, kProblemRole).toInt()));
    const QString object = objectToOpen(problem);
    if (object.isEmpty())
        return;
    openObjectAt(m_frame, object, problem.file, problem.line);
}

// The caller owns the window although the frame is its Qt parent. Deleting it through the pointer
// first takes it off the frame's list of children, so it is not deleted twice.
std::unique_ptr<QDialog> makeCheckWindow(MainWindow& frame) {
    return std::make_unique<CheckWindow>(frame);
}

} // namespace velko
