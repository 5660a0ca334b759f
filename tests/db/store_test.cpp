#include "app/program_directory.h"
#include "common/error.h"
#include "db/bulk_insert.h"
#include "db/db_fixture.h"
#include "db/lookups.h"
#include "db/table_catalog.h"
#include "db/table_creator.h"
#include "db/transaction.h"
#include "test_support.h"

#include <QFile>
#include <QSqlQuery>

#include <cmath>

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
    EXPECT_EQ(refusalOf([&] {
        store->insert(QStringLiteral("KartaP"), {{QStringLiteral("Nazwisko) VALUES (1); DROP TABLE KartaP; --"), 1}});
    }),
        QStringLiteral("Tabela KartaP nie ma pola Nazwisko) VALUES (1); DROP TABLE KartaP; --."));
    EXPECT_EQ(refusalOf([&] { store->quotedTable(QStringLiteral("KartaP; DROP TABLE KartaP")); }),
        QStringLiteral("Brak tabeli: KartaP; DROP TABLE KartaP."));
    EXPECT_EQ(refusalOf([&] { store->quotedColumn(QStringLiteral("KartaP"), QStringLiteral("x\" FROM KartaP; --")); }),
        QStringLiteral("Tabela KartaP nie ma pola x\" FROM KartaP; --."));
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

// Another clerk reading while this one saves: the commit is refused with a
// Polish message that says nothing changed, the engine's words go to the
// log beside the data, and the stored value stays.
TEST_F(StoreTest, ABusyCommitIsExplainedAndChangesNothing)
{
    const qint64 id = store->insert(QStringLiteral("KartaP"), {{QStringLiteral("Nazwisko"), QStringLiteral("Nowak")}});
    auto other = Store::openCompany(dir.filePath(QStringLiteral("company.sqlite")),
        dir.filePath(QStringLiteral("program.sqlite")), Access::ReadWrite);
    other->exec(QStringLiteral("BEGIN"));
    other->scalar(QStringLiteral("SELECT COUNT(*) FROM KartaP"));  // holds its read lock

    Error caught(QString{});
    try {
        Transaction tx(*store);
        store->update(QStringLiteral("KartaP"), {{QStringLiteral("Nazwisko"), QStringLiteral("Kowal")}},
            QStringLiteral("IDPrac = ?"), {id});
        tx.commit();
        FAIL() << "the commit went through a held read lock";
    } catch (const Error& e) {
        caught = e;
    }
    EXPECT_EQ(caught.kind(), Error::Kind::Busy);
    EXPECT_TRUE(caught.message().contains(QStringLiteral("zajęte przez innego użytkownika")))
        << caught.message().toStdString();
    EXPECT_TRUE(caught.message().contains(QStringLiteral("Nic nie zostało zmienione")));
    EXPECT_FALSE(caught.message().contains(QStringLiteral("locked")));
    other->exec(QStringLiteral("COMMIT"));
    EXPECT_EQ(store->scalar(QStringLiteral("SELECT Nazwisko FROM KartaP WHERE IDPrac = ?"), {id}).toString(),
        QStringLiteral("Nowak"));
    QFile log(dir.filePath(QStringLiteral("zelbor.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("locked"));
}

// No text in a number or date column, whatever path the value takes.
TEST_F(StoreTest, NumberAndDateColumnsTakeOnlyNumbersAndRealDates)
{
    const qint64 id = store->insert(QStringLiteral("KartaP"),
        {{QStringLiteral("Nazwisko"), QStringLiteral("Nowak")}, {QStringLiteral("StalA"), QStringLiteral("2 100,50")},
            {QStringLiteral("DataZatr"), QStringLiteral("2002-01-02")}});
    EXPECT_EQ(store->scalar(QStringLiteral("SELECT typeof(StalA) || StalA FROM KartaP")).toString(),
        QStringLiteral("real2100.5"));
    for (const auto& [field, value] : std::initializer_list<std::pair<const char*, QVariant>>{
             {"StalA", QStringLiteral("abc")}, {"StalA", std::nan("")}, {"StalA", 1e308}, {"StalA", QDate(2002, 1, 1)},
             {"DataZatr", QStringLiteral("2002-02-30")}, {"DataZatr", QStringLiteral("hello")},
             {"DataZatr", QDate(1800, 1, 1)}, {"IleA", QStringLiteral("1,5x")}}) {
        const QString refusal = refusalOf([&, field = field, value = value] {
            store->update(
                QStringLiteral("KartaP"), {{QString::fromLatin1(field), value}}, QStringLiteral("IDPrac = ?"), {id});
        });
        EXPECT_TRUE(refusal.startsWith(QStringLiteral("Pole %1").arg(QString::fromLatin1(field))))
            << field << " " << value.toString().toStdString() << ": " << refusal.toStdString();
    }
    EXPECT_EQ(store->scalar(QStringLiteral("SELECT StalA FROM KartaP")).toDouble(), 2100.5);
    EXPECT_EQ(store->scalar(QStringLiteral("SELECT DataZatr FROM KartaP")).toString(), QStringLiteral("2002-01-02"));
}

}  // namespace
}  // namespace zelbor::test

namespace zelbor::test {
namespace {

// Choosers read two columns by name: names checked, Polish order, the key
// breaking ties.
TEST_F(EmptyStore, KeyCaptionsReadCheckedColumnsInPolishOrder)
{
    store->exec(QStringLiteral("CREATE TABLE Slownik (Id INTEGER PRIMARY KEY, Symbol VARCHAR(8), Nazwa VARCHAR(30))"));
    for (const auto& [symbol, name] : {std::pair{"Z", "Żyrardów"}, {"A", "Łódź"}, {"B", "Lublin"}, {"C", nullptr}})
        store->exec(QStringLiteral("INSERT INTO Slownik (Symbol, Nazwa) VALUES (?, ?)"),
            {QString::fromUtf8(symbol), name ? QVariant(QString::fromUtf8(name)) : QVariant()});
    const auto rows
        = db::keyCaptions(*store, QStringLiteral("slownik"), QStringLiteral("Id"), {QStringLiteral("Nazwa")});
    QStringList captions;
    for (const auto& [key, caption] : rows)
        captions << caption;
    EXPECT_EQ(captions,
        (QStringList{QString(), QStringLiteral("Lublin"), QStringLiteral("Łódź"), QStringLiteral("Żyrardów")}));
    const auto joined = db::keyCaptions(*store, QStringLiteral("Slownik"), QStringLiteral("Symbol"),
        {QStringLiteral("Symbol"), QStringLiteral("Nazwa")}, {QStringLiteral("Symbol")});
    EXPECT_EQ(joined.first().second, QStringLiteral("A - Łódź"));
    EXPECT_EQ(joined.first().first.toString(), QStringLiteral("A"));
    EXPECT_EQ(refusalOf([&] {
        db::keyCaptions(*store, QStringLiteral("Slownik"), QStringLiteral("Id"), {QStringLiteral("Nazwa; DROP")});
    }),
        QStringLiteral("Tabela Slownik nie ma pola Nazwa; DROP."));
    EXPECT_EQ(db::distinctValues(*store, QStringLiteral("Slownik"), QStringLiteral("Symbol")).size(), 4);
}

}  // namespace
}  // namespace zelbor::test

namespace zelbor::test {
namespace {

// A read of many rows: numbers by position, rows by column name, an empty
// text as empty; a wrong parameter count refused.
TEST_F(EmptyStore, BulkReadReadsRowsOfAStatement)
{
    store->exec(QStringLiteral("CREATE TABLE Wpis (Id INTEGER PRIMARY KEY, Grupa INTEGER, Kwota REAL, Opis TEXT)"));
    for (const auto& [group, amount, text] : {std::tuple{1, 10.5, "a"}, {2, 20.25, nullptr}, {2, 30.0, "ć"}})
        store->exec(QStringLiteral("INSERT INTO Wpis (Grupa, Kwota, Opis) VALUES (?, ?, ?)"),
            {group, amount, text ? QVariant(QString::fromUtf8(text)) : QVariant()});
    const QString sql = QStringLiteral("SELECT Id, Kwota, Opis FROM Wpis WHERE Grupa = ? ORDER BY Id");
    {
        db::BulkRead read(*store, sql, {2});
        QList<double> seen;
        ASSERT_TRUE(read.next());
        EXPECT_FALSE(read.value(2).isValid());  // an empty text field reads as empty, not ""
        seen << read.number(1);
        while (read.next())
            seen << read.number(1);
        EXPECT_EQ(seen, (QList<double>{20.25, 30.0}));
    }
    db::BulkRead read(*store, sql, {1});
    ASSERT_TRUE(read.next());
    EXPECT_EQ(
        read.row(1), (QVariantMap{{QStringLiteral("Kwota"), 10.5}, {QStringLiteral("Opis"), QStringLiteral("a")}}));
    EXPECT_FALSE(read.next());
    EXPECT_TRUE(refusalOf([&] {
        db::BulkRead(*store, sql, {1, 2});
    }).contains(QStringLiteral("niezgodna liczba parametrów")));
}

}  // namespace
}  // namespace zelbor::test

namespace zelbor::test {
namespace {

// Many rows changed at once, on the store the tests run on (the server
// too): across the batches the server takes them in, a value emptied, a
// negative amount, and a row changed twice in a row keeping the later
// change.
TEST(BulkUpdate, ChangesEveryRowAndTheLaterChangeWins)
{
    TemporaryProgramDirectory home;
    auto store = home.directory().openCompany(QStringLiteral("DEMO"), db::Access::ReadWrite);
    constexpr int kFirst = 1001;
    constexpr int kRows = 1203;
    {
        db::Transaction tx(*store);
        db::BulkInsert insert(*store, QStringLiteral("KartaP"), {QStringLiteral("IDPrac"), QStringLiteral("StalA")});
        for (int id = kFirst; id < kFirst + kRows; ++id)
            insert.insert({id, 1.0});
        tx.commit();
    }
    {
        db::Transaction tx(*store);
        db::BulkUpdate update(*store, QStringLiteral("KartaP"),
            {QStringLiteral("StalA"), QStringLiteral("Nazwisko"), QStringLiteral("DataZatr")},
            QStringLiteral("IDPrac"));
        for (int id = kFirst; id < kFirst + kRows; ++id)
            update.update({id * 0.01, QStringLiteral("nr %1").arg(id), QDate(2026, 1, 1 + id % 28), id});
        update.update({QVariant(), QVariant(), QVariant(), kFirst + 6});  // emptied
        update.update({0.5, QStringLiteral("pierwsza"), QDate(2026, 2, 1), kFirst + 7});
        update.update({0.75, QStringLiteral("druga"), QDate(2026, 3, 1), kFirst + 7});  // the same row again
        update.update({-1234.56, QStringLiteral("Żółć"), QDate(2026, 3, 2), kFirst + 8});  // below zero
        tx.commit();
    }
    auto value = [&](const char* column, int id) {
        return store->scalar(QStringLiteral("SELECT %1 FROM KartaP WHERE IDPrac = ?").arg(QLatin1String(column)), {id});
    };
    EXPECT_EQ(
        store->scalar(QStringLiteral("SELECT COUNT(*) FROM KartaP WHERE Nazwisko LIKE 'nr %'")).toInt(), kRows - 3);
    EXPECT_DOUBLE_EQ(value("StalA", kFirst + kRows - 1).toDouble(), (kFirst + kRows - 1) * 0.01);
    EXPECT_TRUE(value("StalA", kFirst + 6).isNull());
    EXPECT_TRUE(value("Nazwisko", kFirst + 6).isNull());
    EXPECT_EQ(value("Nazwisko", kFirst + 7).toString(), QStringLiteral("druga"));
    EXPECT_DOUBLE_EQ(value("StalA", kFirst + 7).toDouble(), 0.75);
    EXPECT_EQ(value("DataZatr", kFirst + 7).toDate(), QDate(2026, 3, 1));
    EXPECT_DOUBLE_EQ(value("StalA", kFirst + 8).toDouble(), -1234.56);
    EXPECT_EQ(value("Nazwisko", kFirst + 8).toString(), QStringLiteral("Żółć"));
}

}  // namespace
}  // namespace zelbor::test
