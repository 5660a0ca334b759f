/*
 * Computes the gross pay for a wanted net with a closed formula, and reads a company's default
 * inputs from the tax scale "PD", the employee contributions of set "ZUS" and the cost and relief
 * pair most cards use.
 */
#include "payroll/gross_from_net.h"

#include "app/company_session.h"
#include "common/error.h"
#include "common/input_rule.h"
#include "common/step_rounding.h"
#include "db/record.h"
#include "db/store.h"
#include "payroll/tax_advance.h"

#include <QSqlQuery>

#include <cmath>

namespace zelbor::payroll {

// Every input is checked against its range before use. With net 3000 and the defaults: (3000 -
// 74.06 x 0.19 - 32.9) / 0.81 = 3645.7143, times 1.23016 = 4484.8119, rounded to 4484.81.
double grossFromNet(const GrossFromNetInput& in)
{
    input::checkedNumber(QStringLiteral("Kwota netto"), in.net, input::NumberRange::nonNegative());
    input::checkedNumber(QStringLiteral("Koszty uzyskania"), in.costs, input::NumberRange::nonNegative());
    input::checkedNumber(QStringLiteral("Ulga podatkowa"), in.relief, input::NumberRange::nonNegative());
    input::checkedNumber(QStringLiteral("Stawka podatku dochodowego"), in.rate, {0, 1, -1});
    input::checkedNumber(QStringLiteral("Współczynnik fund. społ."), in.factor, {0, 100, -1});
    input::checkedNumber(QStringLiteral("Składka zdrowotna nieodliczana"), in.health, {0, 1, -1});
    // A denominator of zero or less has no solution, so 0 is returned before dividing.
    if (1.0 - in.rate - in.health < 1e-12)
        return 0.0;
    const double gross = in.factor * (in.net - in.costs * in.rate - in.relief) / (1.0 - in.rate - in.health);
    if (!std::isfinite(gross))
        throw Error(QStringLiteral("Kwoty brutto nie da się obliczyć z podanych wartości."));
    // an amount: rounded once, by the step rounding, wherever it is shown
    return R(0.01, gross);
}

GrossFromNetInput grossFromNetDefaults(const app::CompanySession& session)
{
    GrossFromNetInput in;
    auto& store = session.store();
    const QList<QVariantMap> types = db::rowsOf(store.exec(QStringLiteral("SELECT * FROM SKLPOD WHERE Symbol = 'PD'")));
    if (types.isEmpty())
        return in;
    const QVariantMap& pd = types.first();
    const TaxRates t = TaxRates::fromRow(pd);
    // A scale with ubzOgr set keeps every default.
    if (t.ubzOgr)
        return in;  // the rules the defaults were made for
    in.rate = t.proc[0];
    // The non-deducted health share is the whole rate minus its deductible part, and it is 0 when
    // no deductible part is given.
    in.health = t.procUbZ - t.procUbZOdl.value_or(t.procUbZ);
    const double employee = store
                                .scalar(QStringLiteral("SELECT SUM(Proc1) FROM SKLZUS WHERE Symbol = 'ZUS' AND "
                                                       "PlaciPracownik <> 0"))
                                .toDouble();
    // The factor grosses up for the employee's contributions: a sum of 0.2 gives 1 / 0.8 = 1.25. A
    // sum outside (0, 1) keeps the default.
    if (employee > 0 && employee < 1)
        in.factor = 1.0 / (1.0 - employee);
    // Picks the most frequent (KUmc2, ULmc2) pair among cards with positive costs, and the smaller
    // KUmc2 on a tie. With no such card, the defaults stay.
    QSqlQuery usual = store.exec(QStringLiteral("SELECT KUmc2, ULmc2 FROM KartaP WHERE KUmc2 > 0 GROUP BY KUmc2, "
                                                "ULmc2 ORDER BY COUNT(*) DESC, KUmc2 LIMIT 1"));
    if (usual.next()) {
        in.costs = usual.value(0).toDouble();
        in.relief = usual.value(1).toDouble();
    }
    return in;
}

}  // namespace zelbor::payroll
