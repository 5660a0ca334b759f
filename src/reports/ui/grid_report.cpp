#include "reports/ui/grid_report.h"

#include <QHeaderView>
#include <QTableWidget>

namespace zelbor::reports::ui {

namespace {

// Screen pixels to millimetres on paper, at a size a clerk can read.
constexpr double kMmPerPixel = 0.2;

QVariant cellValue(const QTableWidget& grid, int row, int column)
{
    const QTableWidgetItem* item = grid.item(row, column);
    if (!item)
        return {};
    const QVariant edit = item->data(Qt::EditRole);
    return edit.isValid() ? edit : item->data(Qt::DisplayRole);
}

QList<int> visibleColumns(const QTableWidget& grid)
{
    QList<int> columns;
    const QHeaderView* header = grid.horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!grid.isColumnHidden(logical))
            columns.append(logical);
    }
    return columns;
}

QString headerText(const QTableWidget& grid, int column)
{
    const QTableWidgetItem* item = grid.horizontalHeaderItem(column);
    return item ? item->text() : QString::number(column + 1);
}

}  // namespace

ListReport gridReport(const QTableWidget& grid, const QString& title, const QMap<int, CellFormat>& formats)
{
    ListReport report;
    report.title = title;
    double total = 0;
    QList<int> columns = visibleColumns(grid);
    for (int c : columns) {
        ListColumn column;
        // a two-level title "Upper|Lower" prints as two heading levels
        const QString text = headerText(grid, c);
        column.group = text.contains(QLatin1Char('|')) ? text.section(QLatin1Char('|'), 0, 0) : QString();
        column.title = text.section(QLatin1Char('|'), -1);
        column.widthMm = std::max(12.0, grid.columnWidth(c) * kMmPerPixel);
        if (formats.contains(c)) {
            column.format = formats.value(c);
        } else if (grid.rowCount() > 0 && cellValue(grid, 0, c).typeId() == QMetaType::Double) {
            column.format = CellFormat::Amount;
        }
        column.sum = column.format == CellFormat::Amount;
        total += column.widthMm;
        report.columns.append(column);
    }
    if (total > 190)
        report.orientation = QPageLayout::Landscape;
    QList<ListRow> rows;
    for (int r = 0; r < grid.rowCount(); ++r) {
        if (grid.isRowHidden(r))
            continue;
        QVariantList values;
        for (int c : columns)
            values << cellValue(grid, r, c);
        rows.append(ListRow::single(values));
    }
    report.setRows(rows);
    return report;
}

QList<GridColumn> gridColumns(const QTableWidget& grid, const QStringList& fields)
{
    QList<GridColumn> result;
    const QList<int> columns = visibleColumns(grid);
    for (int i = 0; i < columns.size(); ++i)
        result.append({i < fields.size() ? fields.at(i) : QString(), headerText(grid, columns.at(i))});
    return result;
}

QList<QVariantList> gridRows(const QTableWidget& grid)
{
    QList<QVariantList> rows;
    const QList<int> columns = visibleColumns(grid);
    for (int r = 0; r < grid.rowCount(); ++r) {
        QVariantList values;
        for (int c : columns)
            values << cellValue(grid, r, c);
        rows << values;
    }
    return rows;
}

}  // namespace zelbor::reports::ui
