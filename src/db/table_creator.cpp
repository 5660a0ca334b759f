/*
 * Creates the program's database tables from catalog descriptions and brings existing ones up to
 * date. TworzTabele does the core work inside a Transaction: it builds a missing table and then
 * its indexes, or, for a table that exists, drops every index the engine lists and creates the
 * described ones again. The period creators check a year or month and pass the catalog's
 * description for that period to it. MonthTablesForLoading splits the work in two, creating month
 * tables at once and their indexes when buildIndexes is called. ensureFields adds missing columns
 * to an existing table and leaves its rows as they are.
 */
#include "db/table_creator.h"

#include "common/error.h"
#include "db/audit_trail.h"
#include "db/sql_dialect.h"
#include "db/store.h"
#include "db/transaction.h"

#include <utility>

namespace zelbor::db {

namespace {

void rebuildIndexes(Store& store, const QString& schema, const TableDescription& table)
{
    // All index names are collected before any drop, so the listing query is read to its end
    // before the schema it reads changes.
    QStringList existing;
    QSqlQuery q = store.execNative(store.engine().listIndexes(schema, table.name));
    while (q.next())
        existing << q.value(0).toString();
    for (const auto& name : existing)
        store.execNative(dialect::dropIndex(schema, name));
    // New indexes are created only after all old ones are gone, so an index that keeps its name
    // never meets its earlier self.
    for (const auto& index : table.indexes)
        store.execNative(store.engine().createIndex(schema, table, index));
}

void createYearTable(Store& store, PeriodFamily family, const QString& year)
{
    bool ok = false;
    const int y = year.toInt(&ok);
    // The year arrives as text: "12a" fails toInt and "0" fails the range, and both are refused
    // before any table name is built from them.
    if (!ok || y < 1 || y > 9999)
        throw Error(QStringLiteral("Nieprawidłowy rok: %1.").arg(year));
    TworzTabele(store, catalog::periodTable(family, y));
}

void checkMonth(int year, int month)
{
    // Both values are checked together, so 2000/13 and 0/5 get the same message.
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        throw Error(QStringLiteral("Nieprawidłowy okres: %1/%2.").arg(month).arg(year));
}

}  // namespace

namespace {

void createIndexes(Store& store, const TableDescription& table)
{
    const QString schema = store.schemaFor(table.location);
    for (const auto& index : table.indexes)
        store.execNative(store.engine().createIndex(schema, table, index));
}

void createWithoutIndexes(Store& store, const TableDescription& table)
{
    // The engine may need more than one statement for one table, so each is run in turn. Indexes
    // are left out here so that rows can go in before the indexes exist.
    for (const QString& statement : store.engine().createTable(store.schemaFor(table.location), table))
        store.execNative(statement);
    watchNewTable(store, table);
}

}  // namespace

void TworzTabele(Store& store, const TableDescription& table)
{
    // dBase tables are refused before a transaction is begun.
    if (!table.isStoredInDatabase())
        throw Error(QStringLiteral("Tabela %1 jest plikiem dBase zapisywanym przy eksporcie, nie tabelą bazy danych.")
                        .arg(table.fileName));
    // If any step below throws, the guard rolls back, so a failure while building indexes also
    // undoes the table's creation.
    Transaction tx(store);
    // An existing table keeps its fields and rows. Calling this again on the same table therefore
    // only rebuilds its indexes.
    if (store.tableExists(table.name)) {
        rebuildIndexes(store, store.schemaFor(table.location), table);
    } else {
        createWithoutIndexes(store, table);
        createIndexes(store, table);
    }
    tx.commit();
}

MonthTablesForLoading::MonthTablesForLoading(Store& store, int year, int month) : m_store(store)
{
    checkMonth(year, month);
    // Each family is checked on its own. If the PL table of the month exists but PB and PA do not,
    // only PB and PA are created and queued.
    for (auto family : {PeriodFamily::PL, PeriodFamily::PB, PeriodFamily::PA}) {
        TableDescription table = catalog::periodTable(family, year, month);
        if (store.tableExists(table.name))
            continue;
        createWithoutIndexes(store, table);
        // Only tables created here are queued, so buildIndexes never touches the indexes of tables
        // that existed.
        m_waiting << table;
    }
}

void MonthTablesForLoading::buildIndexes()
{
    // std::exchange empties the queue before the loop, so a second call to buildIndexes builds
    // nothing.
    for (const TableDescription& table : std::exchange(m_waiting, {}))
        createIndexes(m_store, table);
}

void TworzTabeleMC(Store& store, int year, int month)
{
    checkMonth(year, month);
    // The outer guard turns the three inner TworzTabele transactions into savepoints of one. If PA
    // fails, the creation of PL and PB is rolled back too.
    Transaction tx(store);
    for (auto family : {PeriodFamily::PL, PeriodFamily::PB, PeriodFamily::PA})
        TworzTabele(store, catalog::periodTable(family, year, month));
    tx.commit();
}

void TworzTabeleZLmc(Store& store, int year, int month)
{
    checkMonth(year, month);
    TworzTabele(store, catalog::periodTable(PeriodFamily::ZLmc, year, month));
}

void TworzTabeleZLrok(Store& store, int year)
{
    createYearTable(store, PeriodFamily::ZLrok, QString::number(year));
}

void TworzTabeleROK(Store& store, const QString& year)
{
    createYearTable(store, PeriodFamily::ROK, year);
}

void TworzTabelePR(Store& store, const QString& year)
{
    createYearTable(store, PeriodFamily::PR, year);
}

void TworzTabelePS(Store& store, const QString& year)
{
    createYearTable(store, PeriodFamily::PS, year);
}

void TworzTabeleSK(Store& store, const QString& year)
{
    createYearTable(store, PeriodFamily::SK, year);
}

void TworzTabeleCP(Store& store, const QString& year)
{
    createYearTable(store, PeriodFamily::CP, year);
}

void TworzTabelePK(Store& store, int year, int month)
{
    checkMonth(year, month);
    TworzTabele(store, catalog::periodTable(PeriodFamily::PK, year, month));
}

namespace {

void createFixedFamily(Store& store, std::initializer_list<const char*> names)
{
    // One outer transaction makes the whole family appear together or not at all.
    Transaction tx(store);
    for (const char* name : names)
        TworzTabele(store, *catalog::findFixed(QString::fromLatin1(name)));
    tx.commit();
}

}  // namespace

void TworzTabeleSrednich(Store& store)
{
    createFixedFamily(store, {"SRZASADY", "SRPOZ", "DNIROB"});
}

void TworzTabelePrzelewow(Store& store)
{
    createFixedFamily(store, {"PRSPR", "PRGOT", "PREMIT", "PRZELZR", "PRZELPL", "PRZELPLP"});
}

void TworzTabeleDanePIT(Store& store)
{
    createFixedFamily(store, {"DANEPIT"});
}

void TworzTabeleMenu(Store& store, MenuLayout layout)
{
    TworzTabele(store, catalog::menuTable(layout));
}

QStringList ensureFields(Store& store, const QString& table, const QList<Field>& fields)
{
    const auto stored = store.storedTableName(table);
    if (!stored)
        throw Error(QStringLiteral("Brak tabeli: %1.").arg(table));
    // Columns are read once, before any change. Names added during this call are tracked in added
    // instead.
    const QStringList present = store.columns(*stored);
    QStringList added;
    Transaction tx(store);
    for (const auto& field : fields) {
        // Both lists are compared without case. Fields {Kwota, KWOTA} on a table lacking both add
        // one column and return ["Kwota"].
        if (present.contains(field.name, Qt::CaseInsensitive) || added.contains(field.name, Qt::CaseInsensitive))
            continue;
        // The schema is taken from the stored name. The engine may return several statements for
        // one column.
        for (const QString& statement : store.engine().addColumn(store.schemaOf(*stored), *stored, field))
            store.execNative(statement);
        added << field.name;
    }
    tx.commit();
    return added;
}

QStringList ensureDescribedFields(Store& store, const QString& table)
{
    // Only tables the catalog describes can be completed this way. Their described fields then go
    // to ensureFields under the caller's name.
    const auto description = catalog::describe(table);
    if (!description)
        throw Error(QStringLiteral("Nieznana tabela: %1.").arg(table));
    return ensureFields(store, table, description->fields);
}

}  // namespace zelbor::db
