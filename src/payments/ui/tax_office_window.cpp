/*
 * Shows one month's income tax advances in three linked grids: tax offices, then the payroll lists
 * of the current office, then the employees of the current list. rebuild reloads the office rows
 * with query(), built from the fixed year and month and the civil-fund box, and passes down to
 * showLists and showEmployees. Each level queries again and selects its first row with signals
 * blocked, so every level below is filled by one explicit call. The three print buttons build a
 * report over printedOffices() and hand it to print, and reportErrors shows any failure as a
 * message instead of letting it leave the slot.
 */
#include "payments/ui/tax_office_window.h"

#include "common/error.h"
#include "common/interaction.h"
#include "common/number_format.h"
#include "db/record.h"
#include "reports/ui/report_preview.h"

#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::payments::ui {

namespace {

// Builds a read-only grid with one column per title, whole-row single selection and no row
// numbers; the first column is stretched to take the spare width.
QTableWidget* table(QWidget* parent, const QStringList& titles)
{
    auto* grid = new QTableWidget(0, int(titles.size()), parent);
    grid->setHorizontalHeaderLabels(titles);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    return grid;
}

// Right-aligns every column from amountsFrom on; for example the office grid passes 2, so the
// office name and city stay left and the seven amounts go right.
void setRow(QTableWidget* grid, int row, const QStringList& texts, int amountsFrom)
{
    for (int c = 0; c < texts.size(); ++c) {
        auto* item = new QTableWidgetItem(texts[c]);
        if (c >= amountsFrom)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->setItem(row, c, item);
    }
}

// Reads the named numeric field through db::number and formats it as an amount.
QString amount(const QVariantMap& row, const char* name)
{
    return formatAmount(db::number(row, QString::fromLatin1(name)));
}

QString text(const QVariantMap& row, const char* name)
{
    return db::field(row, QString::fromLatin1(name)).toString();
}

}  // namespace

// The year and month given here feed every query() for the window's lifetime. The civil-fund box
// starts checked, so the first load covers that fund.
TfmUrzadMC::TfmUrzadMC(const app::CompanySession& session, Interaction& ui, int year, int month, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui), m_year(year), m_month(month)
{
    setObjectName(QStringLiteral("fmUrzadMC"));
    setWindowTitle(
        QStringLiteral("Podsumowanie podatku należnego wg US [%1/%2]").arg(month, 2, 10, QLatin1Char('0')).arg(year));
    auto* layout = new QVBoxLayout(this);
    m_civil = new QCheckBox(QStringLiteral("Z funduszu bezosobowego"), this);
    m_civil->setChecked(true);
    layout->addWidget(m_civil);
    m_offices = table(this,
        {QStringLiteral("Urząd skarbowy"), QStringLiteral("Miasto"), QStringLiteral("Podstawa"),
            QStringLiteral("Koszty"), QStringLiteral("Dochód"), QStringLiteral("Ulga"), QStringLiteral("Ubezp. zdr."),
            QStringLiteral("Zaliczka"), QStringLiteral("Netto")});
    layout->addWidget(m_offices, 2);
    auto* detailRow = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Listy płac:"), this));
    m_lists = table(this, {QStringLiteral("Lista płac"), QStringLiteral("Zaliczka")});
    left->addWidget(m_lists);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Pracownicy:"), this));
    m_employees = table(this, {QStringLiteral("Nazwisko i imię"), QStringLiteral("Zaliczka")});
    right->addWidget(m_employees);
    detailRow->addLayout(left);
    detailRow->addLayout(right);
    layout->addLayout(detailRow, 1);

    auto* options = new QHBoxLayout;
    m_onlyCurrent = new QCheckBox(QStringLiteral("Drukuj tylko wybrany US"), this);
    m_preview = new QCheckBox(QStringLiteral("Podgląd wydruku"), this);
    m_preview->setChecked(true);
    options->addWidget(m_onlyCurrent);
    options->addWidget(m_preview);
    options->addStretch();
    layout->addLayout(options);

    auto* buttons = new QHBoxLayout;
    // Each printout pairs a caption with a builder that runs only on click, so the report follows
    // the office selection and the "only current" box as they are at that moment.
    const std::pair<QString, std::function<reports::Document()>> printouts[]
        = {{QStringLiteral("Drukuj przelewy"), [this] { return reports::layoutForm(transfers()); }},
            {QStringLiteral("Drukuj listę szczegółową"), [this] { return reports::layoutList(details()); }},
            {QStringLiteral("Drukuj zestawienie"), [this] { return reports::layoutList(summary()); }}};
    for (const auto& printout : printouts) {
        auto* b = new QPushButton(printout.first, this);
        // The builder is copied into the slot because the printouts array is local to the
        // constructor. reportErrors also catches the refusal print throws for a document with no
        // pages.
        connect(b, &QPushButton::clicked, this,
            [this, build = printout.second] { reportErrors(m_ui, [&] { print(build()); }); });
        buttons->addWidget(b);
    }
    buttons->addStretch();
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // Toggling the civil-fund box reloads all three grids. currentCellChanged passes the new row
    // first, so a change of office or list refreshes only the grid below it.
    connect(m_civil, &QCheckBox::toggled, this, &TfmUrzadMC::rebuild);
    connect(m_offices, &QTableWidget::currentCellChanged, this, [this](int row) { showLists(row); });
    connect(m_lists, &QTableWidget::currentCellChanged, this, [this](int row) { showEmployees(row); });
    resize(960, 600);
    // Loads the data once at construction, so the window opens already filled.
    rebuild();
}

// Built on each call, so every query uses the civil-fund box's current state.
TaxOfficeQuery TfmUrzadMC::query() const
{
    return {m_year, m_month, m_civil->isChecked()};
}

void TfmUrzadMC::rebuild()
{
    reportErrors(m_ui, [&] {
        // m_officeRows keeps the same order as the grid, so row r of the grid is m_officeRows[r].
        // showLists, showEmployees and printedOffices all rely on that index match.
        m_officeRows = taxOffices(m_session, query());
        m_offices->setRowCount(int(m_officeRows.size()));
        for (int r = 0; r < m_officeRows.size(); ++r) {
            const QVariantMap& o = m_officeRows[r];
            setRow(m_offices, r,
                {taxOfficeName(o), text(o, "Miasto"), amount(o, "PODSTAWA"), amount(o, "KU"), amount(o, "DOCHOP"),
                    amount(o, "UL"), amount(o, "UbZDR"), amount(o, "ZALICZKA"), amount(o, "NETTO")},
                2);
        }
        // the details follow even when the current row stays the same
        const QSignalBlocker quiet(m_offices);
        // With signals blocked, selectRow does not trigger showLists, so the call below runs
        // exactly once. Passing -1 when there are no offices empties the lists and employees
        // grids.
        if (!m_officeRows.isEmpty())
            m_offices->selectRow(0);
        showLists(m_officeRows.isEmpty() ? -1 : 0);
    });
}

// The list rows are cleared first, so an office index out of range (for example -1 when the grid
// has no current row) or a failed query leaves an empty grid rather than the previous office's
// lists.
void TfmUrzadMC::showLists(int office)
{
    m_listRows.clear();
    if (office >= 0 && office < m_officeRows.size()) {
        reportErrors(m_ui, [&] {
            m_listRows = taxOfficeLists(m_session, query(), db::field(m_officeRows[office], QStringLiteral("IdUrzad")));
        });
    }
    m_lists->setRowCount(int(m_listRows.size()));
    for (int r = 0; r < m_listRows.size(); ++r)
        setRow(m_lists, r, {text(m_listRows[r], "Nazwa"), amount(m_listRows[r], "ZALICZKA")}, 1);
    const QSignalBlocker quiet(m_lists);
    if (!m_listRows.isEmpty())
        m_lists->selectRow(0);
    // Same pattern one level down: the employees grid is filled once for the first list, or
    // emptied when there are no lists.
    showEmployees(m_listRows.isEmpty() ? -1 : 0);
}

// The office comes from the grid's current row, and both indexes must be in range before the
// employees are queried. The rows are kept only locally because nothing else reads them.
void TfmUrzadMC::showEmployees(int list)
{
    QList<QVariantMap> rows;
    const int office = m_offices->currentRow();
    if (list >= 0 && list < m_listRows.size() && office >= 0 && office < m_officeRows.size()) {
        reportErrors(m_ui, [&] {
            rows = taxOfficeEmployees(m_session, query(), db::field(m_officeRows[office], QStringLiteral("IdUrzad")),
                db::field(m_listRows[list], QStringLiteral("IDLista")).toLongLong());
        });
    }
    m_employees->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        setRow(m_employees, r,
            {text(rows[r], "Nazwisko") + QLatin1Char(' ') + text(rows[r], "Imie"), amount(rows[r], "ZALICZKA")}, 1);
}

// When "only current" is checked and the office grid has no current row, the result is an empty
// list.
QList<QVariantMap> TfmUrzadMC::printedOffices() const
{
    if (!m_onlyCurrent->isChecked())
        return m_officeRows;
    const int row = m_offices->currentRow();
    return row >= 0 && row < m_officeRows.size() ? QList<QVariantMap>{m_officeRows.at(row)} : QList<QVariantMap>{};
}

reports::FormReport TfmUrzadMC::transfers() const
{
    // The transfer orders are dated with today's date, not a date from the reported month.
    return taxOfficeTransfers(m_session, query(), printedOffices(), QDate::currentDate());
}

reports::ListReport TfmUrzadMC::details() const
{
    return taxOfficeDetails(m_session, query(), printedOffices());
}

reports::ListReport TfmUrzadMC::summary() const
{
    return taxOfficeSummary(m_session, query(), printedOffices());
}

// A document with no pages is refused with an exception. Because every caller runs inside
// reportErrors, the user sees the refusal as a message.
void TfmUrzadMC::print(const reports::Document& document)
{
    if (document.pageCount() == 0)
        throw Error::refused(QStringLiteral("Brak danych do wydruku."));
    if (m_preview->isChecked())
        reports::ui::preview(document, m_ui, this);
    else
        reports::ui::printDocument(document, m_ui, this);
}

}  // namespace zelbor::payments::ui
