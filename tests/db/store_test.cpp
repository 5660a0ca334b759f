#include "common/error.h"
#include "db/db_fixture.h"
#include "db/table_catalog.h"
#include "db/table_creator.h"
#include "db/transaction.h"

#include <QFile>
#include <QSqlQuery>

namespace zelbor::test {
namespace {

using namespace zelbor::db;

class StoreTest : public EmptyStore
{
protected:
    void SetUp() override
    {
        EmptyStore::SetUp();
        TworzTabele(*store, *catalog::findFixed(QStringLiteral("KartaP")));
    }
};

TEST_F(StoreTest, EmptyTextIsStoredAsEmptyValue)
{
    store->insert(QStringLiteral("KartaP"),
        {{QStringLiteral("Nazwisko"), QStringLiteral("Nowak")}, {QStringLiteral("Imie2"), QString()},
            {QStringLiteral("NIP"), QStringLiteral("")}});
    store->exec(QStringLiteral("UPDATE KartaP SET Ulica = ?"), {QStringLiteral("")});
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM KartaP WHERE Imie2 IS NULL AND NIP IS NULL AND Ulica IS NULL")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KartaP WHERE NIP = ''")), 0);
}

TEST_F(StoreTest, TextsAreCutToTheirWidthAndNamesMatchAnyCase)
{
    const QString longName = QString(40, QLatin1Char('x'));
    const qint64 id = store->insert(QStringLiteral("kartap.db"),
        {{QStringLiteral("NAZWISKO"), longName}, {QStringLiteral("plec"), QStringLiteral("KM")}});
    QSqlQuery q = store->exec(QStringLiteral("SELECT Nazwisko, Plec FROM KartaP WHERE IDPrac = ?"), {id});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), longName.left(31));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("K"));
    EXPECT_EQ(store->update(QStringLiteral("KartaP"), {{QStringLiteral("imie"), QStringLiteral("Jan")}},
                  QStringLiteral("IDPrac = ?"), {id}),
        1);
}

TEST_F(StoreTest, NamesFromDataAreCheckedBeforeTheyReachSql)
{
    EXPECT_THROW(
        store->insert(QStringLiteral("KartaP"), {{QStringLiteral("Nazwisko) VALUES (1); DROP TABLE KartaP; --"), 1}}),
        Error);
    EXPECT_THROW(store->quotedTable(QStringLiteral("KartaP; DROP TABLE KartaP")), Error);
    EXPECT_THROW(store->quotedColumn(QStringLiteral("KartaP"), QStringLiteral("x\" FROM KartaP; --")), Error);
    EXPECT_EQ(
        store->quotedColumn(QStringLiteral("kartap"), QStringLiteral("nazwisko")), QStringLiteral("\"Nazwisko\""));
    EXPECT_EQ(store->quotedTable(QStringLiteral("KARTAP.DB")), QStringLiteral("\"KartaP\""));
    EXPECT_TRUE(store->tableExists(QStringLiteral("KartaP")));
}

TEST_F(StoreTest, TransactionRollsBackUnlessCommitted)
{
    try {
        Transaction tx(*store);
        store->insert(QStringLiteral("KartaP"), {{QStringLiteral("Nazwisko"), QStringLiteral("A")}});
        throw Error(QStringLiteral("przerwane"));
    } catch (const Error&) {
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KartaP")), 0);

    {
        Transaction outer(*store);
        store->insert(QStringLiteral("KartaP"), {{QStringLiteral("Nazwisko"), QStringLiteral("B")}});
        {
            Transaction inner(*store);
            store->insert(QStringLiteral("KartaP"), {{QStringLiteral("Nazwisko"), QStringLiteral("C")}});
        }  // inner rolled back
        {
            Transaction inner(*store);
            store->insert(QStringLiteral("KartaP"), {{QStringLiteral("Nazwisko"), QStringLiteral("D")}});
            inner.commit();
        }
        outer.commit();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KartaP")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KartaP WHERE Nazwisko = 'C'")), 0);
    EXPECT_EQ(store->transactionDepth(), 0);
}

TEST_F(StoreTest, ReadOnlyConnectionRefusesWrites)
{
    store->insert(QStringLiteral("KartaP"), {{QStringLiteral("Nazwisko"), QStringLiteral("Nowak")}});
    const QString company = dir.filePath(QStringLiteral("company.sqlite"));
    const QString program = dir.filePath(QStringLiteral("program.sqlite"));
    store.reset();
    const QByteArray before = [&] {
        QFile f(company);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    auto readOnly = Store::openCompany(company, program, Access::ReadOnly);
    EXPECT_EQ(readOnly->scalar(QStringLiteral("SELECT Nazwisko FROM KartaP")).toString(), QStringLiteral("Nowak"));
    try {
        readOnly->insert(QStringLiteral("KartaP"), {{QStringLiteral("Nazwisko"), QStringLiteral("X")}});
        FAIL() << "a read-only company accepted a write";
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), Error::Kind::Refused);
        EXPECT_TRUE(e.message().contains(QLatin1String("tylko do odczytu"))) << e.message().toStdString();
    }
    QFile f(company);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(StoreTest, StatementsMayNameTablesByFileName)
{
    store->insert(QStringLiteral("KartaP"), {{QStringLiteral("Nazwisko"), QStringLiteral("Nowak")}});
    const QString sql = store->mapFileNames(QStringLiteral("SELECT K.Nazwisko FROM \"Kartap.DB\" K, KartaP.db"));
    EXPECT_EQ(store->scalar(sql).toString(), QStringLiteral("Nowak"));
}

TEST_F(StoreTest, FailuresCarryTheStatement)
{
    try {
        store->exec(QStringLiteral("SELECT nosuchcolumn FROM KartaP"));
        FAIL();
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Błąd bazy danych"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QLatin1String("nosuchcolumn")));
    }
}

}  // namespace
}  // namespace zelbor::test
