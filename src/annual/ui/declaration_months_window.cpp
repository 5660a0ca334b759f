/*
 * Window that lists a year's declaration months for the chosen fund, with a footer of year totals
 * and the employee count of the current month. Its buttons give the two PIT-4 pages, the printed
 * list and the export. rebuild reloads m_rows, refills the grid and footer and recounts; it runs
 * at construction and on every fund change. Grid rows and m_rows share indexes, which is how
 * currentMonth maps the selected row back to its data. Each action runs inside reportErrors, so
 * failures are shown through the Interaction.
 */
#include "annual/ui/declaration_months_window.h"

#include "annual/ui/declaration_grid.h"
#include "common/error.h"
#include "common/interaction.h"
#include "db/record.h"
#include "payroll/ui/calculator_window.h"
#include "reports/ui/report_preview.h"
#include "ui/button_row.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::annual::ui {

TfmTabROKL::TfmTabROKL(const app::CompanySession& session, Interaction& ui, int year, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui), m_year(year)
{
    setObjectName(QStringLiteral("fmTabROKL"));
    setWindowTitle(QStringLiteral("Podsumowanie wynagrodzeń za %1 rok, wg okresów deklaracji").arg(year));
    auto* layout = new QVBoxLayout(this);
    m_fund = new FundChoice(this);
    layout->addWidget(m_fund);
    m_grid = declarationGrid(this, declarationMonthColumns());
    layout->addWidget(m_grid, 1);
    m_footer = declarationFooter(this, m_grid, declarationMonthColumns());
    layout->addWidget(m_footer);

    auto* options = new QHBoxLayout;
    m_employees = new QLabel(this);
    m_costsInC = new QCheckBox(QStringLiteral("kolumna C zawiera koszty uzyskania"), this);
    options->addWidget(m_employees);
    options->addStretch();
    options->addWidget(m_costsInC);
    layout->addLayout(options);

    auto* buttons = new QHBoxLayout;
    zelbor::ui::addButton(this, buttons, QStringLiteral("PIT4 1/2"),
        [this] { reportErrors(m_ui, [&] { reports::ui::preview(reports::layoutForm(pit4(0)), m_ui, this); }); });
    zelbor::ui::addButton(this, buttons, QStringLiteral("PIT4 2/2"),
        [this] { reportErrors(m_ui, [&] { reports::ui::preview(reports::layoutForm(pit4(1)), m_ui, this); }); });
    zelbor::ui::addButton(this, buttons, QStringLiteral("Drukuj zestawienie"),
        [this] { reportErrors(m_ui, [&] { reports::ui::preview(reports::layoutList(printedList()), m_ui, this); }); });
    zelbor::ui::addButton(this, buttons, QStringLiteral("Eksportuj do arkusza"), [this] {
        // The export takes m_rows as loaded, not the grid's text, with the same month columns.
        reportErrors(m_ui, [&] { exportDeclarationRows(m_session, m_ui, declarationMonthColumns(), m_rows, this); });
    });
    buttons->addStretch();
    zelbor::ui::addButton(this, buttons, QStringLiteral("Zamknij"), [this] { accept(); });
    layout->addLayout(buttons);

    connect(m_fund, &FundChoice::changed, this, &TfmTabROKL::rebuild);
    // The count follows the selection, with one query for each change of the current cell.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] { showCount(); });
    // F9 opens the calculator over this window.
    new QShortcut(QKeySequence(Qt::Key_F9), this, [this] { zelbor::payroll::ui::TfmKalkulator(this).exec(); });
    resize(1000, 520);
    // The window is filled at once, so it opens with the default fund's data.
    rebuild();
}

void TfmTabROKL::rebuild()
{
    reportErrors(m_ui, [&] {
        // m_rows is replaced before the grid is filled, keeping row indexes aligned for
        // currentMonth.
        m_rows = declarationMonths(m_session, m_year, m_fund->fund());
        fillDeclarationGrid(m_grid, declarationMonthColumns(), m_rows);
        fillDeclarationFooter(m_footer, m_year, declarationYear(m_session, m_year, m_fund->fund()));
        showCount();
    });
}

QVariantMap TfmTabROKL::currentMonth() const
{
    const int row = m_grid->currentRow();
    // With no selection, or an index past m_rows, an empty map stands for "no month".
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : QVariantMap();
}

int TfmTabROKL::employeeCount() const
{
    const QVariantMap month = currentMonth();
    if (month.isEmpty())
        return 0;
    // The month passed is the row's MCpl, its declaration month.
    return declarationEmployeeCount(
        m_session, m_year, db::field(month, QStringLiteral("MCpl")).toInt(), m_fund->fund());
}

void TfmTabROKL::showCount()
{
    reportErrors(m_ui, [&] { m_employees->setText(QStringLiteral("Ilość pracowników: %1").arg(employeeCount())); });
}

reports::FormReport TfmTabROKL::pit4(int page) const
{
    const QVariantMap month = currentMonth();
    // PIT-4 needs a month; without one the clerk is asked to pick one.
    if (month.isEmpty())
        throw Error::refused(QStringLiteral("Proszę wybrać miesiąc deklaracji."));
    // The checkbox is read when the page is built and passed with the month and its employee
    // count.
    return pit4Report(m_session, {month, employeeCount(), m_costsInC->isChecked()}, page);
}

reports::ListReport TfmTabROKL::printedList() const
{
    const QVariantMap month = currentMonth();
    return declarationMonthsReport(m_session, m_year,
        month.isEmpty() ? 0 : db::field(month, QStringLiteral("MCpl")).toInt(), m_fund->fund(), m_rows);
}

}  // namespace zelbor::annual::ui
