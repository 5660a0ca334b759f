/*
 * Builds the monthly summaries' grid as a QTableWidget with a QTableView laid over its left edge.
 * The overlay shares the grid's model and selection model but shows only the name columns, so
 * those stay put while the grid scrolls sideways. setRows fills the cells and keeps the row maps
 * for currentRowData, and setFooter writes bold sums into an optional one-row table below. Signal
 * connections keep widths and vertical scrolling in step, and placeFrozen refits the overlay after
 * resizes and refills.
 */
#include "summaries/ui/summary_grid.h"

#include "common/number_format.h"
#include "db/record.h"
#include "reports/ui/grid_report.h"
#include "summaries/month_summary.h"
#include "ui/cell_text.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::summaries::ui {

using db::field;

namespace {

// Amount cells display formatAmount of the number and store that number under kPlainValueRole.
// Other cells display cellText and store the value as given. Only amounts are right-aligned.
QTableWidgetItem* item(const QVariant& value, bool amount)
{
    auto* cell = new QTableWidgetItem(amount ? formatAmount(db::number(value)) : zelbor::ui::cellText(value));
    // the plain value for printing and export
    cell->setData(reports::ui::kPlainValueRole, amount ? QVariant(db::number(value)) : value);
    if (amount)
        cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return cell;
}

}  // namespace

SummaryGrid::SummaryGrid(const QList<std::pair<QString, QString>>& names, bool withFooter, QWidget* parent)
    : QWidget(parent), m_names(names), m_grid(new QTableWidget(this)), m_frozen(new QTableView(m_grid))
{
    QStringList titles;
    for (const auto& n : names)
        titles << n.first;
    for (const auto& c : summaryColumns())
        titles << c.title;
    reports::ui::setTitles(*m_grid, titles);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->setColumnWidth(0, 220);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row) { Q_EMIT activated(row); });
    m_grid->installEventFilter(this);

    // the name columns, laid over the grid's left edge
    m_frozen->setModel(m_grid->model());
    // With a shared selection model, a row picked in the overlay becomes the grid's current row,
    // and a selection made in the grid shows in the overlay too.
    m_frozen->setSelectionModel(m_grid->selectionModel());
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->verticalHeader()->hide();
    m_frozen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_frozen->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
    // Every column past the name columns is hidden in the overlay. For example, with one name
    // column and five summary columns, columns 1 to 5 are hidden.
    for (int c = int(names.size()); c < titles.size(); ++c)
        m_frozen->setColumnHidden(c, true);
    // The grid's viewport goes under the overlay, so the overlay is drawn on top of the cells it
    // covers.
    m_grid->viewport()->stackUnder(m_frozen);
    // Each vertical scroll bar drives the other, so the overlay, whose own bar is hidden, scrolls
    // with the grid.
    connect(
        m_frozen->verticalScrollBar(), &QScrollBar::valueChanged, m_grid->verticalScrollBar(), &QScrollBar::setValue);
    connect(
        m_grid->verticalScrollBar(), &QScrollBar::valueChanged, m_frozen->verticalScrollBar(), &QScrollBar::setValue);
    // When a grid column is resized, its width goes to the overlay if it is a name column and to
    // the footer for any column. The overlay is then refitted to the new total width.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (column < m_names.size())
            m_frozen->setColumnWidth(column, size);
        if (m_footer)
            m_footer->setColumnWidth(column, size);
        placeFrozen();
    });
    connect(m_frozen, &QTableView::doubleClicked, this,
        [this](const QModelIndex& index) { Q_EMIT activated(index.row()); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_grid, 1);
    // The footer has no headers or scroll bars and is as tall as its row plus its frame. The
    // grid's horizontal scroll bar moves it, so the sums stay under their columns.
    if (withFooter) {
        m_footer = new QTableWidget(1, int(titles.size()), this);
        m_footer->horizontalHeader()->hide();
        m_footer->verticalHeader()->hide();
        m_footer->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_footer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_footer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_footer->setFixedHeight(m_footer->rowHeight(0) + 2 * m_footer->frameWidth());
        m_footer->setFocusPolicy(Qt::NoFocus);
        m_footer->setColumnWidth(0, 220);
        connect(m_grid->horizontalScrollBar(), &QScrollBar::valueChanged, m_footer->horizontalScrollBar(),
            &QScrollBar::setValue);
        layout->addWidget(m_footer);
    }
    for (int c = 0; c < names.size(); ++c)
        m_frozen->setColumnWidth(c, m_grid->columnWidth(c));
}

QStringList SummaryGrid::fields() const
{
    QStringList result;
    for (const auto& n : m_names)
        result << n.second;
    for (const auto& c : summaryColumns())
        result << c.field;
    return result;
}

void SummaryGrid::setRows(const QList<QVariantMap>& rows)
{
    m_rows = rows;
    const QStringList names = fields();
    m_grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < names.size(); ++c) {
            // A column is an amount only past the name columns, and its entry is looked up in
            // summaryColumns at c minus the name count. For example, with two name columns, column
            // 3 reads summaryColumns entry 1.
            const bool amount = c >= m_names.size() && summaryColumns().at(c - m_names.size()).amount;
            m_grid->setItem(r, c, item(field(rows.at(r), names.at(c)), amount));
        }
    }
    // Only a non-empty fill selects the first row; an empty list leaves nothing selected.
    if (!rows.isEmpty())
        m_grid->selectRow(0);
    placeFrozen();
}

void SummaryGrid::setFooter(const QVariantMap& sums)
{
    if (!m_footer)
        return;
    const QStringList names = fields();
    for (int c = 0; c < names.size(); ++c) {
        const bool amount = c >= m_names.size() && summaryColumns().at(c - m_names.size()).amount;
        // the name and period columns have no footer
        auto* cell = new QTableWidgetItem(amount ? formatAmount(db::number(sums, names.at(c))) : QString());
        QFont bold = cell->font();
        bold.setBold(true);
        cell->setFont(bold);
        cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_footer->setItem(0, c, cell);
        m_footer->setColumnWidth(c, m_grid->columnWidth(c));
    }
}

QVariantMap SummaryGrid::currentRowData() const
{
    const int row = m_grid->currentRow();
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : QVariantMap();
}

void SummaryGrid::setCurrentRow(int row)
{
    if (row >= 0 && row < m_grid->rowCount()) {
        m_grid->setCurrentCell(row, 0);
        m_grid->selectRow(row);
    }
}

void SummaryGrid::placeFrozen()
{
    // The overlay is as wide as the name columns together and as tall as the viewport plus the
    // header. It is offset by the grid's frame width so it sits inside the border.
    int width = 0;
    for (int c = 0; c < m_names.size(); ++c)
        width += m_grid->columnWidth(c);
    m_frozen->horizontalHeader()->setFixedHeight(m_grid->horizontalHeader()->height());
    m_frozen->setGeometry(m_grid->frameWidth(), m_grid->frameWidth(), width,
        m_grid->viewport()->height() + m_grid->horizontalHeader()->height());
}

bool SummaryGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::Resize)
        placeFrozen();
    // Return or Enter on a current row emits activated and is consumed, so the table does not
    // handle the key itself. With no current row, the key passes on.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && m_grid->currentRow() >= 0) {
            Q_EMIT activated(m_grid->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zelbor::summaries::ui
