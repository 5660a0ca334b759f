#pragma once

#include <QList>
#include <QString>

namespace zelbor::db {

class Store;

// One table's fingerprint: its rows and a checksum of every value, the
// same whichever store holds the table and in whatever order the rows lie
// (an empty text counts as an empty value: the copy stores it so).
struct TableFingerprint {
    QString table;
    qint64 rows = 0;
    quint64 checksum = 0;
    bool operator==(const TableFingerprint&) const = default;
};

// The fingerprints of the company's tables (the connection's company
// schema), by table name in lower case order.
QList<TableFingerprint> fingerprints(Store& store);

// The rows `sql` reads from `from` (with `params`) written into `table` of
// `to`, its columns named in the order of the statement's.
void copyRows(Store& from, const QString& sql, const QVariantList& params, Store& to, const QString& table,
    const QStringList& columns);

// Every company table of `from` made in `to` from its description (the
// same fields, keys and indexes) and its rows copied value for value, in
// the caller's transaction on `to`. Error when `to` already holds one of
// the tables or a table has no description.
void copyCompanyTables(Store& from, Store& to);

// Both stores' fingerprints compared; Error naming the first table that
// differs.
void checkSameTables(Store& from, Store& to);

}  // namespace zelbor::db
