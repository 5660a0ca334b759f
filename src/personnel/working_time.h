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
    // The constants of the card a field can fill (POLA: Pole, Opis), in
    // their catalogue order.
    QList<std::pair<QString, QString>> targetConstants() const;

    QVariantMap row(qint64 idPrac) const;  // the employee's row of the month, empty when none
    QList<QVariantMap> monthRows() const;  // every employee's row, with "NazIm"
    QList<QVariantMap> yearRows(qint64 idPrac) const;
    // Typing a value (read by the input rule; empty text empties the
    // field): the month's row is created when the employee has none.
    void setValue(qint64 idPrac, const QString& field, const QString& text) const;
    // A value typed into the year's page: a row of that employee, any month.
    void setYearValue(qint64 idPrac, qint64 idCP, const QString& field, const QString& text) const;

    // "Przepisz do kartoteki pracownika": the month's values into the
    // constants; with `onlyNonZero` a value of 0 or below changes nothing.
    int copyToCards(bool onlyNonZero) const;
    // "Uzupełnij pozostałe czasy pracy wg bieżącego": the employee's
    // working-time values to every employee the filter passes.
    int fillFrom(qint64 idPrac, bool onlyNonZero, const EmployeeFilter* filter) const;

private:
    QString checkedField(const QString& field) const;
    QVariant typedValue(const QString& field, const QString& text) const;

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
