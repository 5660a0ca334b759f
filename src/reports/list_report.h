#pragma once

#include "reports/report_document.h"

#include <QDateTime>
#include <QVariant>

namespace zelbor::reports {

enum class CellFormat {
    Text,
    Amount,  // ",0.00", right-aligned
    Number,  // plain number, right-aligned
    Date  // YYYY-MM-DD
};

struct ListColumn {
    QString title;  // may be broken into lines with "\n"
    QString group;  // upper heading over consecutive columns with the same group, or empty
    double widthMm = 25;
    CellFormat format = CellFormat::Text;
    bool sum = false;  // summed in group footers and the summary
};

// A row prints one line, or more lines laid out on the same columns
// (a row's second line holds further values under the same columns).
struct ListRow {
    QList<QVariantList> lines;

    static ListRow single(QVariantList values) { return ListRow{{std::move(values)}}; }
};

struct ListGroup {
    QString header;  // printed above the group, when not empty
    QList<ListRow> rows;
    QString footerLabel;  // with sums under the group, when not empty
};

// A banded list: title, page header, column headings (one or two levels),
// detail rows in groups, group footers with sums, a summary with sums and
// free lines, and the page footer "Strona " + number.
struct ListReport {
    QString title;
    QStringList headerLines;  // page header, on every page
    QList<ListColumn> columns;
    QList<ListGroup> groups;  // a report without grouping has one group
    QString summaryLabel = QStringLiteral("Razem:");
    bool summarySums = true;
    bool sumEveryLine = false;  // rows of two lines: the sums get a line for each
    QStringList closingLines;  // after the summary ("Słownie zł: ...", signatures)
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    bool keepGroupsTogether = false;  // a group that fits a page is never split
    bool printedAt = true;  // "Wydrukowano: " with date and time in the footer
    QDateTime printedAtTime = QDateTime::currentDateTime();

    // The rows of a report without groups.
    void setRows(QList<ListRow> rows);
};

Document layoutList(const ListReport& report);

// The text of a value in a column's format.
QString formatCell(const QVariant& value, CellFormat format);

// Page margins of every printout, in millimetres.
constexpr double kMarginMm = 10.0;

}  // namespace zelbor::reports
