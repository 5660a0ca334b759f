#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace zelbor::app {
class CompanySession;
}
namespace zelbor::personnel {
class EmployeeFilter;
}

namespace zelbor::orders {

// "Rejestracja czasu pracy na zlecenia [mm/yyyy]": the pieces of work of a
// month (ZLyyyymm, created when missing), one employee at a time, the
// month's summary per employee and the copy into the yearly table. Needs
// the rights of "Miesięczne zlecenia pracownika".
class MonthOrders
{
public:
    MonthOrders(const app::CompanySession& session, int year, int month);

    QString caption() const;  // "Rejestracja czasu pracy na zlecenia [mm/yyyy]"
    QString table() const { return m_table; }
    int year() const { return m_year; }
    int month() const { return m_month; }

    // Employees by surname (IDPrac, Nazwisko, Imie, NazIm), the filter's only
    // when one is given.
    QList<QVariantMap> employees(const personnel::EmployeeFilter* filter = nullptr) const;

    // The employee's rows in the order they were entered, each with its
    // order's symbol and description (ZlecenieSymbol, ZlecenieOpis), its
    // working-days rule (StawkaInd) and the day columns "1".."31".
    QList<QVariantMap> rows(qint64 idPrac) const;

    // Nazwisko, Imie, IDPrac, Ilość, Wartość of every employee with rows.
    QList<QVariantMap> summary() const;

    // A value typed into a row of the employee (0: a new row, which starts
    // with the order's symbol). Returns the row's key.
    qint64 type(qint64 idPrac, qint64 idZlecPrac, const QString& field, const QString& text);
    void deleteRow(qint64 idPrac, qint64 idZlecPrac);

    // "Przepisz do tabeli rocznej": the month's rows of the employees (the
    // filter's, when one is given) replace their rows of the month in the
    // yearly table ZLyyyy, with the order's symbol, description and the day
    // columns as they are shown. One transaction. Returns the rows copied.
    int PrzepiszDoTabeliRocznej(const personnel::EmployeeFilter* filter = nullptr);

private:
    QList<QVariantMap> monthRows(std::optional<qint64> idPrac) const;
    QVariantMap storedRow(qint64 idPrac, qint64 idZlecPrac) const;
    std::optional<QVariant> employeeRate(qint64 idPrac, const QVariantMap& order) const;
    void addDayColumns(QVariantMap& row) const;

    const app::CompanySession& m_session;
    int m_year;
    int m_month;
    QString m_table;
};

// The employee search of the registers: from the employee after `current`
// (from the first when `restart`), the first whose surname contains `text`,
// letter case ignored; -1 when none does up to the end.
int findEmployee(const QList<QVariantMap>& employees, int current, const QString& text, bool restart);

// Every employee by surname (IDPrac, Nazwisko, Imie, NazIm), the filter's
// only when one is given.
QList<QVariantMap> registerEmployees(const app::CompanySession& session, const personnel::EmployeeFilter* filter);

}  // namespace zelbor::orders
