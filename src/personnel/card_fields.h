#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zelbor::app {
class CompanySession;
}

// The fields of the employee cards as the personnel windows offer them.
namespace zelbor::personnel {

// The employees to choose from ("Lista pracowników firmy"), by surname,
// first name and number.
struct EmployeeChoice {
    qint64 idPrac = 0;
    QString nazwisko;
    QString imie;
};
QList<EmployeeChoice> employeeChoices(const app::CompanySession& session);

// The card's columns as the store holds them.
QStringList cardColumns(const app::CompanySession& session);

// The card's fields with the titles the field list (POLAWZ) gives them, in
// the list's order; fields the cards lack are left out.
struct TitledField {
    QString name;  // the card's column
    QString title;
};
QList<TitledField> titledCardFields(const app::CompanySession& session);

// The card's fields its description has and the table lacks, added (the
// about box's hidden upgrade); returns their names.
QStringList addMissingCardFields(const app::CompanySession& session);

// The different values the employees have in a card field (a checked name).
QStringList cardFieldValues(const app::CompanySession& session, const QString& field);

}  // namespace zelbor::personnel
