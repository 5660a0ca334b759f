/*
 * Lays out a banded list report as pages of draw operations, keeping a running vertical position.
 * ListLayout::run places the title and headings, then each group's header, rows and sum footer,
 * then the report summary and closing lines. Before anything that would pass the page bottom it
 * finishes the page with its footer and starts a new one, repeating the header lines and column
 * headings. Sums collects column totals per line, once for each group and once for the whole
 * report, and formatCell gives each value its printed text.
 */
#include "reports/list_report.h"

#include "common/number_format.h"
#include "db/store.h"

namespace zelbor::reports {

namespace {

// Background of the column-heading band.
const QColor kSilver(0xC0, 0xC0, 0xC0);
// Gap kept between a cell's text and each edge of its column.
constexpr double kPadMm = 1.0;

// Column sums per line of the rows (only the first line unless the report
// sums every line), with the cells that held a number.
struct Sums {
    // Starts with one zeroed line so the first line's sums exist even when nothing was added; the
    // default of zero columns lets ListLayout hold one before the columns are known.
    explicit Sums(qsizetype columnCount = 0) : columns(columnCount)
    {
        lines.append(QList<double>(columns, 0.0));
        seenCells.append(QList<bool>(columns, false));
    }
    void add(int line, int column, double value)
    {
        while (lines.size() <= line) {
            lines.append(QList<double>(columns, 0.0));
            seenCells.append(QList<bool>(columns, false));
        }
        lines[line][column] += value;
        seenCells[line][column] = true;
    }
    double value(int line, int column) const { return lines.at(line).at(column); }
    bool seen(int line, int column) const { return seenCells.at(line).at(column); }

    // Length of every line's list; add does not grow a line, so the column index must stay below
    // it.
    qsizetype columns;
    QList<QList<double>> lines;
    QList<QList<bool>> seenCells;
};

class ListLayout
{
public:
    explicit ListLayout(const ListReport& report) : m_report(report)
    {
        m_doc.title = report.title;
        m_doc.orientation = report.orientation;
        const QSizeF page = m_doc.pageSizeMm();
        // Content must end above the footer band, which sits inside the bottom margin.
        m_pageBottom = page.height() - kMarginMm - footerHeight();
        m_width = page.width() - 2 * kMarginMm;
        // columns wider than the page are narrowed together
        double total = 0;
        for (const auto& c : report.columns)
            total += c.widthMm;
        // Columns totalling 380 mm on a 190 mm wide area give a scale of 0.5, halving every
        // column; totals that fit keep 1.0.
        m_scale = total > m_width ? m_width / total : 1.0;
        m_line = lineHeightMm(FontRole::Normal);
        // Report totals, sized to the columns now that they are known.
        m_sums = Sums(report.columns.size());
    }

    Document run()
    {
        // The first page starts before the title so its header lines come first; the final
        // finishPage gives the last page the footer that newPage gives the earlier ones.
        startPage();
        placeTitle();
        for (const auto& group : m_report.groups)
            placeGroup(group);
        placeSummary();
        finishPage();
        return m_doc;
    }

private:
    double footerHeight() const { return lineHeightMm(FontRole::Small) * 1.5; }

    // Left edge of a column: the left margin plus the scaled widths of all columns before it.
    double columnX(int column) const
    {
        double x = kMarginMm;
        for (int i = 0; i < column; ++i)
            x += m_report.columns.at(i).widthMm * m_scale;
        return x;
    }

    double columnWidth(int column) const { return m_report.columns.at(column).widthMm * m_scale; }

    bool hasTwoLevels() const
    {
        return std::any_of(
            m_report.columns.cbegin(), m_report.columns.cend(), [](const ListColumn& c) { return !c.group.isEmpty(); });
    }

    // Column titles may be broken into lines with "\n".
    int titleLines() const
    {
        qsizetype lines = 1;
        for (const auto& c : m_report.columns)
            lines = std::max(lines, c.title.count(QLatin1Char('\n')) + 1);
        return int(lines);
    }

    // One line for the group level when any, plus the tallest title's lines, plus 1 mm: a group
    // level and a two-line title with 4 mm lines give 4 * (1 + 2) + 1 = 13 mm.
    double headingsHeight() const { return m_line * ((hasTwoLevels() ? 1 : 0) + titleLines()) + 1; }

    void text(double x, double y, double w, double h, const QString& t, FontRole font, Align align)
    {
        // a left-aligned text (a name) is cut at its column; numbers and headings shrink instead
        const double scale = align == Align::Left ? 1.0 : fittingScale(t, font, w);
        m_page->ops.append({DrawOp::Kind::Text, QRectF(x, y, w, h), t, font, align, Qt::black, scale});
    }

    void fill(const QRectF& r, const QColor& color)
    {
        m_page->ops.append({DrawOp::Kind::Fill, r, QString(), FontRole::Normal, Align::Left, color});
    }

    void line(double x1, double y, double x2)
    {
        m_page->ops.append({DrawOp::Kind::Line, QRectF(QPointF(x1, y), QPointF(x2, y)), QString(), FontRole::Normal,
            Align::Left, Qt::black});
    }

    void startPage()
    {
        m_doc.pages.append(Page{});
        // Taken again after each append, since pages are appended only here; it stays on the last
        // page until the next startPage.
        m_page = &m_doc.pages.last();
        m_y = kMarginMm;
        for (const auto& header : m_report.headerLines) {
            text(kMarginMm, m_y, m_width, m_line, header, FontRole::Normal, Align::Left);
            m_y += m_line;
        }
        if (!m_report.headerLines.isEmpty())
            m_y += m_line / 2;
        // On the first page the headings wait for placeTitle, which puts them under the title;
        // every later page repeats them under the header lines.
        if (m_doc.pages.size() > 1 || m_titlePlaced)
            placeHeadings();
    }

    void finishPage()
    {
        // The page being finished is the last one, so the page count is its number.
        const int number = static_cast<int>(m_doc.pages.size());
        // Footer texts sit a third of the way into the footer band, below a rule 1 mm under the
        // page bottom.
        const double y = m_pageBottom + footerHeight() / 3;
        const double h = lineHeightMm(FontRole::Small);
        line(kMarginMm, m_pageBottom + 1, kMarginMm + m_width);
        if (m_report.printedAt)
            text(kMarginMm, y, m_width, h,
                QStringLiteral("Wydrukowano: ") + m_report.printedAtTime.toString(QStringLiteral("yyyy-MM-dd hh:mm")),
                FontRole::Small, Align::Left);
        // The printed time on the left and the page number on the right share one row.
        text(kMarginMm, y, m_width, h, QStringLiteral("Strona ") + QString::number(number), FontRole::Small,
            Align::Right);
    }

    void newPage()
    {
        finishPage();
        startPage();
    }

    void placeTitle()
    {
        const double h = lineHeightMm(FontRole::Title);
        text(kMarginMm, m_y, m_width, h, m_report.title, FontRole::Title, Align::Center);
        m_y += h * 1.3;
        m_titlePlaced = true;
        placeHeadings();
    }

    // Column titles bold on silver; two levels when columns carry groups.
    void placeHeadings()
    {
        const double top = m_y;
        const double h = headingsHeight();
        fill(QRectF(kMarginMm, top, m_width, h), kSilver);
        // Runs of consecutive columns with the same non-empty group share a caption spanning them,
        // with a rule under it and each title below; groups "A", "A", "" put columns 0 and 1 under
        // "A" and give column 2 the full height.
        if (hasTwoLevels()) {
            int i = 0;
            while (i < m_report.columns.size()) {
                const QString group = m_report.columns.at(i).group;
                int j = i;
                // An empty group never joins its neighbours, so each ungrouped column is a run of
                // its own.
                while (j + 1 < m_report.columns.size() && m_report.columns.at(j + 1).group == group && !group.isEmpty())
                    ++j;
                const double x = columnX(i);
                const double w = columnX(j) + columnWidth(j) - x;
                if (group.isEmpty()) {
                    text(x + kPadMm, top, w - 2 * kPadMm, h - 1, m_report.columns.at(i).title, FontRole::Bold,
                        Align::Center);
                } else {
                    text(x + kPadMm, top, w - 2 * kPadMm, m_line, group, FontRole::Bold, Align::Center);
                    line(x, top + m_line, x + w);
                    for (int k = i; k <= j; ++k)
                        text(columnX(k) + kPadMm, top + m_line, columnWidth(k) - 2 * kPadMm, h - 1 - m_line,
                            m_report.columns.at(k).title, FontRole::Bold, Align::Center);
                }
                i = j + 1;
            }
        } else {
            for (int k = 0; k < m_report.columns.size(); ++k)
                text(columnX(k) + kPadMm, top, columnWidth(k) - 2 * kPadMm, h - 1, m_report.columns.at(k).title,
                    FontRole::Bold, Align::Center);
        }
        // Leaves 0.5 mm between the headings and the first row.
        m_y = top + h + 0.5;
    }

    double rowHeight(const ListRow& row) const
    {
        // A row without lines still takes one line's height.
        return m_line * static_cast<double>(std::max<qsizetype>(1, row.lines.size()));
    }

    double groupHeight(const ListGroup& group) const
    {
        double h = group.header.isEmpty() ? 0 : m_line;
        for (const auto& row : group.rows)
            h += rowHeight(row);
        // A footer counts as one sum line plus 1 mm, matching the rule gaps placeSums adds.
        return h + (group.footerLabel.isEmpty() ? 0 : m_line + 1);
    }

    // The space a fresh page offers below its headings.
    double freshPageSpace() const
    {
        // Mirrors startPage: header lines, the half-line gap when there are any, the headings and
        // the 0.5 mm after them.
        return m_pageBottom - kMarginMm - static_cast<double>(m_report.headerLines.size()) * m_line
            - (m_report.headerLines.isEmpty() ? 0 : m_line / 2) - headingsHeight() - 0.5;
    }

    void ensureSpace(double height)
    {
        if (m_y + height > m_pageBottom)
            newPage();
    }

    void placeRow(const ListRow& row, Sums& groupSums)
    {
        ensureSpace(rowHeight(row));  // a row is never split
        for (int l = 0; l < row.lines.size(); ++l) {
            const QVariantList& values = row.lines.at(l);
            for (int c = 0; c < m_report.columns.size() && c < values.size(); ++c) {
                const ListColumn& column = m_report.columns.at(c);
                // Amounts and numbers are right-aligned and shrink to fit; other formats are
                // left-aligned and cut at the column.
                const bool right = column.format == CellFormat::Amount || column.format == CellFormat::Number;
                text(columnX(c) + kPadMm, m_y, columnWidth(c) - 2 * kPadMm, m_line,
                    formatCell(values.at(c), column.format), FontRole::Normal, right ? Align::Right : Align::Left);
                bool number = false;
                const double value = values.at(c).toDouble(&number);
                // Only values that convert to a number are summed, and lines after the first only
                // when the report sums every line.
                if ((l == 0 || m_report.sumEveryLine) && column.sum && number) {
                    groupSums.add(l, c, value);
                    m_sums.add(l, c, value);
                }
            }
            m_y += m_line;
        }
    }

    void placeSums(const QString& label, const Sums& sums)
    {
        const int lines = std::max<int>(1, int(sums.lines.size()));
        ensureSpace(m_line * lines + 1);
        line(kMarginMm, m_y, kMarginMm + m_width);
        m_y += 0.5;
        int labelColumns = 0;
        // The label spans the columns before the first summed one; when column 0 is summed, the
        // label gets column 0's width and shares it with that sum.
        while (labelColumns < m_report.columns.size() && !m_report.columns.at(labelColumns).sum)
            ++labelColumns;
        const double labelWidth = labelColumns > 0 ? columnX(labelColumns) - kMarginMm : columnWidth(0);
        text(kMarginMm + kPadMm, m_y, labelWidth - 2 * kPadMm, m_line, label, FontRole::Bold, Align::Left);
        for (int l = 0; l < lines; ++l) {
            for (int c = 0; c < m_report.columns.size(); ++c) {
                // the first line sums every summed column, further lines those they hold numbers in
                if (!m_report.columns.at(c).sum || (l > 0 && !sums.seen(l, c)))
                    continue;
                text(columnX(c) + kPadMm, m_y, columnWidth(c) - 2 * kPadMm, m_line,
                    formatCell(sums.value(l, c), m_report.columns.at(c).format), FontRole::Bold, Align::Right);
            }
            m_y += m_line;
        }
        m_y += 0.5;
    }

    void placeGroup(const ListGroup& group)
    {
        const double height = groupHeight(group);
        // a block that fits on a page is kept on one page
        if (m_report.keepGroupsTogether && m_y + height > m_pageBottom && height <= freshPageSpace())
            newPage();
        if (!group.header.isEmpty()) {
            // Keeps the header on the same page as at least the first row.
            ensureSpace(m_line + (group.rows.isEmpty() ? 0 : rowHeight(group.rows.first())));
            text(kMarginMm, m_y, m_width, m_line, group.header, FontRole::Bold, Align::Left);
            m_y += m_line;
        }
        // Fresh sums for each group; placeRow also adds every value to the report totals.
        Sums sums(m_report.columns.size());
        for (const auto& row : group.rows)
            placeRow(row, sums);
        if (!group.footerLabel.isEmpty())
            placeSums(group.footerLabel, sums);
    }

    void placeSummary()
    {
        const bool anySum = std::any_of(
            m_report.columns.cbegin(), m_report.columns.cend(), [](const ListColumn& c) { return c.sum; });
        // The summary's sums need the option and at least one summed column; the closing lines
        // follow either way.
        if (m_report.summarySums && anySum)
            placeSums(m_report.summaryLabel, m_sums);
        for (const auto& closing : m_report.closingLines) {
            ensureSpace(m_line);
            text(kMarginMm, m_y, m_width, m_line, closing, FontRole::Normal, Align::Left);
            m_y += m_line;
        }
    }

    const ListReport& m_report;
    Document m_doc;
    Page* m_page = nullptr;
    double m_y = 0;
    double m_pageBottom = 0;
    double m_width = 0;
    double m_scale = 1;
    double m_line = 4;
    bool m_titlePlaced = false;
    Sums m_sums;
};

}  // namespace

void ListReport::setRows(QList<ListRow> rows)
{
    // Replaces any groups with one group that has no header and no footer.
    groups = {ListGroup{QString(), std::move(rows), QString()}};
}

QString formatCell(const QVariant& value, CellFormat format)
{
    // Empty values print nothing, whatever the format.
    if (db::isEmptyValue(value))
        return QString();
    switch (format) {
    case CellFormat::Amount: return formatAmount(value);
    case CellFormat::Number:
        return value.typeId() == QMetaType::Double ? plainNumber(value.toDouble()) : value.toString();
    // Keeps the first ten characters, the YYYY-MM-DD part of a date or date-time text.
    case CellFormat::Date: return value.toString().left(10);
    case CellFormat::Text: break;
    }
    // Text columns print floating-point values as plain numbers and all else as its string.
    return value.typeId() == QMetaType::Double ? plainNumber(value.toDouble()) : value.toString();
}

Document layoutList(const ListReport& report)
{
    // A fresh layout for each call; it holds a reference to the report only for this call.
    return ListLayout(report).run();
}

}  // namespace zelbor::reports
