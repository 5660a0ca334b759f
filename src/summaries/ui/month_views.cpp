/*
 * Month views of the payroll. TfmTabLPMC lists the month's payroll lists; a double click opens
 * TfmTabPRMC with the employees of that list, and from there EmployeeEntriesWindow with one
 * employee's entries on that list. TfmTabPRa lists the month's employees and opens TfmTabPRb,
 * which shows the employee's lists and, below them, the entries of the selected list. The windows
 * opened from a view get its MonthSummary by reference; exec keeps them modal, so the summary
 * outlives them. TfmTabLPMC, TfmTabPRMC and TfmTabPRa share the bottom row built by viewButtons.
 */
#include "summaries/ui/month_views.h"

#include "app/menu_ids.h"
#include "common/error.h"
#include "common/interaction.h"
#include "common/number_format.h"
#include "db/record.h"
#include "payroll/list_printout.h"
#include "reports/ui/export_window.h"
#include "reports/ui/grid_report.h"
#include "reports/ui/report_preview.h"
#include "summaries/charts.h"
#include "summaries/ui/chart_window.h"
#include "summaries/ui/employee_panel.h"
#include "summaries/ui/summary_grid.h"
#include "ui/button_row.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelbor::summaries::ui {

using db::field;

namespace {

// kListName is given to the views of payroll lists, kEmployeeNames to the views of employees.
const QList<std::pair<QString, QString>> kListName = {{QStringLiteral("Nazwa"), QStringLiteral("Nazwa")}};
const QList<std::pair<QString, QString>> kEmployeeNames
    = {{QStringLiteral("Nazwisko"), QStringLiteral("Nazwisko")}, {QStringLiteral("Imię"), QStringLiteral("Imie")}};

// Gives the same "surname first name" text that EmployeePanel shows; it is used in window titles.
QString nameOf(const QVariantMap& row)
{
    return field(row, QStringLiteral("Nazwisko")).toString() + QLatin1Char(' ')
        + field(row, QStringLiteral("Imie")).toString();
}

// The bottom row of a view: the export speed button, "Drukuj" and
// "Zamknij" on the right.
QHBoxLayout* viewButtons(QDialog* window, const std::function<void()>& exportRows, const std::function<void()>& print)
{
    auto* row = new QHBoxLayout;
    auto* exportButton = new QToolButton(window);
    exportButton->setText(QStringLiteral("XLS"));
    exportButton->setToolTip(QStringLiteral("Eksportuj do arkusz kalkulacyjnego"));
    // The window is the connection's context, so the export call stops with the window.
    QObject::connect(exportButton, &QToolButton::clicked, window, exportRows);
    row->addWidget(exportButton);
    row->addStretch();
    zelbor::ui::addButton(window, row, QStringLiteral("Drukuj"), print);
    zelbor::ui::addButton(window, row, QStringLiteral("Zamknij"), [window] { window->accept(); });
    return row;
}

// Exports the SummaryGrid's table together with its field names; errors go through reportErrors
// with ui.
void exportGrid(const app::CompanySession& session, Interaction& ui, const SummaryGrid* grid, QWidget* parent)
{
    reportErrors(
        ui, [&] { reports::ui::PrzepiszDoListViewQUERYeh(session, ui, *grid->grid(), grid->fields(), parent); });
}

}  // namespace

// Fills two columns, Skladnik as text and Wartosc as a formatted, right-aligned amount; calling it
// again on the same grid replaces the rows, which showEntries relies on.
void fillEntries(QTableWidget* grid, const QList<QVariantMap>& entries)
{
    grid->setColumnCount(2);
    grid->setHorizontalHeaderLabels({QStringLiteral("Składnik"), QStringLiteral("Wartość")});
    grid->setRowCount(int(entries.size()));
    for (int r = 0; r < entries.size(); ++r) {
        grid->setItem(r, 0, new QTableWidgetItem(field(entries.at(r), QStringLiteral("Skladnik")).toString()));
        const double value = db::number(entries.at(r), QStringLiteral("Wartosc"));
        auto* amount = new QTableWidgetItem(formatAmount(value));
        // The raw number is kept under kPlainValueRole next to the formatted text.
        amount->setData(reports::ui::kPlainValueRole, value);
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->setItem(r, 1, amount);
    }
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
}

EmployeeEntriesWindow::EmployeeEntriesWindow(const QList<QVariantMap>& entries, const QString& name, QWidget* parent)
    : QDialog(parent), m_grid(new QTableWidget(this))
{
    setWindowTitle(QStringLiteral("Składniki płacowe pracownika: ") + name);
    resize(520, 420);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    fillEntries(m_grid, entries);
    auto* row = new QHBoxLayout;
    row->addStretch();
    // Zamknij is the default button, so Enter closes the window.
    zelbor::ui::addButton(this, row, QStringLiteral("Zamknij"), [this] { accept(); })->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(row);
}

// The summary is built for this view's menu id, year and month; the rows are its lists, with its
// footer below them.
TfmTabLPMC::TfmTabLPMC(const app::CompanySession& session, Interaction& ui, int year, int month, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui), m_summary(session, app::menu::kListyLps, year, month),
      m_grid(new SummaryGrid(kListName, true, this))
{
    setObjectName(QStringLiteral("fmTabLPMC"));
    setWindowTitle(m_summary.caption());
    resize(1100, 560);
    m_grid->setRows(m_summary.lists());
    m_grid->setFooter(m_summary.footer());
    m_grid->grid()->setToolTip(QStringLiteral("Kliknij dwukrotnie myszką\naby obejrzeć wybraną listę płac"));
    // The row sent by activated is checked against rows() in openList before it is used.
    connect(m_grid, &SummaryGrid::activated, this, &TfmTabLPMC::openList);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(viewButtons(
        this, [this] { exportRows(); }, [this] { print(); }));
}

// Opens the list's employees in a modal window that shares m_summary and gets the list's IdLista
// and Nazwa.
void TfmTabLPMC::openList(int row)
{
    if (row < 0 || row >= m_grid->rows().size())
        return;
    const QVariantMap list = m_grid->rows().at(row);
    TfmTabPRMC window(m_session, m_ui, m_summary, field(list, QStringLiteral("IdLista")).toLongLong(),
        field(list, QStringLiteral("Nazwa")).toString(), this);
    window.exec();
}

void TfmTabLPMC::print()
{
    // The printout comes from the summary's listsReport, not from the grid's cells.
    reportErrors(m_ui, [this] { reports::ui::preview(reports::layoutList(m_summary.listsReport()), m_ui, this); });
}

void TfmTabLPMC::exportRows()
{
    exportGrid(m_session, m_ui, m_grid, this);
}

TfmTabPRMC::TfmTabPRMC(const app::CompanySession& session, Interaction& ui, const MonthSummary& summary, qint64 listId,
    const QString& name, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui), m_summary(summary), m_listId(listId),
      m_grid(new SummaryGrid(kEmployeeNames, true, this))
{
    setObjectName(QStringLiteral("fmTabPRMC"));
    setWindowTitle(QStringLiteral("Lista płac: ") + name);
    resize(1100, 560);
    // Rows and footer both come from the one list given by listId.
    m_grid->setRows(m_summary.listEmployees(listId));
    m_grid->setFooter(m_summary.listFooter(listId));
    m_grid->grid()->setToolTip(
        QStringLiteral("Kliknij dwukrotnie myszką\naby obejrzeć składniki płacowe\nwybranego pracownika"));
    // The panel is created after setRows because its constructor calls refresh, which reads the
    // grid's rows.
    m_panel = new EmployeePanel(m_grid, this);
    connect(m_grid, &SummaryGrid::activated, this, &TfmTabPRMC::openEmployee);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_panel);
    layout->addLayout(viewButtons(
        this, [this] { exportRows(); }, [this] { print(); }));
}

void TfmTabPRMC::openEmployee(int row)
{
    if (row < 0 || row >= m_grid->rows().size())
        return;
    const QVariantMap employee = m_grid->rows().at(row);
    QList<QVariantMap> entries;
    // When reading the entries fails, no window is opened.
    if (!reportErrors(m_ui,
            [&] { entries = m_summary.entries(m_listId, field(employee, QStringLiteral("IDPrac")).toLongLong()); }))
        return;
    EmployeeEntriesWindow window(entries, nameOf(employee), this);
    window.exec();
}

void TfmTabPRMC::print()
{
    // Prints the whole list in name order through payrollListReport, whatever row is current.
    reportErrors(m_ui, [this] {
        reports::ui::preview(reports::layoutList(payroll::payrollListReport(
                                 m_session, m_summary.year(), m_summary.month(), m_listId, payroll::PrintOrder::Name)),
            m_ui, this);
    });
}

void TfmTabPRMC::exportRows()
{
    exportGrid(m_session, m_ui, m_grid, this);
}

TfmTabPRa::TfmTabPRa(const app::CompanySession& session, Interaction& ui, int year, int month, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui), m_summary(session, app::menu::kListyPls, year, month),
      m_grid(new SummaryGrid(kEmployeeNames, true, this))
{
    setObjectName(QStringLiteral("fmTabPRa"));
    setWindowTitle(m_summary.caption());
    resize(1100, 560);
    // The employees of the month come from a summary built with this view's own menu id.
    m_grid->setRows(m_summary.employees());
    m_grid->setFooter(m_summary.footer());
    // As in TfmTabPRMC, the panel comes after setRows so that its first refresh sees the rows.
    m_panel = new EmployeePanel(m_grid, this);
    connect(m_grid, &SummaryGrid::activated, this, &TfmTabPRa::openEmployee);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_panel);
    layout->addLayout(viewButtons(
        this, [this] { exportRows(); }, [this] { print(); }));
}

void TfmTabPRa::openEmployee(int row)
{
    if (row < 0 || row >= m_grid->rows().size())
        return;
    const QVariantMap employee = m_grid->rows().at(row);
    // The window shares m_summary and is given the employee's IDPrac and name.
    TfmTabPRb window(m_summary, m_ui, field(employee, QStringLiteral("IDPrac")).toLongLong(), nameOf(employee), this);
    window.exec();
}

void TfmTabPRa::print()
{
    // With no current row, nothing is printed.
    const QVariantMap employee = m_grid->currentRowData();
    if (employee.isEmpty())
        return;
    reportErrors(m_ui, [&] {
        // each of the employee's lists of the month, his own line of it
        const qint64 idPrac = field(employee, QStringLiteral("IDPrac")).toLongLong();
        reports::Document document;
        // The first list's document is taken whole and the pages of later lists are appended; e.g.
        // an employee on two lists of one page each gives two pages.
        for (const QVariantMap& list : m_summary.employeeLists(idPrac)) {
            const reports::Document one = reports::layoutList(payroll::employeePayrollListReport(m_session,
                m_summary.year(), m_summary.month(), field(list, QStringLiteral("IdLista")).toLongLong(), idPrac));
            if (document.pages.isEmpty()) {
                document = one;
            } else {
                document.pages += one.pages;
            }
        }
        // An employee on no list of the month gives no pages and so no preview.
        if (!document.pages.isEmpty())
            reports::ui::preview(document, m_ui, this);
    });
}

void TfmTabPRa::exportRows()
{
    exportGrid(m_session, m_ui, m_grid, this);
}

TfmTabPRb::TfmTabPRb(const MonthSummary& summary, Interaction& ui, qint64 idPrac, const QString& name, QWidget* parent)
    : QDialog(parent), m_summary(summary), m_ui(ui), m_idPrac(idPrac), m_name(name),
      m_lists(new SummaryGrid(kListName, false, this)), m_title(new QLabel(this)), m_entries(new QTableWidget(this))
{
    setObjectName(QStringLiteral("fmTabPRb"));
    setWindowTitle(QStringLiteral("Listy płac pracownika: ") + name);
    resize(1000, 600);
    m_lists->setRows(summary.employeeLists(idPrac));
    m_entries->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_entries->verticalHeader()->hide();
    // Every change of the current cell in the lists reloads the entries below.
    connect(m_lists->grid(), &QTableWidget::currentCellChanged, this, [this] { showEntries(); });
    auto* lower = new QWidget(this);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(m_title);
    lowerLayout->addWidget(m_entries, 1);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(m_lists);
    split->addWidget(lower);
    auto* row = new QHBoxLayout;
    row->addStretch();
    zelbor::ui::addButton(this, row, QStringLiteral("Zamknij"), [this] { accept(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addLayout(row);
    // The first call shows the entries before any row has been chosen.
    showEntries();
}

void TfmTabPRb::showEntries()
{
    // Without a current row, e.g. right after construction, the first list is used; with no lists,
    // `list` is empty.
    const QVariantMap list = m_lists->currentRowData().isEmpty() && !m_lists->rows().isEmpty()
        ? m_lists->rows().first()
        : m_lists->currentRowData();
    m_title->setText(QStringLiteral("Składniki płacowe z listy: %1   %2")
                         .arg(field(list, QStringLiteral("Nazwa")).toString(), m_name));
    QList<QVariantMap> entries;
    // Entries are read only for a found list; otherwise, or when reading fails, the empty list
    // clears the grid.
    if (!list.isEmpty())
        reportErrors(
            m_ui, [&] { entries = m_summary.entries(field(list, QStringLiteral("IdLista")).toLongLong(), m_idPrac); });
    fillEntries(m_entries, entries);
}

}  // namespace zelbor::summaries::ui
