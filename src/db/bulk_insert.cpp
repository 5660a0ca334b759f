/*
 * Writes many rows into one table, changes many rows by key, or reads many rows, choosing the path
 * by the store's engine. When the engine has BatchedRows, a ServerRows object collects inserted
 * rows as COPY text and updates as VALUES batches. It sends them through the store once a row
 * count is reached, and writing kinds are registered with holdPending. Otherwise one SQLite
 * statement is prepared once, then bound and stepped for each row. BulkUpdate and BulkRead reuse
 * the same constructor and members. The destructor defers unsent rows to the store's next
 * statement unless an exception is unwinding.
 */
#include "db/bulk_insert.h"

#include "common/error.h"
#include "db/native_handle.h"
#include "db/pg_translate.h"
#include "db/record.h"
#include "db/sql_dialect.h"
#include "db/store.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QSqlDriver>
#include <QSqlRecord>

#include <exception>
#include <utility>

#include <sqlite3.h>

namespace zelbor::db {

namespace {

sqlite3* handleOf(Store& store)
{
    return requireSqliteHandle(store.database(), QStringLiteral("Zapis seryjny wymaga bazy SQLite."));
}

}  // namespace

namespace {

// The stored name of each column, checked against the table.
QStringList storedColumns(Store& store, const QString& table, const QStringList& columns)
{
    // An empty column list is taken to mean the table does not exist.
    const QStringList present = store.columns(table);
    if (present.isEmpty())
        throw Error(QStringLiteral("Brak tabeli: %1.").arg(table));
    QStringList quoted;
    for (const auto& column : columns) {
        // The match ignores case, but the table's own spelling is what gets quoted: a caller's
        // "nazwisko" finds and quotes the stored "NAZWISKO".
        const auto found = std::find_if(present.cbegin(), present.cend(),
            [&](const QString& p) { return p.compare(column, Qt::CaseInsensitive) == 0; });
        if (found == present.cend())
            throw Error(QStringLiteral("Tabela %1 nie ma pola %2.").arg(table, column));
        quoted << dialect::quoteIdentifier(*found);
    }
    return quoted;
}

// How a bulk update reaches the server: each batch is one statement,
// UPDATE t SET a = v.c1, ... FROM (VALUES ...) v WHERE t.key = v.k, the
// values written as texts and cast to the column's type (a column whose
// values are all empty would otherwise be taken for text).
struct ServerUpdate {
    QString head;  // "UPDATE t AS t SET ... FROM (VALUES "
    QString tail;  // ") AS v(...) WHERE ..."
};

// Builds the two halves around a batch's VALUES rows. The types come from pg_attribute, so each
// v.cN and v.k is cast to its column's declared type. With columns a, b and key id, the head reads
// "UPDATE s.t AS t SET a = v.c0::type, b = v.c1::type FROM (VALUES " and the tail reads ") AS
// v(c0, c1, k) WHERE t.id = v.k::type".
ServerUpdate serverUpdate(Store& store, const QString& table, const QStringList& quotedColumns, const QString& key)
{
    const QString qualified = dialect::quoteIdentifier(store.schemaOf(table)) + QLatin1Char('.')
        + store.nativeName(store.quotedTable(table));
    QHash<QString, QString> types;
    QSqlQuery q = store.exec(QStringLiteral("SELECT a.attname, format_type(a.atttypid, a.atttypmod) "
                                            "FROM pg_catalog.pg_attribute a WHERE a.attrelid = ?::regclass "
                                            "AND a.attnum > 0 AND NOT a.attisdropped"),
        {qualified});
    while (q.next())
        types.insert(q.value(0).toString(), q.value(1).toString());
    auto cast = [&](const QString& quoted) -> QString {
        const QString native = store.nativeName(quoted);
        // mid(1, size - 2) strips the quote marks around the native name to match attname; a
        // column not found in the catalogue is cast to text.
        return QStringLiteral("::") + types.value(native.mid(1, native.size() - 2), QStringLiteral("text"));
    };
    QStringList sets;
    QStringList names;
    for (int i = 0; i < quotedColumns.size(); ++i) {
        sets << QStringLiteral("%1 = v.c%2%3")
                    .arg(store.nativeName(quotedColumns.at(i)))
                    .arg(i)
                    .arg(cast(quotedColumns.at(i)));
        names << QStringLiteral("c%1").arg(i);
    }
    // The key is the last name because addUpdated takes the key from the last value of each row.
    names << QStringLiteral("k");
    return {QStringLiteral("UPDATE %1 AS t SET %2 FROM (VALUES ").arg(qualified, sets.join(QStringLiteral(", "))),
        QStringLiteral(") AS v(%1) WHERE t.%2 = v.k%3")
            .arg(names.join(QStringLiteral(", ")), store.nativeName(key), cast(key))};
}

}  // namespace

// On PostgreSQL: rows written are gathered in COPY's text form and go to
// the server through one COPY (an update: one UPDATE of a batch) when
// enough are there or before the store's next statement; a read runs as
// the store's query.
struct BulkInsert::ServerRows : Store::PendingRows {
    // A collected insert is sent after 5000 rows and an update batch after 500, so memory and
    // statement size stay bounded.
    static constexpr int kRowsPerCopy = 5000;
    static constexpr int kRowsPerBatch = 500;

    ServerRows(Store& s, Kind k, QString statement, QString tableName = QString())
        : store(s), kind(k), sql(std::move(statement)), name(std::move(tableName))
    {
        // A read writes nothing, so only inserts and updates are held as the store's pending rows.
        if (kind != Kind::Read)
            store.holdPending(this);
    }
    ~ServerRows() override { store.releasePending(this); }

    void add(const QVariantList& values, int columns)
    {
        if (kind == Kind::Insert)
            addCopied(values, columns);
        else
            addUpdated(values, columns);
        // The count includes the row just added, so the 5000th insert or 500th update sends at
        // once.
        if (++rows >= (kind == Kind::Insert ? kRowsPerCopy : kRowsPerBatch))
            send();
    }

    void addCopied(const QVariantList& values, int columns)
    {
        for (int i = 0; i < columns; ++i) {
            if (i > 0)
                copied += '\t';
            // Values missing past the end of the list are written as nulls. Columns are
            // tab-separated and each row ends with a newline.
            pg::appendCopyText(copied, storedValue(i < values.size() ? values.at(i) : QVariant()));
        }
        copied += '\n';
    }

    // One row of the batch's VALUES, every value as a text (cast where it
    // is used). A key met again in the batch sends the batch first: one
    // UPDATE changes a row once, the later change must win.
    void addUpdated(const QVariantList& values, int columns)
    {
        QString row;
        for (int i = 0; i < columns; ++i) {
            row += (i == 0 ? QStringLiteral("(") : QStringLiteral(", "))
                + pg::quotedLiteral(storedValue(i < values.size() ? values.at(i) : QVariant()));
        }
        row += QLatin1Char(')');
        // The key is the value at position columns - 1, the last parameter.
        const QVariant key = columns > 0 && columns <= values.size() ? values.at(columns - 1) : QVariant();
        // Example: keys 7, 9, 7 send the rows for 7 and 9 first. The second 7 then starts a fresh
        // batch, and add's counter makes rows 1.
        if (batchKeys.contains(key.toString()))
            send();
        batchKeys.insert(key.toString());
        if (!gathered.isEmpty())
            gathered += QStringLiteral(", ");
        gathered += row;
    }

    QString updateStatement() const { return update.head + gathered + update.tail; }

    void send() override
    {
        // Nothing collected means no statement is issued.
        if (rows == 0)
            return;
        rows = 0;
        if (kind == Kind::Insert) {
            // std::exchange hands the buffer over and leaves copied empty for the next rows.
            store.copyRows(sql, std::exchange(copied, QByteArray()));
            return;
        }
        // The statement is built before gathered and batchKeys are cleared.
        const QString statement = updateStatement();
        gathered.clear();
        batchKeys.clear();
        store.execNative(statement);
    }

    // the rows not sent yet go with the store's next statement
    void defer()
    {
        if (rows == 0)
            return;
        if (kind == Kind::Insert)
            store.deferStatement(sql, copied);
        else
            store.deferStatement(updateStatement());
    }

    QString table() const override { return name; }

    Store& store;
    Kind kind;
    QString sql;  // "COPY t (...) FROM STDIN" or the read
    QString name;  // the table written, as the server holds its name
    QByteArray copied;  // rows to insert, in COPY's text form
    ServerUpdate update;  // the batch's statement around its rows
    QString gathered;  // the batch's rows of VALUES
    // The keys already in the current batch, as texts, used to detect a repeat.
    QSet<QString> batchKeys;
    // Rows added since the last send; it decides both the send threshold and whether anything is
    // pending.
    int rows = 0;
    QSqlQuery read;
    int width = 0;  // the read's columns
    QVariantList current;  // the row read last
};

// On the server the SQL is not prepared; it is kept as the COPY or read statement. A read passes
// an empty table and gets an empty name, while any other table must exist for storedTableName to
// be dereferenced.
BulkInsert::BulkInsert(Store& store, Kind kind, const QString& table, const QByteArray& sql, int parameters)
    : m_table(table), m_columns(parameters)
{
    if (store.engine().has(Engine::Feature::BatchedRows)) {
        m_server = std::make_unique<ServerRows>(store, kind, QString::fromUtf8(sql),
            table.isEmpty() ? QString() : store.nativeName(*store.storedTableName(table)));
        return;
    }
    prepare(store, sql);
}

// When preparing fails, m_statement stays null, so fail reports SQLITE_ERROR with no file path.
void BulkInsert::prepare(Store& store, const QByteArray& sql)
{
    sqlite3* db = handleOf(store);
    if (sqlite3_prepare_v2(db, sql.constData(), static_cast<int>(sql.size()), &m_statement, nullptr) != SQLITE_OK)
        fail(sqlite3_errmsg(db));
}

// The SQLite statement is built inside the initializer because the base constructor needs it.
// There is one parameter per column plus one for the key, which is bound last.
BulkUpdate::BulkUpdate(Store& store, const QString& table, const QStringList& columns, const QString& key)
    : BulkInsert(
        store, Kind::Update, table,
        [&] {
            const QStringList quoted = storedColumns(store, table, columns);
            QStringList sets;
            for (const auto& q : quoted)
                sets << q + QStringLiteral(" = ?");
            return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                .arg(store.quotedTable(table), sets.join(QStringLiteral(", ")),
                    storedColumns(store, table, {key}).first())
                .toUtf8();
        }(),
        static_cast<int>(columns.size()) + 1)
{
    // On the server, batches are sent with this template instead of the prepared text.
    if (m_server)
        m_server->update = serverUpdate(
            store, table, storedColumns(store, table, columns), storedColumns(store, table, {key}).first());
}

BulkInsert::BulkInsert(Store& store, const QString& table, const QStringList& columns)
    : m_table(table), m_columns(static_cast<int>(columns.size()))
{
    // Column names are checked before the engine is chosen, so an unknown column fails on both
    // engines.
    const QStringList quoted = storedColumns(store, table, columns);
    if (store.engine().has(Engine::Feature::BatchedRows)) {
        m_server = std::make_unique<ServerRows>(store, Kind::Insert,
            QStringLiteral("COPY %1.%2 (%3) FROM STDIN")
                .arg(dialect::quoteIdentifier(store.schemaOf(table)), store.nativeName(store.quotedTable(table)),
                    store.nativeName(quoted.join(QStringLiteral(", ")))),
            store.nativeName(*store.storedTableName(table)));
        return;
    }
    // With three columns the VALUES part reads "?, ?, ?".
    const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(store.quotedTable(table), quoted.join(QStringLiteral(", ")),
                                   QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")))
                               .toUtf8();
    prepare(store, sql);
}

BulkInsert::~BulkInsert()
{
    // During unwinding the unsent rows are not deferred, so they are dropped with the failed
    // operation.
    if (m_server && std::uncaught_exceptions() == 0)
        m_server->defer();  // an error there fails the transaction they belong to
    sqlite3_finalize(m_statement);
}

void BulkInsert::fail(const char* what) const
{
    // The error code and database file come from the statement's connection when there is one.
    sqlite3* db = m_statement ? sqlite3_db_handle(m_statement) : nullptr;
    const int code = db ? sqlite3_errcode(db) : SQLITE_ERROR;
    const char* path = db ? sqlite3_db_filename(db, "main") : nullptr;
    throwEngineError(code, QStringLiteral("%1 (tabela %2)").arg(QString::fromUtf8(what), m_table),
        path ? QString::fromUtf8(path) : QString());
}

namespace {

// Values go through storedValue first. Integer-like types, including bool as 0 or 1, bind as
// int64. Dates bind as ISO text "yyyy-MM-dd", and everything else binds as UTF-8 text.
// SQLITE_TRANSIENT makes SQLite copy the bytes, since the temporary arrays are freed after the
// call.
int bindValue(sqlite3_stmt* statement, int at, const QVariant& value)
{
    const QVariant v = storedValue(value);
    if (v.isNull())
        return sqlite3_bind_null(statement, at);
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short: return sqlite3_bind_int64(statement, at, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return sqlite3_bind_double(statement, at, v.toDouble());
    case QMetaType::QDate:
        return sqlite3_bind_text(
            statement, at, v.toDate().toString(Qt::ISODate).toUtf8().constData(), -1, SQLITE_TRANSIENT);
    default: {
        const QByteArray text = v.toString().toUtf8();
        return sqlite3_bind_text(statement, at, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    }
}

}  // namespace

void BulkInsert::insert(const QVariantList& values)
{
    if (m_server) {
        m_server->add(values, m_columns);
        return;
    }
    // Reset lets the same statement run again. Every parameter is rebound for each row, and values
    // missing from the list bind as null.
    sqlite3_reset(m_statement);
    for (int i = 0; i < m_columns; ++i) {
        const int rc = bindValue(m_statement, i + 1, i < values.size() ? values.at(i) : QVariant());
        if (rc != SQLITE_OK)
            fail(sqlite3_errstr(rc));
    }
    // Anything other than SQLITE_DONE, including a returned row, is reported as a failure.
    if (sqlite3_step(m_statement) != SQLITE_DONE)
        fail(sqlite3_errmsg(sqlite3_db_handle(m_statement)));
}

BulkRead::BulkRead(Store& store, const QString& sql, const QVariantList& params)
    : BulkInsert(store, Kind::Read, QString(), sql.toUtf8(), static_cast<int>(params.size()))
{
    // as many values as the statement has places for, on either store
    const qsizetype places = m_server ? store.serverParts(sql).size() - 1 : sqlite3_bind_parameter_count(m_statement);
    if (params.size() != places)
        fail("niezgodna liczba parametrów zapytania");
    if (m_server) {
        // The server query runs here, while the SQLite statement first steps in next().
        m_server->read = m_server->store.exec(m_server->sql, params);
        m_server->width = m_server->read.record().count();  // a record is built anew at every call
        return;
    }
    for (int i = 0; i < params.size(); ++i) {
        const int rc = bindValue(m_statement, i + 1, params.at(i));
        if (rc != SQLITE_OK)
            fail(sqlite3_errstr(rc));
    }
}

bool BulkRead::next()
{
    if (m_server) {
        // Clearing first means that after the last row the getters see an empty row: value gives
        // an invalid variant and isNull gives true.
        m_server->current.clear();
        if (!m_server->read.next())
            return false;
        for (int i = 0; i < m_server->width; ++i) {
            QVariant v = m_server->read.value(i);
            if (v.typeId() == QMetaType::QDate)  // dates read as SQLite gives them: text
                v = v.toDate().toString(Qt::ISODate);
            m_server->current << v;
        }
        return true;
    }
    // SQLITE_ROW means a row is ready and SQLITE_DONE means the end; any other code throws.
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        fail(sqlite3_errmsg(sqlite3_db_handle(m_statement)));
    return false;
}

bool BulkRead::isNull(int column) const
{
    if (m_server)
        return m_server->current.value(column).isNull();
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

double BulkRead::number(int column) const
{
    if (m_server)
        return m_server->current.value(column).toDouble();
    return sqlite3_column_double(m_statement, column);
}

qint64 BulkRead::integer(int column) const
{
    if (m_server)
        return m_server->current.value(column).toLongLong();
    return sqlite3_column_int64(m_statement, column);
}

QString BulkRead::text(int column) const
{
    if (m_server)
        return m_server->current.value(column).toString();
    // The text is fetched before its byte count, and the length comes from sqlite3_column_bytes. A
    // NULL gives a null QString.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return data ? QString::fromUtf8(data, sqlite3_column_bytes(m_statement, column)) : QString();
}

QVariant BulkRead::value(int column) const
{
    if (m_server)
        return m_server->current.value(column);
    // A blob falls through to text.
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return QVariant(qlonglong(integer(column)));
    case SQLITE_FLOAT: return QVariant(number(column));
    default: return QVariant(text(column));
    }
}

QVariantMap BulkRead::row(int fromColumn) const
{
    // Names are read once and cached in m_names.
    if (m_server && m_names.isEmpty())
        m_names = resultNames(m_server->read);
    if (m_names.isEmpty()) {
        for (int i = 0; i < sqlite3_column_count(m_statement); ++i)
            m_names << QString::fromUtf8(sqlite3_column_name(m_statement, i));
    }
    QVariantMap values;
    // Columns before fromColumn are skipped. If two columns share a name, the later column's value
    // wins in the map.
    for (int i = fromColumn; i < m_names.size(); ++i)
        values.insert(m_names.at(i), value(i));
    return values;
}

}  // namespace zelbor::db
