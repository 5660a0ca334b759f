#include "db/postgres_engine.h"

#include "common/error.h"
#include "db/native_handle.h"
#include "db/online_backup.h"
#include "db/pg_statement_check.h"
#include "db/server_password.h"
#include "db/sql_dialect.h"
#include "db/store.h"
#include "db/table_catalog.h"

#include <QSqlError>
#include <QSqlRecord>

#include <libpq-fe.h>
#include <sqlite3.h>

namespace zelbor::db {

using dialect::qualified;
using dialect::quoteIdentifier;
using dialect::textLiteral;

namespace {

// The tables, indexes and columns of the schemas, from the server's own catalogue.
const char* const kRelations = "FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace ";

QString literalList(const QStringList& values)
{
    QStringList literals;
    for (const auto& v : values)
        literals << textLiteral(v);
    return literals.join(QStringLiteral(", "));
}

// A failure's SQLSTATE as the SQLite result code that means the same to
// the clerk.
int clerksCode(const QString& state)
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

// What a program schema holds besides its tables so that the program's SQL
// runs there as on SQLite: the Polish and the case-insensitive collations
// and the few SQLite functions the program uses.
QStringList programSupport(const QString& programSchema)
{
    const QString s = quoteIdentifier(programSchema);
    auto function = [&](const char* signature, const char* returns, const char* body) {
        return QStringLiteral("CREATE OR REPLACE FUNCTION %1.%2 RETURNS %3 LANGUAGE sql IMMUTABLE AS $f$ %4 $f$")
            .arg(s, QLatin1String(signature), QLatin1String(returns), QLatin1String(body));
    };
    return {
        // Polish order, letter case aside, as the SQLite connection's
        // collation compares; NOCASE of SQLite's indexes.
        QStringLiteral("CREATE COLLATION IF NOT EXISTS %1.pl (provider = icu, locale = 'pl-PL-u-ks-level2', "
                       "deterministic = false)")
            .arg(s),
        QStringLiteral("CREATE COLLATION IF NOT EXISTS %1.nocase (provider = icu, locale = 'und-u-ks-level2', "
                       "deterministic = false)")
            .arg(s),
        function("julianday(date)", "double precision", "SELECT ($1 - DATE '2000-01-01') + 2451544.5"),
        function("julianday(text)", "double precision", "SELECT ($1::date - DATE '2000-01-01') + 2451544.5"),
        function("strftime(text, date)", "text",
            "SELECT to_char($2, replace(replace(replace($1, '%Y', 'YYYY'), '%m', 'MM'), '%d', 'DD'))"),
        // SQLite rounds halves away from zero, PostgreSQL's double rounds
        // them to even: the numeric rounding is SQLite's.
        function("round(double precision)", "double precision", "SELECT round($1::numeric)::double precision"),
        function(
            "round(double precision, integer)", "double precision", "SELECT round($1::numeric, $2)::double precision"),
        function("substr(date, integer)", "text", "SELECT substr($1::text, $2)"),
        function("substr(date, integer, integer)", "text", "SELECT substr($1::text, $2, $3)"),
        function("instr(text, text)", "integer", "SELECT strpos($1, $2)"),
        // NULLIF(field, '') of the program's SQL, for a field of any type
        function("zelbor_niepuste(anyelement)", "anyelement", "SELECT CASE WHEN $1::text = '' THEN NULL ELSE $1 END"),
        QStringLiteral("CREATE OR REPLACE FUNCTION %1.zelbor_numbers() RETURNS trigger LANGUAGE plpgsql AS $f$ "
                       "DECLARE seq text; top bigint; "
                       "BEGIN "
                       "seq := pg_get_serial_sequence(format('%I.%I', TG_TABLE_SCHEMA, TG_TABLE_NAME), TG_ARGV[0]); "
                       "EXECUTE format('SELECT max(%I) FROM %I.%I', TG_ARGV[0], TG_TABLE_SCHEMA, TG_TABLE_NAME) "
                       "INTO top; "
                       "IF top IS NOT NULL THEN PERFORM setval(seq, GREATEST(top, nextval(seq) - 1)); END IF; "
                       "RETURN NULL; END $f$")
            .arg(s),
    };
}

}  // namespace

const PostgresEngine& postgresEngine(const Store& store)
{
    const auto* engine = dynamic_cast<const PostgresEngine*>(&store.engine());
    if (!engine)
        throw Error(QStringLiteral("Ta operacja wymaga serwera PostgreSQL."));
    return *engine;
}

void PostgresEngine::open(Store& store, const ServerAddress& server) const
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), store.m_connectionName);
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
    QStringList path{quoteIdentifier(store.m_companySchema)};
    if (store.m_programSchema != store.m_companySchema)
        path << quoteIdentifier(store.m_programSchema);
    // our schemas before the server's own, so that the program's few SQLite
    // functions (round of a double) are found first
    for (const QString& setting :
        {QStringLiteral("SET standard_conforming_strings = on"), QStringLiteral("SET client_encoding = 'UTF8'"),
            QStringLiteral("SET DateStyle = ISO"), QStringLiteral("SET client_min_messages = warning"),
            QStringLiteral("SET lock_timeout = %1").arg(Store::kBusyTimeoutMs),
            QStringLiteral("SET search_path = %1, pg_catalog").arg(path.join(QStringLiteral(", ")))})
        store.run(setting);
    if (store.isReadOnly())
        store.run(QStringLiteral("SET default_transaction_read_only = on"));
}

bool PostgresEngine::has(Feature feature) const
{
    switch (feature) {
    case Feature::ServerTriggers:
    case Feature::BatchedRows:
    case Feature::ReadOnlyEverywhere:
    case Feature::AdvisoryLocks:
    case Feature::TransactionalRestore: return true;
    case Feature::UserDefinitions:
    case Feature::MergesPlainViews: return false;
    }
    return false;
}

const Field* PostgresEngine::numberedField(const TableDescription& table) const
{
    if (const Field* numbered = Engine::numberedField(table))
        return numbered;
    if (table.primaryKey.size() == 1) {
        // SQLite numbers a row whose lone whole-number key is left empty;
        // the server does so for an identity column
        const Field* key = table.field(table.primaryKey.first());
        if (key && key->type == FieldType::LongInt)
            return key;
    }
    return nullptr;
}

QString PostgresEngine::listTables(const QString& schema) const
{
    return QStringLiteral("SELECT c.relname AS name, c.oid %1WHERE n.nspname = %2 AND c.relkind IN ('r', 'p') "
                          "ORDER BY lower(c.relname)")
        .arg(QLatin1String(kRelations), textLiteral(schema));
}

QString PostgresEngine::listIndexes(const QString& schema, const QString& table) const
{
    // Indexes the server makes itself for keys are left alone.
    return QStringLiteral("SELECT i.relname AS name %1JOIN pg_catalog.pg_index x ON x.indrelid = c.oid "
                          "JOIN pg_catalog.pg_class i ON i.oid = x.indexrelid "
                          "WHERE n.nspname = %2 AND lower(c.relname) = lower(%3) AND NOT x.indisprimary "
                          "ORDER BY i.relname")
        .arg(QLatin1String(kRelations), textLiteral(schema), textLiteral(table));
}

QString PostgresEngine::listColumns(const QString& schema, const QString& table) const
{
    return QStringLiteral("SELECT a.attname AS name, col_description(c.oid, a.attnum) AS spelled "
                          "%1JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid "
                          "WHERE n.nspname = %2 AND c.relname = %3 AND a.attnum > 0 AND NOT a.attisdropped "
                          "ORDER BY a.attnum")
        .arg(QLatin1String(kRelations), textLiteral(schema), textLiteral(table));
}

QStringList PostgresEngine::schemaVersion(const QStringList& schemas) const
{
    return {QStringLiteral("SELECT COALESCE(sum(c.oid::int8 * 31 + c.relnatts), 0) + count(*) %1"
                           "WHERE n.nspname IN (%2)")
                .arg(QLatin1String(kRelations), literalList(schemas))};
}

void PostgresEngine::createSchema(Store& store) const
{
    store.execNative(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(quoteIdentifier(store.m_companySchema)));
    if (!store.hasCompany()) {
        for (const QString& statement : programSupport(store.m_programSchema))
            store.execNative(statement);
    }
    store.forgetNames();
}

bool PostgresEngine::schemaExists(const Store& store, const QString& schema) const
{
    return store
        .run(QStringLiteral("SELECT 1 FROM pg_catalog.pg_namespace WHERE nspname = %1").arg(pg::literal(schema)))
        .next();
}

QSqlQuery PostgresEngine::exec(Store& store, const QString& sql, const QVariantList& params) const
{
    const bool definition = dialect::changesSchema(sql);
    if (definition)
        store.forgetNames();
    const QString text = translated(store, sql, params);
    store.sendPendingFor(definition ? QString() : text);
    return store.run(text);
}

QSqlQuery PostgresEngine::query(const Store& store, const QString& sql, const QVariantList& params) const
{
    if (dialect::changesSchema(sql))
        store.forgetNames();
    return store.run(translated(store, sql, params));
}

QSqlQuery PostgresEngine::execNamed(Store& store, const QString& sql, const QVariantMap& params) const
{
    return store.run(translated(store, sql, {}, params));
}

void PostgresEngine::fail(const Store& store, const QSqlQuery& query, const QString& sql) const
{
    const QSqlError error = query.lastError();
    failOnServer(store, error.nativeErrorCode(), error.databaseText(), sql);
}

void PostgresEngine::failOnServer(const Store& store, const QString& state, QString message, const QString& sql)
{
    // the server's own words without its "ERROR:" and the driver's note
    message = message.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (message.startsWith(QLatin1String("ERROR:")))
        message = message.mid(6).trimmed();
    throwStoreError(
        store, clerksCode(state), message + QStringLiteral("\n(%1)\n").arg(state) + sql.simplified().left(300));
}

void PostgresEngine::copyRows(Store& store, const QString& copy, const QByteArray& rows)
{
    pg_conn* connection = postgresHandle(store.database());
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
        failOnServer(store, state, words, copy);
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
        failOnServer(store, error->first, error->second, copy);
}

void PostgresEngine::beginTransaction(Store& store) const
{
    store.run(QStringLiteral("BEGIN"));
    if (store.isReadOnly())
        return;
    // the company's advisory lock: writers of one company follow one
    // another as on SQLite
    try {
        store.run(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(%1))")
                      .arg(textLiteral(QStringLiteral("zelbor:") + store.m_companySchema)));
    } catch (...) {
        // a failed statement leaves the server's transaction unusable
        QSqlQuery(store.database()).exec(dialect::rollbackTransaction());
        throw;
    }
}

void PostgresEngine::gatherStatistics(Store& store, const QStringList& tables) const
{
    // the planner reads a table it takes for small many times slower
    for (const QString& table : tables) {
        if (const auto stored = store.storedTableName(table))
            store.execNative(
                QStringLiteral("ANALYZE %1.%2")
                    .arg(quoteIdentifier(store.schemaOf(*stored)), nativeName(store.quotedTable(*stored))));
    }
}

qint64 PostgresEngine::insert(Store& store, const QString& table, QString sql, const QVariantList& params) const
{
    // the number given to the row, where the table numbers its rows
    const auto description = catalog::describe(table);
    const Field* numbered = description ? numberedField(*description) : nullptr;
    QString number;
    if (numbered)
        number = store.quotedColumn(table, numbered->name);
    else if (description && description->keptByRowNumber)
        number = quoteIdentifier(dialect::rowIdentifier());
    if (number.isEmpty()) {
        store.exec(sql, params);
        return 0;
    }
    sql += QStringLiteral(" RETURNING ") + number;
    QSqlQuery q = store.exec(sql, params);
    return q.next() ? q.value(0).toLongLong() : 0;
}

QString PostgresEngine::listedTable(const QSqlQuery& row) const
{
    // the program sees the layouts' spelling, as on SQLite; result columns
    // are spelled by their table (record.h)
    const QString name = row.value(0).toString();
    rememberPostgresTable(row.value(1).toUInt(), name);
    const auto description = catalog::describe(name);
    return description ? description->name : name;
}

std::optional<TableDescription> PostgresEngine::columnLayout(const QString& table) const
{
    return catalog::describe(table);
}

void PostgresEngine::rememberSpelling(const QString& table, const QString& column, const QString& spelled) const
{
    rememberPostgresSpelling(table, column, spelled);
}

void PostgresEngine::backup(Store& store, const QString& temporary, int) const
{
    backupFromServer(store, temporary);
}

void PostgresEngine::restore(Store& store, const QString& sourcePath, int) const
{
    restoreOnServer(store, sourcePath);
}

StatementAccess PostgresEngine::checkStatement(Store& store, const QString& sql, const StatementPolicy& policy) const
{
    return checkOnServer(store, sql, policy);
}

const PostgresEngine::Known& PostgresEngine::known(const Store& store) const
{
    const qint64 version = store.names().version;
    if (m_known.version == version && !m_known.names.isEmpty())
        return m_known;
    Known known;
    known.version = version;
    known.names.insert(QStringLiteral("main"), store.m_companySchema);
    known.names.insert(QString::fromLatin1(dialect::kProgramSchema),
        store.hasCompany() ? store.m_programSchema : store.m_companySchema);
    QStringList schemas{store.m_companySchema};
    if (store.hasCompany())
        schemas << store.m_programSchema;
    QSet<QString> other;
    // every table's fields in one reading, kept for the store's columns() as well
    QSqlQuery q = store.run(QStringLiteral("SELECT c.relname, a.attname, col_description(c.oid, a.attnum) %1"
                                           "JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid WHERE n.nspname IN "
                                           "(%2) AND c.relkind IN ('r', 'p') AND a.attnum > 0 AND NOT a.attisdropped "
                                           "ORDER BY n.nspname, c.relname, a.attnum")
                                .arg(QLatin1String(kRelations), literalList(schemas)));
    QString table;
    std::optional<TableDescription> description;
    QString spelledTable;
    auto& columns = store.m_names.columns;
    while (q.next()) {
        if (q.value(0).toString() != table) {
            table = q.value(0).toString();  // all in lower case there
            known.names.insert(table, table);
            description = catalog::describe(table);
            spelledTable = description ? description->name : table;
            columns.remove(spelledTable);
        }
        const QString column = q.value(1).toString();
        known.names.insert(column, column);
        if (Store::isServersRowNumber(description, column))
            continue;
        const Field* f = description ? description->field(column) : nullptr;
        (f && f->type == FieldType::Logical ? known.logical : other).insert(column);
        const QString spelled = q.value(2).toString();
        columns[spelledTable] << (f ? f->name : spelled.isEmpty() ? column : spelled);
        if (!f && !spelled.isEmpty())
            rememberPostgresSpelling(table, column, spelled);
    }
    known.logical -= other;  // a name that is a number somewhere is left as it is
    m_known = known;
    return m_known;
}

QString PostgresEngine::translated(
    const Store& store, const QString& sql, const QVariantList& params, const QVariantMap& named) const
{
    QVariantList values;
    values.reserve(params.size());
    for (const auto& p : params)
        values << storedValue(p);
    QVariantMap namedValues;
    for (auto it = named.cbegin(); it != named.cend(); ++it)
        namedValues.insert(it.key(), storedValue(it.value()));
    const Known& names = known(store);
    return pg::translate(sql, names.names, values, namedValues, names.logical);
}

QStringList PostgresEngine::translatedParts(const Store& store, const QString& sql) const
{
    const Known& names = known(store);
    return pg::translateParts(sql, names.names, names.logical);
}

bool PostgresEngine::knowsName(const Store& store, const QString& name) const
{
    return known(store).names.contains(name.toLower());
}

QString PostgresEngine::textType(const Field&) const
{
    // the server would refuse a longer text the program's SQL writes, so it
    // holds what SQLite holds
    return QStringLiteral("VARCHAR");
}

QString PostgresEngine::logicalType() const
{
    // BOOLEAN takes no 1 and 0: the values the program writes (1, 0 or
    // empty) are kept as small numbers
    return QStringLiteral("SMALLINT");
}

QString PostgresEngine::numberedKeyColumn() const
{
    return QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
}

QString PostgresEngine::indexName(const QString&, const TableDescription& table, const Index& index) const
{
    return quoteIdentifier(nativeName(dialect::storedIndexName(table.name, index.name)));
}

QString PostgresEngine::indexedTable(const QString& schema, const TableDescription& table) const
{
    return qualified(schema, nativeName(table.name));
}

QStringList PostgresEngine::extraColumns(const TableDescription& table, const Field* numbered) const
{
    // a dictionary kept by its row number gets the server's own
    if (table.keptByRowNumber && !numbered && table.primaryKey.isEmpty())
        return {quoteIdentifier(dialect::rowIdentifier()) + QStringLiteral(" BIGINT GENERATED BY DEFAULT AS IDENTITY")};
    return {};
}

QStringList PostgresEngine::afterCreate(const QString& schema, const QString& table, const Field* numberedKey) const
{
    if (!numberedKey)
        return {};
    // Rows copied in with their numbers (a new company, a migration) move
    // the counter past them, as SQLite's AUTOINCREMENT does.
    return {QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 FOR EACH STATEMENT "
                           "EXECUTE FUNCTION zelbor_numbers(%3)")
                .arg(quoteIdentifier(table + QStringLiteral(".numery")), qualified(schema, table),
                    textLiteral(nativeName(numberedKey->name)))};
}

QStringList PostgresEngine::afterAddColumn(const QString& target, const Field& field) const
{
    // the field's spelling, kept where the store lists it from
    return {QStringLiteral("COMMENT ON COLUMN %1.%2 IS %3")
                .arg(target, quoteIdentifier(nativeName(field.name)), textLiteral(field.name))};
}

}  // namespace zelbor::db
