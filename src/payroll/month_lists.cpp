/*
 * Free functions behind a month's payroll lists: the closed-period check, whether the month was
 * already copied to the annual register, a month's list ids and names, the deletion of one list
 * and the totals derived for display. Table names come from db::periodTableName by family and year
 * and month. PA holds the list headers, PB the per-employee totals and PL the entries, all tied by
 * the list id. deleteMonthList uses checkOpenPeriod and monthListName and writes under one
 * transaction with an audit record.
 */
#include "payroll/month_lists.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/rights.h"
#include "common/error.h"
#include "common/interaction.h"
#include "common/step_rounding.h"
#include "db/audit_trail.h"
#include "db/period_tables.h"
#include "db/record.h"
#include "db/store.h"
#include "db/transaction.h"
#include "payroll/recompute_marks.h"

#include <QSqlQuery>

namespace zelbor::payroll {

using db::field;
using db::number;

void checkOpenPeriod(const app::CompanySession& session, int year, int month)
{
    // With a settlement period of 03/2024, the months 02/2024 and 12/2023 are refused, while
    // 03/2024 and any later month pass. The message shows the month padded to two digits.
    const auto [mcks, rokks] = session.settlementPeriod();
    if (year < rokks || (year == rokks && month < mcks))
        throw Error::refused(QStringLiteral("Nie można poprawiać listy z zamkniętego okresu [%1/%2].")
                                 .arg(month, 2, 10, QLatin1Char('0'))
                                 .arg(year));
}

bool isCopiedToAnnual(const app::CompanySession& session, int year, int month)
{
    auto& store = session.store();
    // a month's lists go into the year of their declaration period: the
    // wage year or the next
    for (int rokYear : {year, year + 1}) {
        const QString rok = db::periodTableName(db::PeriodFamily::ROK, rokYear);
        if (store.tableExists(rok)
            && store.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE MCks = ? AND ROKks = ?")
                                .arg(store.quotedTable(rok)),
                        {month, year})
                    .toInt()
                > 0)
            return true;
    }
    return false;
}

void warnIfCopiedToAnnual(const app::CompanySession& session, Interaction& ui, int year, int month)
{
    if (isCopiedToAnnual(session, year, month))
        ui.warn(QStringLiteral("Listy za %1/%2 zostały już przepisane do kartoteki rocznej, która teraz się z nimi nie "
                               "zgadza. Proszę ponownie przepisać listy tego miesiąca do kartoteki rocznej.")
                    .arg(month, 2, 10, QLatin1Char('0'))
                    .arg(year));
}

QList<qint64> listsOfMonth(const app::CompanySession& session, int year, int month)
{
    auto& store = session.store();
    const QString pa = db::periodTableName(db::PeriodFamily::PA, year, month);
    QList<qint64> ids;
    if (!store.tableExists(pa))
        return ids;
    QSqlQuery q = store.exec(QStringLiteral("SELECT IdLista FROM %1 ORDER BY IdLista").arg(store.quotedTable(pa)));
    while (q.next())
        ids << q.value(0).toLongLong();
    return ids;
}

QString monthListName(const app::CompanySession& session, int year, int month, qint64 listId)
{
    auto& store = session.store();
    const QString pa = db::periodTableName(db::PeriodFamily::PA, year, month);
    if (!store.tableExists(pa))
        return QString();
    return store.scalar(QStringLiteral("SELECT Nazwa FROM %1 WHERE IdLista = ?").arg(store.quotedTable(pa)), {listId})
        .toString();
}

bool deleteMonthList(const app::CompanySession& session, Interaction& ui, int year, int month, qint64 listId)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kListaMiesieczna));
    checkOpenPeriod(session, year, month);
    auto& store = session.store();
    const QString pa = store.quotedTable(db::periodTableName(db::PeriodFamily::PA, year, month));
    const QString pb = store.quotedTable(db::periodTableName(db::PeriodFamily::PB, year, month));
    const QString pl = store.quotedTable(db::periodTableName(db::PeriodFamily::PL, year, month));
    const QString name = monthListName(session, year, month, listId);
    // Any answer other than Yes returns false before the transaction opens, so nothing is written
    // or logged.
    if (ui.ask(QStringLiteral("Zamierzasz usunąć listę płac: ") + name
                + QStringLiteral("\nJeśli chcesz zrezygnować wciśnij klawisz <Rezygnuj>."),
            QuestionButtons::OkCancel)
        != Answer::Yes)
        return false;
    db::Transaction tx(store);
    // The audit record names only the PL and PB tables, while finish gets the count of rows
    // deleted from all three.
    db::BulkChange history(store,
        QStringLiteral("Usunięcie listy %1 za %2/%3 (%4)")
            .arg(listId)
            .arg(month, 2, 10, QLatin1Char('0'))
            .arg(year)
            .arg(name),
        {db::periodTableName(db::PeriodFamily::PL, year, month),
            db::periodTableName(db::PeriodFamily::PB, year, month)});
    // Checked again once the transaction is open, after the question; a refusal here throws before
    // the mark is cleared or any row is deleted.
    checkOpenPeriod(session, year, month);
    clearRecomputeMark(session, year, month, listId);
    // Entries go first, then the totals rows, then the header row, each counted by affected rows.
    // A list with no employees still deletes its header and counts 1.
    int deleted = store.exec(QStringLiteral("DELETE FROM %1 WHERE IDLISTA = ?").arg(pl), {listId}).numRowsAffected();
    deleted += store.exec(QStringLiteral("DELETE FROM %1 WHERE IDLISTA = ?").arg(pb), {listId}).numRowsAffected();
    deleted += store.exec(QStringLiteral("DELETE FROM %1 WHERE IdLista = ?").arg(pa), {listId}).numRowsAffected();
    history.finish({{QStringLiteral("wierszy"), deleted}});
    tx.commit();
    return true;
}

DerivedTotals derivedTotals(const QVariantMap& row)
{
    auto v = [&](const char* name) { return number(field(row, QString::fromLatin1(name))); };
    DerivedTotals d;
    // Only pracodawcaPlaci goes through R with 0.01. kosztZP adds ZUSPR, ZUSZP, UbZDR and ZALICZKA
    // to DOWYPLATY and takes ZASILKI off, and razemZUS takes REFUND off its sum; both are left as
    // plain sums.
    d.pracodawcaPlaci = R(0.01, v("DOWYPLATY") - v("ZASILKI"));
    d.kosztZP = v("DOWYPLATY") + v("ZUSPR") + v("ZUSZP") + v("UbZDR") + v("ZALICZKA") - v("ZASILKI");
    d.razemZUS = v("FePR") + v("FrPR") + v("FcPR") + v("FeZP") + v("FrZP") + v("FwZP") + v("UbZDR") + v("FP")
        + v("FGSS") - v("REFUND");
    // procPod stays empty unless DOCHOP is positive, so there is no division by zero: DOZAPL 150
    // over DOCHOP 1000 gives 0.15.
    if (v("DOCHOP") > 0)
        d.procPod = v("DOZAPL") / v("DOCHOP");
    return d;
}

}  // namespace zelbor::payroll
