/*
 * Tests for company copies: taking them, restoring them over the open company or as a new company,
 * refusing damaged, foreign, newer or non-company copies, the automatic copies taken before a
 * regeneration or a month closing and how long they are kept, consistency while another connection
 * writes, and waiting for readers. `checksum` reduces a whole database to one hash, so each test
 * compares states before and after a step. The other helpers forge copy files. As they write them,
 * a copy file is two header lines (a first line, then a JSON line holding `PARAM` among other
 * fields), then pieces that each start with a 4-byte big-endian length, then a zero length as the
 * end mark.
 */
#include "app/change_history.h"
#include "app/company_backup.h"
#include "app/company_session.h"
#include "app/period_closing.h"
#include "common/error.h"
#include "db/audit_trail.h"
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
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <atomic>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <zlib.h>

namespace zelbor::test {
namespace {

// A checksum of every row of every table of the company, whatever the
// order of rows and fields (a restore on the server makes the tables anew,
// fields added later in the layout's order).
QByteArray checksum(db::Store& store)
{
    // Tables are hashed in name order, so the order in which the store lists them does not change
    // the result.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QStringList tables = store.tables();
    tables.sort();
    for (const QString& table : tables) {
        hash.addData(table.toUtf8());
        QStringList rows;
        // Each row comes back as a QVariantMap, which iterates its keys in sorted order, so fields
        // are joined by name and not by column position.
        for (const QVariantMap& row :
            db::rowsOf(store.exec(QStringLiteral("SELECT * FROM %1").arg(store.quotedTable(table))))) {
            QStringList values;
            for (auto it = row.cbegin(); it != row.cend(); ++it)  // by field name
                values << it.key() + QLatin1Char('=') + it.value().toString();
            // The control characters QChar(31) and QChar(30) separate fields and rows, so that
            // neighbouring values cannot run together into the same text.
            rows << values.join(QChar(31));
        }
        // Rows are sorted after being turned into text, so the order in which the database returns
        // them has no effect on the hash.
        rows.sort();
        hash.addData(rows.join(QChar(30)).toUtf8());
    }
    return hash.result();
}

// A copy's header rewritten, for copies from another day or program.
void rewriteHeader(const QString& path, const QByteArray& from, const QByteArray& to)
{
    QFile file(path);
    // ASSERT_* only works in a function returning void, which is why this helper returns nothing;
    // a failed assert returns early and leaves the file untouched.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    // Only the first occurrence is replaced. The header lines come first in the file, so they are
    // found before anything in the compressed pieces.
    const qsizetype at = bytes.indexOf(from);
    ASSERT_GE(at, 0) << from.toStdString();
    bytes.replace(at, from.size(), to);
    // The file is truncated because the replacement can differ in length from the original. For
    // example, schema version 9 becoming 10 adds a byte.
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
    // The copy is stamped with the current schema version, which lets `readBackupInfo` refuse
    // copies made by newer versions.
    EXPECT_TRUE(copy.path.startsWith(app::archiveFolder(home.directory())));
    EXPECT_EQ(copy.schemaVersion, db::companySchemaVersion());
    // Neither the copy file nor the archive folder may be readable, or in the folder's case
    // searchable, by group or others.
    EXPECT_EQ(QFile::permissions(copy.path) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    EXPECT_EQ(QFile::permissions(app::archiveFolder(home.directory()))
            & (QFileDevice::ReadOther | QFileDevice::ReadGroup | QFileDevice::ExeOther | QFileDevice::ExeGroup),
        0);
    demo->store().exec(QStringLiteral("DELETE FROM KartaAB"));
    demo->store().exec(QStringLiteral("UPDATE KartaP SET StalA = 1"));
    ASSERT_NE(checksum(demo->store()), before);

    ui.answers = {Answer::No};
    // The answer "No" makes the restore return false before it touches anything.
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
    // "Firma o podanym symbolu już istnieje" is exactly 36 characters, so left(36) compares the
    // whole phrase and ignores any details after it.
    EXPECT_EQ(refusalOf([&] {
        app::OdtworzJakoNowaFirme(home.directory(), ui, copy.path, QStringLiteral("KOPIA"));
    }).left(36),
        QStringLiteral("Firma o podanym symbolu już istnieje"));
}

// A zlib stream of `bytes` zeros, packed a megabyte at a time (the zeros
// are never all in memory), after 4 bytes left for a claimed length.
QByteArray packedZeros(qint64 bytes)
{
    // Zero-initialising the stream leaves zalloc, zfree and opaque null, which deflateInit
    // requires before it can use the default allocator.
    z_stream z{};
    deflateInit(&z, 9);
    QByteArray zeros(1 << 20, '\0');
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    // The four zero bytes stand where qCompress puts its big-endian expected length; the caller
    // overwrites them with a claimed length.
    QByteArray packed(4, '\0');
    // The input is fed 1 MiB at a time. For 1 << 30 bytes that is 1024 rounds, and the last round,
    // where left reaches 0, passes Z_FINISH.
    for (qint64 left = bytes; left > 0;) {
        const auto now = uInt(qMin<qint64>(left, zeros.size()));
        left -= now;
        z.next_in = reinterpret_cast<Bytef*>(zeros.data());
        z.avail_in = now;
        // Output is drained 64 KiB at a time. A full buffer means deflate may have more to give,
        // so the loop repeats until a call leaves room.
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer.data());
            z.avail_out = uInt(buffer.size());
            deflate(&z, left == 0 ? Z_FINISH : Z_NO_FLUSH);
            packed.append(buffer.constData(), buffer.size() - qsizetype(z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return packed;
}

qint64 peakMemoryKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is the process's peak resident size, which Linux reports in kilobytes; it can only
    // grow, so differences measure new peaks.
    return usage.ru_maxrss;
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
    // Halving the file cuts into the middle of the data.
    file.resize(file.size() / 2);
    file.close();
    ui.answers = {Answer::Yes};
    EXPECT_TRUE(refusalOf([&] { app::OdtworzFirme(*demo, ui, damaged); }).contains(QStringLiteral("uszkodzony")));
    // cut where a piece ends: its end mark missing
    const QString unfinished = QDir(home.path()).filePath(QStringLiteral("niedokonczona.zbk"));
    QFile::copy(good, unfinished);
    QFile cut(unfinished);
    ASSERT_TRUE(cut.open(QIODevice::ReadWrite));
    // Dropping the last 4 bytes removes the zero length that marks the end, so every piece is
    // still whole but the end mark is missing.
    cut.resize(cut.size() - 4);
    cut.close();
    ui.answers = {Answer::Yes};
    EXPECT_TRUE(refusalOf([&] { app::OdtworzFirme(*demo, ui, unfinished); }).contains(QStringLiteral("uszkodzony")));

    // a piece that unpacks to more than it claims, or claims more than a
    // piece ever holds: damage, refused without unpacking it whole
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
    const QByteArray whole = goodFile.readAll();
    // The header is everything up to and including the second newline, that is, both header lines.
    const QByteArray header = whole.left(whole.indexOf('\n', whole.indexOf('\n') + 1) + 1);
    // The claimed length is written big-endian into the first 4 bytes of the packed data; 4 * 1024
    // * 1024 becomes 00 40 00 00. The piece length is then put in front and a zero end mark after.
    auto withPiece = [&](const QString& name, QByteArray packed, quint32 claimed) {
        for (int i = 0; i < 4; ++i)
            packed[i] = char((claimed >> (24 - 8 * i)) & 0xFF);
        QByteArray length(4, '\0');
        for (int i = 0; i < 4; ++i)
            length[i] = char((quint32(packed.size()) >> (24 - 8 * i)) & 0xFF);
        const QString path = QDir(home.path()).filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(header + length + packed + QByteArray(4, '\0'));
        return path;
    };
    const qint64 peakBefore = peakMemoryKiB();
    // The first file holds 1 GiB of zeros that claims 4 MiB. The second holds one compressed byte
    // whose own qCompress length is replaced by a claim of 0x7FFFFFFF.
    for (const QString& path : {withPiece(QStringLiteral("bomba.zbk"), packedZeros(qint64(1) << 30), 4 * 1024 * 1024),
             withPiece(QStringLiteral("obietnica.zbk"), qCompress(QByteArray("x")), 0x7FFFFFFF)}) {
        ui.answers = {Answer::Yes};
        EXPECT_TRUE(refusalOf([&] { app::OdtworzFirme(*demo, ui, path); }).contains(QStringLiteral("uszkodzony")))
            << path.toStdString();
    }
    // 256 * 1024 KiB is 256 MiB. Staying under it shows that neither the gigabyte was unpacked nor
    // the claimed 2 GiB was allocated.
    EXPECT_LT(peakMemoryKiB() - peakBefore, 256 * 1024);

    const QString newer = QDir(home.path()).filePath(QStringLiteral("nowsza.zbk"));
    QFile::copy(good, newer);
    // Raising the header's schema version by one makes the copy look as if it came from a newer
    // program.
    rewriteHeader(newer, QStringLiteral("\"wersjaSchematu\":%1").arg(db::companySchemaVersion()).toUtf8(),
        QStringLiteral("\"wersjaSchematu\":%1").arg(db::companySchemaVersion() + 1).toUtf8());
    EXPECT_TRUE(refusalOf([&] { app::readBackupInfo(newer); }).contains(QStringLiteral("nowsza wersja programu")));

    const QString notACopy = QDir(home.path()).filePath(QStringLiteral("tekst.zbk"));
    QFile text(notACopy);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("to nie jest kopia\n");
    text.close();
    EXPECT_TRUE(refusalOf([&] { app::readBackupInfo(notACopy); }).contains(QStringLiteral("nie jest kopią")));

    // The company restored as INNA carries the same data. Restoring DEMO's copy over it is still
    // refused, because the copy names its company.
    app::OdtworzJakoNowaFirme(home.directory(), ui, good, QStringLiteral("INNA"));
    auto other = openCompany(home, 0, QStringLiteral("INNA"));
    ui.answers = {Answer::Yes};
    EXPECT_TRUE(refusalOf([&] { app::OdtworzFirme(*other, ui, good); })
                    .startsWith(QStringLiteral("Kopia dotyczy "
                                               "firmy DEMO")));
    // None of the refused copies changed the DEMO company.
    EXPECT_EQ(checksum(demo->store()), before);
}

// The 4-byte length before a piece of a copy file.
QByteArray pieceLength(qsizetype n)
{
    // The length is stored big-endian; for example, 300 becomes 00 00 01 2C.
    QByteArray four(4, '\0');
    for (int i = 0; i < 4; ++i)
        four[i] = static_cast<char>((quint32(n) >> (24 - 8 * i)) & 0xFF);
    return four;
}

// A copy file with the header of `model` around other database bytes, in
// one compressed piece (none for an empty database).
void writeCopyAround(const QString& model, const QString& target, const QByteArray& database)
{
    QFile in(model);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // Only the model's two header lines are kept; its pieces are replaced by the given database
    // bytes.
    QByteArray bytes = in.readLine();
    bytes += in.readLine();
    if (!database.isEmpty()) {
        const QByteArray piece = qCompress(database);
        bytes += pieceLength(piece.size()) + piece;
    }
    // The end mark is always written, so an empty database gives a file with a header and a zero
    // length only.
    bytes += pieceLength(0);
    QFile out(target);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(bytes);
}

// A copy of `model` with one of its parameters set to `value`.
void writeCopyWithParameter(const QString& model, const QString& target, const QString& name, const QJsonValue& value)
{
    QFile in(model);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray magic = in.readLine();
    // The header's second line is JSON, and `PARAM` holds the company's parameter row as an
    // object.
    QJsonObject header = QJsonDocument::fromJson(in.readLine()).object();
    QJsonObject row = header.value(QStringLiteral("PARAM")).toObject();
    row.insert(name, value);
    header.insert(QStringLiteral("PARAM"), row);
    QFile out(target);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The header is re-serialised compact, so it stays on a single line and the pieces that follow
    // are copied unchanged.
    out.write(magic + QJsonDocument(header).toJson(QJsonDocument::Compact) + '\n' + in.readAll());
}

// A copy whose database is empty or no company's, or whose parameters the
// company's row does not take, is refused before anything changes: the data,
// the settlement period and the copies stay as they were, and the company
// still opens.
TEST_F(CompanyBackup, ACopyThatIsNoCompanyOrHasABadParameterChangesNothing)
{
    auto demo = openCompany(home);
    const QByteArray before = checksum(demo->store());
    const auto period = demo->settlementPeriod();
    const QString good = app::ArchiwizujFirme(*demo, QStringLiteral("na żądanie")).path;
    const QString foreignDatabase = QDir(home.path()).filePath(QStringLiteral("obca.sqlite"));
    // This is a valid SQLite database whose only table is Inna, so it lacks the WERSJAF table that
    // marks a company's data.
    db::Store::openProgram(foreignDatabase, db::Access::ReadWrite)
        ->execNative(QStringLiteral("CREATE TABLE Inna (x INTEGER)"));
    QFile foreign(foreignDatabase);
    ASSERT_TRUE(foreign.open(QIODevice::ReadOnly));

    const QString empty = QDir(home.path()).filePath(QStringLiteral("pusta.zbk"));
    writeCopyAround(good, empty, {});
    const QString other = QDir(home.path()).filePath(QStringLiteral("obca.zbk"));
    writeCopyAround(good, other, foreign.readAll());
    const QString badParameter = QDir(home.path()).filePath(QStringLiteral("parametr.zbk"));
    // A text value for IDUrzad is something the company's parameter row does not take.
    writeCopyWithParameter(good, badParameter, QStringLiteral("IDUrzad"), QStringLiteral("zły"));

    const qsizetype copies = app::backupsOf(home.directory(), QStringLiteral("DEMO")).size();
    for (const auto& [path, why] : {std::pair{empty, "nie zawiera danych firmy (brak tabeli WERSJAF)"},
             {other, "nie zawiera danych firmy (brak tabeli WERSJAF)"}, {badParameter, "Parametrów firmy z kopii"}}) {
        ui.answers = {Answer::Yes};
        const QString refusal = refusalOf([&] { app::OdtworzFirme(*demo, ui, path); });
        EXPECT_TRUE(refusal.contains(QString::fromUtf8(why))) << refusal.toStdString();
        EXPECT_EQ(checksum(demo->store()), before) << path.toStdString();
        EXPECT_EQ(demo->settlementPeriod(), period) << path.toStdString();
        // The number of copies stays the same, so each refusal happens before the pre-restore copy
        // is taken.
        EXPECT_EQ(app::backupsOf(home.directory(), QStringLiteral("DEMO")).size(), copies) << path.toStdString();
    }
    // Closing the session and opening the company again checks that the refused restores left it
    // able to open, with the same data.
    demo.reset();
    EXPECT_EQ(checksum(openCompany(home)->store()), before);
}

// A restore killed after the data came in and before its parameters and
// history row: the company finishes it when it opens.
TEST_F(CompanyBackup, ARestoreCutShortIsFinishedWhenTheCompanyOpens)
{
    ZELBOR_SQLITE_ONLY("na serwerze odtworzenie jest jedną transakcją");
    {
        auto demo = openCompany(home);
        // The leftover ODTWORZENIE table imitates a restore stopped after the data came in. Its
        // row carries the parameters (period 7/2001), the history description and a marker.
        demo->store().exec(QStringLiteral("CREATE TABLE ODTWORZENIE (Parametry TEXT, Opis TEXT, Znacznik TEXT)"));
        demo->store().exec(QStringLiteral("INSERT INTO ODTWORZENIE VALUES (?, ?, ?)"),
            {QStringLiteral("{\"MCks\":7,\"ROKks\":2001}"),
                QStringLiteral("Odtworzenie kopii z dnia 2001-08-01 (test)"), QStringLiteral("x")});
    }
    auto demo = openCompany(home);
    // Opening the company applies the stored period, drops the table and writes the delayed
    // history row.
    EXPECT_EQ(demo->settlementPeriod(), (std::pair<int, int>{7, 2001}));
    EXPECT_FALSE(demo->store().tableExists(QStringLiteral("ODTWORZENIE")));
    db::AuditFilter filter;
    // With a limit of 1 the history returns only its newest row, which must be the finished
    // restore.
    filter.limit = 1;
    const auto last = app::HistoriaZmian(*demo, filter);
    ASSERT_EQ(last.size(), 1);
    EXPECT_EQ(last.first().operation, QStringLiteral("Odtworzenie kopii z dnia 2001-08-01 (test)"));
}

// A new machine has no archive folder yet; work folders left by killed
// copies are removed by the next copy, those of running ones are not.
TEST_F(CompanyBackup, RestoreMakesTheArchiveFolderAndCleansAfterKilledRuns)
{
    auto demo = openCompany(home);
    const QByteArray before = checksum(demo->store());
    const QString outside = QDir(home.path()).filePath(QStringLiteral("na_zewnatrz.zbk"));
    // The third argument writes the copy outside the archive folder, so removing that folder below
    // does not take the copy with it.
    app::ArchiwizujFirme(*demo, QStringLiteral("na żądanie"), outside);
    const QString archive = app::archiveFolder(home.directory());
    // With the archive folder gone, the restore has to create it again to hold the copy it takes
    // of the current state.
    ASSERT_TRUE(QDir(archive).removeRecursively());
    demo->store().exec(QStringLiteral("UPDATE KartaP SET StalA = 1"));
    ui.answers = {Answer::Yes};
    EXPECT_TRUE(app::OdtworzFirme(*demo, ui, outside));
    EXPECT_EQ(checksum(demo->store()), before);

    // Work folder names carry a process id; no process is expected to have id 999999999, so its
    // folder counts as left by a killed run.
    const QString killed = QDir(archive).filePath(QStringLiteral(".kopia-999999999-abcdef"));
    const QString running = QDir(archive).filePath(QStringLiteral(".odtworzenie-1-abcdef"));  // pid 1 runs
    ASSERT_TRUE(QDir().mkpath(killed));
    ASSERT_TRUE(QDir().mkpath(running));
    app::ArchiwizujFirme(*demo, QStringLiteral("na żądanie"));
    EXPECT_FALSE(QFileInfo::exists(killed));
    EXPECT_TRUE(QFileInfo::exists(running));
    // Only the running process's folder remains, so the new copy also removed its own work folder
    // when it finished.
    const QStringList work = QDir(archive).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(work, QStringList{QStringLiteral(".odtworzenie-1-abcdef")});
}

TEST_F(CompanyBackup, TheAutomaticCopyBeforeARegenerationUndoesIt)
{
    auto demo = openDemoJanuary(home, ui);
    const QByteArray generated = checksum(demo->store());
    // Opening the demo January generates the list for the first time, so no copy is taken then.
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
    // Closing the month moves the settlement period forward and takes an automatic copy first.
    app::ZamknijOkres(*demo);
    ASSERT_NE(demo->settlementPeriod(), period);
    const auto copies = app::backupsOf(home.directory(), QStringLiteral("DEMO"));
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(copies.first().reason.startsWith(QStringLiteral("przed zamknięciem miesiąca")));
    ui.answers = {Answer::Yes};
    // The period lives outside the company database, so the restore takes it from the copy's
    // header parameters.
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
    // Moving the creation date in the header 40 days back makes the copy older than the 30 days
    // the company keeps.
    rewriteHeader(old.path, old.created.toString(Qt::ISODate).toUtf8(), longAgo.toString(Qt::ISODate).toUtf8());
    // the clerk's own copy, as old: it stays until the clerk deletes it
    const app::BackupInfo manual = app::ArchiwizujFirme(*demo, QStringLiteral("na żądanie"));
    EXPECT_FALSE(manual.automatic);
    rewriteHeader(manual.path, manual.created.toString(Qt::ISODate).toUtf8(), longAgo.toString(Qt::ISODate).toUtf8());
    // Taking the next automatic copy removes automatic copies past the keeping period, but not the
    // clerk's own copy.
    app::archiveBeforeChange(*demo, QStringLiteral("przed zmianą"));
    EXPECT_FALSE(QFile::exists(old.path));
    EXPECT_TRUE(QFile::exists(manual.path));
    // Two copies remain: the manual one and the automatic copy just taken.
    EXPECT_EQ(app::backupsOf(home.directory(), QStringLiteral("DEMO")).size(), 2);
    // Counted from now, the new automatic copy is fresh, so nothing is removed. Counted from 31
    // days on it is past 30 days, so one is removed, and the manual copy stays.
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
    // Both atomics are shared with the writer thread, which captures them by reference.
    std::atomic<int> written = 0;
    const QString database = demo->store().databasePath();
    const QString program = home.directory().programDatabasePath();
    QThread* writer = QThread::create([&] {
        // The thread opens its own connection, because Qt SQL connections are used only from the
        // thread that created them.
        auto store = db::Store::openCompany(database, program, db::Access::ReadWrite);
        while (!stop) {
            try {
                // BEGIN IMMEDIATE takes the write lock at the start, so the ten inserts commit
                // together. A failure, such as a busy lock while the copy reads, rolls all ten
                // back.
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
    // The copy starts only after 20 transactions, so writes are surely under way while it runs;
    // the wait gives up after 30 seconds.
    while (written < 20 && waited.elapsed() < 30000)
        QThread::msleep(5);
    // The thread is stopped and joined before FAIL returns, because its lambda refers to locals of
    // this test.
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
    // A count that is a multiple of ten shows that the copy holds only whole transactions.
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
    // This is a plain database file, not a copy file, which the restore below reads back.
    db::backupDatabase(demo->store(), file);
    demo->store().exec(QStringLiteral("UPDATE KartaP SET StalA = 1"));
    const QByteArray changed = checksum(demo->store());

    auto reader = db::Store::openCompany(
        demo->store().databasePath(), home.directory().programDatabasePath(), db::Access::ReadOnly);
    // An open transaction after a read keeps a shared lock on the SQLite file, and that lock
    // blocks the restore.
    reader->exec(QStringLiteral("BEGIN"));
    reader->scalar(QStringLiteral("SELECT COUNT(*) FROM KartaP"));
    EXPECT_TRUE(refusalOf([&] {
        // With a patience of 200 the restore gives up while the reader holds its lock and is
        // refused.
        db::restoreDatabase(demo->store(), file, 200);
    }).contains(QStringLiteral("przez innego użytkownika")));
    EXPECT_EQ(checksum(demo->store()), changed);
    // Committing releases the reader's lock, so the same restore now goes through.
    reader->exec(QStringLiteral("COMMIT"));
    db::restoreDatabase(demo->store(), file, 200);
    EXPECT_NE(checksum(demo->store()), changed);
}

}  // namespace
}  // namespace zelbor::test
