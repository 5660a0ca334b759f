#include "db/store.h"

#include "common/error.h"
#include "common/input_rule.h"
#include "common/program_log.h"
#include "db/native_handle.h"
#include "db/period_tables.h"
#include "db/server_password.h"
#include "db/sql_dialect.h"
#include "db/sql_names.h"
#include "db/table_catalog.h"

#include <QAtomicInt>
#include <QCollator>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <optional>

#include <libpq-fe.h>
#include <sqlite3.h>

namespace zelbor::db {

namespace {

// The server's row number of a dictionary kept by it: not one of the
// table's fields, so never listed, copied or compared as one.
bool isServersRowNumber(const std::optional<TableDescription>& table, const QString& column)
{
    return table && table->keptByRowNumber && column == dialect::rowIdentifier();
}

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("DANE#%1").arg(counter.fetchAndAddRelaxed(1));
}

QString readOnlyUri(const QString& path)
{
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro");
}

// PostgreSQL's SQLSTATE of a failure as the SQLite result code that means
// the same to the clerk.
int postgresCode(const QString& state)
{
    if (state == QLatin1String("55P03") || state == QLatin1String("40001") || state == QLatin1String("40P01")
        || state == QLatin1String("57014"))
        return SQLITE_BUSY;  // a lock not had in time, a conflict, a deadlock
    if (state == QLatin1String("53100"))
        return SQLITE_FULL;
    if (state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P"))
        || state.startsWith(QLatin1String("58")))
        return SQLITE_IOERR;  // the connection or the server's disk
    if (state == QLatin1String("XX001") || state == QLatin1String("XX002"))
        return SQLITE_CORRUPT;
    if (state.startsWith(QLatin1String("23")))
        return SQLITE_CONSTRAINT;
    if (state == QLatin1String("25006"))
        return SQLITE_READONLY;
    return SQLITE_ERROR;
}

// The engine's primary result code of a failed statement.
int engineCode(const QSqlError& error, dialect::Engine engine)
{
    if (engine == dialect::Engine::Postgres)
        return postgresCode(error.nativeErrorCode());
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? (code & 0xff) : SQLITE_ERROR;
}

// What the clerk is told instead of the engine's English, with the detail
// kept in the log beside the data.
void logDetail(const QString& databasePath, const QString& detail)
{
    qCWarning(log::db).noquote() << databasePath << detail;
    if (databasePath.isEmpty())
        return;  // a database without a file has no folder to keep a log in
    QFile log(QFileInfo(databasePath).dir().filePath(QStringLiteral("zelbor.log")));
    if (log.open(QIODevice::Append | QIODevice::Text))
        log.write((QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') + detail + QLatin1Char('\n'))
                      .toUtf8());
}

}  // namespace

Store::Store(QString connectionName, Access access, bool hasCompany)
    : m_connectionName(std::move(connectionName)), m_access(access), m_hasCompany(hasCompany)
{
}

Store::~Store()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

std::unique_ptr<Store> Store::openCompany(const QString& companyDatabase, const QString& programDatabase, Access access)
{
    std::unique_ptr<Store> store(new Store(nextConnectionName(), access, true));
    store->open(companyDatabase);
    store->tune();
    store->attachProgram(programDatabase);
    return store;
}

std::unique_ptr<Store> Store::openProgram(const QString& programDatabase, Access access)
{
    std::unique_ptr<Store> store(new Store(nextConnectionName(), access, false));
    store->open(programDatabase);
    return store;
}

std::unique_ptr<Store> Store::openServer(
    const ServerAddress& server, const QString& companySchema, Access access, const QString& logFolder)
{
    std::unique_ptr<Store> store(new Store(nextConnectionName(), access, !companySchema.isEmpty()));
    store->m_companySchema = companySchema.isEmpty() ? server.programSchema() : companySchema;
    store->m_programSchema = server.programSchema();
    // the log is kept in the company's folder, as beside a database file
    store->m_path = logFolder.isEmpty() ? QString() : logFolder + QStringLiteral("/postgresql");
    store->openOnServer(server);
    return store;
}

void Store::openOnServer(const ServerAddress& server)
{
    m_engine = dialect::Engine::Postgres;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
    db.setHostName(server.host);
    db.setPort(server.port);
    db.setUserName(server.user);
    db.setDatabaseName(server.database);
    // a password typed in the window this run; otherwise libpq reads
    // PGPASSWORD or the password file itself
    db.setPassword(serverPassword(server));
    db.setConnectOptions(QStringLiteral("connect_timeout=10;application_name=Zelbor"));
    if (!db.open()) {
        const QString why = db.lastError().text();
        throw Error(
            connectionFailure(server, why), isPasswordFailure(why) ? Error::Kind::PasswordNeeded : Error::Kind::Failed);
    }
    QStringList path{dialect::quoteIdentifier(m_companySchema)};
    if (m_programSchema != m_companySchema)
        path << dialect::quoteIdentifier(m_programSchema);
    // our schemas before the server's own, so that the program's few SQLite
    // functions (round of a double) are found first
    for (const QString& setting :
        {QStringLiteral("SET standard_conforming_strings = on"), QStringLiteral("SET client_encoding = 'UTF8'"),
            QStringLiteral("SET DateStyle = ISO"), QStringLiteral("SET client_min_messages = warning"),
            QStringLiteral("SET lock_timeout = %1").arg(kBusyTimeoutMs),
            QStringLiteral("SET search_path = %1, pg_catalog").arg(path.join(QStringLiteral(", ")))})
        run(setting);
    if (isReadOnly())
        run(QStringLiteral("SET default_transaction_read_only = on"));
}

void Store::open(const QString& path)
{
    m_path = path;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    QString options = QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs);
    if (isReadOnly()) {
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
        db.setDatabaseName(readOnlyUri(path));
    } else {
        db.setDatabaseName(path);
    }
    db.setConnectOptions(options);
    if (!db.open())
        throw Error(QStringLiteral("Nie można otworzyć bazy danych %1: %2").arg(path, db.lastError().text()));
}

namespace {

// Names compared as a Polish reader orders them.
int comparePolish(void*, int leftLength, const void* left, int rightLength, const void* right)
{
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Polish, QLocale::Poland));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator.compare(QString::fromUtf8(static_cast<const char*>(left), leftLength),
        QString::fromUtf8(static_cast<const char*>(right), rightLength));
}

}  // namespace

void Store::tune()
{
    if (sqlite3* db = sqliteHandle(database())) {
        sqlite3_create_collation_v2(db, dialect::kPolishCollation, SQLITE_UTF8, nullptr, comparePolish, nullptr);
    }
    // A larger page cache keeps bulk work (thousands of entries and their
    // indexes) in memory; at most 32 MiB per connection, taken as used.
    exec(QStringLiteral("PRAGMA cache_size = -32768"));
}

void Store::attachProgram(const QString& path)
{
    exec(dialect::attachProgramDatabase(), {isReadOnly() ? readOnlyUri(path) : path});
}

bool Store::schemaExists(const QString& schema) const
{
    if (m_engine != dialect::Engine::Postgres)
        return true;
    return run(QStringLiteral("SELECT 1 FROM pg_catalog.pg_namespace WHERE nspname = %1").arg(pg::literal(schema)))
        .next();
}

void Store::createSchema()
{
    if (m_engine != dialect::Engine::Postgres)
        return;
    execNative(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(dialect::quoteIdentifier(m_companySchema)));
    if (!m_hasCompany) {
        for (const QString& statement : dialect::postgresSupport(m_programSchema))
            execNative(statement);
    }
    forgetNames();
}

void Store::dropPrefixedSchemas(const ServerAddress& server)
{
    if (server.prefix.isEmpty())
        throw Error::refused(QStringLiteral("Bez przedrostka schematów nie usuwa się niczego."));
    auto store = openServer(server, QString(), Access::ReadWrite, QString());
    QStringList schemas;
    QSqlQuery q
        = store->execNative(QStringLiteral("SELECT nspname FROM pg_catalog.pg_namespace WHERE left(nspname, %1) = %2")
                                .arg(server.prefix.size())
                                .arg(pg::literal(server.prefix)));
    while (q.next())
        schemas << q.value(0).toString();
    for (const QString& schema : schemas)
        store->execNative(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(dialect::quoteIdentifier(schema)));
}

QSqlDatabase Store::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

QString Store::schemaFor(TableLocation location) const
{
    if (location == TableLocation::Program && m_hasCompany)
        return m_programSchema;
    return m_companySchema;
}

const Store::NameCache& Store::names() const
{
    if (m_transactionDepth > 0 && m_names.checkedInTransaction)
        return m_names;
    QStringList schemas{m_companySchema};
    if (m_hasCompany)
        schemas << m_programSchema;
    qint64 version = 0;
    for (const QString& statement : dialect::schemaVersion(m_engine, schemas)) {
        QSqlQuery q = run(statement);
        version = (version << 32) ^ (q.next() ? q.value(0).toLongLong() : 0);
    }
    if (version != m_names.version) {
        m_names = NameCache{};
        m_names.version = version;
    }
    m_names.checkedInTransaction = m_transactionDepth > 0;
    return m_names;
}

void Store::forgetNames() const
{
    m_names = NameCache{};
}

void Store::setTransactionDepth(int depth)
{
    m_transactionDepth = depth;
    m_names.checkedInTransaction = false;  // another user may change the schema between transactions
}

QStringList Store::tables(TableLocation location) const
{
    names();
    const int key = static_cast<int>(location);
    const auto cached = m_names.tables.constFind(key);
    if (cached != m_names.tables.cend())
        return cached.value();
    QStringList found;
    QSqlQuery q = run(dialect::listTables(m_engine, schemaFor(location)));
    while (q.next()) {
        const QString name = q.value(0).toString();
        if (m_engine != dialect::Engine::Postgres) {
            found << name;
            continue;
        }
        // PostgreSQL holds the names in lower case: the program sees the
        // layouts' spelling, as on SQLite; result columns are spelled by
        // their table (record.h)
        rememberPostgresTable(q.value(1).toUInt(), name);
        const auto description = catalog::describe(name);
        found << (description ? description->name : name);
    }
    m_names.tables.insert(key, found);
    return found;
}

QString Store::schemaOf(const QString& table) const
{
    const QString bare = withoutFileExtension(table);
    for (auto location : {TableLocation::Company, TableLocation::Program}) {
        if (location == TableLocation::Program && !m_hasCompany)
            break;
        if (tables(location).contains(bare, Qt::CaseInsensitive))
            return schemaFor(location);
    }
    return QString();
}

std::optional<QString> Store::storedTableName(const QString& name) const
{
    const QString bare = withoutFileExtension(name);
    for (auto location : {TableLocation::Company, TableLocation::Program}) {
        if (location == TableLocation::Program && !m_hasCompany)
            break;
        for (const auto& t : tables(location)) {
            if (t.compare(bare, Qt::CaseInsensitive) == 0)
                return t;
        }
    }
    return std::nullopt;
}

bool Store::tableExists(const QString& name) const
{
    return storedTableName(name).has_value();
}

QStringList Store::columns(const QString& table) const
{
    const auto stored = storedTableName(table);
    if (!stored)
        return {};
    const auto cached = m_names.columns.constFind(*stored);
    if (cached != m_names.columns.cend())
        return cached.value();
    QStringList found;
    QSqlQuery q = run(dialect::listColumns(m_engine, schemaOf(*stored), nativeName(*stored)));
    const int nameColumn = q.record().indexOf(QStringLiteral("name"));
    const auto description
        = m_engine == dialect::Engine::Postgres ? catalog::describe(*stored) : std::optional<TableDescription>();
    const int spelledColumn = q.record().indexOf(QStringLiteral("spelled"));
    while (q.next()) {
        const QString name = q.value(nameColumn).toString();
        if (isServersRowNumber(description, name))
            continue;
        const Field* f = description ? description->field(name) : nullptr;
        const QString spelled = spelledColumn >= 0 ? q.value(spelledColumn).toString() : QString();
        found << (f ? f->name : spelled.isEmpty() ? name : spelled);
        if (m_engine == dialect::Engine::Postgres && !f && !spelled.isEmpty())
            rememberPostgresSpelling(nativeName(*stored), name, spelled);
    }
    m_names.columns.insert(*stored, found);
    return found;
}

std::optional<QString> Store::storedColumnName(const QString& table, const QString& field) const
{
    for (const auto& c : columns(table)) {
        if (c.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    }
    return std::nullopt;
}

QString Store::quotedTable(const QString& name) const
{
    const auto stored = storedTableName(name);
    if (!stored)
        throw Error(QStringLiteral("Brak tabeli: %1.").arg(name));
    return dialect::quoteIdentifier(*stored);
}

QString Store::quotedColumn(const QString& table, const QString& field) const
{
    const auto stored = storedColumnName(table, field);
    if (!stored)
        throw Error(QStringLiteral("Tabela %1 nie ma pola %2.").arg(table, field));
    return dialect::quoteIdentifier(*stored);
}

void throwEngineError(int code, const QString& detail, const QString& databasePath)
{
    // a failed statement changes nothing, and the transaction around it
    // rolls back on the way out: the clerk may be told so
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        logDetail(databasePath, detail);
        throw Error(QStringLiteral("Dane firmy są w tej chwili zajęte przez innego użytkownika. Nic nie zostało "
                                   "zmienione - proszę spróbować jeszcze raz za chwilę."),
            Error::Kind::Busy);
    case SQLITE_FULL:
        logDetail(databasePath, detail);
        throw Error(QStringLiteral("Brak miejsca na dysku z danymi firmy. Nic nie zostało zmienione - proszę zwolnić "
                                   "miejsce i spróbować jeszcze raz."));
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        logDetail(databasePath, detail);
        throw Error(QStringLiteral("Błąd odczytu lub zapisu danych firmy na dysku. Nic nie zostało zmienione. "
                                   "Szczegóły zapisano w pliku zelbor.log."));
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        logDetail(databasePath, detail);
        throw Error(QStringLiteral("Baza danych firmy jest uszkodzona. Nic nie zostało zmienione. Proszę użyć "
                                   "\"Sprawdź dane\" albo odtworzyć kopię zapasową; szczegóły w pliku zelbor.log."));
    case SQLITE_CONSTRAINT:
        // a repeated key or a rule of the table: the engine's words name it
        logDetail(databasePath, detail);
        throw Error(
            QStringLiteral("Zapis odrzucony przez regułę danych (%1). Nic nie zostało zmienione.")
                .arg(detail.section(QLatin1Char('\n'), 0, 0).section(QStringLiteral(" Nie można"), 0, 0).trimmed()));
    default:
        qCWarning(log::db).noquote() << databasePath << detail;
        throw Error(QStringLiteral("Błąd bazy danych: %1").arg(detail));
    }
}

void Store::fail(const QSqlQuery& query, const QString& sql) const
{
    const QSqlError error = query.lastError();
    if (m_engine == dialect::Engine::Postgres)
        failOnServer(error.nativeErrorCode(), error.databaseText(), sql);
    const int code = engineCode(error, m_engine);
    if (code == SQLITE_READONLY && isReadOnly())
        throw Error::refused(
            QStringLiteral("Dane tej firmy są otwarte tylko do odczytu - zmiany nie zostały zapisane."));
    throwEngineError(code, error.text() + QStringLiteral("\n") + sql.simplified().left(300), m_path);
}

void Store::failOnServer(const QString& state, QString message, const QString& sql) const
{
    const int code = postgresCode(state);
    if (code == SQLITE_READONLY && isReadOnly())
        throw Error::refused(
            QStringLiteral("Dane tej firmy są otwarte tylko do odczytu - zmiany nie zostały zapisane."));
    // the server's own words without its "ERROR:" and the driver's note
    message = message.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (message.startsWith(QLatin1String("ERROR:")))
        message = message.mid(6).trimmed();
    throwEngineError(code, message + QStringLiteral("\n(%1)\n").arg(state) + sql.simplified().left(300), m_path);
}

void Store::copyRows(const QString& copy, const QByteArray& rows)
{
    pg_conn* connection = postgresHandle(database());
    if (!connection)
        throw Error(QStringLiteral("Zapis seryjny przez COPY wymaga serwera PostgreSQL."));
    // the state and words of a result, then the result let go
    auto failure = [](PGresult* result, pg_conn* c) {
        const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
        const QString words = QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(c));
        const QString code = QString::fromLatin1(state ? state : "08006");
        PQclear(result);
        return std::pair{code, words};
    };
    PGresult* started = PQexec(connection, copy.toUtf8().constData());
    if (PQresultStatus(started) != PGRES_COPY_IN) {
        const auto [state, words] = failure(started, connection);
        failOnServer(state, words, copy);
    }
    PQclear(started);
    const bool sent = PQputCopyData(connection, rows.constData(), static_cast<int>(rows.size())) == 1;
    PQputCopyEnd(connection, sent ? nullptr : "zapis przerwany");
    std::optional<std::pair<QString, QString>> error;
    while (PGresult* result = PQgetResult(connection)) {
        if (PQresultStatus(result) != PGRES_COMMAND_OK && !error)
            error = failure(result, connection);
        else
            PQclear(result);
    }
    if (error)
        failOnServer(error->first, error->second, copy);
}

namespace {

bool changesSchema(const QString& sql)
{
    const QString start = sql.trimmed().left(6).toUpper();
    return start.startsWith(QLatin1String("CREATE")) || start.startsWith(QLatin1String("ALTER"))
        || start.startsWith(QLatin1String("DROP")) || start.startsWith(QLatin1String("ATTACH"))
        || start.startsWith(QLatin1String("DETACH"));
}

}  // namespace

QSqlQuery Store::exec(const QString& sql, const QVariantList& params)
{
    if (m_engine != dialect::Engine::Postgres) {
        sendPending();
        return query(sql, params);
    }
    const bool definition = changesSchema(sql);
    if (definition)
        forgetNames();
    const QString text = translated(sql, params);
    sendPendingFor(definition ? QString() : text);
    return run(text);
}

// The rows held for the tables the statement names go first; the others
// keep gathering (a read of another table cannot see them).
void Store::sendPendingFor(const QString& text)
{
    sendDeferred();
    const auto pending = m_pending;
    m_pending.clear();  // sending runs statements itself
    for (PendingRows* rows : pending) {
        if (text.isEmpty() || text.contains(QLatin1Char('"') + rows->table() + QLatin1Char('"')))
            rows->send();
    }
    m_pending = pending;
}

QSqlQuery Store::execNative(const QString& sql)
{
    sendPending();
    if (changesSchema(sql))
        forgetNames();
    return run(sql);
}

void Store::gatherStatistics(const QStringList& tables)
{
    if (m_engine != dialect::Engine::Postgres)
        return;
    for (const QString& table : tables) {
        if (const auto stored = storedTableName(table))
            execNative(QStringLiteral("ANALYZE %1.%2")
                           .arg(dialect::quoteIdentifier(schemaOf(*stored)), nativeName(quotedTable(*stored))));
    }
}

void Store::sendDeferred()
{
    while (!m_deferred.isEmpty()) {
        const Deferred next = m_deferred.takeFirst();
        if (next.copyRows.isEmpty())
            run(next.sql);
        else
            copyRows(next.sql, next.copyRows);
    }
}

void Store::sendPending()
{
    sendDeferred();
    if (m_pending.isEmpty())
        return;
    const auto pending = m_pending;
    m_pending.clear();  // sending runs statements itself
    for (PendingRows* rows : pending)
        rows->send();
    m_pending = pending;
}

QSqlQuery Store::run(const QString& sql) const
{
    QSqlQuery q(database());
    // PostgreSQL's driver reads a forward-only result row by row from the
    // connection, and loses it when another statement runs meanwhile; the
    // program reads one table while it writes another, so every result is
    // read whole there
    q.setForwardOnly(m_engine != dialect::Engine::Postgres);
    if (!q.exec(sql))
        fail(q, sql);
    return q;
}

void Store::beginTransaction()
{
    sendPending();
    run(dialect::beginTransaction(m_engine));
    if (m_engine != dialect::Engine::Postgres || isReadOnly())
        return;
    try {
        run(dialect::postgresWriteLock(m_companySchema));
    } catch (...) {
        // a failed statement leaves PostgreSQL's transaction unusable
        QSqlQuery(database()).exec(dialect::rollbackTransaction());
        throw;
    }
}

const pg::Names& Store::knownNames() const
{
    names();
    if (!m_names.known.isEmpty())
        return m_names.known;
    pg::Names known;
    known.insert(QStringLiteral("main"), m_companySchema);
    known.insert(QString::fromLatin1(dialect::kProgramSchema), m_hasCompany ? m_programSchema : m_companySchema);
    QStringList schemas{m_companySchema};
    if (m_hasCompany)
        schemas << m_programSchema;
    QSet<QString> logical;
    QSet<QString> other;
    // every table's fields in one reading, kept for columns() as well
    QSqlQuery q = run(dialect::listAllColumns(schemas));
    QString table;
    std::optional<TableDescription> description;
    QString spelledTable;
    while (q.next()) {
        if (q.value(0).toString() != table) {
            table = q.value(0).toString();  // all in lower case there
            known.insert(table, table);
            description = catalog::describe(table);
            spelledTable = description ? description->name : table;
            m_names.columns.remove(spelledTable);
        }
        const QString column = q.value(1).toString();
        known.insert(column, column);
        if (isServersRowNumber(description, column))
            continue;
        const Field* f = description ? description->field(column) : nullptr;
        (f && f->type == FieldType::Logical ? logical : other).insert(column);
        const QString spelled = q.value(2).toString();
        m_names.columns[spelledTable] << (f ? f->name : spelled.isEmpty() ? column : spelled);
        if (!f && !spelled.isEmpty())
            rememberPostgresSpelling(table, column, spelled);
    }
    m_names.known = known;
    m_names.logical = logical - other;  // a name that is a number somewhere is left as it is
    return m_names.known;
}

QString Store::nativeName(const QString& name) const
{
    return m_engine == dialect::Engine::Postgres ? name.toLower() : name;
}

bool Store::knowsName(const QString& name) const
{
    return knownNames().contains(name.toLower());
}

QString Store::translated(const QString& sql, const QVariantList& params, const QVariantMap& named) const
{
    QVariantList values;
    values.reserve(params.size());
    for (const auto& p : params)
        values << storedValue(p);
    QVariantMap namedValues;
    for (auto it = named.cbegin(); it != named.cend(); ++it)
        namedValues.insert(it.key(), storedValue(it.value()));
    const pg::Names& known = knownNames();
    return pg::translate(sql, known, values, namedValues, m_names.logical);
}

QStringList Store::serverParts(const QString& sql) const
{
    const pg::Names& known = knownNames();
    return pg::translateParts(sql, known, m_names.logical);
}

// The store's own reading of the catalogue and the engine: no change to
// any data, so it may run from const members.
QSqlQuery Store::query(const QString& sql, const QVariantList& params) const
{
    if (m_engine == dialect::Engine::Postgres) {
        if (changesSchema(sql))
            forgetNames();
        return run(translated(sql, params));
    }
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (changesSchema(sql))
        forgetNames();
    if (!q.prepare(sql))
        fail(q, sql);
    for (const auto& p : params)
        q.addBindValue(storedValue(p));
    if (!q.exec())
        fail(q, sql);
    return q;
}

QSqlQuery Store::execNamed(const QString& sql, const QVariantMap& params)
{
    sendPending();
    if (m_engine == dialect::Engine::Postgres)
        return run(translated(sql, {}, params));
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        fail(q, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bindValue(QLatin1Char(':') + it.key(), storedValue(it.value()));
    if (!q.exec())
        fail(q, sql);
    return q;
}

QVariant Store::scalar(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = exec(sql, params);
    return q.next() ? q.value(0) : QVariant();
}

QVariant Store::queryValue(const QString& sql, const QVariantList& params) const
{
    QSqlQuery q = query(sql, params);
    return q.next() ? q.value(0) : QVariant();
}

namespace {

bool isNumberType(QMetaType::Type type)
{
    switch (type) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Bool: return true;
    default: return false;
    }
}

input::NumberRange rangeOf(FieldType type)
{
    switch (type) {
    case FieldType::ShortInt: return input::NumberRange::whole(-32768, 32767);
    case FieldType::LongInt:
    case FieldType::AutoInc: return input::NumberRange::whole(-2147483648.0, 2147483647.0);
    default: return {};
    }
}

// No text reaches a number or date column and no number is infinite or out
// of its field's range, whatever path the value took: text is read by the
// one input rule, anything it refuses is refused here with the field named.
QVariant checkedValue(const Field& field, const QVariant& value)
{
    if (isEmptyValue(value))
        return value;
    switch (field.type) {
    case FieldType::Number:
    case FieldType::LongInt:
    case FieldType::ShortInt:
    case FieldType::AutoInc: {
        const auto type = static_cast<QMetaType::Type>(value.typeId());
        std::optional<double> read;
        if (type == QMetaType::QString)
            read = input::number(field.name, value.toString(), rangeOf(field.type));
        else if (isNumberType(type))
            read = value.toDouble();
        else
            throw Error::refused(QStringLiteral("Pole %1: wartość nie jest liczbą.").arg(field.name));
        if (!read)
            return QVariant();
        const double number = *read;
        input::checkedNumber(field.name, number, rangeOf(field.type));
        if (field.type == FieldType::Number)
            return number;
        return static_cast<qint64>(number);
    }
    case FieldType::Date: {
        if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
            const QDate date = value.toDate();
            if (!input::isDateInRange(date))
                throw Error::refused(QStringLiteral("Pole %1: nieprawidłowa data.").arg(field.name));
            return date;
        }
        const std::optional<QDate> date = input::date(field.name, value.toString());
        return date ? QVariant(*date) : QVariant();
    }
    case FieldType::Logical: {
        // yes or no, kept as 1 or 0 in both stores
        if (value.typeId() != QMetaType::QString)
            return isNumberType(static_cast<QMetaType::Type>(value.typeId())) ? QVariant(value.toDouble() != 0 ? 1 : 0)
                                                                              : value;
        const QString text = value.toString().trimmed().toLower();
        for (const char* yes : {"1", "true", "t", "tak", "yes"}) {
            if (text == QLatin1String(yes))
                return 1;
        }
        for (const char* no : {"0", "false", "f", "nie", "no"}) {
            if (text == QLatin1String(no))
                return 0;
        }
        throw Error::refused(QStringLiteral("Pole %1: wartość musi być \"tak\" albo \"nie\".").arg(field.name));
    }
    default: return value;
    }
}

}  // namespace

QVariantMap Store::normalised(const QString& table, const QVariantMap& values) const
{
    const auto description = catalog::describe(table);
    const QStringList stored = columns(table);
    if (stored.isEmpty())
        throw Error(QStringLiteral("Brak tabeli: %1.").arg(table));
    QVariantMap result;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const auto column = std::find_if(stored.cbegin(), stored.cend(),
            [&](const QString& c) { return c.compare(it.key(), Qt::CaseInsensitive) == 0; });
        if (column == stored.cend())
            throw Error(QStringLiteral("Tabela %1 nie ma pola %2.").arg(table, it.key()));
        QVariant value = storedValue(it.value());
        const Field* field = description ? description->field(*column) : nullptr;
        if (field && field->type == FieldType::Alpha && value.typeId() == QMetaType::QString)
            value = value.toString().left(field->size);
        else if (field)
            value = checkedValue(*field, value);
        result.insert(*column, value);
    }
    return result;
}

qint64 Store::insert(const QString& table, const QVariantMap& values)
{
    const QVariantMap row = normalised(table, values);
    QStringList names;
    QStringList marks;
    QVariantList params;
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        names << dialect::quoteIdentifier(it.key());
        marks << QStringLiteral("?");
        params << it.value();
    }
    QString sql = names.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedTable(table))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(quotedTable(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    if (m_engine == dialect::Engine::Postgres) {
        // the number given to the row, where the table numbers its rows
        const auto description = catalog::describe(table);
        const Field* numbered = description ? dialect::numberedField(m_engine, *description) : nullptr;
        QString number;
        if (numbered)
            number = quotedColumn(table, numbered->name);
        else if (description && description->keptByRowNumber)
            number = dialect::quoteIdentifier(dialect::rowIdentifier());
        if (number.isEmpty()) {
            exec(sql, params);
            return 0;
        }
        sql += QStringLiteral(" RETURNING ") + number;
        QSqlQuery q = exec(sql, params);
        return q.next() ? q.value(0).toLongLong() : 0;
    }
    QSqlQuery q = exec(sql, params);
    return q.lastInsertId().toLongLong();
}

int Store::update(
    const QString& table, const QVariantMap& values, const QString& where, const QVariantList& whereParams)
{
    const QVariantMap row = normalised(table, values);
    if (row.isEmpty())
        return 0;
    QStringList sets;
    QVariantList params;
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        sets << dialect::quoteIdentifier(it.key()) + QStringLiteral(" = ?");
        params << it.value();
    }
    params << whereParams;
    QString sql = QStringLiteral("UPDATE %1 SET %2").arg(quotedTable(table), sets.join(QStringLiteral(", ")));
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return exec(sql, params).numRowsAffected();
}

QString Store::mapFileNames(const QString& sql) const
{
    QStringList known = tables(TableLocation::Company);
    if (m_hasCompany)
        known << tables(TableLocation::Program);
    return mapTableFileNames(sql, known);
}

QString Store::engineName() const
{
    QSqlQuery q = run(dialect::engineVersionQuery(m_engine));
    return dialect::engineName(m_engine) + QLatin1Char(' ') + (q.next() ? q.value(0).toString() : QString());
}

}  // namespace zelbor::db
