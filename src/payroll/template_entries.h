#pragma once

#include "payroll/value_rule.h"

#include <QList>
#include <QVariant>

namespace zelbor::payroll {

class FormulaEvaluator;

// One template entry (a row of SKLADP) as the amounts and the group sums
// need it.
struct TemplateEntry {
    qint64 idSP = 0;
    qint64 idPrac = 0;
    qint64 idSkladnik = 0;
    qint64 idLista = 0;
    QString obliczWG;
    int lp = 0;
    bool podatek = false;
    bool tylkoP = false;
    bool zus = false;
    bool tylkoZ = false;
    double ilosc = 0.0;
    double stalaInd = 0.0;
    double procInd = 0.0;
    double stawInd = 0.0;
    double ileInd = 0.0;
    QVariant od;
    QVariant do_;
    QVariant dni;
    QVariant srOdMc, srOdRok, srDoMc, srDoRok, srOkres;

    static TemplateEntry fromRow(const QVariantMap& row);
};

// The amounts of a template entry:
//   KwotaA by the value rule, IloscA = A2,
//   KwotaB = A2 x KwotaA x Ilosc,
//   KwotaC = KwotaB + ProcIND x StalaIND + IleIND x StawIND (not rounded),
//   KwotaPom = StawIND x IleIND, KwotaPom2 = StalaIND x ProcIND.
struct EntryAmounts {
    double kwotaA = 0.0;
    double iloscA = 1.0;
    double kwotaB = 0.0;
    double kwotaC = 0.0;
    double kwotaPom = 0.0;
    double kwotaPom2 = 0.0;
};

// Computes an entry's amounts. A formula component first gets "w" = the
// days of the employee's entries on the list; a component with Symb then
// stores the entry's amount under that name for later formulas.
EntryAmounts computeEntry(const TemplateEntry& entry, const ComponentRule& component, const EmployeeCard& card,
    FormulaEvaluator& formula, double daysOnList, Interaction* ui = nullptr);

// The group sums of one employee's entries, walked in display order:
// an entry of the current group adds to the running total T and the group
// sum S; the group's "s" entry takes StalaIND = S, an entry with "x" in its
// group takes StalaIND = T; any other starts a new group. `amountOf`
// computes an entry's amount; the entries whose StalaIND changed are
// returned (indexes into `entries`).
QList<int> groupSums(QList<TemplateEntry>& entries, const std::function<double(const TemplateEntry&)>& amountOf);

// The same walk over any entries: `at(i)` gives the i-th entry in display
// order (with obliczWG and stalaInd), `amountOf(entry)` its amount.
template <class At, class AmountOf>
QList<int> walkGroupSums(int count, At at, AmountOf amountOf)
{
    QList<int> changed;
    if (count == 0)
        return changed;
    QString group = at(0).obliczWG;
    double total = 0.0;
    double sum = 0.0;
    for (int i = 0; i < count; ++i) {
        auto& e = at(i);
        if (e.obliczWG == group) {
            const double amount = amountOf(e);
            total += amount;
            sum += amount;
        } else if (e.obliczWG == group + QLatin1Char('s')) {
            e.stalaInd = sum;
            changed << i;
            total += amountOf(e);
        } else if (e.obliczWG.contains(QLatin1Char('x'))) {
            e.stalaInd = total;
            changed << i;
            total += amountOf(e);
        } else {
            group = e.obliczWG;
            sum = amountOf(e);
            total += sum;
        }
    }
    return changed;
}

}  // namespace zelbor::payroll
