/*
 * Shows one declaration month's reducedContributions rows in a read-only nine-column grid and
 * prints the matching report. The constructor builds the grid and the sort buttons, then calls
 * reload once. Toggling the name button calls reload again. order() turns the radio state into the
 * PrintOrder passed to both the grid query and the printed report, so the screen and the printout
 * follow the same sort. Errors from either path go through reportErrors to the Interaction and do
 * not leave the slot.
 */
#include "zus/ui/reduced_contributions_window.h"

#include "common/error.h"
#include "common/interaction.h"
#include "reports/ui/report_preview.h"
#include "ui/cell_text.h"
#include "zus/reduced_contributions.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::zus::ui {

TfmSkladUZ::TfmSkladUZ(const app::CompanySession& session, Interaction& ui, int year, int month, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui), m_year(year), m_month(month)
{
    setObjectName(QStringLiteral("fmSkladUZ"));
    // The month is padded to two digits and the year to four, so month 3 of 2024 shows as
    // [03\2024]. The doubled backslash in the literal yields a single backslash.
    setWindowTitle(QStringLiteral("Ograniczone składki ub. zdr. w okresie dekl. [%1\\%2]")
                       .arg(month, 2, 10, QLatin1Char('0'))
                       .arg(year, 4, 10, QLatin1Char('0')));
    m_grid = new QTableWidget(0, 9, this);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Kod Kasy Chorych"), QStringLiteral("Dane pracownika|Symbol"),
        QStringLiteral("Dane pracownika|Nazwisko"), QStringLiteral("Dane pracownika|Imię"),
        QStringLiteral("Podstawa do obliczenia składki"), QStringLiteral("Składka należna"),
        QStringLiteral("Składka pobrana (ograniczona)"), QStringLiteral("Wynagrodzenie za okres|m-c"),
        QStringLiteral("Wynagrodzenie za okres|rok")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grid->verticalHeader()->hide();

    m_bySymbol = new QRadioButton(QStringLiteral("symbolu pracownika"), this);
    m_byName = new QRadioButton(QStringLiteral("nazwiska pracownika"), this);
    m_bySymbol->setChecked(true);
    // Only m_byName is connected. The two buttons are auto-exclusive siblings, so every switch
    // toggles it in one direction or the other, and one connection gives exactly one reload per
    // switch instead of two.
    connect(m_byName, &QRadioButton::toggled, this, [this] { reload(); });
    auto* print = new QPushButton(QStringLiteral("Drukuj"), this);
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(print, &QPushButton::clicked, this, &TfmSkladUZ::print);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Wydruki sortuj wg: "), this));
    bottom->addWidget(m_bySymbol);
    bottom->addWidget(m_byName);
    bottom->addStretch();
    bottom->addWidget(print);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(bottom);
    resize(900, 480);
    reload();
}

payroll::PrintOrder TfmSkladUZ::order() const
{
    return m_byName->isChecked() ? payroll::PrintOrder::Name : payroll::PrintOrder::Symbol;
}

void TfmSkladUZ::setOrder(payroll::PrintOrder order)
{
    (order == payroll::PrintOrder::Name ? m_byName : m_bySymbol)->setChecked(true);
}

void TfmSkladUZ::reload()
{
    reportErrors(m_ui, [&] {
        const auto rows = reducedContributions(m_session, m_year, m_month, order());
        // Setting the row count first drops any rows beyond the new count. The cells of the rows
        // that remain are then overwritten by setItem.
        m_grid->setRowCount(static_cast<int>(rows.size()));
        for (int i = 0; i < rows.size(); ++i) {
            const ReducedContribution& r = rows.at(i);
            // The order of these values must match the nine header labels set in the constructor,
            // or the columns will show under the wrong headings.
            const QVariantList cells
                = {r.kodKch, r.symbol, r.nazwisko, r.imie, r.base, r.due, r.taken, r.mcKs, r.rokKs};
            for (int c = 0; c < cells.size(); ++c)
                m_grid->setItem(i, c, new QTableWidgetItem(zelbor::ui::cellText(cells.at(c))));
        }
    });
}

void TfmSkladUZ::print()
{
    reportErrors(m_ui, [&] {
        // The report is built with the same order() as the grid, then laid out and previewed with
        // this window as parent.
        reports::ui::preview(
            reports::layoutList(reducedContributionsReport(m_session, m_year, m_month, order())), m_ui, this);
    });
}

}  // namespace zelbor::zus::ui
