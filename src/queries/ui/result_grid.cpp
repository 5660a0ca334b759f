/*
 * Helpers shared by the query windows for putting a StatementResult into a QTableWidget and
 * passing it on to the list printout and the export window. showResult fills the grid cell by
 * cell, keeping each raw value under kPlainValueRole beside the text shown; printResult and
 * exportResult then read the grid itself, with the result supplying only column types or names.
 * selectedRows narrows a result to the rows picked in the grid.
 */
#include "queries/ui/result_grid.h"

#include "common/number_format.h"
#include "reports/list_report.h"
#include "reports/ui/export_window.h"
#include "reports/ui/grid_report.h"
#include "reports/ui/report_preview.h"

#include <QHeaderView>
#include <QTableWidget>

namespace zelbor::queries::ui {

void showResult(QTableWidget& grid, const StatementResult& result)
{
    // clear drops the old items and headers; the counts are set before any setItem, which needs
    // the cells to exist.
    grid.clear();
    grid.setColumnCount(static_cast<int>(result.columns.size()));
    grid.setRowCount(static_cast<int>(result.rows.size()));
    grid.setHorizontalHeaderLabels(result.columns);
    for (int r = 0; r < result.rows.size(); ++r) {
        const QVariantList& row = result.rows.at(r);
        // Cells are made only for the values a row holds, so a row shorter than the column list
        // leaves its last cells empty.
        for (int c = 0; c < row.size(); ++c) {
            const QVariant& value = row.at(c);
            auto* item = new QTableWidgetItem;
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            // A null amount is not formatted as a number; it goes through plainText like any other
            // value.
            if (result.isAmount(c) && !value.isNull()) {
                item->setText(formatAmount(value.toDouble()));
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            } else {
                item->setText(plainText(value));
            }
            // The raw value is kept beside the formatted text so printing and export need not
            // parse ",0.00" back.
            item->setData(reports::ui::kPlainValueRole, value);
            grid.setItem(r, c, item);
        }
    }
    grid.resizeColumnsToContents();
}

StatementResult selectedRows(const QTableWidget& grid, const StatementResult& result)
{
    QList<int> rows;
    for (const QModelIndex& index : grid.selectionModel()->selectedRows())
        rows << index.row();
    // A single selected row does not narrow the result; only two or more do.
    if (rows.size() < 2)
        return result;
    // Sorting keeps the result's order instead of the order of selection: selecting grid rows 5
    // then 2 yields result rows 2 and 5.
    std::sort(rows.begin(), rows.end());
    StatementResult chosen = result;
    chosen.rows.clear();
    for (int r : rows)
        chosen.rows << result.rows.at(r);
    return chosen;
}

void printResult(const QTableWidget& grid, const StatementResult& result, const QString& title, bool amountMask,
    Interaction& ui, QWidget* parent)
{
    QMap<int, reports::CellFormat> formats;
    for (int c = 0; c < result.columns.size(); ++c) {
        // Only amount columns get a format: the amount mask when amountMask is set, a plain number
        // otherwise.
        if (result.isAmount(c))
            formats.insert(c, amountMask ? reports::CellFormat::Amount : reports::CellFormat::Number);
    }
    reports::ui::preview(reports::layoutList(reports::ui::gridReport(grid, title, formats)), ui, parent);
}

void exportResult(const app::CompanySession& session, Interaction& ui, const QTableWidget& grid,
    const StatementResult& result, QWidget* parent)
{
    reports::ui::PrzepiszDoListViewQUERY(session, ui, grid, result.columns, parent);
}

}  // namespace zelbor::queries::ui
