#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace zelbor::payroll {

// When a ZUS set item (the Labour Fund, the Guaranteed Benefits Fund) is
// not charged, as its row says; every empty field exempts nobody.
struct ZusExemptions {
    std::optional<double> minBase;  // MinPodst: the month's base below it
    int ageWoman = 0;  // WiekK: from the month after a woman reaches it
    int ageMan = 0;  // WiekM: the same for a man
    int monthsAfterLeave = 0;  // McPoUrlopie: months from the one after the return from leave

    static ZusExemptions fromRow(const QVariantMap& sklZus);
    bool any() const { return minBase || ageWoman > 0 || ageMan > 0 || monthsAfterLeave > 0; }
};

// What of an employee and a month the exemptions look at.
struct ExemptionFacts {
    int year = 0;  // the month contributions are declared for
    int month = 0;
    QString plec;  // "K" a woman, "M" a man
    QDate dataUR;
    QDate powrotUrlop;  // the day of return from maternity, parental or childcare leave
    double monthBase = 0;  // the set's base of the month, converted to a whole month
};

bool isExempt(const ZusExemptions& rule, const ExemptionFacts& facts);

// A month's base converted to a whole month for an employee hired or
// leaving within it (the days of the month over the days employed).
double wholeMonthBase(double base, int year, int month, const QDate& hired, const QDate& left);

}  // namespace zelbor::payroll
