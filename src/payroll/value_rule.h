#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace zelbor {
class Interaction;
}

namespace zelbor::payroll {

class FormulaEvaluator;

// What the value rule reads of a component (a row of SKLADNIK).
struct ComponentRule {
    QString skl1;  // card field of A1, empty: 1
    QString skl2;  // card field of A2, empty: 1
    QVariant stala;  // B, empty: 0
    QVariant proc;  // C, empty: 0
    bool wgWzoru = false;
    QString wzor;
    QString symb;

    static ComponentRule fromRow(const QVariantMap& component);
};

struct ValueRuleResult {
    double a1 = 1.0;
    double a2 = 1.0;
    double b = 0.0;
    double c = 0.0;
    double kwotaA = 0.0;
};

// An employee card (a row of KartaP), read by field name without regard
// to case. A name that is no field of the card is reported once per call
// and reads as 0.
class EmployeeCard
{
public:
    explicit EmployeeCard(QVariantMap row) : m_row(std::move(row)) { }
    std::optional<double> number(const QString& field) const;
    const QVariantMap& row() const { return m_row; }

private:
    QVariantMap m_row;
};

// The value rule of a component for one employee:
//   A1 = card field SKL1 (1 when empty), A2 likewise from SKL2,
//   B = STALA, C = PROC (0 when empty),
//   KwotaA = A1 x B + (A1 x B) x C, or the formula Wzor when WgWzoru is set
//   and Wzor is not empty (not rounded).
// A field name the card does not have gives 0 and a message.
ValueRuleResult applyValueRule(
    const ComponentRule& component, const EmployeeCard& card, FormulaEvaluator& formula, Interaction* ui = nullptr);

// The formula variables of an employee, set whenever the current employee
// changes: every name but those beginning with "Z" is cleared, then "a" to
// "d" = StalA..StalD, "e" to "l" = StawA..StawH, "m" to "p" = IleA..IleD,
// "q" to "t" = ProcA..ProcD (each rounded to 0.01 as the text "0.00" would
// read), "x" and "y" the working days of the wage month, "ku" and "ul" the
// costs and relief on the list, "w" = 0.
struct WorkingDays {
    double x = 0.0;
    double y = 0.0;
};
void setEmployeeVariables(FormulaEvaluator& formula, const EmployeeCard& card, WorkingDays days, double ku, double ul);

// The statement name "=" value that callers use to set a variable.
void assign(FormulaEvaluator& formula, const QString& name, double value);

}  // namespace zelbor::payroll
