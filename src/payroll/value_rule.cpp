/*
 * Computes a payroll component's amount for one employee from a SKLADNIK row and a KartaP row. It
 * also loads the employee's card constants and day counts into a formula evaluator's variables.
 * ComponentRule::fromRow and EmployeeCard read fields by name regardless of case. applyValueRule
 * uses either the product rule or the component's formula. setEmployeeVariables should run before
 * that formula is evaluated, so that a to t, x, y, ku, ul and w hold the current employee's
 * values.
 */
#include "payroll/value_rule.h"

#include "common/interaction.h"
#include "db/store.h"
#include "payroll/formula.h"

#include <cmath>

namespace zelbor::payroll {

namespace {

double numberOrZero(const QVariant& value)
{
    return db::isEmptyValue(value) ? 0.0 : value.toDouble();
}

// The card's constants in the order of the variables a to t.
const char* const kConstants[] = {"StalA", "StalB", "StalC", "StalD", "StawA", "StawB", "StawC", "StawD", "StawE",
    "StawF", "StawG", "StawH", "IleA", "IleB", "IleC", "IleD", "ProcA", "ProcB", "ProcC", "ProcD"};

}  // namespace

ComponentRule ComponentRule::fromRow(const QVariantMap& component)
{
    // Scans the whole map for a case-insensitive match and returns the first one in key order. A
    // missing field gives a null QVariant.
    auto field = [&](const char* name) {
        for (auto it = component.cbegin(); it != component.cend(); ++it) {
            if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return it.value();
        }
        return QVariant();
    };
    ComponentRule rule;
    rule.skl1 = field("SKL1").toString().trimmed();
    rule.skl2 = field("SKL2").toString().trimmed();
    rule.stala = field("STALA");
    rule.proc = field("PROC");
    rule.wgWzoru = field("WgWzoru").toBool();
    rule.wzor = field("Wzor").toString();
    rule.symb = field("Symb").toString().trimmed();
    return rule;
}

std::optional<double> EmployeeCard::number(const QString& field) const
{
    // An exact key is tried first, and a case-insensitive scan follows only on a miss. Returns
    // nullopt only when no key matches at all.
    const auto exact = m_row.constFind(field);
    if (exact != m_row.cend())
        return numberOrZero(exact.value());
    for (auto it = m_row.cbegin(); it != m_row.cend(); ++it) {
        if (it.key().compare(field, Qt::CaseInsensitive) == 0)
            return numberOrZero(it.value());
    }
    return std::nullopt;
}

ValueRuleResult applyValueRule(
    const ComponentRule& component, const EmployeeCard& card, FormulaEvaluator& formula, Interaction* ui)
{
    auto cardValue = [&](const QString& field) {
        // An empty field name yields 1, which leaves A1 x B unchanged. A name the card lacks
        // yields 0 with a warning.
        if (field.isEmpty())
            return 1.0;
        if (auto value = card.number(field))
            return *value;
        if (ui)
            ui->warn(QStringLiteral("Kartoteka pracownika nie ma pola %1 - składnik przyjmuje 0.").arg(field));
        return 0.0;
    };
    ValueRuleResult r;
    r.a1 = cardValue(component.skl1);
    r.a2 = cardValue(component.skl2);
    r.b = numberOrZero(component.stala);
    r.c = numberOrZero(component.proc);
    if (component.wgWzoru && !component.wzor.trimmed().isEmpty())
        r.kwotaA = formula.evaluate(component.wzor);
    else
        r.kwotaA = r.a1 * r.b + (r.a1 * r.b) * r.c;
    return r;
}

void assign(FormulaEvaluator& formula, const QString& name, double value)
{
    formula.store().set(name, value);
}

void setEmployeeVariables(FormulaEvaluator& formula, const EmployeeCard& card, WorkingDays days, double ku, double ul)
{
    formula.store().resetKeepingZ();
    // There are 20 constants, so the loop assigns the one-letter names 'a' through 't'.
    for (int i = 0; i < 20; ++i) {
        const double value = card.number(QString::fromLatin1(kConstants[i])).value_or(0.0);
        // Each constant goes through the text "0.00", as the card shows it;
        // a value of whole grosze (nearly all) reads back as itself.
        const double grosze = std::round(value * 100.0) / 100.0;
        // Values already in whole grosze are kept as they are. Others are rounded through
        // two-decimal text, for example 3.14159 becomes "3.14" and then 3.14.
        const double shown = grosze == value ? value : QString::number(value, 'f', 2).toDouble();
        assign(formula, QString(QLatin1Char(static_cast<char>('a' + i))), shown);
    }
    assign(formula, QStringLiteral("x"), days.x);
    assign(formula, QStringLiteral("y"), days.y);
    assign(formula, QStringLiteral("ku"), ku);
    assign(formula, QStringLiteral("ul"), ul);
    assign(formula, QStringLiteral("w"), 0.0);
}

}  // namespace zelbor::payroll
