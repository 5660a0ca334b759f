/*
 * Keeps a "needs recomputing" mark for each list as a row of PRZELICZ keyed by year, month and
 * list id, and reads the marks back before printouts or transfers. Marking and clearing both
 * delete the key's row first. listsNeedingRecompute joins the marks with the month's PA table to
 * turn list ids into names. requireComputed turns those names into a question, a refusal or
 * nothing, according to the policy.
 */
#include "payroll/recompute_marks.h"

#include "app/company_session.h"
#include "common/error.h"
#include "common/interaction.h"
#include "db/period_tables.h"
#include "db/store.h"
#include "db/table_catalog.h"
#include "db/table_creator.h"

#include <QSqlQuery>

namespace zelbor::payroll {

namespace {

const QString kTable = QStringLiteral("PRZELICZ");

}  // namespace

void markForRecompute(const app::CompanySession& session, int year, int month, qint64 listId)
{
    auto& store = session.store();
    // Deleting before inserting keeps one row per year, month and list, so marking a list twice
    // leaves a single mark.
    store.exec(QStringLiteral("DELETE FROM PRZELICZ WHERE ROK = ? AND MC = ? AND IdLista = ?"), {year, month, listId});
    store.exec(QStringLiteral("INSERT INTO PRZELICZ (ROK, MC, IdLista) VALUES (?, ?, ?)"), {year, month, listId});
}

void clearRecomputeMark(const app::CompanySession& session, int year, int month, qint64 listId)
{
    auto& store = session.store();
    store.exec(QStringLiteral("DELETE FROM PRZELICZ WHERE ROK = ? AND MC = ? AND IdLista = ?"), {year, month, listId});
}

QStringList listsNeedingRecompute(const app::CompanySession& session, int year, int month, std::optional<qint64> listId)
{
    auto& store = session.store();
    const QString pa = db::periodTableName(db::PeriodFamily::PA, year, month);
    // When either table is absent the result is empty, which requireComputed treats as nothing to
    // recompute.
    if (!store.tableExists(kTable) || !store.tableExists(pa))
        return {};
    QString sql = QStringLiteral("SELECT PA.Nazwa FROM PRZELICZ M JOIN %1 PA ON PA.IdLista = M.IdLista "
                                 "WHERE M.ROK = ? AND M.MC = ?")
                      .arg(store.quotedTable(pa));
    QVariantList params = {year, month};
    if (listId) {
        sql += QStringLiteral(" AND M.IdLista = ?");
        params << *listId;
    } else {
        // A null Oznacz1 is taken as 0, so such a marked list is left out.
        sql += QStringLiteral(" AND COALESCE(PA.Oznacz1, 0) <> 0");
    }
    QSqlQuery q = store.exec(sql + QStringLiteral(" ORDER BY M.IdLista"), params);
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    return names;
}

void requireComputed(const app::CompanySession& session, Interaction& ui, int year, int month,
    std::optional<qint64> listId, UncomputedLists policy)
{
    if (policy == UncomputedLists::Allow)
        return;
    const QStringList names = listsNeedingRecompute(session, year, month, listId);
    if (names.isEmpty())
        return;
    const QString text = QStringLiteral("Dane listy zmieniono po jej podliczeniu - trzeba przeliczyć dane: %1.")
                             .arg(names.join(QStringLiteral(", ")));
    // Allow has already returned, so the policy here is Refuse or Ask; Ask cancels on any answer
    // other than Yes.
    if (policy == UncomputedLists::Refuse)
        throw Error::refused(text + QStringLiteral(" Proszę najpierw podliczyć listę."));
    if (ui.ask(text + QStringLiteral("\nCzy mimo to kontynuować?"), QuestionButtons::YesNo) != Answer::Yes)
        throw Error(QStringLiteral("Zrezygnowano - lista wymaga przeliczenia."), Error::Kind::Cancelled);
}

}  // namespace zelbor::payroll
