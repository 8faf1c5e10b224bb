#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSortFilterProxyModel;
class QStandardItem;
class QStandardItemModel;
class QTableView;
class QWidget;

namespace velko {

/// What a column of a results table sorts by: the cell's text, or the key it was given
/// (a line as a number, say).
inline constexpr int kResultSortRole = Qt::UserRole + 2;

/// The sortable, filtered table of the check's and the searches' windows with its filter
/// box: every column sorted by kResultSortRole without regard to case, the filter box's
/// text matched in any column without regard to case, whole rows selected one at a time,
/// no row numbers.
struct ResultsTable {
    /// The filter box (txtFilter) and the row that holds it with its label.
    QLineEdit* filter = nullptr;
    QHBoxLayout* filterRow = nullptr;
    QStandardItemModel* model = nullptr;
    QSortFilterProxyModel* sorted = nullptr;
    QTableView* view = nullptr;
};

/// Makes the filter box, labelled filterCaption, and the table, named objectName and
/// labelled by label, under parent, with the columns headed by headers.
ResultsTable makeResultsTable(QWidget* parent, const QString& filterCaption, const char* objectName,
                              QLabel* label, const QStringList& headers);

/// A cell of a results table that cannot be edited, sorted by sortKey or, without one, by
/// its text.
QStandardItem* resultCell(const QString& text, const QVariant& sortKey = {});

} // namespace velko
