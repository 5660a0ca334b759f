#pragma once

#include "reports/list_report.h"
#include "reports/spreadsheet_export.h"

#include <Qt>

class QTableWidget;

namespace zelbor::reports::ui {

// A cell shown formatted (",0.00") keeps its plain value in this role;
// printing and export take it over the text.
inline constexpr int kPlainValueRole = Qt::UserRole + 1;

// The generated list report of a grid: its visible columns (titles, widths,
// the formats given or guessed from the values) and its rows, under a
// title. Any grid of the program prints this way.
ListReport gridReport(const QTableWidget& grid, const QString& title, const QMap<int, CellFormat>& formats = {});

// The columns and rows of a grid as the export window takes them; `fields`
// names the field each column shows (only the first matters: IDPrac).
QList<GridColumn> gridColumns(const QTableWidget& grid, const QStringList& fields = {});
QList<QVariantList> gridRows(const QTableWidget& grid);

// Column titles of a grid; a two-level title "Upper|Lower" is shown on two
// lines and printed and exported with its two levels.
void setTitles(QTableWidget& grid, const QStringList& titles);

}  // namespace zelbor::reports::ui
