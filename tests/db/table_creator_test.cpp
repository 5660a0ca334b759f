/*
 * Tests the table-creating functions against an empty store. Creating a month's tables gives three
 * tables with fixed column counts and named indexes. Creating them again keeps the rows and
 * restores exactly the catalogued indexes. MonthTablesForLoading holds back indexes on the tables
 * it creates until buildIndexes is called, and the field-ensuring helpers add only the columns a
 * table lacks. Other cases cover the uniqueness and autoincrement rules, the year and fixed table
 * families, refusals with their exact messages, and which database a program table lands in.
 */
#include "common/error.h"
#include "db/db_fixture.h"
#include "db/sql_dialect.h"
#include "db/table_catalog.h"
#include "db/table_creator.h"
#include "test_support.h"

#include <QSqlQuery>

namespace zelbor::test {
namespace {

using namespace zelbor::db;

// The fixture takes its store from EmptyStore, so each test starts with no tables.
class TableCreator : public EmptyStore
{
protected:
    // Runs the engine's own index-listing statement in the table's schema and takes column 0 of
    // each row as a name. An empty list means no index was reported, and list comparisons depend
    // on the order the engine returns.
    QStringList indexes(const QString& table) const
    {
        QStringList names;
        QSqlQuery q = store->execNative(store->engine().listIndexes(store->schemaOf(table), table));
        while (q.next())
            names << q.value(0).toString();
        return names;
    }
};

TEST_F(TableCreator, MonthTablesAreCreatedWithTheirIndexes)
{
    // The period suffix is the year followed by a two-digit month, so 2000 and 7 give "200007" for
    // each of the three families.
    TworzTabeleMC(*store, 2000, 7);
    for (const char* name : {"PA200007", "PB200007", "PL200007"})
        EXPECT_TRUE(store->tableExists(QString::fromLatin1(name))) << name;
    EXPECT_EQ(indexes(QStringLiteral("PB200007")),
        (QStringList{QStringLiteral("PB200007.ListPrac"), QStringLiteral("PB200007.iIDLista")}));
    // These counts pin the catalog layouts, so adding or removing a field in one of these
    // descriptions breaks the matching line.
    EXPECT_EQ(store->columns(QStringLiteral("PL200007")).size(), 50);
    EXPECT_EQ(store->columns(QStringLiteral("PB200007")).size(), 61);  // 60 published and PrzychZw
    EXPECT_EQ(store->columns(QStringLiteral("PA200007")).size(), 15);
}

// A month a list is generated into: new tables take their rows first and
// their indexes after; a table that was there keeps its own.
TEST_F(TableCreator, MonthTablesForLoadingGetTheirIndexesAfterTheRows)
{
    // Only the PA table exists beforehand, with an extra index of its own. The loader therefore
    // meets one existing table and two new ones.
    TworzTabele(*store, db::catalog::periodTable(db::PeriodFamily::PA, 2000, 8));
    store->exec(QStringLiteral("CREATE INDEX \"PA200008.own\" ON PA200008 (Nazwa)"));
    // Constructing the object creates the missing month tables without their indexes.
    db::MonthTablesForLoading month(*store, 2000, 8);
    EXPECT_TRUE(indexes(QStringLiteral("PB200008")).isEmpty());
    // A row goes in while PB has no index at all.
    store->insert(QStringLiteral("PB200008"), {{QStringLiteral("ID"), 1}, {QStringLiteral("IDLISTA"), 3}});
    // The indexes are built only now, after the row, on the tables the loader created.
    month.buildIndexes();
    EXPECT_EQ(indexes(QStringLiteral("PB200008")),
        (QStringList{QStringLiteral("PB200008.ListPrac"), QStringLiteral("PB200008.iIDLista")}));
    EXPECT_FALSE(indexes(QStringLiteral("PL200008")).isEmpty());
    // The table that was already there keeps the index it had.
    EXPECT_TRUE(indexes(QStringLiteral("PA200008")).contains(QStringLiteral("PA200008.own")));
    // The row written before indexing is still found once the indexes exist.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PB200008 WHERE IDLISTA = 3")), 1);
    // Month 13 is refused already in the constructor with an Error.
    EXPECT_THROW(db::MonthTablesForLoading(*store, 2000, 13), Error);
}

TEST_F(TableCreator, CreatingAnExistingTableKeepsRowsAndRebuildsIndexes)
{
    TworzTabeleMC(*store, 2000, 12);
    store->insert(QStringLiteral("PB200012"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("IDPRAC"), 7}, {QStringLiteral("IDLISTA"), 3},
            {QStringLiteral("BRUTTO"), 1234.56}});
    // The index set is damaged twice: a catalogued index is dropped and an uncatalogued one is
    // added.
    store->exec(QStringLiteral("DROP INDEX \"PB200012.iIDLista\""));
    store->exec(QStringLiteral("CREATE INDEX \"PB200012.stray\" ON PB200012 (BRUTTO)"));

    // This is the second call, on tables that already exist.
    TworzTabeleMC(*store, 2000, 12);

    // The row survives with its values intact.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PB200012 WHERE BRUTTO = 1234.56 AND IDPRAC = 7")), 1);
    // Exactly the two catalogued names come back: the dropped one is rebuilt and the stray one is
    // gone.
    EXPECT_EQ(indexes(QStringLiteral("PB200012")),
        (QStringList{QStringLiteral("PB200012.ListPrac"), QStringLiteral("PB200012.iIDLista")}));
}

TEST_F(TableCreator, NewListHeaderIsPermanentByDefault)
{
    TworzTabeleMC(*store, 2002, 1);
    store->insert(QStringLiteral("PA200201"),
        {{QStringLiteral("IdLista"), 1}, {QStringLiteral("Nazwa"), QStringLiteral("Lista")}});
    // Stala is not given in the insert yet reads back as 1, so the column's default is 1.
    EXPECT_EQ(store->scalar(QStringLiteral("SELECT Stala FROM PA200201")).toInt(), 1);
}

TEST_F(TableCreator, WorkingTimeAllowsOneRowPerEmployeeAndMonth)
{
    TworzTabeleCP(*store, QStringLiteral("2002"));
    const QVariantMap row = {{QStringLiteral("IDPrac"), 4}, {QStringLiteral("ROK"), 2002}, {QStringLiteral("MC"), 3}};
    store->insert(QStringLiteral("CP2002"), row);
    // A second row with the same IDPrac, ROK and MC is refused. refusalOf returns the message,
    // which wraps the SQLite constraint text.
    EXPECT_EQ(test::refusalOf([&] { store->insert(QStringLiteral("CP2002"), row); }),
        QStringLiteral("Zapis odrzucony przez regułę danych (UNIQUE constraint failed: CP2002.IDPrac, CP2002.ROK, "
                       "CP2002.MC). Nic nie zostało zmienione."));
    QVariantMap otherMonth = row;
    otherMonth[QStringLiteral("MC")] = 4;
    // The same employee in another month is accepted, so the key spans all three columns.
    EXPECT_NO_THROW(store->insert(QStringLiteral("CP2002"), otherMonth));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CP2002")), 2);
}

TEST_F(TableCreator, AutoincrementNumbersAreNeverReused)
{
    TworzTabeleMC(*store, 2002, 1);
    // insert returns the new IDSP key.
    const qint64 first = store->insert(QStringLiteral("PL200201"), {{QStringLiteral("IDPRAC"), 1}});
    const qint64 second = store->insert(QStringLiteral("PL200201"), {{QStringLiteral("IDPRAC"), 1}});
    // The highest key is deleted before the next insert. With keys 1 and 2, deleting 2 must still
    // yield 3, not reuse 2.
    store->exec(QStringLiteral("DELETE FROM PL200201 WHERE IDSP = ?"), {second});
    const qint64 third = store->insert(QStringLiteral("PL200201"), {{QStringLiteral("IDPRAC"), 1}});
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(third, second + 1);
}

TEST_F(TableCreator, FamiliesCreateTheirTables)
{
    TworzTabeleROK(*store, QStringLiteral("2002"));
    TworzTabelePR(*store, QStringLiteral("2002"));
    TworzTabelePS(*store, QStringLiteral("2002"));
    TworzTabeleSK(*store, QStringLiteral("2002"));
    TworzTabeleZLmc(*store, 2002, 3);
    TworzTabeleZLrok(*store, 2002);
    TworzTabelePK(*store, 2002, 3);
    TworzTabeleSrednich(*store);
    TworzTabelePrzelewow(*store);
    TworzTabeleDanePIT(*store);
    TworzTabeleMenu(*store, MenuLayout::Old);
    // There are more names than calls, since some of the calls create more than one table.
    for (const char* name : {"ROK2002", "PR2002", "PS2002", "SK2002", "ZL200203", "ZL2002", "PK200203", "SRZASADY",
             "SRPOZ", "DNIROB", "PRSPR", "PRGOT", "PREMIT", "DANEPIT", "MENU"})
        EXPECT_TRUE(store->tableExists(QString::fromLatin1(name))) << name;
    // the work-order year table has one field per day, "1" to "31"
    const QStringList zl = store->columns(QStringLiteral("ZL2002"));
    EXPECT_TRUE(zl.contains(QStringLiteral("1")));
    EXPECT_TRUE(zl.contains(QStringLiteral("31")));
    // The old menu layout gives MENU thirteen columns.
    EXPECT_EQ(store->columns(QStringLiteral("MENU")).size(), 13);
    // A year that is not all digits is refused with a message quoting the text as given.
    EXPECT_EQ(test::refusalOf([&] { TworzTabeleROK(*store, QStringLiteral("20x2")); }),
        QStringLiteral("Nieprawidłowy rok: 20x2."));
    EXPECT_EQ(
        test::refusalOf([&] { TworzTabeleMC(*store, 2002, 13); }), QStringLiteral("Nieprawidłowy okres: 13/2002."));
}

TEST_F(TableCreator, SentTransfersKeyTheirFileIndexesWithLetterCase)
{
    TworzTabelePrzelewow(*store);
    // The check reads the stored CREATE INDEX text from sqlite_master, so it needs the SQLite
    // backend.
    QSqlQuery q = store->exec(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {QStringLiteral("PREMIT.IDBankPlik")});
    ASSERT_TRUE(q.next());
    // The bank-file index compares case-sensitively, while the name index carries NOCASE.
    EXPECT_FALSE(q.value(0).toString().contains(QLatin1String("NOCASE")));
    QSqlQuery q2 = store->exec(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {QStringLiteral("PREMIT.iKlNazwa")});
    ASSERT_TRUE(q2.next());
    EXPECT_TRUE(q2.value(0).toString().contains(QLatin1String("NOCASE")));
}

TEST_F(TableCreator, EnsureFieldsBringsAnOlderTableUpToDate)
{
    // a list definitions table from before the insurance title code
    TableDescription older = *catalog::findFixed(QStringLiteral("TabListy"));
    // Dropping the last field imitates an older layout. The assert confirms that Oznacz3 is now
    // the final field.
    older.fields.removeLast();
    ASSERT_EQ(older.fields.last().name, QStringLiteral("Oznacz3"));
    TworzTabele(*store, older);
    store->insert(QStringLiteral("TabListy"),
        {{QStringLiteral("Nazwa"), QStringLiteral("Lista płac")}, {QStringLiteral("MCkoszt"), 7}});

    // A name with the ".db" suffix is accepted, and the result lists only the fields that were
    // added.
    EXPECT_EQ(ensureDescribedFields(*store, QStringLiteral("TabListy.db")), QStringList{QStringLiteral("KODZUS")});
    // A second run finds nothing missing.
    EXPECT_TRUE(ensureDescribedFields(*store, QStringLiteral("TabListy")).isEmpty());
    // The row written under the older layout survives the added column.
    EXPECT_EQ(store->scalar(QStringLiteral("SELECT Nazwa FROM TabListy WHERE MCkoszt = 7")).toString(),
        QStringLiteral("Lista płac"));
    EXPECT_TRUE(store->storedColumnName(QStringLiteral("TabListy"), QStringLiteral("kodzus")).has_value());

    // names are compared without regard to case
    EXPECT_TRUE(
        ensureFields(*store, QStringLiteral("TabListy"), {{QStringLiteral("kodzus"), FieldType::Alpha, 6}}).isEmpty());
    // An unknown table is refused even when no fields are asked for.
    EXPECT_EQ(test::refusalOf([&] { ensureFields(*store, QStringLiteral("NoSuchTable"), {}); }),
        QStringLiteral("Brak tabeli: NoSuchTable."));
}

TEST_F(TableCreator, DBaseFilesAreNotDatabaseTables)
{
    // A catalog entry for an export dBase file cannot be created as a table.
    EXPECT_EQ(test::refusalOf([&] { TworzTabele(*store, *catalog::findFixed(QStringLiteral("PL01PL.DBF"))); }),
        QStringLiteral("Tabela PL01PL.DBF jest plikiem dBase zapisywanym przy eksporcie, nie tabelą bazy danych."));
}

TEST_F(TableCreator, ProgramTablesGoToTheProgramDatabase)
{
    // PARAM.DB is placed in the program database and not the company one.
    TworzTabele(*store, *catalog::findFixed(QStringLiteral("PARAM.DB")));
    EXPECT_TRUE(store->tables(TableLocation::Program).contains(QStringLiteral("PARAM")));
    EXPECT_FALSE(store->tables(TableLocation::Company).contains(QStringLiteral("PARAM")));
    // tableExists also resolves the lower-case catalog name with its suffix.
    EXPECT_TRUE(store->tableExists(QStringLiteral("param.db")));
}

}  // namespace
}  // namespace zelbor::test
