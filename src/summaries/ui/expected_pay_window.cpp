/*
 * Shows each employee's expected net and gross pay in a read-only three-column table and prints
 * the same figures as a report. The rows come from expectedPay once, in the constructor, and stay
 * in m_rows; the dialog never reads them again, so the table and the printout always agree.
 */
#include "summaries/ui/expected_pay_window.h"

#include "common/interaction.h"
#include "common/number_format.h"
#include "db/record.h"
#include "db/store.h"
#include "reports/ui/report_preview.h"
#include "summaries/expected_pay.h"
#include "ui/button_row.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::summaries::ui {

using db::field;

TfmPrzewWY::TfmPrzewWY(const app::CompanySession& session, Interaction& ui, QWidget* parent)
    : QDialog(parent), m_ui(ui), m_rows(expectedPay(session)), m_grid(new QTableWidget(this))
{
    setObjectName(QStringLiteral("fmPrzewWY"));
    setWindowTitle(QStringLiteral("Przewidywane wynagrodzenia"));
    resize(620, 520);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    m_grid->setColumnCount(3);
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("Nazwisko i imię"), QStringLiteral("Netto"), QStringLiteral("Brutto")});
    // Row r of the table shows row r of m_rows, so the table's order is the order expectedPay
    // returns.
    m_grid->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        m_grid->setItem(r, 0, new QTableWidgetItem(field(m_rows.at(r), QStringLiteral("NazIm")).toString()));
        // Column 1 takes Srednia3 and column 2 takes xBrutto; both go through formatAmount and are
        // right-aligned.
        for (int c = 1; c <= 2; ++c) {
            // a card without a net amount shows both cells empty
            auto* amount = new QTableWidgetItem(
                formatAmount(field(m_rows.at(r), c == 1 ? QStringLiteral("Srednia3") : QStringLiteral("xBrutto"))));
            amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, c, amount);
        }
    }
    // Only the name column stretches, so the amount columns keep their width when the dialog is
    // resized.
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    auto* row = new QHBoxLayout;
    row->addStretch();
    zelbor::ui::addButton(this, row, QStringLiteral("Drukuj"), [this] { print(); });
    zelbor::ui::addButton(this, row, QStringLiteral("Zamknij"), [this] { accept(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(row);
}

void TfmPrzewWY::print()
{
    // The printout is built from the stored m_rows, not from the table's cells.
    reportErrors(m_ui, [this] { reports::ui::preview(reports::layoutList(expectedPayReport(m_rows)), m_ui, this); });
}

}  // namespace zelbor::summaries::ui
