/*
 * Gives access to one year's yearly work-order table. The constructor checks the signed-in user's
 * rights for the yearly entry and creates a missing table when the store is writable. Rows are
 * read one employee at a time.
 */
#include "orders/year_orders.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "db/period_tables.h"
#include "db/record.h"
#include "db/store.h"
#include "db/table_creator.h"
#include "orders/month_orders.h"

namespace zelbor::orders {

YearOrders::YearOrders(const app::CompanySession& session, int year)
    : m_session(session), m_year(year), m_table(db::periodTableName(db::PeriodFamily::ZLrok, year))
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kZleceniaRok));
    // On a read-only store a missing table stays missing, and rows then returns an empty list.
    if (!session.store().tableExists(m_table) && !session.store().isReadOnly())
        db::TworzTabeleZLrok(session.store(), year);
}

QList<QVariantMap> YearOrders::employees() const
{
    return registerEmployees(m_session, nullptr);
}

QList<QVariantMap> YearOrders::rows(qint64 idPrac) const
{
    auto& store = m_session.store();
    if (!store.tableExists(m_table))
        return {};
    // The store quotes the table name, and the employee id is bound as a parameter.
    return db::rowsOf(
        store.exec(QStringLiteral("SELECT * FROM %1 WHERE IDPrac = ? ORDER BY Rok, MC, Symbol, IDZlecPrac")
                       .arg(store.quotedTable(m_table)),
            {idPrac}));
}

}  // namespace zelbor::orders
