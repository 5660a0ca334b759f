#pragma once

#include "payroll/tax_corrections.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace zelbor {
class Interaction;
}

namespace zelbor::payroll::ui {

// "Podatek dochodowy i składki ZUS": an employee's lists of the month, the
// tax and health entries of the chosen one (the amounts editable) and its
// contribution entries.
class TfmPoprawPD : public QDialog
{
    Q_OBJECT

public:
    TfmPoprawPD(const app::CompanySession& session, Interaction& ui, int year, int month, QWidget* parent = nullptr);

    QComboBox* employeeChooser() const { return m_employees; }
    QLineEdit* search() const { return m_search; }
    QTableWidget* totalsGrid() const { return m_totals; }
    QTableWidget* taxGrid() const { return m_tax; }
    QTableWidget* contributionGrid() const { return m_contributions; }

    void findNext();  // Enter in "Szukaj pracownika:"
    void showEmployee(int index);
    void showTotalsRow(int row);

private:
    void fillTax(qint64 listId, qint64 idPrac);
    void taxEdited(int row, int column);

    TaxCorrections m_corrections;
    Interaction& m_ui;
    QList<QVariantMap> m_employeeRows;
    QList<QVariantMap> m_totalsRows;
    QList<QVariantMap> m_taxRows;
    QComboBox* m_employees;
    QLineEdit* m_search;
    QTableWidget* m_totals;
    QTableWidget* m_tax;
    QTableWidget* m_contributions;
    bool m_searchChanged = true;
    bool m_loading = false;
};

}  // namespace zelbor::payroll::ui
