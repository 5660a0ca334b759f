#pragma once

#include "orders/year_orders.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace zelbor {
class Interaction;
}

namespace zelbor::orders::ui {

// TfmZlecROK, "Roczne zlecenia pracownika": one employee's rows of the
// yearly table, read-only, with the employee search and the printout.
class TfmZlecROK : public QDialog
{
    Q_OBJECT

public:
    TfmZlecROK(const app::CompanySession& session, Interaction& ui, int year, QWidget* parent = nullptr);

    QComboBox* employee() const { return m_employee; }
    QLineEdit* search() const { return m_search; }
    QTableWidget* grid() const { return m_grid; }

    void findNext();  // Enter in the search box
    void print();

private:
    void showRows();

    Interaction& m_ui;
    YearOrders m_orders;
    QList<QVariantMap> m_employees;
    QComboBox* m_employee;
    QLineEdit* m_search;
    QTableWidget* m_grid;
    bool m_restartSearch = true;
};

}  // namespace zelbor::orders::ui
