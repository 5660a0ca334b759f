#pragma once

#include "orders/month_orders.h"
#include "personnel/employee_filter.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace zelbor {
class Interaction;
}

namespace zelbor::orders::ui {

// TfmZlecMC, "Rejestracja czasu pracy na zlecenia [mm/yyyy]": one employee's
// pieces of work of the month with their day columns, the month's summary
// of every employee, the list templates made from the month and its copy
// into the yearly table. A typed cell is stored when it is left.
class TfmZlecMC : public QDialog
{
    Q_OBJECT

public:
    TfmZlecMC(const app::CompanySession& session, Interaction& ui, int year, int month, QWidget* parent = nullptr);

    QComboBox* employee() const { return m_employee; }
    QLineEdit* search() const { return m_search; }
    QTableWidget* grid() const { return m_grid; }
    QTableWidget* summary() const { return m_summary; }
    QLabel* status() const { return m_status; }
    qint64 currentId() const;
    int columnOf(const QString& field) const;

    void selectEmployee(qint64 idPrac);
    void findNext();  // Enter in the search box
    void insertRow();  // "+": an empty row at the end, stored once its symbol is typed
    void deleteRow();  // "-"
    void cancelRow();  // the rows as stored
    void typeCell(int row, int column, const QString& text);  // as the clerk types it
    void makeTemplates();  // "Twórz wzorzec listy"
    void copyToYear();  // "Przepisz do tabeli rocznej"
    void setFilter(const personnel::EmployeeFilter& filter);
    void print();

private:
    void reloadEmployees(qint64 select);
    void showRows();
    void showSummary();
    void selectInSummary();
    void cellChanged(int row, int column);
    bool run(const std::function<void()>& action);

    const app::CompanySession& m_session;
    Interaction& m_ui;
    MonthOrders m_orders;
    personnel::EmployeeFilter m_filter;
    QList<QVariantMap> m_employees;
    QComboBox* m_employee;
    QLineEdit* m_search;
    QLabel* m_name;
    QTableWidget* m_grid;
    QTableWidget* m_summary;
    QLabel* m_status;
    bool m_restartSearch = true;
    bool m_loading = false;
};

}  // namespace zelbor::orders::ui
