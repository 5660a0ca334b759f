#include "app/company_backup.h"
#include "app/company_session.h"
#include "app/period_closing.h"
#include "common/error.h"
#include "db/online_backup.h"
#include "db/record.h"
#include "db/schema_upgrade.h"
#include "db/store.h"
#include "payroll/list_generation.h"
#include "test_support.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <atomic>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

// A checksum of every row of every table of the company, whatever the
// order of rows and fields (a restore on the server makes the tables anew,
// fields added later in the layout's order).
QByteArray checksum(db::Store& store)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QStringList tables = store.tables();
    tables.sort();
    for (const QString& table : tables) {
        hash.addData(table.toUtf8());
        QStringList rows;
        for (const QVariantMap& row :
            db::rowsOf(store.exec(QStringLiteral("SELECT * FROM %1").arg(store.quotedTable(table))))) {
            QStringList values;
            for (auto it = row.cbegin(); it != row.cend(); ++it)  // by field name
                values << it.key() + QLatin1Char('=') + it.value().toString();
            rows << values.join(QChar(31));
        }
        rows.sort();
        hash.addData(rows.join(QChar(30)).toUtf8());
    }
    return hash.result();
}

// A copy's header rewritten, for copies from another day or program.
void rewriteHeader(const QString& path, const QByteArray& from, const QByteArray& to)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    const qsizetype at = bytes.indexOf(from);
    ASSERT_GE(at, 0) << from.toStdString();
    bytes.replace(at, from.size(), to);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class CompanyBackup : public ::testing::Test
{
protected:
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
};

TEST_F(CompanyBackup, RestoreGivesTheDataBackExactlyAfterTheQuestion)
{
    auto demo = openCompany(home);
    const QByteArray before = checksum(demo->store());
    const app::BackupInfo copy = app::ArchiwizujFirme(*demo, QStringLiteral("na żądanie"));
    EXPECT_TRUE(copy.path.startsWith(app::archiveFolder(home.directory())));
    EXPECT_EQ(copy.schemaVersion, db::companySchemaVersion());
    EXPECT_EQ(QFile::permissions(copy.path) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    EXPECT_EQ(QFile::permissions(app::archiveFolder(home.directory()))
            & (QFileDevice::ReadOther | QFileDevice::ReadGroup | QFileDevice::ExeOther | QFileDevice::ExeGroup),
        0);
    demo->store().exec(QStringLiteral("DELETE FROM KartaAB"));
    demo->store().exec(QStringLiteral("UPDATE KartaP SET StalA = 1"));
    ASSERT_NE(checksum(demo->store()), before);

    ui.answers = {Answer::No};
    EXPECT_FALSE(app::OdtworzFirme(*demo, ui, copy.path));
    EXPECT_NE(checksum(demo->store()), before);  // "no" changes nothing
    ui.answers = {Answer::Yes};
    EXPECT_TRUE(app::OdtworzFirme(*demo, ui, copy.path));
    EXPECT_EQ(checksum(demo->store()), before);
    // the state before the restore was copied first
    const auto copies = app::backupsOf(home.directory(), QStringLiteral("DEMO"));
    ASSERT_EQ(copies.size(), 2);
    EXPECT_EQ(copies.first().reason, QStringLiteral("przed odtworzeniem kopii"));

    // as a new company: the same data under another symbol
    app::OdtworzJakoNowaFirme(home.directory(), ui, copy.path, QStringLiteral("KOPIA"));
    auto restored = openCompany(home, 0, QStringLiteral("KOPIA"));
    EXPECT_EQ(checksum(restored->store()), before);
    EXPECT_EQ(restored->settlementPeriod(), demo->settlementPeriod());
    EXPECT_EQ(refusalOf([&] {
        app::OdtworzJakoNowaFirme(home.directory(), ui, copy.path, QStringLiteral("KOPIA"));
    }).left(36),
        QStringLiteral("Firma o podanym symbolu już istnieje"));
}

TEST_F(CompanyBackup, DamagedForeignOrNewerCopiesAreRefusedAndChangeNothing)
{
    auto demo = openCompany(home);
    const QByteArray before = checksum(demo->store());
    const QString good = app::ArchiwizujFirme(*demo, QStringLiteral("na żądanie")).path;

    const QString damaged = QDir(home.path()).filePath(QStringLiteral("uszkodzona.zbk"));
    QFile::copy(good, damaged);
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.resize(file.size() / 2);
    file.close();
    ui.answers = {Answer::Yes};
    EXPECT_TRUE(refusalOf([&] { app::OdtworzFirme(*demo, ui, damaged); }).contains(QStringLiteral("uszkodzony")));
    // cut where a piece ends: its end mark missing
    const QString unfinished = QDir(home.path()).filePath(QStringLiteral("niedokonczona.zbk"));
    QFile::copy(good, unfinished);
    QFile cut(unfinished);
    ASSERT_TRUE(cut.open(QIODevice::ReadWrite));
    cut.resize(cut.size() - 4);
    cut.close();
    ui.answers = {Answer::Yes};
    EXPECT_TRUE(refusalOf([&] { app::OdtworzFirme(*demo, ui, unfinished); }).contains(QStringLiteral("uszkodzony")));

    const QString newer = QDir(home.path()).filePath(QStringLiteral("nowsza.zbk"));
    QFile::copy(good, newer);
    rewriteHeader(newer, QStringLiteral("\"wersjaSchematu\":%1").arg(db::companySchemaVersion()).toUtf8(),
        QStringLiteral("\"wersjaSchematu\":%1").arg(db::companySchemaVersion() + 1).toUtf8());
    EXPECT_TRUE(refusalOf([&] { app::readBackupInfo(newer); }).contains(QStringLiteral("nowsza wersja programu")));

    const QString notACopy = QDir(home.path()).filePath(QStringLiteral("tekst.zbk"));
    QFile text(notACopy);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("to nie jest kopia\n");
    text.close();
    EXPECT_TRUE(refusalOf([&] { app::readBackupInfo(notACopy); }).contains(QStringLiteral("nie jest kopią")));

    app::OdtworzJakoNowaFirme(home.directory(), ui, good, QStringLiteral("INNA"));
    auto other = openCompany(home, 0, QStringLiteral("INNA"));
    ui.answers = {Answer::Yes};
    EXPECT_TRUE(refusalOf([&] { app::OdtworzFirme(*other, ui, good); })
                    .startsWith(QStringLiteral("Kopia dotyczy "
                                               "firmy DEMO")));
    EXPECT_EQ(checksum(demo->store()), before);
}

TEST_F(CompanyBackup, TheAutomaticCopyBeforeARegenerationUndoesIt)
{
    auto demo = openDemoJanuary(home, ui);
    const QByteArray generated = checksum(demo->store());
    EXPECT_TRUE(app::backupsOf(home.directory()).isEmpty());  // the first generation replaces nothing
    demo->store().exec(QStringLiteral("UPDATE KartaP SET StalA = StalA + 100"));
    const QByteArray edited = checksum(demo->store());
    ui.answers = {Answer::No, Answer::Yes};
    payroll::GenerujListe(*demo, ui, {1, QDate(2002, 1, 31)});
    ASSERT_NE(checksum(demo->store()), edited);
    const auto copies = app::backupsOf(home.directory(), QStringLiteral("DEMO"));
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(copies.first().reason.startsWith(QStringLiteral("przed ponownym wygenerowaniem listy 1 za 01/2002")));
    ui.answers = {Answer::Yes};
    ASSERT_TRUE(app::OdtworzFirme(*demo, ui, copies.first().path));
    EXPECT_EQ(checksum(demo->store()), edited);  // the earlier list, exactly
    EXPECT_NE(edited, generated);

    // no automatic copies when the company keeps them 0 days
    demo->store().exec(QStringLiteral("UPDATE PARAM SET DniArch = 0 WHERE Firma = 'DEMO'"));
    const qsizetype now = app::backupsOf(home.directory()).size();
    ui.answers = {Answer::No, Answer::Yes};
    payroll::GenerujListe(*demo, ui, {1, QDate(2002, 1, 31)});
    EXPECT_EQ(app::backupsOf(home.directory()).size(), now);
}

// A month closed too early: the copy taken before the closing gives back
// the settlement period (kept in the program database) with the data.
TEST_F(CompanyBackup, AClosingIsUndoneWithItsSettlementPeriod)
{
    auto demo = openCompany(home);
    const auto period = demo->settlementPeriod();
    app::ZamknijOkres(*demo);
    ASSERT_NE(demo->settlementPeriod(), period);
    const auto copies = app::backupsOf(home.directory(), QStringLiteral("DEMO"));
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(copies.first().reason.startsWith(QStringLiteral("przed zamknięciem miesiąca")));
    ui.answers = {Answer::Yes};
    ASSERT_TRUE(app::OdtworzFirme(*demo, ui, copies.first().path));
    EXPECT_EQ(demo->settlementPeriod(), period);
}

TEST_F(CompanyBackup, KeepingRemovesOnlyAutomaticCopiesOlderThanTheDays)
{
    auto demo = openCompany(home);
    demo->store().exec(QStringLiteral("UPDATE PARAM SET DniArch = 30 WHERE Firma = 'DEMO'"));
    app::archiveBeforeChange(*demo, QStringLiteral("przed zmianą"));
    const app::BackupInfo old = app::backupsOf(home.directory(), QStringLiteral("DEMO")).first();
    EXPECT_TRUE(old.automatic);
    const QDateTime longAgo = old.created.addDays(-40);
    rewriteHeader(old.path, old.created.toString(Qt::ISODate).toUtf8(), longAgo.toString(Qt::ISODate).toUtf8());
    // the clerk's own copy, as old: it stays until the clerk deletes it
    const app::BackupInfo manual = app::ArchiwizujFirme(*demo, QStringLiteral("na żądanie"));
    EXPECT_FALSE(manual.automatic);
    rewriteHeader(manual.path, manual.created.toString(Qt::ISODate).toUtf8(), longAgo.toString(Qt::ISODate).toUtf8());
    app::archiveBeforeChange(*demo, QStringLiteral("przed zmianą"));
    EXPECT_FALSE(QFile::exists(old.path));
    EXPECT_TRUE(QFile::exists(manual.path));
    EXPECT_EQ(app::backupsOf(home.directory(), QStringLiteral("DEMO")).size(), 2);
    EXPECT_EQ(app::removeOldBackups(home.directory(), QStringLiteral("DEMO"), 30, QDateTime::currentDateTime()), 0);
    EXPECT_EQ(
        app::removeOldBackups(home.directory(), QStringLiteral("DEMO"), 30, QDateTime::currentDateTime().addDays(31)),
        1);
    EXPECT_TRUE(QFile::exists(manual.path));
}

// A second connection (in a thread of its own, as another process would
// hold one) inserts rows in transactions of ten while the copy is taken:
// the copy is intact and holds whole transactions only.
TEST_F(CompanyBackup, ACopyTakenWhileAnotherConnectionWritesIsConsistent)
{
    ZELBOR_SQLITE_ONLY("drugie połączenie pisze do pliku bazy; na serwerze kopia czyta jedną migawkę");
    auto demo = openCompany(home);
    demo->store().exec(QStringLiteral("CREATE TABLE Zapis (n INTEGER)"));
    std::atomic<bool> stop = false;
    std::atomic<int> written = 0;
    const QString database = demo->store().databasePath();
    const QString program = home.directory().programDatabasePath();
    QThread* writer = QThread::create([&] {
        auto store = db::Store::openCompany(database, program, db::Access::ReadWrite);
        while (!stop) {
            try {
                store->exec(QStringLiteral("BEGIN IMMEDIATE"));
                for (int i = 0; i < 10; ++i)
                    store->exec(QStringLiteral("INSERT INTO Zapis (n) VALUES (?)"), {i});
                store->exec(QStringLiteral("COMMIT"));
                ++written;
            } catch (const Error&) {
                store->database().rollback();
            }
            QThread::msleep(1);  // a clerk's next change, not a tight loop
        }
    });
    writer->start();
    QElapsedTimer waited;
    waited.start();
    while (written < 20 && waited.elapsed() < 30000)
        QThread::msleep(5);
    if (written < 20) {
        stop = true;
        writer->wait();
        delete writer;
        FAIL() << "the other connection wrote nothing in 30 s";
    }
    const app::BackupInfo copy = app::ArchiwizujFirme(*demo, QStringLiteral("w trakcie zapisu"));
    stop = true;
    writer->wait();
    delete writer;

    app::OdtworzJakoNowaFirme(home.directory(), ui, copy.path, QStringLiteral("SPOJNA"));
    auto restored = openCompany(home, 0, QStringLiteral("SPOJNA"));
    EXPECT_TRUE(db::damageOf(restored->store().databasePath()).isEmpty());
    const int rows = restored->store().scalar(QStringLiteral("SELECT COUNT(*) FROM Zapis")).toInt();
    EXPECT_GT(rows, 0);
    EXPECT_EQ(rows % 10, 0);
}

// Another clerk reading the company holds the restore back: after the
// patience it is refused with a message and nothing changed; once the
// reader is done the restore goes through.
TEST_F(CompanyBackup, ARestoreWaitsForReadersAndGivesUpCleanly)
{
    ZELBOR_SQLITE_ONLY("czytelnik otwiera plik bazy; na serwerze przywracanie czeka na blokadę zapisu");
    auto demo = openCompany(home);
    const QString file = QDir(home.path()).filePath(QStringLiteral("kopia.sqlite"));
    db::backupDatabase(demo->store(), file);
    demo->store().exec(QStringLiteral("UPDATE KartaP SET StalA = 1"));
    const QByteArray changed = checksum(demo->store());

    auto reader = db::Store::openCompany(
        demo->store().databasePath(), home.directory().programDatabasePath(), db::Access::ReadOnly);
    reader->exec(QStringLiteral("BEGIN"));
    reader->scalar(QStringLiteral("SELECT COUNT(*) FROM KartaP"));
    EXPECT_TRUE(refusalOf([&] {
        db::restoreDatabase(demo->store(), file, 200);
    }).contains(QStringLiteral("przez innego użytkownika")));
    EXPECT_EQ(checksum(demo->store()), changed);
    reader->exec(QStringLiteral("COMMIT"));
    db::restoreDatabase(demo->store(), file, 200);
    EXPECT_NE(checksum(demo->store()), changed);
}

}  // namespace
}  // namespace zelbor::test
