#pragma once

#include <QDate>
#include <QList>
#include <QVariantMap>

#include <optional>

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::payroll {

// Assigning employees to a list definition (ListPrac), window "Opracowanie
// listy płac"; every operation needs the rights of "Przypisanie
// pracowników do list".

// The monthly costs and relief that apply on a list: 0 unless the list
// type is "A"; the card's second-year values when its Rok2 is the list's
// declaration year, the first-year values otherwise.
struct CostsAndRelief {
    double ku = 0.0;
    double ul = 0.0;
};
CostsAndRelief costsAndRelief(const QString& listType, int declarationYear, const QVariantMap& card);

struct EmployeeFilter {
    std::optional<QDate> employedOn;  // empty: all employees whatever their dates
    std::optional<qint64> department;  // IdDzial
    std::optional<qint64> group;  // IdGrZaw
};

// Employees not yet on the list (by surname), and those on it.
QList<QVariantMap> availableEmployees(const app::CompanySession& session, qint64 listId, const EmployeeFilter& filter);

// The names of employees not on the list who have no hiring date: the
// filter by the day of employment cannot show them, and the clerk is told.
QStringList employeesWithoutHiringDate(const app::CompanySession& session, qint64 listId);
QList<QVariantMap> assignedEmployees(const app::CompanySession& session, qint64 listId);

void assignEmployees(const app::CompanySession& session, qint64 listId, const QList<qint64>& employees);
void unassignEmployees(const app::CompanySession& session, qint64 listId, const QList<qint64>& employees);
void unassignAll(const app::CompanySession& session, qint64 listId);

}  // namespace zelbor::payroll
