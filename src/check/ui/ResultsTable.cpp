/*
 * Builds the table that the result windows share. Cells go into the model, the proxy sorts and
 * filters them, and the view shows the proxy, so a row number from the view belongs to the proxy
 * and must be mapped before it is used on the model.
 */
#include "check/ui/ResultsTable.h"

#include "shell/ui/DialogControls.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>

namespace velko {

ResultsTable makeResultsTable(QWidget* parent, const QString& filterCaption, const char* objectName,
                              QLabel* label, const QStringList& headers) {
    ResultsTable table;
    QLabel* filterLabel = makeLabel(parent, "lblFilter", filterCaption, false);
    table.filter = new QLineEdit(parent);
    table.filter->setObjectName(QStringLiteral("txtFilter"));
    table.filter->setClearButtonEnabled(true);
    labelFor(filterLabel, table.filter);
    // Has no parent yet: the caller must add it to a layout, which then takes ownership.
    table.filterRow = new QHBoxLayout;
    table.filterRow->addWidget(filterLabel);
    table.filterRow->addWidget(table.filter, 1);
    table.model = new QStandardItemModel(0, static_cast<int>(headers.size()), parent);
    table.model->setHorizontalHeaderLabels(headers);
    table.sorted = new QSortFilterProxyModel(parent);
    table.sorted->setSourceModel(table.model);
    // Minus one makes the filter look at all columns; the default is the first column alone.
    table.sorted->setFilterKeyColumn(-1);
    table.sorted->setFilterCaseSensitivity(Qt::CaseInsensitive);
    table.sorted->setSortCaseSensitivity(Qt::CaseInsensitive);
    table.sorted->setSortRole(kResultSortRole);
    table.view = new QTableView(parent);
    table.view->setObjectName(QString::fromLatin1(objectName));
    labelFor(label, table.view);
    table.view->setModel(table.sorted);
    table.view->setSortingEnabled(true);
    table.view->setSelectionBehavior(QAbstractItemView::SelectRows);
    table.view->setSelectionMode(QAbstractItemView::SingleSelection);
    table.view->setTextElideMode(Qt::ElideMiddle);
    table.view->verticalHeader()->hide();
    table.view->horizontalHeader()->setStretchLastSection(true);
    QObject::connect(table.filter, &QLineEdit::textChanged, table.sorted,
                     &QSortFilterProxyModel::setFilterFixedString);
    return table;
}

QStandardItem* resultCell(const QString& text, const QVariant& sortKey) {
    auto* item = new QStandardItem(text);
    item->setData(sortKey.isValid() ? sortKey : QVariant(text), kResultSortRole);
    item->setEditable(false);
    return item;
}

} // namespace velko
