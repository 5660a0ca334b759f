#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

struct sqlite3_stmt;

namespace zelbor::db {

class Store;

// Many rows into one table with one prepared statement, for operations
// that write thousands of rows (list generation, the annual copy). Values
// are bound as the store binds them: empty texts as empty values. Column
// names are checked against the table. On PostgreSQL the rows gather and
// go to the server a few thousand in one COPY (see Store::PendingRows),
// so a failure may be reported by the next statement of the same
// transaction.
class BulkInsert
{
public:
    BulkInsert(Store& store, const QString& table, const QStringList& columns);
    ~BulkInsert();
    BulkInsert(const BulkInsert&) = delete;
    BulkInsert& operator=(const BulkInsert&) = delete;

    void insert(const QVariantList& values);

protected:
    enum class Kind { Insert, Update, Read };
    BulkInsert(Store& store, Kind kind, const QString& table, const QByteArray& sql, int parameters);
    void prepare(Store& store, const QByteArray& sql);

    [[noreturn]] void fail(const char* what) const;

    struct ServerRows;  // PostgreSQL's way of the same
    std::unique_ptr<ServerRows> m_server;
    sqlite3_stmt* m_statement = nullptr;
    QString m_table;
    int m_columns = 0;
};

// Many rows of one table changed with one prepared statement:
// UPDATE table SET columns... WHERE key = ?; the key's value comes last.
class BulkUpdate : public BulkInsert
{
public:
    BulkUpdate(Store& store, const QString& table, const QStringList& columns, const QString& key);
    void update(const QVariantList& valuesThenKey) { insert(valuesThenKey); }
};

// Many rows read with one prepared statement, straight from SQLite: for
// operations that read 100 000s of rows at once (list computation). A
// NULL reads as 0 or an empty text; isNull tells them apart.
class BulkRead : private BulkInsert
{
public:
    BulkRead(Store& store, const QString& sql, const QVariantList& params = {});
    bool next();
    bool isNull(int column) const;
    double number(int column) const;
    qint64 integer(int column) const;
    QString text(int column) const;
    QVariant value(int column) const;  // as the store reads it: empty, integer, number or text
    QVariantMap row(int fromColumn = 0) const;  // the current row by column name

private:
    mutable QStringList m_names;  // the result's column names, read once
};

}  // namespace zelbor::db
