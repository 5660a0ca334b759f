/*
 * Moves a company one month on. After a rights check and an archive copy, it advances the PARAM
 * period and both periods of each TabListy row in one transaction, then creates the new month's
 * tables.
 */
#include "app/period_closing.h"

#include "app/company_backup.h"
#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "db/table_creator.h"
#include "db/transaction.h"

#include <QSqlQuery>

namespace zelbor::app {

Period ZamknijOkres(const CompanySession& session)
{
    SprawdzPrawa(session.signedInUser(), menuEntry(menu::kZamknijOkres));
    auto& store = session.store();
    const auto [month, year] = session.settlementPeriod();
    // For example, month 12 of year Y gives month 1 of Y+1, and month 5 gives month 6 of the same
    // year.
    const Period closed = Period{month, year}.next();
    archiveBeforeChange(session, QStringLiteral("przed zamknięciem miesiąca %1").arg(closed.text()));
    {
        db::Transaction tx(store);
        store.update(QStringLiteral("PARAM"),
            {{QStringLiteral("MCks"), closed.month}, {QStringLiteral("ROKks"), closed.year}},
            QStringLiteral("Firma = ?"), {session.firma()});

        QSqlQuery lists = store.exec(
            QStringLiteral("SELECT IdLista, MCkoszt, ROKkoszt, MCpl, ROKpl FROM TabListy ORDER BY IdLista"));
        struct ListPeriods {
            qint64 id;
            Period wage;
            Period declaration;
        };
        // All rows are read before any update, so the open SELECT is not stepped through while
        // TabListy changes.
        QList<ListPeriods> rows;
        while (lists.next())
            rows.append({lists.value(0).toLongLong(), Period{lists.value(1).toInt(), lists.value(2).toInt()}.next(),
                Period{lists.value(3).toInt(), lists.value(4).toInt()}.next()});
        for (const auto& row : rows) {
            store.update(QStringLiteral("TabListy"),
                {{QStringLiteral("MCkoszt"), row.wage.month}, {QStringLiteral("ROKkoszt"), row.wage.year},
                    {QStringLiteral("MCpl"), row.declaration.month}, {QStringLiteral("ROKpl"), row.declaration.year}},
                QStringLiteral("IdLista = ?"), {row.id});
        }
        tx.commit();
    }
    // Runs after the commit, so the moved periods stay even if creating the tables throws.
    db::TworzTabeleMC(store, closed.year, closed.month);
    return closed;
}

}  // namespace zelbor::app
