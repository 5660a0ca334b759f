/*
 * Turns a QTableWidget into data for printing and export. Each public function walks the grid's
 * visible columns in on-screen order through visibleColumns. Each one reads cells through
 * cellValue, which prefers the unformatted value kept under kPlainValueRole. setTitles stores the
 * full text of a two-level title under Qt::UserRole, and headerText reads it back from there.
 * Headers must therefore be set with setTitles for a two-level heading to reach the printout or
 * the export.
 */
#include "reports/ui/grid_report.h"

#include <QHeaderView>
#include <QTableWidget>

namespace zelbor::reports::ui {

namespace {

// Screen pixels to millimetres on paper, at a size a clerk can read.
constexpr double kMmPerPixel = 0.2;

// Returns an invalid QVariant for a cell with no item. Otherwise it returns the first valid value
// among the plain-value role, the edit role and the display role, in that order.
QVariant cellValue(const QTableWidget& grid, int row, int column)
{
    const QTableWidgetItem* item = grid.item(row, column);
    if (!item)
        return {};
    if (QVariant plain = item->data(kPlainValueRole); plain.isValid())
        return plain;
    const QVariant edit = item->data(Qt::EditRole);
    return edit.isValid() ? edit : item->data(Qt::DisplayRole);
}

// Walks visual positions, so a column the user dragged is listed where it appears on screen. The
// returned values are logical indexes, which item() and columnWidth() expect. Hidden columns are
// dropped, so the list can be shorter than columnCount().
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

// A column without a header item gets its one-based number, e.g. logical column 2 is titled "3".
QString headerText(const QTableWidget& grid, int column)
{
    const QTableWidgetItem* item = grid.horizontalHeaderItem(column);
    if (!item)
        return QString::number(column + 1);
    // setTitles puts the unaltered "Upper|Lower" text here only for two-level titles, so a
    // one-level title falls back to the item text.
    const QString twoLevel = item->data(Qt::UserRole).toString();
    return twoLevel.isEmpty() ? item->text() : twoLevel;
}

}  // namespace

// Builds the headings, widths and formats first, then the rows. Both passes use the same columns
// list, so each row's values line up with report.columns.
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
        // "Upper|Lower" gives group "Upper" and title "Lower". A title without '|' gets an empty
        // group, and section(-1) returns its whole text as the title.
        column.group = text.contains(QLatin1Char('|')) ? text.section(QLatin1Char('|'), 0, 0) : QString();
        column.title = text.section(QLatin1Char('|'), -1);
        // A 100-pixel column becomes 20 mm. Anything narrower than 60 pixels is held at the 12 mm
        // floor.
        column.widthMm = std::max(12.0, grid.columnWidth(c) * kMmPerPixel);
        // A format passed in wins. Otherwise only the first row is inspected, and a double there
        // marks the whole column as an amount.
        if (formats.contains(c)) {
            column.format = formats.value(c);
        } else if (grid.rowCount() > 0 && cellValue(grid, 0, c).typeId() == QMetaType::Double) {
            column.format = CellFormat::Amount;
        }
        // Every amount column gets a sum, whether its format was passed in or guessed.
        column.sum = column.format == CellFormat::Amount;
        total += column.widthMm;
        report.columns.append(column);
    }
    // Eight 25 mm columns total 200 mm, which is over 190, so the page turns to landscape.
    if (total > 190)
        report.orientation = QPageLayout::Landscape;
    QList<ListRow> rows;
    for (int r = 0; r < grid.rowCount(); ++r) {
        // Rows hidden in the grid are left out here, unlike gridRows, which keeps them.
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

// Pairs each visible column with the field name at the same position in fields. Positions past the
// end of fields get an empty name.
QList<GridColumn> gridColumns(const QTableWidget& grid, const QStringList& fields)
{
    QList<GridColumn> result;
    const QList<int> columns = visibleColumns(grid);
    for (int i = 0; i < columns.size(); ++i)
        result.append({i < fields.size() ? fields.at(i) : QString(), headerText(grid, columns.at(i))});
    return result;
}

// Only hidden columns are skipped here; hidden rows are kept.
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

// Sets the column count to the number of titles, so any columns beyond it are removed.
void setTitles(QTableWidget& grid, const QStringList& titles)
{
    grid.setColumnCount(int(titles.size()));
    for (int c = 0; c < titles.size(); ++c) {
        // On screen '|' becomes a line break, so "Upper|Lower" shows on two lines.
        auto* item = new QTableWidgetItem(QString(titles.at(c)).replace(QLatin1Char('|'), QLatin1Char('\n')));
        if (titles.at(c).contains(QLatin1Char('|')))
            item->setData(Qt::UserRole, titles.at(c));
        grid.setHorizontalHeaderItem(c, item);
    }
}

}  // namespace zelbor::reports::ui
