/*
 * Shows one employee's pay record for a year. The combo box lists the employees with IDPrac as
 * item data. Each change of employee or fund runs rebuild, which reloads the declaration months
 * into the grid and the year's totals into the footer. The loaded months stay in m_rows, which the
 * export button and the double click both read, so they match the grid until the next rebuild. A
 * double click opens TfmROKsz modally for the row's MCpl month; there, moving the current row
 * among the month's lists fetches that list's component entries into the lower table.
 */
#include "annual/ui/pay_record_window.h"

#include "annual/ui/declaration_grid.h"
#include "common/error.h"
#include "common/interaction.h"
#include "common/number_format.h"
#include "db/record.h"
#include "reports/ui/report_preview.h"
#include "ui/button_row.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::annual::ui {

TfmTabROK::TfmTabROK(const app::CompanySession& session, Interaction& ui, int year, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui), m_year(year)
{
    setObjectName(QStringLiteral("fmTabROK"));
    setWindowTitle(QStringLiteral("Kartoteka wynagrodzeń za %1 rok").arg(year));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Pracownik:"), this));
    m_employee = new QComboBox(this);
    m_employee->setEditable(true);  // look-up by name
    // NoInsert keeps typed text from adding items, so every item carries an IDPrac as its data.
    m_employee->setInsertPolicy(QComboBox::NoInsert);
    m_employee->completer()->setCompletionMode(QCompleter::PopupCompletion);
    m_employee->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    // One item per card: the text is surname then first name, and the data is IDPrac, which
    // currentEmployee and chooseEmployee go by.
    for (const QVariantMap& card : payRecordEmployees(session)) {
        m_employee->addItem(db::field(card, QStringLiteral("Nazwisko")).toString() + QLatin1Char(' ')
                + db::field(card, QStringLiteral("Imie")).toString(),
            db::field(card, QStringLiteral("IDPrac")));
    }
    top->addWidget(m_employee, 1);
    m_fund = new FundChoice(this);
    top->addWidget(m_fund);
    layout->addLayout(top);

    m_grid = declarationGrid(this, declarationMonthColumns());
    layout->addWidget(m_grid, 1);
    m_footer = declarationFooter(this, m_grid, declarationMonthColumns());
    layout->addWidget(m_footer);
    layout->addWidget(new QLabel(
        QStringLiteral("Kliknij dwukrotnie myszką aby obejrzeć listy płac\nz wybranego okresu deklaracji"), this));

    auto* buttons = new QHBoxLayout;
    zelbor::ui::addButton(this, buttons, QStringLiteral("Drukuj"),
        [this] { reportErrors(m_ui, [&] { reports::ui::preview(reports::layoutList(printout()), m_ui, this); }); });
    m_printAll = new QCheckBox(QStringLiteral("Drukuj dla wszystkich"), this);
    buttons->addWidget(m_printAll);
    zelbor::ui::addButton(this, buttons, QStringLiteral("Eksportuj do arkusz kalkulacyjnego"), [this] {
        reportErrors(m_ui, [&] { exportDeclarationRows(m_session, m_ui, declarationMonthColumns(), m_rows, this); });
    });
    buttons->addStretch();
    zelbor::ui::addButton(this, buttons, QStringLiteral("Zamknij"), [this] { accept(); });
    layout->addLayout(buttons);

    connect(m_employee, &QComboBox::currentIndexChanged, this, &TfmTabROK::rebuild);
    connect(m_fund, &FundChoice::changed, this, &TfmTabROK::rebuild);
    // Only the row is taken from the double click; openMonth checks it against m_rows.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row) { openMonth(row); });
    resize(1000, 520);
    rebuild();
}

qint64 TfmTabROK::currentEmployee() const
{
    // With no current item, currentData is invalid and converts to 0, which rebuild treats as no
    // employee.
    return m_employee->currentData().toLongLong();
}

void TfmTabROK::chooseEmployee(qint64 idPrac)
{
    // findData gives -1 for an unknown IDPrac, which clears the selection; if the index changes,
    // the signal rebuilds with id 0 and empties the grid and footer.
    m_employee->setCurrentIndex(m_employee->findData(idPrac));
}

void TfmTabROK::rebuild()
{
    reportErrors(m_ui, [&] {
        const qint64 id = currentEmployee();
        // A non-positive id skips both queries: the grid gets no rows and the footer an empty map.
        m_rows = id > 0 ? employeeDeclarationMonths(m_session, m_year, m_fund->fund(), id) : QList<QVariantMap>();
        fillDeclarationGrid(m_grid, declarationMonthColumns(), m_rows);
        fillDeclarationFooter(
            m_footer, m_year, id > 0 ? employeeDeclarationYear(m_session, m_year, m_fund->fund(), id) : QVariantMap());
    });
}

reports::ListReport TfmTabROK::printout() const
{
    // With the checkbox set, the employee argument is left out and the report covers everybody;
    // otherwise it is limited to the combo's current IDPrac.
    if (m_printAll->isChecked())
        return payRecordReport(m_session, m_year, m_fund->fund());
    return payRecordReport(m_session, m_year, m_fund->fund(), currentEmployee());
}

void TfmTabROK::openMonth(int row)
{
    // Rows are looked up in m_rows, which rebuild fills in grid order; an index outside it returns
    // without opening anything.
    if (row < 0 || row >= m_rows.size())
        return;
    reportErrors(m_ui, [&] {
        // The month comes from the row's MCpl field. Year, fund and employee are the ones now
        // shown, and the combo's text becomes the name in the child's component title.
        TfmROKsz window(m_session, m_ui, m_year, db::field(m_rows.at(row), QStringLiteral("MCpl")).toInt(),
            m_fund->fund(), currentEmployee(), m_employee->currentText(), this);
        window.exec();
    });
}

TfmROKsz::TfmROKsz(const app::CompanySession& session, Interaction& ui, int year, int month, Fund fund, qint64 idPrac,
    const QString& name, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui), m_idPrac(idPrac), m_name(name)
{
    setObjectName(QStringLiteral("fmROKsz"));
    setWindowTitle(QStringLiteral("Listy płac"));
    auto* layout = new QVBoxLayout(this);
    m_lists = declarationGrid(this, employeeListColumns());
    layout->addWidget(m_lists, 1);
    m_title = new QLabel(this);
    layout->addWidget(m_title);
    m_components = new QTableWidget(0, 2, this);
    m_components->setHorizontalHeaderLabels({QStringLiteral("Składnik"), QStringLiteral("Wartość")});
    m_components->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_components->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    layout->addWidget(m_components, 1);
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(m_lists, &QTableWidget::currentCellChanged, this, [this](int row) { showComponents(row); });
    resize(900, 560);
    // The lists are fetched once, for the given month, fund and employee; this window does not
    // reload them.
    m_rows = employeeMonthLists(session, year, month, fund, idPrac);
    fillDeclarationGrid(m_lists, employeeListColumns(), m_rows);
    showComponents(m_lists->currentRow());
}

// The entries of the current list; a list whose month table is gone
// shows none rather than another list's.
void TfmROKsz::showComponents(int row)
{
    if (row < 0 || row >= m_rows.size()) {
        // The title keeps the previous list's text in this case; only the table is emptied.
        m_components->setRowCount(0);
        return;
    }
    const QVariantMap& list = m_rows.at(row);
    m_title->setText(QStringLiteral("Składniki płacowe z listy: %1   %2")
                         .arg(db::field(list, QStringLiteral("Lista")).toString(), m_name));
    reportErrors(m_ui, [&] {
        // Entries are looked up by the list's own ROKks and MCks with its IDLISTA and the
        // employee, so each row of m_rows supplies its own year and month.
        const auto entries = listComponentEntries(m_session, db::field(list, QStringLiteral("ROKks")).toInt(),
            db::field(list, QStringLiteral("MCks")).toInt(), db::field(list, QStringLiteral("IDLISTA")).toLongLong(),
            m_idPrac);
        m_components->setRowCount(int(entries.size()));
        for (int r = 0; r < entries.size(); ++r) {
            m_components->setItem(
                r, 0, new QTableWidgetItem(db::field(entries[r], QStringLiteral("Skladnik")).toString()));
            // Amounts go through formatAmount and are right-aligned to line up in the column.
            auto* value = new QTableWidgetItem(formatAmount(db::number(entries[r], QStringLiteral("Wartosc"))));
            value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_components->setItem(r, 1, value);
        }
    });
}

}  // namespace zelbor::annual::ui
