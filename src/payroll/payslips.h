#pragma once

#include "payroll/cash_statement.h"
#include "reports/report_document.h"

#include <QVariantMap>

#include <optional>

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::payroll {

// "Odcinki dla pracowników" (entries by calculation group, with working
// time, gross pay and contributions) and "... z podsumowaniami" (entries by
// component type, each type with its subtotal).
enum class PayslipVariant { Groups, TypeSums };

struct PayslipLine {
    QString symbol;
    QString name;
    QString calculation;  // "100,00 x 2,00 + 10,00 x 3,00"
    double amount = 0;
};

struct PayslipSection {
    QString heading;  // "A. Wynagrodzenie zasadnicze" / "W. Wypłaty"
    QList<PayslipLine> lines;
    double subtotal = 0;  // the sum of the lines' amounts
};

struct Payslip {
    qint64 idPrac = 0;
    QString employee;  // surname and first name
    QString listName;
    QString pracowni;
    // working time of the list's wage period; empty when the employee has
    // no working-time row for it
    QString nominalHours, actualHours, sickHours;
    QList<PayslipSection> sections;
    double doWyplaty = 0, brutto = 0, zusPr = 0;

    int entryCount() const;
};

// The payslips of a list: every employee, or only `onlyEmployee`. Only the
// employee's own entries (Pracownik) are shown; employer contributions stay
// off the slip.
QList<Payslip> payslips(const app::CompanySession& session, int year, int month, qint64 listId, PayslipVariant variant,
    PrintOrder order, std::optional<qint64> onlyEmployee = std::nullopt);

// How an entry's amount came about: its non-zero terms "a x b" joined by
// " + " (empty for tax and insurance entries). Reads KwotaA, ILOSC, KwotaB,
// STALAIND, PROCIND, STAWIND, ILEIND, KwotaPom and TypSkl of a PL row.
QString calculationText(const QVariantMap& entry);

// A page of payslips is measured in layout units (995 on a page, 15 an
// entry line); a payslip that fits a page is never split: it starts on a new
// page when its entries and its fixed bands would not fit below `usedUnits`.
constexpr int kPayslipPageUnits = 995;
constexpr int kPayslipEntryUnits = 15;
constexpr int kPayslipFixedUnits = 206;
bool payslipStartsNewPage(int entryCount, int usedUnits);

// The printout: title "Odcinki dla pracowników", A4 portrait.
reports::Document layoutPayslips(const QList<Payslip>& slips, PayslipVariant variant);

}  // namespace zelbor::payroll
