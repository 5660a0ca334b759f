/*
 * Keeps one named Qt connection per store and hands what differs between SQLite and PostgreSQL to
 * the engine chosen by the open functions: a company file with the program file attached, the
 * program file alone, or server schemas. Table and column names are cached and reused for as long
 * as the schema's version stays the same. Rows given to insert and update are first normalised
 * against the table's description: names get their stored spelling, texts are cut to width, and
 * numbers, dates and yes/no values are checked. Engine failure codes become Polish messages for
 * the clerk, with the detail logged beside the data. Bulk rows held by writers are sent before
 * every other write, transaction start and native statement.
 */
#include "db/store.h"

#include "common/error.h"
#include "common/input_rule.h"
#include "common/program_log.h"
#include "db/native_handle.h"
#include "db/period_tables.h"
#include "db/postgres_engine.h"
#include "db/sql_dialect.h"
#include "db/sql_names.h"
#include "db/sqlite_engine.h"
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

#include <sqlite3.h>

namespace zelbor::db {

namespace {

// Names come from one process-wide atomic counter, so every store gets a distinct registration
// ("DANE#0", "DANE#1", ...) even when stores are opened from several threads.
QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("DANE#%1").arg(counter.fetchAndAddRelaxed(1));
}

// What the clerk is told instead of the engine's English, with the detail
// kept in the log beside the data.
void logDetail(const QString& databasePath, const QString& detail)
{
    // Every detail goes to the Qt log category; only a store with a path also gets the file entry.
    qCWarning(log::db).noquote() << databasePath << detail;
    if (databasePath.isEmpty())
        return;  // a database without a file has no folder to keep a log in
    // zelbor.log sits in the folder of m_path; if it cannot be opened, the detail survives only in
    // the category log.
    QFile log(QFileInfo(databasePath).dir().filePath(QStringLiteral("zelbor.log")));
    if (log.open(QIODevice::Append | QIODevice::Text))
        log.write((QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') + detail + QLatin1Char('\n'))
                      .toUtf8());
}

}  // namespace

// False when the table has no description, so every column of an undescribed table is listed and
// handled as a field.
bool Store::isServersRowNumber(const std::optional<TableDescription>& table, const QString& column)
{
    return table && table->keptByRowNumber && column == dialect::rowIdentifier();
}

Store::Store(QString connectionName, Access access, bool hasCompany)
    : m_connectionName(std::move(connectionName)), m_access(access), m_hasCompany(hasCompany)
{
}

// The inner block destroys the QSqlDatabase handle before removeDatabase, which Qt requires to
// drop the connection without a warning about it still being in use.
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
    // The store exists before its engine because the engine opens the connection under the store's
    // name; if open or attach throws, the unique_ptr destroys the store and its engine.
    std::unique_ptr<Store> store(new Store(nextConnectionName(), access, true));
    auto* engine = new SqliteEngine;
    store->m_engine.reset(engine);
    engine->open(*store, companyDatabase);
    engine->attachProgram(*store, programDatabase);
    return store;
}

std::unique_ptr<Store> Store::openProgram(const QString& programDatabase, Access access)
{
    std::unique_ptr<Store> store(new Store(nextConnectionName(), access, false));
    auto* engine = new SqliteEngine;
    store->m_engine.reset(engine);
    engine->open(*store, programDatabase);
    return store;
}

std::unique_ptr<Store> Store::openServer(
    const ServerAddress& server, const QString& companySchema, Access access, const QString& logFolder)
{
    // Without a company schema the program schema serves as the company one, and hasCompany stays
    // false, so every lookup searches that one schema.
    std::unique_ptr<Store> store(new Store(nextConnectionName(), access, !companySchema.isEmpty()));
    store->m_companySchema = companySchema.isEmpty() ? server.programSchema() : companySchema;
    store->m_programSchema = server.programSchema();
    // the log is kept in the company's folder, as beside a database file
    store->m_path = logFolder.isEmpty() ? QString() : logFolder + QStringLiteral("/postgresql");
    auto* engine = new PostgresEngine;
    store->m_engine.reset(engine);
    engine->open(*store, server);
    return store;
}

bool Store::schemaExists(const QString& schema) const
{
    return m_engine->schemaExists(*this, schema);
}

void Store::createSchema()
{
    m_engine->createSchema(*this);
}

void Store::dropPrefixedSchemas(const ServerAddress& server)
{
    // An empty prefix would match every schema, since left(nspname, 0) equals the empty literal.
    if (server.prefix.isEmpty())
        throw Error::refused(QStringLiteral("Bez przedrostka schematów nie usuwa się niczego."));
    // A throwaway store on the program schema, closed when the function returns.
    auto store = openServer(server, QString(), Access::ReadWrite, QString());
    QStringList schemas;
    QSqlQuery q
        = store->execNative(QStringLiteral("SELECT nspname FROM pg_catalog.pg_namespace WHERE left(nspname, %1) = %2")
                                .arg(server.prefix.size())
                                .arg(pg::literal(server.prefix)));
    // All names are read before the first DROP, so the connection is not reading the listing while
    // it drops schemas.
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
    // On a program-only store the program's tables live in the company schema ("main" on SQLite).
    if (location == TableLocation::Program && m_hasCompany)
        return m_programSchema;
    return m_companySchema;
}

const Store::NameCache& Store::names() const
{
    // Inside a transaction, once the version has been checked, the cache is returned without
    // querying the engine.
    if (m_transactionDepth > 0 && m_names.checkedInTransaction)
        return m_names;
    QStringList schemas{m_companySchema};
    if (m_hasCompany)
        schemas << m_programSchema;
    qint64 version = 0;
    // The engine gives one version statement per schema; each result is folded in by shifting 32
    // bits and xoring. Versions 5 and 7 give (5 << 32) ^ 7. A schema that returns no row counts as
    // 0.
    for (const QString& statement : m_engine->schemaVersion(schemas)) {
        QSqlQuery q = run(statement);
        version = (version << 32) ^ (q.next() ? q.value(0).toLongLong() : 0);
    }
    // Any change of version drops every cached table and column list; the cache starts at -1.
    if (version != m_names.version) {
        m_names = NameCache{};
        m_names.version = version;
    }
    // Set only inside a transaction; outside one, every call reads the version again.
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
    // Clearing the flag makes the next names() call read the version again, at any depth.
    m_names.checkedInTransaction = false;  // another user may change the schema between transactions
}

QStringList Store::tables(TableLocation location) const
{
    // Called for its effect alone: a changed schema empties the cache before the lookup below.
    names();
    const int key = static_cast<int>(location);
    const auto cached = m_names.tables.constFind(key);
    if (cached != m_names.tables.cend())
        return cached.value();
    QStringList found;
    QSqlQuery q = run(m_engine->listTables(schemaFor(location)));
    while (q.next())
        found << m_engine->listedTable(q);
    m_names.tables.insert(key, found);
    return found;
}

QString Store::schemaOf(const QString& table) const
{
    // The file extension is dropped and case is ignored; a name present in both schemas resolves
    // to the company's.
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
        // Returns the catalogue's own spelling, so callers can quote it exactly.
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
    // This lookup goes through tables() and names(), so a stale column cache is already cleared
    // before it is consulted.
    const auto stored = storedTableName(table);
    if (!stored)
        return {};
    const auto cached = m_names.columns.constFind(*stored);
    if (cached != m_names.columns.cend())
        return cached.value();
    QStringList found;
    QSqlQuery q = run(m_engine->listColumns(schemaOf(*stored), nativeName(*stored)));
    // The listing may or may not carry a "spelled" column; indexOf gives -1 when it is absent, and
    // then only raw names are used.
    const int nameColumn = q.record().indexOf(QStringLiteral("name"));
    const auto description = m_engine->columnLayout(*stored);
    const int spelledColumn = q.record().indexOf(QStringLiteral("spelled"));
    while (q.next()) {
        const QString name = q.value(nameColumn).toString();
        if (isServersRowNumber(description, name))
            continue;
        const Field* f = description ? description->field(name) : nullptr;
        const QString spelled = spelledColumn >= 0 ? q.value(spelledColumn).toString() : QString();
        // The description's field name wins, then the engine's spelling, then the raw name. A
        // server column "nazwa" described as field "Nazwa" is listed as "Nazwa".
        found << (f ? f->name : spelled.isEmpty() ? name : spelled);
        // The spelling is handed to the engine only for columns the description does not cover.
        if (!f && !spelled.isEmpty())
            m_engine->rememberSpelling(nativeName(*stored), name, spelled);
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
    // Refusing unknown names means a name taken from data reaches SQL only in a spelling the
    // catalogue holds, and quoted.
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
        // Only the detail's first line is shown, cut before " Nie można" and trimmed: "UNIQUE
        // constraint failed: T.K\n..." shows "UNIQUE constraint failed: T.K".
        throw Error(
            QStringLiteral("Zapis odrzucony przez regułę danych (%1). Nic nie zostało zmienione.")
                .arg(detail.section(QLatin1Char('\n'), 0, 0).section(QStringLiteral(" Nie można"), 0, 0).trimmed()));
    default:
        // Other codes are logged only to the category, not to zelbor.log, and the clerk sees the
        // raw detail.
        qCWarning(log::db).noquote() << databasePath << detail;
        throw Error(QStringLiteral("Błąd bazy danych: %1").arg(detail));
    }
}

void throwStoreError(const Store& store, int code, const QString& detail)
{
    // SQLITE_READONLY from a store opened read-write is not treated as a refusal; it falls through
    // to the generic database error.
    if (code == SQLITE_READONLY && store.isReadOnly())
        throw Error::refused(
            QStringLiteral("Dane tej firmy są otwarte tylko do odczytu - zmiany nie zostały zapisane."));
    throwEngineError(code, detail, store.databasePath());
}

void Store::copyRows(const QString& copy, const QByteArray& rows)
{
    // Goes to PostgreSQL's path whatever engine this store has.
    PostgresEngine::copyRows(*this, copy, rows);
}

QString Store::serverText(const QString& sql, const QVariantList& values) const
{
    return postgresEngine(*this).translated(*this, sql, values);
}

QStringList Store::serverParts(const QString& sql) const
{
    return postgresEngine(*this).translatedParts(*this, sql);
}

bool Store::knowsName(const QString& name) const
{
    return postgresEngine(*this).knowsName(*this, name);
}

QSqlQuery Store::exec(const QString& sql, const QVariantList& params)
{
    return m_engine->exec(*this, sql, params);
}

// The rows held for the tables the statement names go first; the others
// keep gathering (a read of another table cannot see them).
void Store::sendPendingFor(const QString& text)
{
    // Deferred statements go first, whatever the text names.
    sendDeferred();
    // The list is restored after sending, so the writers stay registered for their next batch.
    const auto pending = m_pending;
    m_pending.clear();  // sending runs statements itself
    for (PendingRows* rows : pending) {
        // A match needs the name in double quotes exactly as table() returns it; an empty text
        // sends every writer.
        if (text.isEmpty() || text.contains(QLatin1Char('"') + rows->table() + QLatin1Char('"')))
            rows->send();
    }
    m_pending = pending;
}

QSqlQuery Store::execNative(const QString& sql)
{
    sendPending();
    // A statement that changes the schema drops the name cache before it runs, so the next lookup
    // reads the catalogue afresh.
    if (dialect::changesSchema(sql))
        forgetNames();
    return run(sql);
}

void Store::gatherStatistics(const QStringList& tables)
{
    m_engine->gatherStatistics(*this, tables);
}

void Store::sendDeferred()
{
    // Statements go in the order they were deferred; each is removed before it runs, so if one
    // throws, only those after it remain.
    while (!m_deferred.isEmpty()) {
        const Deferred next = m_deferred.takeFirst();
        if (next.copyRows.isEmpty())
            run(next.sql);
        else
            PostgresEngine::copyRows(*this, next.sql, next.copyRows);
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
    // Forward-only when the engine reads row by row; otherwise the query can seek.
    q.setForwardOnly(m_engine->readsRowByRow());
    if (!q.exec(sql))
        m_engine->fail(*this, q, sql);
    return q;
}

void Store::beginTransaction()
{
    // Held rows go out before the transaction opens, as they do before every write.
    sendPending();
    m_engine->beginTransaction(*this);
}

QString Store::nativeName(const QString& name) const
{
    return m_engine->nativeName(name);
}

// The store's own reading of the catalogue and the engine: no change to
// any data, so it may run from const members.
QSqlQuery Store::query(const QString& sql, const QVariantList& params) const
{
    return m_engine->query(*this, sql, params);
}

QSqlQuery Store::execNamed(const QString& sql, const QVariantMap& params)
{
    sendPending();
    return m_engine->execNamed(*this, sql, params);
}

QVariant Store::scalar(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = exec(sql, params);
    // The first column of the first row, or an invalid QVariant when there are no rows.
    return q.next() ? q.value(0) : QVariant();
}

QVariant Store::queryValue(const QString& sql, const QVariantList& params) const
{
    QSqlQuery q = query(sql, params);
    // Like scalar, but through the const query path, which sends no held rows first.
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
    // Only the integer types get bounds; Number and every other type get a default range.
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
    // Empty values pass unchanged for every field type.
    if (isEmptyValue(value))
        return value;
    switch (field.type) {
    case FieldType::Number:
    case FieldType::LongInt:
    case FieldType::ShortInt:
    case FieldType::AutoInc: {
        const auto type = static_cast<QMetaType::Type>(value.typeId());
        std::optional<double> read;
        // Text goes through the input rule with the field's range; a result of nullopt is stored
        // as an empty value.
        if (type == QMetaType::QString)
            read = input::number(field.name, value.toString(), rangeOf(field.type));
        else if (isNumberType(type))
            read = value.toDouble();
        else
            throw Error::refused(QStringLiteral("Pole %1: wartość nie jest liczbą.").arg(field.name));
        if (!read)
            return QVariant();
        const double number = *read;
        // Values that did not come as text are checked against the range here as well.
        input::checkedNumber(field.name, number, rangeOf(field.type));
        if (field.type == FieldType::Number)
            return number;
        // The cast drops any fraction left after the check: 3.7 is stored as 3.
        return static_cast<qint64>(number);
    }
    case FieldType::Date: {
        // A date-time keeps only its date.
        if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
            const QDate date = value.toDate();
            if (!input::isDateInRange(date))
                throw Error::refused(QStringLiteral("Pole %1: nieprawidłowa data.").arg(field.name));
            return date;
        }
        // Any other type is read as text by the date rule.
        const std::optional<QDate> date = input::date(field.name, value.toString());
        return date ? QVariant(*date) : QVariant();
    }
    case FieldType::Logical: {
        // yes or no, kept as 1 or 0 in both stores
        if (value.typeId() != QMetaType::QString)
            return isNumberType(static_cast<QMetaType::Type>(value.typeId())) ? QVariant(value.toDouble() != 0 ? 1 : 0)
                                                                              : value;
        // Trimmed and lower-cased first, so " TAK " gives 1.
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
    // An empty column list is taken to mean the table does not exist.
    if (stored.isEmpty())
        throw Error(QStringLiteral("Brak tabeli: %1.").arg(table));
    QVariantMap result;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // Keys are matched to columns ignoring case, and the result uses the stored spelling, so
        // "nazwa" given for column "Nazwa" is keyed "Nazwa".
        const auto column = std::find_if(stored.cbegin(), stored.cend(),
            [&](const QString& c) { return c.compare(it.key(), Qt::CaseInsensitive) == 0; });
        if (column == stored.cend())
            throw Error(QStringLiteral("Tabela %1 nie ma pola %2.").arg(table, it.key()));
        // storedValue runs before any check, so empty text reaches checkedValue already as an
        // empty value.
        QVariant value = storedValue(it.value());
        const Field* field = description ? description->field(*column) : nullptr;
        // Text in an Alpha field is cut to the field's size; fields missing from the description
        // are kept after storedValue alone.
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
    // An empty map inserts a row of defaults; the result is whatever the engine's insert returns.
    QString sql = names.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedTable(table))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(quotedTable(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    return m_engine->insert(*this, table, sql, params);
}

int Store::update(
    const QString& table, const QVariantMap& values, const QString& where, const QVariantList& whereParams)
{
    const QVariantMap row = normalised(table, values);
    // Nothing to set returns 0 without touching the database.
    if (row.isEmpty())
        return 0;
    QStringList sets;
    QVariantList params;
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        sets << dialect::quoteIdentifier(it.key()) + QStringLiteral(" = ?");
        params << it.value();
    }
    // Where-values follow the set values, matching the order of the placeholders in the statement.
    params << whereParams;
    QString sql = QStringLiteral("UPDATE %1 SET %2").arg(quotedTable(table), sets.join(QStringLiteral(", ")));
    // An empty where updates every row of the table.
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return exec(sql, params).numRowsAffected();
}

QString Store::mapFileNames(const QString& sql) const
{
    // The known names are the company's tables, plus the program's when a company is open.
    QStringList known = tables(TableLocation::Company);
    if (m_hasCompany)
        known << tables(TableLocation::Program);
    return mapTableFileNames(sql, known);
}

QString Store::engineName() const
{
    QSqlQuery q = run(m_engine->versionQuery());
    // The engine's name, a space and its version text; the version is empty when the query returns
    // no row.
    return m_engine->name() + QLatin1Char(' ') + (q.next() ? q.value(0).toString() : QString());
}

}  // namespace zelbor::db
