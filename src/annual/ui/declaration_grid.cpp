/*
 * Helpers shared by the declaration windows. One builds a read-only grid with single-row selection
 * and two-line titles. Another builds a footer grid without titles that follows the grid's
 * horizontal scrolling. Others fill either grid from rows of field maps and export the same rows.
 * FundChoice is the three-way fund choice. Plain fields (periods, list, days) are shown and
 * exported as they are; every other field is treated as an amount, shown formatted and
 * right-aligned, and exported as a number.
 */
#include "annual/ui/declaration_grid.h"

#include "app/company_parameters.h"
#include "common/number_format.h"
#include "db/record.h"
#include "reports/ui/export_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>

namespace zelbor::annual::ui {

namespace {

// Fields shown as they are (periods, counts, names), not as amounts.
bool isPlain(const QString& field)
{
    // QStringList::contains compares case-sensitively here, so a field spelled in another case is
    // treated as an amount.
    static const QStringList plain = {QStringLiteral("ROKpl"), QStringLiteral("MCpl"), QStringLiteral("ROKks"),
        QStringLiteral("MCks"), QStringLiteral("Lista"), QStringLiteral("DNI")};
    return plain.contains(field);
}

QString shown(const QString& field, const QVariantMap& row)
{
    const QVariant value = db::field(row, field);
    return isPlain(field) ? value.toString() : formatAmount(db::number(value));
}

}  // namespace

QTableWidget* declarationGrid(QWidget* parent, const QList<DeclarationColumn>& columns)
{
    auto* grid = new QTableWidget(0, int(columns.size()), parent);
    QStringList titles;
    for (const auto& c : columns)
        titles << QString(c.title).replace(u'|', u'\n');
    grid->setHorizontalHeaderLabels(titles);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    return grid;
}

QTableWidget* declarationFooter(QWidget* parent, QTableWidget* grid, const QList<DeclarationColumn>& columns)
{
    auto* footer = declarationGrid(parent, columns);
    footer->horizontalHeader()->hide();
    // The height allows one row: the default row height plus 6 pixels.
    footer->setMaximumHeight(footer->verticalHeader()->defaultSectionSize() + 6);
    footer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The link runs one way only: scrolling the grid moves the footer, but scrolling the footer
    // does not move the grid.
    QObject::connect(
        grid->horizontalScrollBar(), &QScrollBar::valueChanged, footer->horizontalScrollBar(), &QScrollBar::setValue);
    return footer;
}

void fillDeclarationFooter(QTableWidget* footer, int year, QVariantMap sums)
{
    // sums is taken by value so these two cells can be set without changing the caller's map; the
    // footer row shows the year under ROKpl and "Razem" under MCpl.
    sums.insert(QStringLiteral("ROKpl"), year);
    sums.insert(QStringLiteral("MCpl"), QStringLiteral("Razem"));
    // The footer is always filled with the month columns, whatever columns it was created with.
    fillDeclarationGrid(footer, declarationMonthColumns(), {sums});
}

void fillDeclarationGrid(QTableWidget* grid, const QList<DeclarationColumn>& columns, const QList<QVariantMap>& rows)
{
    // setRowCount drops surplus rows, and setItem replaces each cell's earlier item.
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < columns.size(); ++c) {
            auto* item = new QTableWidgetItem(shown(columns[c].field, rows[r]));
            if (!isPlain(columns[c].field))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
    }
    // Row 0 is selected only when nothing is current, so a refill keeps the clerk's row when it
    // still exists.
    if (!rows.isEmpty() && grid->currentRow() < 0)
        grid->selectRow(0);
}

void exportDeclarationRows(const app::CompanySession& session, Interaction& ui, const QList<DeclarationColumn>& columns,
    const QList<QVariantMap>& rows, QWidget* parent)
{
    QList<reports::GridColumn> gridColumns;
    for (const auto& c : columns)
        gridColumns.append({c.field, c.title});
    QList<QVariantList> values;
    for (const QVariantMap& row : rows) {
        QVariantList line;
        for (const auto& c : columns)
            line << (isPlain(c.field) ? db::field(row, c.field) : QVariant(db::number(row, c.field)));
        values << line;
    }
    reports::ui::PrzepiszDoListView(session, ui, gridColumns, values, parent);
}

FundChoice::FundChoice(QWidget* parent) : QGroupBox(QStringLiteral("Podsumowanie obejmuje fundusz płac"), parent)
{
    auto* layout = new QHBoxLayout(this);
    // The button order fixes the indexes used by fund() and button(): 0 All, 1 Personal, 2 Civil.
    const Fund funds[] = {Fund::All, Fund::Personal, Fund::Civil};
    for (int i = 0; i < 3; ++i) {
        m_buttons[i] = new QRadioButton(fundText(funds[i]), this);
        layout->addWidget(m_buttons[i]);
        connect(m_buttons[i], &QRadioButton::toggled, this, [this](bool on) {
            // toggled fires for both the button turned off and the one turned on; emitting only on
            // "on" gives one changed per pick.
            if (on)
                Q_EMIT changed();
        });
    }
    // This emits changed through the lambda above, though nothing outside can be connected yet
    // during construction.
    m_buttons[0]->setChecked(true);
}

Fund FundChoice::fund() const
{
    if (m_buttons[1]->isChecked())
        return Fund::Personal;
    if (m_buttons[2]->isChecked())
        return Fund::Civil;
    // All is the fallback when neither of the other buttons is checked.
    return Fund::All;
}

void FundChoice::setFund(Fund fund)
{
    button(fund)->setChecked(true);
}

QRadioButton* FundChoice::button(Fund fund) const
{
    // Any value other than All and Personal maps to the Civil button.
    return m_buttons[fund == Fund::All ? 0 : fund == Fund::Personal ? 1 : 2];
}

}  // namespace zelbor::annual::ui
