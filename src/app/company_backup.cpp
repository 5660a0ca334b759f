#include "app/company_backup.h"

#include "app/company_creator.h"
#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/program_directory.h"
#include "common/checked_file.h"
#include "common/error.h"
#include "common/input_rule.h"
#include "common/interaction.h"
#include "common/process.h"
#include "db/audit_trail.h"
#include "db/online_backup.h"
#include "db/record.h"
#include "db/schema_upgrade.h"
#include "db/store.h"
#include "db/transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>

#include <zlib.h>

namespace zelbor::app {

namespace {

const QByteArray kMagic = "ZELBOR-KOPIA 1\n";
constexpr int kDefaultKeepDays = 30;
constexpr qint64 kLongestHeader = 65536;

QString archiveFolderOf(const CompanySession& session)
{
    // the companies' folders stand in the program directory
    return QDir(QFileInfo(session.folder()).absolutePath()).filePath(QStringLiteral("archiwum"));
}

QString freeName(const QString& folder, const QString& firma, const QDateTime& at)
{
    const QString stem = firma + QLatin1Char('_') + at.toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QString name = stem + QStringLiteral(".zbk");
    for (int n = 2; QFile::exists(QDir(folder).filePath(name)); ++n)
        name = stem + QStringLiteral("_%1.zbk").arg(n);
    return QDir(folder).filePath(name);
}

// Work folders of copies and restores carry the process's number, so that
// one left behind by a killed run is told from one in use.
QString workFolderPattern(const QString& prefix)
{
    return prefix + QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX");
}

// The work folders of runs that were killed, removed (a whole uncompressed
// copy of a company each).
void removeAbandonedWork(const QString& folder)
{
    const QFileInfoList entries
        = QDir(folder).entryInfoList({QStringLiteral(".kopia-*"), QStringLiteral(".odtworzenie-*")},
            QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        bool number = false;
        const qint64 pid = entry.fileName().section(QLatin1Char('-'), 1, 1).toLongLong(&number);
        if (number && pid != QCoreApplication::applicationPid() && !isProcessRunning(pid))
            QDir(entry.filePath()).removeRecursively();
    }
}

QJsonObject headerOf(const BackupInfo& info)
{
    return {{QStringLiteral("firma"), info.firma}, {QStringLiteral("nazwaFirmy"), info.nazwaFirmy},
        {QStringLiteral("utworzono"), info.created.toString(Qt::ISODate)}, {QStringLiteral("powod"), info.reason},
        {QStringLiteral("wersjaSchematu"), info.schemaVersion}, {QStringLiteral("MCks"), info.mcks},
        {QStringLiteral("ROKks"), info.rokks}, {QStringLiteral("PARAM"), QJsonObject::fromVariantMap(info.param)},
        {QStringLiteral("automatyczna"), info.automatic}};
}

// The company's parameters as stored, dates as ISO text.
QVariantMap paramRowOf(const CompanySession& session)
{
    QSqlQuery q = session.store().exec(QStringLiteral("SELECT * FROM PARAM WHERE Firma = ?"), {session.firma()});
    QVariantMap row;
    if (!q.next())
        return row;
    const QStringList names = db::resultNames(q);
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(QLatin1String("Firma"), Qt::CaseInsensitive) == 0)
            continue;
        const QVariant value = q.value(i);
        row.insert(
            names.at(i), value.typeId() == QMetaType::QDate ? QVariant(value.toDate().toString(Qt::ISODate)) : value);
    }
    return row;
}

// The copy's parameters written back over the company's row.
void restoreParamRow(const CompanySession& session, const QVariantMap& param)
{
    const QVariantMap values = parameterFields(session.store(), param);
    if (!values.isEmpty())
        session.store().update(QStringLiteral("PARAM"), values, QStringLiteral("Firma = ?"), {session.firma()});
}
// The header of a copy file and where its database starts. After the
// header the database follows in pieces: each a 4-byte length (big-endian)
// and that many bytes compressed with qCompress, ended by a length of 0 -
// so that neither writing nor reading holds the whole database in memory,
// and a file cut short is told from a complete one.
struct BackupFile {
    BackupInfo info;
    qint64 dataOffset = 0;
};

constexpr qint64 kPieceBytes = qint64(4) * 1024 * 1024;
constexpr quint32 kLongestPiece = quint32(64) * 1024 * 1024;

QByteArray lengthOf(qsizetype size)
{
    const auto n = static_cast<quint32>(size);
    QByteArray four(4, '\0');
    for (int i = 0; i < 4; ++i)
        four[i] = static_cast<char>((n >> (24 - 8 * i)) & 0xFF);
    return four;
}

quint32 lengthIn(const QByteArray& four)
{
    const auto b = [&](int i) { return static_cast<quint32>(static_cast<unsigned char>(four.at(i))); };
    return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

BackupFile readBackupFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Nie można odczytać pliku kopii %1.").arg(path));
    const QString notACopy = QStringLiteral("Plik %1 nie jest kopią danych programu.").arg(path);
    if (file.readLine(kMagic.size() + 1) != kMagic)
        throw Error::refused(notACopy);
    const QJsonDocument header = QJsonDocument::fromJson(file.readLine(kLongestHeader));
    if (!header.isObject())
        throw Error::refused(notACopy);
    const QJsonObject h = header.object();
    BackupFile result;
    BackupInfo& info = result.info;
    info.path = path;
    info.firma = h.value(QStringLiteral("firma")).toString();
    info.nazwaFirmy = h.value(QStringLiteral("nazwaFirmy")).toString();
    info.created = QDateTime::fromString(h.value(QStringLiteral("utworzono")).toString(), Qt::ISODate);
    info.reason = h.value(QStringLiteral("powod")).toString();
    // copies written before the mark: the program's own are all "przed ..."
    info.automatic = h.contains(QStringLiteral("automatyczna")) ? h.value(QStringLiteral("automatyczna")).toBool()
                                                                : info.reason.startsWith(QLatin1String("przed "));
    info.schemaVersion = h.value(QStringLiteral("wersjaSchematu")).toInt();
    info.mcks = h.value(QStringLiteral("MCks")).toInt();
    info.rokks = h.value(QStringLiteral("ROKks")).toInt();
    info.param = h.value(QStringLiteral("PARAM")).toObject().toVariantMap();
    if (info.firma.isEmpty() || !info.created.isValid())
        throw Error::refused(notACopy);
    if (info.schemaVersion > db::companySchemaVersion()) {
        throw Error::refused(QStringLiteral("Kopię %1 zapisała nowsza wersja programu (schemat %2, ten program zna "
                                            "schemat %3); nie można jej odtworzyć tą wersją.")
                                 .arg(QFileInfo(path).fileName())
                                 .arg(info.schemaVersion)
                                 .arg(db::companySchemaVersion()));
    }
    result.dataOffset = file.pos();
    return result;
}

// One piece as qCompress wrote it (its unpacked length, 4 bytes
// big-endian, then the zlib stream), unpacked into no more than a writer
// ever puts in a piece: a piece claiming more, or holding more than it
// claims, is damage, not a reason to take the machine's memory.
QByteArray unpackPiece(const QByteArray& piece)
{
    if (piece.size() <= 4)
        return {};
    const quint32 claimed = lengthIn(piece.left(4));
    if (claimed == 0 || claimed > kPieceBytes)
        return {};
    QByteArray bytes(qsizetype(claimed), Qt::Uninitialized);
    uLongf unpacked = claimed;
    const int rc = uncompress(reinterpret_cast<Bytef*>(bytes.data()), &unpacked,
        reinterpret_cast<const Bytef*>(piece.constData()) + 4, uLong(piece.size() - 4));
    if (rc != Z_OK || unpacked != claimed)
        return {};
    return bytes;
}

// The copy's database written to a file of its own, checked whole.
void unpackDatabase(const BackupFile& backup, const QString& databaseFile)
{
    const QString damaged = QStringLiteral("Plik kopii %1 jest uszkodzony.").arg(backup.info.path);
    QFile file(backup.info.path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(backup.dataOffset))
        throw Error(QStringLiteral("Nie można odczytać pliku kopii %1.").arg(backup.info.path));
    writeFileChecked(
        databaseFile,
        [&](const PieceWriter& write) {
            for (;;) {
                const QByteArray four = file.read(4);
                if (four.size() != 4)
                    throw Error::refused(damaged);
                const quint32 length = lengthIn(four);
                if (length == 0)
                    return;
                const QByteArray piece = length <= kLongestPiece ? file.read(length) : QByteArray();
                const QByteArray bytes = piece.size() == qsizetype(length) ? unpackPiece(piece) : QByteArray();
                if (bytes.isEmpty())
                    throw Error::refused(damaged);
                write(bytes);
            }
        },
        FileAccess::OwnerOnly);
    const QString damage = db::damageOf(databaseFile);
    if (!damage.isEmpty())
        throw Error(QStringLiteral("Plik kopii %1 jest uszkodzony: %2").arg(backup.info.path, damage));
}

// The copies in a folder (of one company when given), newest first; files
// that are no copies this program can read are passed over.
QList<BackupInfo> backupsIn(const QString& folderPath, const QString& firma)
{
    QList<BackupInfo> found;
    const QDir folder(folderPath);
    for (const QString& name : folder.entryList({QStringLiteral("*.zbk")}, QDir::Files)) {
        try {
            const BackupInfo info = readBackupFile(folder.filePath(name)).info;
            if (firma.isEmpty() || info.firma.compare(firma, Qt::CaseInsensitive) == 0)
                found << info;
        } catch (const Error&) {
            // not offered
        }
    }
    std::sort(found.begin(), found.end(), [](const BackupInfo& a, const BackupInfo& b) {
        return a.created != b.created ? a.created > b.created : a.path > b.path;
    });
    return found;
}

int removeOldBackupsIn(const QString& folder, const QString& firma, int days, const QDateTime& now)
{
    int removed = 0;
    for (const BackupInfo& info : backupsIn(folder, firma)) {
        if (info.automatic && info.created.addDays(days) < now && QFile::remove(info.path))
            ++removed;
    }
    return removed;
}

// A copy of the open company, as ArchiwizujFirme without the rights: the
// automatic copies are taken for whoever changes the data.
BackupInfo writeBackup(const CompanySession& session, const QString& reason, const QString& target, bool automatic)
{
    auto& store = session.store();
    BackupInfo info;
    info.firma = session.firma();
    info.created = QDateTime::currentDateTime();
    info.reason = reason;
    info.automatic = automatic;
    info.schemaVersion = db::storedCompanyVersion(store);
    info.param = paramRowOf(session);
    info.nazwaFirmy = info.param.value(QStringLiteral("NazwaFirmy")).toString();
    info.mcks = info.param.value(QStringLiteral("MCks")).toInt();
    info.rokks = info.param.value(QStringLiteral("ROKks")).toInt();
    const QString folder = archiveFolderOf(session);
    if (!QDir().mkpath(folder))
        throw Error(QStringLiteral("Nie można utworzyć katalogu kopii %1.").arg(folder));
    // the copies hold people's pay: the folder is the owner's alone
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    info.path = target.isEmpty() ? freeName(folder, info.firma, info.created) : target;

    removeAbandonedWork(folder);
    QTemporaryDir work(QDir(folder).filePath(workFolderPattern(QStringLiteral(".kopia-"))));
    if (!work.isValid())
        throw Error(QStringLiteral("Nie można utworzyć katalogu tymczasowego w %1.").arg(folder));
    const QString database = work.filePath(QStringLiteral("kopia.sqlite"));
    db::backupDatabase(store, database);
    QFile copy(database);
    if (!copy.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Nie można odczytać kopii bazy %1.").arg(database));
    writeFileChecked(
        info.path,
        [&](const PieceWriter& write) {
            write(kMagic + QJsonDocument(headerOf(info)).toJson(QJsonDocument::Compact) + '\n');
            while (!copy.atEnd()) {
                const QByteArray block = copy.read(kPieceBytes);
                if (block.isEmpty())
                    throw Error(QStringLiteral("Nie można odczytać kopii bazy %1.").arg(database));
                const QByteArray piece = qCompress(block, 6);
                write(lengthOf(piece.size()) + piece);
            }
            write(lengthOf(0));
        },
        FileAccess::OwnerOnly);
    return info;
}

}  // namespace

QString archiveFolder(const ProgramDirectory& directory)
{
    return QDir(directory.home()).filePath(QStringLiteral("archiwum"));
}

BackupInfo ArchiwizujFirme(const CompanySession& session, const QString& reason, const QString& target)
{
    SprawdzPrawa(session.signedInUser(), menuEntry(menu::kArchiwizacja));
    return writeBackup(session, reason, target, false);
}

QList<BackupInfo> backupsOf(const ProgramDirectory& directory, const QString& firma)
{
    return backupsIn(archiveFolder(directory), firma);
}

BackupInfo readBackupInfo(const QString& path)
{
    return readBackupFile(path).info;
}

int removeOldBackups(const ProgramDirectory& directory, const QString& firma, int days, const QDateTime& now)
{
    return removeOldBackupsIn(archiveFolder(directory), firma, days, now);
}

void archiveBeforeChange(const CompanySession& session, const QString& reason)
{
    const int days = keepDaysOf(session);
    if (session.isReadOnly() || days == 0)
        return;
    writeBackup(session, reason, {}, true);
    removeOldBackupsIn(archiveFolderOf(session), session.firma(), days, QDateTime::currentDateTime());
}

int keepDaysOf(const CompanySession& session)
{
    auto& store = session.store();
    if (!store.storedColumnName(QStringLiteral("PARAM"), QStringLiteral("DniArch")))
        return kDefaultKeepDays;
    const QVariant days = store.scalar(QStringLiteral("SELECT DniArch FROM PARAM WHERE Firma = ?"), {session.firma()});
    return days.isNull() ? kDefaultKeepDays : std::max(0, days.toInt());
}

void setKeepDays(const CompanySession& session, const QString& days)
{
    SprawdzPrawa(session.signedInUser(), menuEntry(menu::kArchiwizacja));
    if (session.isReadOnly())
        throw Error::refused(QStringLiteral("Firma otwarta tylko do odczytu - nie można zmienić jej parametrów."));
    const auto value
        = input::number(QStringLiteral("Dni przechowywania kopii"), days, input::NumberRange::whole(0, 3650));
    session.store().update(QStringLiteral("PARAM"),
        {{QStringLiteral("DniArch"), value ? QVariant(static_cast<int>(*value)) : QVariant()}},
        QStringLiteral("Firma = ?"), {session.firma()});
}

namespace {

// What a restore must find in a copy's database before anything of the
// company is touched: the tables of a company, at the version the header
// states.
void checkCompanyCopy(const QString& database, const BackupInfo& info)
{
    const QString notACompany = QStringLiteral("Kopia %1 nie zawiera danych firmy (%2) - nic nie zostało zmienione.");
    const auto copy = db::Store::openProgram(database, db::Access::ReadOnly);
    for (const char* table :
        {"WERSJAF", "KartaP", "SKLADNIK", "SKLPOD", "SKLZUS", "TabListy", "ListPrac", "SKLADP", "UZYTKOWN"}) {
        if (!copy->tableExists(QString::fromLatin1(table)))
            throw Error::refused(
                notACompany.arg(QFileInfo(info.path).fileName(), QStringLiteral("brak tabeli %1").arg(table)));
    }
    const int version = db::storedCompanyVersion(*copy);
    if (version != info.schemaVersion || version < 1 || version > db::companySchemaVersion())
        throw Error::refused(notACompany.arg(QFileInfo(info.path).fileName(),
            QStringLiteral("wersja danych %1, w nagłówku %2").arg(version).arg(info.schemaVersion)));
}

// The copy's parameters tried on the company's row and taken back: a value
// the row does not take is refused before the data is replaced.
void checkParameters(const CompanySession& session, const BackupInfo& info)
{
    db::Transaction trial(session.store());
    try {
        restoreParamRow(session, info.param);
    } catch (const Error& e) {
        throw Error::refused(QStringLiteral("Parametrów firmy z kopii %1 nie można zapisać: %2 - nic nie zostało "
                                            "zmienione.")
                                 .arg(QFileInfo(info.path).fileName(), e.message()));
    }
    // left without commit: rolled back
}

const QString kPendingTable = QStringLiteral("ODTWORZENIE");

// The restore's last step written into the copy's database before it
// replaces the company's: the parameters and the history's text come in
// with the data, in the same atomic replacement, and are applied by
// finishPendingRestore, now or - after a kill - when the company opens.
void markPending(const QString& database, const BackupInfo& info)
{
    const auto copy = db::Store::openProgram(database, db::Access::ReadWrite);
    copy->execNative(QStringLiteral("CREATE TABLE %1 (Parametry TEXT, Opis TEXT, Znacznik TEXT)").arg(kPendingTable));
    copy->exec(QStringLiteral("INSERT INTO %1 (Parametry, Opis, Znacznik) VALUES (?, ?, ?)").arg(kPendingTable),
        {QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(info.param)).toJson(QJsonDocument::Compact)),
            QStringLiteral("Odtworzenie kopii z dnia %1 (%2)")
                .arg(info.created.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), info.reason),
            QUuid::createUuid().toString(QUuid::WithoutBraces)});
}

// The parameters and the history of a restore, in one transaction with
// the removal of its mark.
void applyRestore(const CompanySession& session, const QVariantMap& param, const QString& what)
{
    auto& store = session.store();
    db::Transaction tx(store);
    db::BulkChange history(store, what);
    restoreParamRow(session, param);
    if (store.tableExists(kPendingTable))
        store.exec(QStringLiteral("DROP TABLE %1").arg(kPendingTable));
    history.finish();
    tx.commit();
}

}  // namespace

bool finishPendingRestore(const CompanySession& session)
{
    auto& store = session.store();
    if (session.isReadOnly() || !store.tableExists(kPendingTable))
        return false;
    QSqlQuery q = store.exec(QStringLiteral("SELECT Parametry, Opis FROM %1").arg(kPendingTable));
    if (!q.next()) {
        applyRestore(session, {}, QStringLiteral("Odtworzenie kopii"));
        return true;
    }
    const QVariantMap param = QJsonDocument::fromJson(q.value(0).toString().toUtf8()).object().toVariantMap();
    const QString what = q.value(1).toString();
    q.finish();
    applyRestore(session, param, what);
    return true;
}

bool OdtworzFirme(const CompanySession& session, Interaction& ui, const QString& file)
{
    SprawdzPrawa(session.signedInUser(), menuEntry(menu::kArchiwizacja));
    if (session.isReadOnly())
        throw Error::refused(QStringLiteral("Firma otwarta tylko do odczytu - nie można odtworzyć jej danych."));
    const BackupFile backup = readBackupFile(file);
    if (backup.info.firma.compare(session.firma(), Qt::CaseInsensitive) != 0) {
        throw Error::refused(QStringLiteral("Kopia dotyczy firmy %1, a otwarta jest firma %2. Kopię innej firmy można "
                                            "odtworzyć jako nową firmę.")
                                 .arg(backup.info.firma, session.firma()));
    }
    const QString question
        = QStringLiteral("Odtworzyć dane firmy %1 z kopii z dnia %2?\nObecne dane firmy zostaną "
                         "zastąpione; przedtem zostanie wykonana ich kopia.")
              .arg(session.firma(), backup.info.created.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    if (ui.ask(question, QuestionButtons::YesNo) != Answer::Yes)
        return false;
    const QString folder = archiveFolderOf(session);
    if (!QDir().mkpath(folder))
        throw Error(QStringLiteral("Nie można utworzyć katalogu kopii %1.").arg(folder));
    removeAbandonedWork(folder);
    QTemporaryDir work(QDir(folder).filePath(workFolderPattern(QStringLiteral(".odtworzenie-"))));
    if (!work.isValid())
        throw Error(QStringLiteral("Nie można utworzyć katalogu tymczasowego dla odtworzenia."));
    const QString database = work.filePath(QStringLiteral("kopia.sqlite"));
    // everything checked before anything of the company changes
    unpackDatabase(backup, database);
    checkCompanyCopy(database, backup.info);
    checkParameters(session, backup.info);
    writeBackup(session, QStringLiteral("przed odtworzeniem kopii"), {}, true);
    auto& store = session.store();
    const QString what
        = QStringLiteral("Odtworzenie kopii z dnia %1 (%2)")
              .arg(backup.info.created.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), backup.info.reason);
    if (store.engine().has(db::Engine::Feature::TransactionalRestore)) {
        // the server replaces the tables in a transaction: the data, the
        // parameters and the history go in it together
        db::Transaction tx(store);
        db::restoreDatabase(store, database);
        db::upgradeCompany(store);
        applyRestore(session, backup.info.param, what);
        tx.commit();
    } else {
        // the file is replaced page by page in one step of its own; the
        // parameters and the history come in with it as a mark and are
        // applied next (after a kill, when the company opens)
        markPending(database, backup.info);
        db::restoreDatabase(store, database);
        db::upgradeCompany(store);  // a copy from before a later step of this program
        finishPendingRestore(session);
    }
    session.startAuditTrail();  // the tables were replaced; the settlement year may be the copy's
    ui.inform(QStringLiteral("Dane firmy %1 odtworzono z kopii z dnia %2.")
                  .arg(session.firma(), backup.info.created.toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
    return true;
}

void OdtworzJakoNowaFirme(const ProgramDirectory& directory, Interaction& ui, const QString& file, const QString& firma)
{
    const BackupFile backup = readBackupFile(file);
    NewCompany company{firma, backup.info.nazwaFirmy, QDate::currentDate()};
    if (backup.info.mcks >= 1 && backup.info.mcks <= 12)
        company.period = std::pair{backup.info.mcks, backup.info.rokks};
    company.otherParameters = backup.info.param;
    createCompany(directory, ui, company, [&](const QString& folder) {
        unpackDatabase(backup, QDir(folder).filePath(QLatin1String(ProgramDirectory::kCompanyDatabaseFile)));
    });
}

}  // namespace zelbor::app
