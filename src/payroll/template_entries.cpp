/*
 * Turns PL rows into TemplateEntry values and computes an entry's amounts from its component's
 * value rule. computeEntry writes to the shared FormulaEvaluator twice. It sets "w" before the
 * rule is applied, for components computed by formula, and the component's symbol after, so
 * formulas evaluated later see this entry's KwotaC and the order of calls matters. groupSums
 * adapts a list of entries to walkGroupSums.
 */
#include "payroll/template_entries.h"

#include "db/record.h"
#include "db/store.h"
#include "payroll/formula.h"

namespace zelbor::payroll {

using db::field;
using db::matchingField;
using db::rowOf;
using db::rowsOf;

namespace {

double number(const QVariantMap& row, const char* name)
{
    return db::number(row, QString::fromLatin1(name));
}

}  // namespace

TemplateEntry TemplateEntry::fromRow(const QVariantMap& row)
{
    TemplateEntry e;
    e.idSP = field(row, QStringLiteral("IDSP")).toLongLong();
    e.idPrac = field(row, QStringLiteral("IDPRAC")).toLongLong();
    e.idSkladnik = field(row, QStringLiteral("IDSKLADNIK")).toLongLong();
    e.idLista = field(row, QStringLiteral("IDLISTA")).toLongLong();
    e.obliczWG = field(row, QStringLiteral("ObliczWG")).toString();
    e.lp = field(row, QStringLiteral("LP")).toInt();
    e.podatek = field(row, QStringLiteral("PODATEK")).toBool();
    e.tylkoP = field(row, QStringLiteral("TYLKOP")).toBool();
    e.zus = field(row, QStringLiteral("ZUS")).toBool();
    e.tylkoZ = field(row, QStringLiteral("TYLKOZ")).toBool();
    e.ilosc = number(row, "ILOSC");
    e.stalaInd = number(row, "STALAIND");
    e.procInd = number(row, "PROCIND");
    e.stawInd = number(row, "STAWIND");
    e.ileInd = number(row, "ILEIND");
    // The dates, days and period fields are kept as the raw field values, not converted like the
    // numbers above.
    e.od = field(row, QStringLiteral("Od"));
    e.do_ = field(row, QStringLiteral("Do"));
    e.dni = field(row, QStringLiteral("Dni"));
    e.srOdMc = field(row, QStringLiteral("SRODMC"));
    e.srOdRok = field(row, QStringLiteral("SRODROK"));
    e.srDoMc = field(row, QStringLiteral("SRDOMC"));
    e.srDoRok = field(row, QStringLiteral("SRDOROK"));
    e.srOkres = field(row, QStringLiteral("SROKRES"));
    return e;
}

EntryAmounts computeEntry(const TemplateEntry& entry, const ComponentRule& component, const EmployeeCard& card,
    FormulaEvaluator& formula, double daysOnList, Interaction* ui)
{
    // The list's days reach the formula as "w" only for components computed by formula, and before
    // applyValueRule evaluates it.
    if (component.wgWzoru)
        assign(formula, QStringLiteral("w"), daysOnList);
    const ValueRuleResult rule = applyValueRule(component, card, formula, ui);
    EntryAmounts a;
    a.kwotaA = rule.kwotaA;
    a.iloscA = rule.a2;
    // With kwotaA 100, a2 2 and ILOSC 1.5, kwotaB is 300. PROCIND 0.1 times STALAIND 500 adds 50,
    // and ILEIND 3 times STAWIND 10 adds 30, so kwotaC is 380, kwotaPom 30 and kwotaPom2 50.
    a.kwotaB = rule.a2 * rule.kwotaA * entry.ilosc;
    a.kwotaC = a.kwotaB + entry.procInd * entry.stalaInd + entry.ileInd * entry.stawInd;
    a.kwotaPom = entry.stawInd * entry.ileInd;
    a.kwotaPom2 = entry.stalaInd * entry.procInd;
    // An empty symbol leaves the evaluator unchanged.
    if (!component.symb.isEmpty())
        assign(formula, component.symb, a.kwotaC);
    return a;
}

QList<int> groupSums(QList<TemplateEntry>& entries, const std::function<double(const TemplateEntry&)>& amountOf)
{
    // The accessor returns references into `entries`, which is why the list is taken by non-const
    // reference.
    return walkGroupSums(
        static_cast<int>(entries.size()), [&](int i) -> TemplateEntry& { return entries[i]; }, amountOf);
}

}  // namespace zelbor::payroll
