#pragma once

#include "reports/list_report.h"

#include <QList>
#include <QString>

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::annual {

// One employee's total of one component in a range of wage months.
struct YearComponentRow {
    qint64 idPrac = 0;
    QString employee;  // surname and first names
    QString obliczWG;
    QString typSkl;  // "X" tax item, "Y" insurance item, else a pay component
    qint64 idSkladnik = 0;
    bool czyUbZdr = false;
    QString component;  // "A. Płaca zasadnicza", " (ubezp. zdr.)" for the health part of a tax item
    double amount = 0;

    // The same component (the catalogue its type points to, and the health part apart).
    bool sameComponent(const YearComponentRow& other) const;
};

// "Podsumowanie składnków wypłaconych w yyyy": the year's component totals
// from the annual register (SKyyyy).
class YearComponents
{
public:
    // Refused with "Brak tabeli z yyyy roku." when the year has no register.
    YearComponents(const app::CompanySession& session, int year);

    int year() const { return m_year; }
    QString caption() const;

    // The totals of wage months from..to, by employee and component.
    QList<YearComponentRow> rows(int fromMonth, int toMonth) const;

private:
    const app::CompanySession& m_session;
    int m_year;
};

// " Układ danych ".
enum class TreeLayout {
    EmployeeComponents,  // "Pracownik -> Składniki"
    ComponentEmployees  // "Składnik -> Pracownicy"
};

struct TreeNode {
    QString text;
    int row = -1;  // a leaf: the index of its row
    QList<TreeNode> children;
};

// The rows as a two-level tree, nodes of equal text joined, sorted
// alphabetically (Polish order) at both levels.
QList<TreeNode> componentTree(const QList<YearComponentRow>& rows, TreeLayout layout);

// "Drukuj": the components of the row's employee, or the employees of the
// row's component, in the month range.
reports::ListReport employeeComponentsReport(
    const QList<YearComponentRow>& rows, const YearComponentRow& current, int year, int fromMonth, int toMonth);
reports::ListReport componentEmployeesReport(
    const QList<YearComponentRow>& rows, const YearComponentRow& current, int year, int fromMonth, int toMonth);

}  // namespace zelbor::annual
