#pragma once

#include "personnel/employee_card.h"
#include "reports/list_report.h"
#include "reports/printout_columns.h"

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::personnel {

class EmployeeFilter;

// "Wydruki definiowane": the employee columns a user chose (PolaDR) from
// the catalogue of printable fields (POLAWZ), and the list they print.
class DefinedPrintout
{
public:
    explicit DefinedPrintout(const app::CompanySession& session);

    QList<QVariantMap> catalogue() const;  // POLAWZ by Opis, only fields the employee table has
    QList<QVariantMap> columns() const;  // PolaDR by Kolej

    void add(qint64 idPola) const;  // ">": a catalogue field as the last column
    void remove(qint64 idPolaDR) const;  // "<"
    void move(qint64 idPolaDR, int step) const;  // the arrows: -1 up, +1 down

    // The employee fields of the chosen columns, in their order (columns
    // naming no field of the employee table left out, as the printout does).
    QStringList fields() const;

    int width() const;  // the characters a line needs: each column's width + 1
    static QString widthLabel(int width);  // "Znaków: 98 ,strona A4, układ pionowy" …

    // "Drukuj": the filtered employees in the chosen order, one column per
    // chosen field.
    reports::ListReport report(const QString& title, EmployeeOrder order, const EmployeeFilter* filter) const;

private:
    reports::PrintoutColumns chosenColumns() const;

    const app::CompanySession& m_session;
};

}  // namespace zelbor::personnel
