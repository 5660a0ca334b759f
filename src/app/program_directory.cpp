/*
 * Locates and builds the program directory: the program database, the template company DEMO and
 * one folder per company, kept either as SQLite files under the home folder or as schemas of the
 * PostgreSQL database named in the store settings. The constructor reads the settings once,
 * onStore copies the object with the other store chosen, and every open, exists and init method
 * branches on usesServer. init creates the home folder, then whatever part is missing, and always
 * ends with upgradeProgramDatabase, which first installs the supplied files. The builders work in
 * a temporary file, folder or transaction and publish their result only at the end.
 */
#include "app/program_directory.h"

#include "app/template_company.h"
#include "common/checked_file.h"
#include "common/error.h"
#include "db/schema_upgrade.h"
#include "db/table_catalog.h"
#include "db/table_creator.h"
#include "db/transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace zelbor::app {

const char* const ProgramDirectory::kTemplateCompany = "DEMO";
const char* const ProgramDirectory::kCompanyDatabaseFile = "firma.sqlite";

namespace {

const char* const kProgramDatabaseFile = "zelbor.sqlite";

}  // namespace

// Company folders are made under a temporary name (readable by the owner
// only) and renamed; they get the ordinary folder rights afterwards.
const QFileDevice::Permissions kFolderPermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
    | QFileDevice::ExeOther;

namespace {

}  // namespace

// Accepts 1 to 25 characters, each a letter or digit in Qt's Unicode sense, "_" or "-". For
// example "Firma_1" passes, while "A B" fails on the space. Because "/" and "." are refused, a
// symbol can never climb out of m_home when companyDirectory appends it.
QString checkCompanySymbol(const QString& firma)
{
    QString message = QStringLiteral(
        "Symbol firmy (nazwa katalogu danych) może zawierać tylko litery, cyfry oraz znaki \"_\" i \"-\", "
        "najwyżej 25 znaków.");
    // An empty symbol is refused here, so no caller can end up with m_home itself as a company
    // folder.
    if (firma.isEmpty() || firma.size() > 25)
        return message;
    for (QChar c : firma) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('_') && c != QLatin1Char('-'))
            return message;
    }
    return QString();
}

// The home path is made absolute and cleaned before the settings are read from it, so "a/../b" and
// "b" give the same m_home. StoreSettings::read may throw Error.
ProgramDirectory::ProgramDirectory(const QString& home)
    : m_home(QDir::cleanPath(QDir(home).absolutePath())), m_settings(StoreSettings::read(m_home))
{
}

// Only usesServer changes in the copy; home and the stored address stay, and baza.ini is not
// rewritten. Switching to SQLite is always allowed; switching to the server needs a stored
// address.
ProgramDirectory ProgramDirectory::onStore(bool server) const
{
    if (server && !m_settings.server)
        throw Error::refused(QStringLiteral("Nie podano adresu bazy PostgreSQL. Proszę najpierw wykonać: "
                                            "zelbor-cli store postgres://UŻYTKOWNIK@SERWER:PORT/BAZA"));
    ProgramDirectory other(*this);
    other.m_settings.usesServer = server;
    return other;
}

QString ProgramDirectory::defaultHome()
{
    QString env = QProcessEnvironment::systemEnvironment().value(QStringLiteral("ZELBOR_HOME"));
    if (!env.isEmpty())
        return env;
    // Without ZELBOR_HOME the folder is "Zelbor" under Qt's writable GenericDataLocation.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Zelbor");
}

QString ProgramDirectory::programDatabasePath() const
{
    return m_home + QLatin1Char('/') + QLatin1String(kProgramDatabaseFile);
}

QString ProgramDirectory::companyDirectory(const QString& firma) const
{
    // An unacceptable symbol throws Refused instead of producing a path. companyDatabasePath, the
    // openers and the exists checks that take a symbol therefore validate it too.
    const QString refusal = checkCompanySymbol(firma);
    if (!refusal.isEmpty())
        throw Error::refused(refusal);
    return m_home + QLatin1Char('/') + firma;
}

QString ProgramDirectory::companyDatabasePath(const QString& firma) const
{
    return companyDirectory(firma) + QLatin1Char('/') + QLatin1String(kCompanyDatabaseFile);
}

bool ProgramDirectory::isInitialised() const
{
    // On the server, any Error (an unreachable server, a missing schema) counts as not
    // initialised. With files, both the program database and DEMO's database file must exist.
    if (usesServer()) {
        try {
            return openOnServer(QString(), db::Access::ReadOnly)->tableExists(QStringLiteral("PARAM"))
                && companyDataExists(QString::fromLatin1(kTemplateCompany));
        } catch (const Error&) {
            return false;
        }
    }
    return QFile::exists(programDatabasePath())
        && QFile::exists(companyDatabasePath(QString::fromLatin1(kTemplateCompany)));
}

std::unique_ptr<db::Store> ProgramDirectory::openOnServer(const QString& firma, db::Access access) const
{
    // usesServer set implies an address: read throws when baza.ini selects PostgreSQL without one,
    // and onStore refuses the switch.
    const db::ServerAddress& server = *m_settings.server;
    // An empty symbol opens the connection without a company schema and gives m_home as its
    // folder. A symbol opens that company's schema with its folder, and building that folder
    // validates the symbol.
    return db::Store::openServer(server, firma.isEmpty() ? QString() : server.companySchema(firma), access,
        firma.isEmpty() ? m_home : companyDirectory(firma));
}

std::unique_ptr<db::Store> ProgramDirectory::openCompany(const QString& firma, db::Access access) const
{
    if (usesServer())
        return openOnServer(firma, access);
    // A SQLite company store is opened together with the program database file.
    return db::Store::openCompany(companyDatabasePath(firma), programDatabasePath(), access);
}

bool ProgramDirectory::companyDataExists(const QString& firma) const
{
    if (usesServer())
        return openOnServer(QString(), db::Access::ReadOnly)->schemaExists(m_settings.server->companySchema(firma));
    return QFile::exists(companyDatabasePath(firma));
}

std::unique_ptr<db::Store> ProgramDirectory::openProgram(db::Access access) const
{
    if (usesServer()) {
        auto store = openOnServer(QString(), access);
        // On the server, the program schema's presence plays the part of the file check below.
        if (!store->schemaExists(m_settings.server->programSchema()))
            throw Error(
                QStringLiteral("Baza %1 nie ma jeszcze danych programu. Proszę najpierw wykonać: zelbor-cli init")
                    .arg(m_settings.server->url()));
        return store;
    }
    if (!QFile::exists(programDatabasePath()))
        throw Error(QStringLiteral("Brak katalogu programu %1. Proszę najpierw wykonać: zelbor-cli init").arg(m_home));
    // A writer stopped in the middle (a killed process) leaves its journal
    // behind, and only a connection that may write can roll it back: a
    // reader looks through one first.
    if (access == db::Access::ReadOnly && QFile::exists(programDatabasePath() + QStringLiteral("-journal")))
        db::Store::openProgram(programDatabasePath(), db::Access::ReadWrite)
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
    return db::Store::openProgram(programDatabasePath(), access);
}

bool ProgramDirectory::init() const
{
    // mkpath also succeeds when the folder already exists, so a repeated init passes this step.
    if (!QDir().mkpath(m_home))
        throw Error(QStringLiteral("Nie można utworzyć katalogu programu %1.").arg(m_home));
    if (usesServer())
        return initOnServer();
    bool created = false;
    // The program database must come first: createTemplateCompany opens DEMO together with
    // programDatabasePath.
    if (!QFile::exists(programDatabasePath())) {
        createProgramDatabase();
        created = true;
    }
    if (!QFile::exists(companyDatabasePath(QString::fromLatin1(kTemplateCompany)))) {
        createTemplateCompany();
        created = true;
    }
    // Runs even when nothing was created, so an existing directory is brought to the current
    // version and receives newly supplied files.
    upgradeProgramDatabase();
    return created;
}

void ProgramDirectory::upgradeProgramDatabase() const
{
    installSuppliedFiles();
    // read first: a current database is not opened for writing at all
    if (db::storedProgramVersion(*openProgram(db::Access::ReadOnly)) == db::programSchemaVersion())
        return;
    // Reached only when the stored version differs from programSchemaVersion.
    db::upgradeProgram(*openProgram(db::Access::ReadWrite));
}

// Gathers the four KEDU files and every file in the resource folders ":/queries/" and
// ":/documents/". Each is copied into the home folder under its bare file name, but only when no
// file of that name is there. If two sources share a name, the first one in this order is written
// and the later one is skipped.
void ProgramDirectory::installSuppliedFiles() const
{
    QStringList sources;
    for (const char* name : {"KEDU.nag", "KEDU.dpn", "KEDU.dps", "KEDU.sto"})
        sources << QStringLiteral(":/kedu/") + QString::fromLatin1(name);
    for (const char* folder : {":/queries/", ":/documents/"}) {
        for (const QString& name : QDir(QString::fromLatin1(folder)).entryList(QDir::Files))
            sources << QString::fromLatin1(folder) + name;
    }
    for (const QString& path : sources) {
        const QString name = QFileInfo(path).fileName();
        const QString target = QDir(m_home).filePath(name);
        if (QFile::exists(target))
            continue;
        QFile source(path);
        // A resource that cannot be opened raises Error naming it; files already copied stay where
        // they are.
        if (!source.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Brak pliku %1 w programie.").arg(name));
        writeFileChecked(target, source.readAll());
    }
}

// Both builders work in a temporary place and move the result in at the
// end, so an interrupted init leaves nothing half-made behind.
void ProgramDirectory::createProgramDatabase() const
{
    // A ".new" file left by a killed run is removed first, so the build starts from an empty
    // database.
    const QString temporary = programDatabasePath() + QStringLiteral(".new");
    QFile::remove(temporary);
    {
        auto store = db::Store::openProgram(temporary, db::Access::ReadWrite);
        db::Transaction tx(*store);
        for (const auto& table : db::catalog::programTables())
            db::TworzTabele(*store, table);
        seedProgramDatabase(*store);
        db::upgradeProgram(*store);
        tx.commit();
    }
    // init calls this only when the program database is absent, so the rename has a free target
    // name.
    if (!QFile::rename(temporary, programDatabasePath())) {
        QFile::remove(temporary);
        throw Error(QStringLiteral("Nie można zapisać bazy programu %1.").arg(programDatabasePath()));
    }
}

void ProgramDirectory::createTemplateCompany() const
{
    // The work folder is a sibling inside m_home, so the final rename stays within one directory.
    QTemporaryDir work(m_home + QStringLiteral("/.DEMO-XXXXXX"));
    if (!work.isValid())
        throw Error(QStringLiteral("Nie można utworzyć katalogu tymczasowego w %1.").arg(m_home));
    const QString database = work.path() + QLatin1Char('/') + QLatin1String(kCompanyDatabaseFile);
    {
        // DEMO's tables are built while its database is linked to the program database; the scope
        // closes the store before the folder is moved.
        auto store = db::Store::openCompany(database, programDatabasePath(), db::Access::ReadWrite);
        buildTemplateCompany(*store);
    }
    const QString target = companyDirectory(QString::fromLatin1(kTemplateCompany));
    // init reaches this only when DEMO's database file is missing. The step clears a DEMO folder
    // that lacks its database so the rename can take its place.
    QDir(target).removeRecursively();
    if (!QDir().rename(work.path(), target))
        throw Error(QStringLiteral("Nie można utworzyć katalogu %1.").arg(target));
    // Set only after a successful rename; on any earlier throw, QTemporaryDir deletes the
    // half-built folder.
    work.setAutoRemove(false);
    QFile::setPermissions(target, kFolderPermissions);
}

// On the server the program's schema and the template company are each
// made in one transaction of their own: a failure leaves nothing of them.
bool ProgramDirectory::initOnServer() const
{
    bool created = false;
    const db::ServerAddress& server = *m_settings.server;
    {
        auto store = openOnServer(QString(), db::Access::ReadWrite);
        if (!store->schemaExists(server.programSchema())) {
            db::Transaction tx(*store);
            store->createSchema();
            for (const auto& table : db::catalog::programTables())
                db::TworzTabele(*store, table);
            seedProgramDatabase(*store);
            db::upgradeProgram(*store);
            tx.commit();
            created = true;
        }
    }
    const QString demo = QString::fromLatin1(kTemplateCompany);
    // DEMO's folder on disk is created before openOnServer passes it to the company connection.
    QDir().mkpath(companyDirectory(demo));
    if (!companyDataExists(demo)) {
        auto store = openOnServer(demo, db::Access::ReadWrite);
        db::Transaction tx(*store);
        store->createSchema();
        buildTemplateCompany(*store);
        tx.commit();
        created = true;
    }
    // As with files, the upgrade and the installation of supplied files run whether or not
    // anything was created.
    upgradeProgramDatabase();
    return created;
}

QList<CompanyListRow> ProgramDirectory::companies() const
{
    auto store = openProgram(db::Access::ReadOnly);
    QList<CompanyListRow> rows;
    // Rows come in Firma order, with MCks and ROKks read as integers.
    QSqlQuery q = store->exec(QStringLiteral("SELECT Firma, NazwaFirmy, MCks, ROKks FROM PARAM ORDER BY Firma"));
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt()});
    return rows;
}

// Reads the whole company list on every call. The match ignores letter case, so "demo" finds
// "DEMO".
bool ProgramDirectory::companyExists(const QString& firma) const
{
    const auto rows = companies();
    return std::any_of(rows.cbegin(), rows.cend(),
        [&](const CompanyListRow& row) { return row.firma.compare(firma, Qt::CaseInsensitive) == 0; });
}

}  // namespace zelbor::app
