/*
 * Shows one employee's rows of the yearly work-order table, read-only. The constructor loads the
 * employee list once into m_employees and adds the combo items in the same order, so a combo index
 * is an index into that list. Changing the combo refills the grid through showRows. The search box
 * passes its text and the restart flag to searchNextEmployee. Printing turns the grid, as
 * currently shown, into a previewed report.
 */
#include "orders/ui/year_orders_window.h"

#include "common/interaction.h"
#include "db/record.h"
#include "orders/ui/employee_search.h"
#include "reports/ui/grid_report.h"
#include "reports/ui/report_preview.h"
#include "ui/button_row.h"
#include "ui/cell_text.h"
#include "ui/column_choice.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::orders::ui {

using db::field;

namespace {

// Each pair is a column title and the record field shown under it, in grid order. Titles are read
// as UTF-8 because they contain Polish letters; field names are read as Latin-1. The static list
// is built once and shared by every call.
const QList<std::pair<const char*, const char*>>& yearColumns()
{
    static const QList<std::pair<const char*, const char*>> columns = {{"Symbol", "Symbol"}, {"Rok", "Rok"},
        {"MC", "MC"}, {"Wartość", "Wartosc"}, {"Ilość", "Ilosc"}, {"Stawka", "Stawka"}, {"Jm", "Jm"},
        {"Od dnia", "OdDx"}, {"Do dnia", "DoDx"}, {"Uwagi", "Uwagi"}, {"Opis zlecenia", "ZlecenieOpis"}};
    return columns;
}

}  // namespace

TfmZlecROK::TfmZlecROK(const app::CompanySession& session, Interaction& ui, int year, QWidget* parent)
    : QDialog(parent), m_ui(ui), m_orders(session, year)
{
    setObjectName(QStringLiteral("fmZlecROK"));
    setWindowTitle(QStringLiteral("Roczne zlecenia pracownika [%1]").arg(year));
    resize(1100, 600);
    m_search = new QLineEdit(this);
    m_search->setPlaceholderText(QStringLiteral("wpisz fragment nazwiska pracownika i naciśnij [Enter]"));
    // Editing the text sets the restart flag handed to searchNextEmployee, so the next Enter
    // searches afresh for the new text.
    connect(m_search, &QLineEdit::textEdited, this, [this] { m_restartSearch = true; });
    connect(m_search, &QLineEdit::returnPressed, this, &TfmZlecROK::findNext);
    m_employee = new QComboBox(this);
    m_employees = m_orders.employees();
    for (const QVariantMap& e : m_employees)
        m_employee->addItem(field(e, QStringLiteral("NazIm")).toString());
    // This is connected only after the items are added. Adding the first item makes the combo's
    // current index 0, and that would call showRows while m_grid is not yet created.
    connect(m_employee, &QComboBox::currentIndexChanged, this, &TfmZlecROK::showRows);
    m_grid = new QTableWidget(this);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    zelbor::ui::enableColumnChoice(m_grid);

    auto* top = new QHBoxLayout;
    top->addWidget(m_search, 1);
    top->addWidget(m_employee, 1);
    auto* buttons = new QHBoxLayout;
    zelbor::ui::addButton(this, buttons, QStringLiteral("Drukuj"), [this] { print(); });
    buttons->addStretch();
    zelbor::ui::addButton(this, buttons, QStringLiteral("Zamknij"), [this] { accept(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    // The first fill uses the combo's initial item. With no employees the index is -1, and the
    // grid gets headers but no rows.
    showRows();
}

void TfmZlecROK::showRows()
{
    const int index = m_employee->currentIndex();
    // An index outside m_employees, such as -1 for an empty combo, yields no rows instead of
    // reading past the list.
    const QList<QVariantMap> rows = index >= 0 && index < m_employees.size()
        ? m_orders.rows(field(m_employees.at(index), QStringLiteral("IDPrac")).toLongLong())
        : QList<QVariantMap>();
    QStringList titles;
    for (const auto& c : yearColumns())
        titles << QString::fromUtf8(c.first);
    // After the fixed columns come 31 day columns, titled 1 to 31 and filled from fields named by
    // the day number.
    for (int d = 1; d <= 31; ++d)
        titles << QString::number(d);
    // Headers are rebuilt on every refill, so the column count stays 11 + 31 = 42 even when there
    // are no rows.
    m_grid->setColumnCount(int(titles.size()));
    m_grid->setHorizontalHeaderLabels(titles);
    m_grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        // Fixed columns are formatted through cellText, while day columns use plain toString.
        for (int c = 0; c < yearColumns().size(); ++c)
            m_grid->setItem(r, c,
                new QTableWidgetItem(
                    zelbor::ui::cellText(field(rows.at(r), QString::fromLatin1(yearColumns().at(c).second)))));
        // A day's column is the fixed-column count plus day minus one; for example, day 5 goes to
        // column 11 + 5 - 1 = 15.
        for (int d = 1; d <= 31; ++d)
            m_grid->setItem(r, int(yearColumns().size()) + d - 1,
                new QTableWidgetItem(field(rows.at(r), QString::number(d)).toString()));
    }
}

void TfmZlecROK::findNext()
{
    searchNextEmployee(m_employee, m_employees, m_search->text(), m_restartSearch, m_ui);
}

void TfmZlecROK::print()
{
    // The report is built from the grid's current contents, so it prints exactly what is
    // displayed, titled with the year and the combo's shown name.
    const QString title = QStringLiteral("Zlecenia [%1]: %2").arg(m_orders.year()).arg(m_employee->currentText());
    reports::ui::preview(reports::layoutList(reports::ui::gridReport(*m_grid, title)), m_ui, this);
}

}  // namespace zelbor::orders::ui
