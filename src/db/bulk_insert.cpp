#include "db/bulk_insert.h"

#include "common/error.h"
#include "db/sql_dialect.h"
#include "db/store.h"

#include <QSqlDriver>

#include <sqlite3.h>

namespace zelbor::db {

namespace {

sqlite3* handleOf(const Store& store)
{
    const QVariant handle = store.database().driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0 || !handle.data())
        throw Error(QStringLiteral("Zapis seryjny wymaga bazy SQLite."));
    return *static_cast<sqlite3* const*>(handle.data());
}

}  // namespace

namespace {

// The stored name of each column, checked against the table.
QStringList storedColumns(const Store& store, const QString& table, const QStringList& columns)
{
    const QStringList present = store.columns(table);
    if (present.isEmpty())
        throw Error(QStringLiteral("Brak tabeli: %1.").arg(table));
    QStringList quoted;
    for (const auto& column : columns) {
        const auto found = std::find_if(present.cbegin(), present.cend(),
            [&](const QString& p) { return p.compare(column, Qt::CaseInsensitive) == 0; });
        if (found == present.cend())
            throw Error(QStringLiteral("Tabela %1 nie ma pola %2.").arg(table, column));
        quoted << dialect::quoteIdentifier(*found);
    }
    return quoted;
}

}  // namespace

BulkInsert::BulkInsert(const Store& store, const QString& table, const QByteArray& sql, int parameters)
    : m_table(table), m_columns(parameters)
{
    prepare(store, sql);
}

void BulkInsert::prepare(const Store& store, const QByteArray& sql)
{
    sqlite3* db = handleOf(store);
    if (sqlite3_prepare_v2(db, sql.constData(), static_cast<int>(sql.size()), &m_statement, nullptr) != SQLITE_OK)
        fail(sqlite3_errmsg(db));
}

BulkUpdate::BulkUpdate(const Store& store, const QString& table, const QStringList& columns, const QString& key)
    : BulkInsert(
        store, table,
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
}

BulkInsert::BulkInsert(const Store& store, const QString& table, const QStringList& columns)
    : m_table(table), m_columns(static_cast<int>(columns.size()))
{
    const QStringList quoted = storedColumns(store, table, columns);
    const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(store.quotedTable(table), quoted.join(QStringLiteral(", ")),
                                   QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")))
                               .toUtf8();
    prepare(store, sql);
}

BulkInsert::~BulkInsert()
{
    sqlite3_finalize(m_statement);
}

void BulkInsert::fail(const char* what) const
{
    throw Error(QStringLiteral("Błąd bazy danych: %1 (tabela %2)").arg(QString::fromUtf8(what), m_table));
}

void BulkInsert::insert(const QVariantList& values)
{
    sqlite3_reset(m_statement);
    for (int i = 0; i < m_columns; ++i) {
        const QVariant v = i < values.size() ? storedValue(values.at(i)) : QVariant();
        const int at = i + 1;
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(m_statement, at);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Long:
            case QMetaType::Short: rc = sqlite3_bind_int64(m_statement, at, v.toLongLong()); break;
            case QMetaType::Double:
            case QMetaType::Float: rc = sqlite3_bind_double(m_statement, at, v.toDouble()); break;
            case QMetaType::QDate:
                rc = sqlite3_bind_text(
                    m_statement, at, v.toDate().toString(Qt::ISODate).toUtf8().constData(), -1, SQLITE_TRANSIENT);
                break;
            default: {
                const QByteArray text = v.toString().toUtf8();
                rc = sqlite3_bind_text(
                    m_statement, at, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            fail(sqlite3_errstr(rc));
    }
    if (sqlite3_step(m_statement) != SQLITE_DONE)
        fail(sqlite3_errmsg(sqlite3_db_handle(m_statement)));
}

}  // namespace zelbor::db
