#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::personnel {

class EmployeeFilter;

// "Zatrud.": all employees, those employed (no dismissal date) or those
// dismissed.
enum class Employment { All, Employed, Dismissed };
enum class EmployeeOrder { Name, Symbol, Id };

// The caption of the card for an employment state and the caption of the
// button that moves on to the next state.
QString cardCaption(Employment employment);
QString employmentButton(Employment employment);
Employment nextEmployment(Employment employment);

// "Zmień koszty i ulgę": every employee whose current value equals the old
// one gets the new value, the old one moving to the previous year.
struct CostsChange {
    double kuMcOld = 74.06, kuMcNew = 81.84;
    double kuRoOld = 0, kuRoNew = 0;
    double ulMcOld = 32.90, ulMcNew = 36.35;
    double ulRoOld = 0, ulRoNew = 0;
    int year = 2000;
};

// The personnel file: employee records (KartaP) with their defaults,
// checks, calculated fields and deletion rule.
class EmployeeFile
{
public:
    // Adds the year-to-date fields an older employee table lacks.
    explicit EmployeeFile(const app::CompanySession& session);

    QList<QVariantMap> employees(Employment employment = Employment::All, EmployeeOrder order = EmployeeOrder::Name,
        const EmployeeFilter* filter = nullptr) const;
    QVariantMap record(qint64 idPrac) const;

    // A new record: cash payment, the employee insurance title and, when
    // the company names a default employee, its settings.
    QVariantMap newEmployee() const;
    static void checkBeforeSave(const QVariantMap& record);
    // A text longer than its field is refused (Error::refused), never cut.
    static void checkWidths(const QVariantMap& values);
    // What is worth a warning but not a refusal when a record is saved: a
    // PESEL or NIP whose check digit is wrong, no monthly costs or relief.
    static QStringList warningsOnSave(const QVariantMap& record);
    // The short titles of the employee fields (POLAWZ "Tytul"), by field
    // name, for grids that show the card's columns.
    QHash<QString, QString> fieldTitles() const;
    qint64 save(const QVariantMap& record) const;  // inserts a record without IDPrac

    // Refused for an employee on a list or in a template; asks first. The
    // employee's own dependent rows go with the record.
    bool remove(Interaction& ui, qint64 idPrac) const;

    // NazIm, UrWypZost, UrSzkZost, xBrutto, FRzostalo, Wiek*, DniNieobec.
    QVariantMap calculated(const QVariantMap& record, const QDate& today = QDate::currentDate()) const;

    void switchPayment(qint64 idPrac) const;  // "KASA" / "BANK"
    int changeCostsAndRelief(const CostsChange& change) const;  // the number of employees changed

private:
    const app::CompanySession& m_session;
};

// The gross pay the card estimates from its net amount Srednia3 (xBrutto),
// with the company's WynNaj and WynSred: empty without a net amount.
QVariant expectedGross(const QVariantMap& card, const QVariantMap& parameters);

// The age as the card shows it: completed years, months and days.
struct Age {
    int years = 0, months = 0, days = 0;
};
Age ageOf(const QDate& birth, const QDate& today);

// Check digits of the identification numbers (digits only; "-" and
// spaces in a NIP are ignored).
bool isValidPesel(const QString& pesel);
bool isValidNip(const QString& nip);

// The length of an employment from its first to its last day, both days
// counted: one day is 0 years, 0 months, 1 day; 1 to 31 January one month.
Age employmentLength(const QDate& from, const QDate& to);

}  // namespace zelbor::personnel
