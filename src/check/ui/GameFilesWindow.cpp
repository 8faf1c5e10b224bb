/*
 * Shows search answers in a table window that works in one of two modes. Both modes ask the shared
 * ReferenceSearch, hand the answer to showAnswer, which clears and refills the rows, and then
 * write the summary line. Each row carries an index into m_refs, so opening a row finds its
 * reference whatever the sort or filter; rows and m_refs must therefore be cleared and filled
 * together. Search Again repeats the question with the stored file for Where Used, or with the
 * text now in the query box for Find.
 */
#include "check/ui/GameFilesWindow.h"

#include "check/ReferenceSearch.h"
#include "check/ui/OpenObjectAt.h"
#include "check/ui/ResultsTable.h"
#include "platform/FileNames.h"
#include "shell/ui/DialogControls.h"
#include "shell/ui/FormUtils.h"
#include "shell/ui/MainWindow.h"

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace velko {
namespace {

// The order must match the headers given to makeResultsTable and the cells built in addRow, since
// columns are addressed by these numbers.
enum Column {
    RelationColumn,
    FileColumn,
    LineColumn,
    KindColumn,
    ObjectColumn,
    TextColumn,
    ColumnCount
};

/// The row's reference, as an index into the window's list.
constexpr int kRefRole = Qt::UserRole + 1;
// A count of 1 takes the singular, every other count the plural: 0 gives "0 lines".
QString counted(size_t count, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromLatin1(count == 1 ? one : many));
}

} // namespace

GameFilesWindow::GameFilesWindow(MainWindow& frame, ReferenceSearch& search, Mode mode)
    : QDialog(nullptr, Qt::Window), m_frame(frame), m_search(search), m_mode(mode) {
    const bool find = mode == Mode::Find;
    setObjectName(find ? QStringLiteral("frmFindInFiles") : QStringLiteral("frmWhereUsed"));
    setWindowTitle(find ? QStringLiteral("Find in Game Files") : QStringLiteral("Where Used"));
    setWindowIcon(frame.windowIcon());
    setModal(false);

    m_summary = makeLabel(this, "lblSummary", QString());
    // The summary repeats typed queries and file names, which a label could otherwise take for
    // rich text.
    m_summary->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    // The query controls exist in Find mode only; in Where Used their pointers stay null, so
    // runFind must not be called there.
    if (find) {
        QLabel* queryLabel =
            makeLabel(this, "lblQuery", QStringLiteral("Fi&nd (KEY=VALUE):"), false);
        m_query = new QLineEdit(this);
        m_query->setObjectName(QStringLiteral("txtQuery"));
        m_query->setToolTip(QStringLiteral("KEY=VALUE, KEY or =VALUE; * and ? stand for any text "
                                           "and any one character"));
        labelFor(queryLabel, m_query);
        m_regex = new QCheckBox(QStringLiteral("Regular e&xpression"), this);
        m_regex->setObjectName(QStringLiteral("chkRegex"));
        m_regex->setAccessibleName(QStringLiteral("Regular expression"));
        m_asSeen = new QCheckBox(QStringLiteral("As each &object sees it"), this);
        m_asSeen->setObjectName(QStringLiteral("chkAsSeen"));
        m_asSeen->setAccessibleName(QStringLiteral("As each object sees it"));
        m_findButton = makeButton(this, "cmdFind", QStringLiteral("&Find"));
        auto* queryRow = new QHBoxLayout;
        queryRow->addWidget(queryLabel);
        queryRow->addWidget(m_query, 1);
        queryRow->addWidget(m_regex);
        queryRow->addWidget(m_asSeen);
        queryRow->addWidget(m_findButton);
        layout->addLayout(queryRow);
        m_summary->setText(QStringLiteral("Type what to look for: a key, =a value, or both."));
    }

    QLabel* tableLabel =
        makeLabel(this, "lblReferences",
                  find ? QStringLiteral("Lines found") : QStringLiteral("References"), false);
    const ResultsTable table = makeResultsTable(
        this, QStringLiteral("F&ilter:"), "grdReferences", tableLabel,
        {QStringLiteral("Relation"), QStringLiteral("File"), QStringLiteral("Line"),
         QStringLiteral("Kind"), QStringLiteral("Object"), QStringLiteral("Text")});
    m_filter = table.filter;
    m_model = table.model;
    m_sorted = table.sorted;
    m_table = table.view;
    m_table->setColumnWidth(RelationColumn, 70);
    m_table->setColumnWidth(FileColumn, 250);
    m_table->setColumnWidth(LineColumn, 45);
    m_table->setColumnWidth(KindColumn, 230);
    m_table->setColumnWidth(ObjectColumn, 220);
    // Every row of a Find answer would have the same relation. The column is hidden rather than
    // left out because its cells still carry the index that openReferenceAt reads.
    m_table->setColumnHidden(RelationColumn, find);
    m_table->sortByColumn(find ? FileColumn : RelationColumn, Qt::AscendingOrder);
    m_table->installEventFilter(this);
    layout->addLayout(table.filterRow);
    layout->addWidget(tableLabel);
    layout->addWidget(m_table, 1);

    m_againButton = makeButton(this, "cmdAgain", QStringLiteral("Search &Again"));
    m_closeButton = makeButton(this, "cmdClose", QStringLiteral("Close"));
    // Push buttons in a dialog are auto-default, so without this Enter in the query or filter box
    // would also click one of them.
    for (QPushButton* button : {m_againButton, m_closeButton})
        button->setAutoDefault(false);
    layout->addLayout(buttonRow({m_againButton, m_closeButton}));

    connect(m_table, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { openReferenceAt(index.row()); });
    connect(m_againButton, &QPushButton::clicked, this, &GameFilesWindow::searchAgain);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::close);
    if (find) {
        m_findButton->setAutoDefault(false);
        connect(m_findButton, &QPushButton::clicked, this, &GameFilesWindow::runFind);
        connect(m_query, &QLineEdit::returnPressed, this, &GameFilesWindow::runFind);
    }

    resize(1300, 600);
    SetFonts(*this);
    CenterForm(*this, frame.app());
}

bool GameFilesWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Without a current row this passes -1, which openReferenceAt ignores. The key is
            // consumed either way, so it does not reach the dialog's own handling of Enter.
            openReferenceAt(m_table->currentIndex().row());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void GameFilesWindow::showWhereUsed(const QString& file) {
    // Stored before the search, so that Search Again can repeat a question that failed.
    m_file = file;
    const QString root = m_frame.app().GameRoot;
    const ReferenceSearch::Answer answer = m_search.whereUsed(root, file);
    showAnswer(answer.found.usedBy, answer.found.uses, answer.failure);
    // showAnswer has already put the failure in the summary; the window title stays as it was.
    if (!answer.failure.isEmpty())
        return;
    const QString shown = shownPath(QDir(root).relativeFilePath(file));
    setWindowTitle(QStringLiteral("Where Used: %1").arg(shown));
    const size_t count = answer.found.usedBy.size();
    // With 3 lines in usedBy and 1 in uses, this reads "3 lines of the game files refer to X; it
    // uses 1 line."
    m_summary->setText(
        (count == 0 ? QStringLiteral("No line of the game files refers to %1").arg(shown)
                    : QStringLiteral("%1 of the game files refer to %2")
                          .arg(counted(count, "line", "lines"), shown)) +
        (answer.found.uses.empty() ? QStringLiteral(".")
                                   : QStringLiteral("; it uses %1.")
                                         .arg(counted(answer.found.uses.size(), "line", "lines"))));
}

void GameFilesWindow::runFind() {
    const QString query = m_query->text();
    const ReferenceSearch::Answer answer =
        m_search.find(m_frame.app().GameRoot, query, m_regex->isChecked(), m_asSeen->isChecked());
    // Matches travel as usedBy with an empty uses list, so both modes share one way of filling the
    // table. This has to come before the summary is written, because a failure writes its own text
    // there.
    showAnswer(answer.found.usedBy, {}, answer.failure);
    if (answer.failure.isEmpty())
        m_summary->setText(
            answer.found.usedBy.empty()
                ? QStringLiteral("No line matches %1.").arg(query)
                : QStringLiteral("%1 match %2.")
                      .arg(counted(answer.found.usedBy.size(), "line", "lines"), query));
}

void GameFilesWindow::searchAgain() {
    // A Where Used window that has not been given a file yet has nothing to repeat, so the button
    // then does nothing.
    if (m_mode == Mode::Find)
        runFind();
    else if (!m_file.isEmpty())
        showWhereUsed(m_file);
}

void GameFilesWindow::showAnswer(const std::vector<GameFileRef>& usedBy,
                                 const std::vector<GameFileRef>& uses, const QString& failure) {
    // The old rows go even when the search failed, so the table never shows an earlier answer
    // under a failure message.
    m_model->removeRows(0, m_model->rowCount());
    m_refs.clear();
    if (!failure.isEmpty()) {
        m_summary->setText(failure);
        return;
    }
    m_table->setSortingEnabled(false);
    for (const GameFileRef& ref : usedBy)
        addRow(ref, QStringLiteral("Used by"));
    for (const GameFileRef& ref : uses)
        addRow(ref, QStringLiteral("Uses"));
    m_table->setSortingEnabled(true);
    // Takes the column and direction from the header, so an order the user chose by clicking
    // survives a new answer.
    m_table->sortByColumn(m_table->horizontalHeader()->sortIndicatorSection(),
                          m_table->horizontalHeader()->sortIndicatorOrder());
}

void GameFilesWindow::addRow(const GameFileRef& ref, const QString& relation) {
    // A tab shows as two spaces: a cell has no tab stops.
    const QString text = shownLine(ref.text).replace(u'\t', QStringLiteral("  "));
    QList<QStandardItem*> row = {resultCell(relation),
                                 resultCell(shownText(ref.file)),
                                 resultCell(QString::number(ref.line), ref.line),
                                 resultCell(shownText(ref.kind)),
                                 resultCell(shownText(ref.object)),
                                 resultCell(text)};
    // Sorted by file, the lines stay in the order found.
    row[FileColumn]->setData(
        QStringLiteral("%1\n%2").arg(ref.file).arg(ref.line, 8, 10, QChar(u'0')), kResultSortRole);
    // The size before the push_back below is the position this reference is about to take: 0 for
    // the first row, 1 for the second. Moving the push_back up would shift every index by one.
    row[RelationColumn]->setData(static_cast<int>(m_refs.size()), kRefRole);
    // Sorted by relation, the references come first, each in the order found.
    row[RelationColumn]->setData(static_cast<int>(m_refs.size()), kResultSortRole);
    row[TextColumn]->setToolTip(text);
    m_model->appendRow(row);
    m_refs.push_back(ref);
}

// The row counts in the sorted and filtered view, so it is looked up through the proxy and not
// used as an index into m_refs.
void GameFilesWindow::openReferenceAt(int row) {
    const QModelIndex index = m_sorted->index(row, RelationColumn);
    if (!index.isValid())
        return;
    // A copy: the open may run events (its save question) while the table changes.
    const GameFileRef ref = m_refs.at(static_cast<size_t>(m_sorted->data(index, kRefRole).toInt()));
    QString object = ref.object;
    // A line that belongs to no object but stands in an .odf file opens that file as the object;
    // in another kind of file there is nothing to open.
    if (object.isEmpty() && ref.file.endsWith(QStringLiteral(".odf"), Qt::CaseInsensitive))
        object = ref.file;
    if (object.isEmpty())
        return;
    openObjectAt(m_frame, object, ref.file, ref.line);
}

} // namespace velko
