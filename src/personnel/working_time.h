#pragma once

#include <QList>
#include <QStringList>
#include <QVariantMap>

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::personnel {

class EmployeeFilter;

// "Rejestracja czasu pracy - mm/yyyy": the working time of each employee
// in a month (CPyyyy), and its copy into the employee constants the field
// catalogue (PolaG) names.
class WorkingTime
{
public:
    // Creates the year's table when missing.
    WorkingTime(const app::CompanySession& session, int year, int month);

    QString caption() const;  // "Rejestracja czasu pracy - mm/yyyy"
    static const QStringList& timeFields();  // Cp1..Cp12, Cpmc
    static const QStringList& breakFields();  // Ch1..Inne3

    // The catalogue rows of a type ("CP" working time, "PR" breaks) with the
    // description of the constant each one fills.
    QList<QVariantMap> catalogue(const QString& type) const;
    void describe(qint64 idPole, const QString& symbol, const QString& opis) const;

    QVariantMap row(qint64 idPrac) const;  // the employee's row of the month, empty when none
    QList<QVariantMap> monthRows() const;  // every employee's row, with "NazIm"
    QList<QVariantMap> yearRows(qint64 idPrac) const;
    // Typing a value: the month's row is created when the employee has none.
    void setValue(qint64 idPrac, const QString& field, double value) const;

    // "Przepisz do kartoteki pracownika": the month's values into the
    // constants; with `onlyNonZero` a value of 0 or below changes nothing.
    int copyToCards(bool onlyNonZero) const;
    // "Uzupełnij pozostałe czasy pracy wg bieżącego": the employee's
    // working-time values to every employee the filter passes.
    int fillFrom(qint64 idPrac, bool onlyNonZero, const EmployeeFilter* filter) const;

private:
    QString checkedField(const QString& field) const;

    const app::CompanySession& m_session;
    int m_year;
    int m_month;
    QString m_table;
};

// "Dni robocze": the working days of each month of a year (DNIROB).
class WorkingDays
{
public:
    explicit WorkingDays(const app::CompanySession& session);
    QList<QVariantMap> ofYear(int year) const;
    // A row of the year: new when it has no IDDR.
    qint64 save(int year, const QVariantMap& row) const;
    void remove(qint64 idDR) const;

private:
    const app::CompanySession& m_session;
};

}  // namespace zelbor::personnel
