#pragma once

#include "annual/declaration_months.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QTableWidget;

namespace zelbor {
class Interaction;
}

namespace zelbor::annual::ui {

class FundChoice;

// TfmTabROKL, "Podsumowanie wynagrodzeń za yyyy rok, wg okresów
// deklaracji": the year's declaration months with their sums, the year's
// footer, the employees of the current month, PIT-4, the printed list and
// the export.
class TfmTabROKL : public QDialog
{
    Q_OBJECT

public:
    TfmTabROKL(const app::CompanySession& session, Interaction& ui, int year, QWidget* parent = nullptr);

    QTableWidget* grid() const { return m_grid; }
    QTableWidget* footer() const { return m_footer; }
    QLabel* employees() const { return m_employees; }
    QCheckBox* costsInC() const { return m_costsInC; }
    FundChoice* fundChoice() const { return m_fund; }
    const QList<QVariantMap>& rows() const { return m_rows; }

    void rebuild();  // every query again, for the fund chosen
    int employeeCount() const;  // "Ilość pracowników" of the current month
    reports::FormReport pit4(int page) const;  // "PIT4 1/2" (0), "PIT4 2/2" (1)
    reports::ListReport printedList() const;  // "Drukuj zestawienie"

private:
    QVariantMap currentMonth() const;
    void showCount();

    const app::CompanySession& m_session;
    Interaction& m_ui;
    int m_year;
    QList<QVariantMap> m_rows;
    QTableWidget* m_grid;
    QTableWidget* m_footer;
    QLabel* m_employees;
    QCheckBox* m_costsInC;
    FundChoice* m_fund;
};

}  // namespace zelbor::annual::ui
