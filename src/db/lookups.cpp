/*
 * Turns table rows into choice lists and distinct values through Store::exec. The SQL is built
 * only from names passed through store.quotedColumn and store.quotedTable.
 */
#include "db/lookups.h"

#include "db/sql_dialect.h"
#include "db/store.h"

#include <QSqlQuery>

namespace zelbor::db {

QList<KeyCaption> keyCaptions(Store& store, const QString& table, const QString& key, const QStringList& captions,
    const QStringList& order, const QString& separator)
{
    QStringList columns = {store.quotedColumn(table, key)};
    for (const QString& c : captions)
        columns << store.quotedColumn(table, c);
    QStringList ordered;
    // Example: captions {"Nazwa","Miasto"} and no order sort by Nazwa; with no captions, by the
    // key.
    for (const QString& c : order.isEmpty() ? QStringList{captions.value(0, key)} : order)
        ordered << dialect::polishOrder(store.quotedColumn(table, c));
    ordered << columns.first();  // equal captions keep one order
    QSqlQuery q = store.exec(
        QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
            .arg(columns.join(QStringLiteral(", ")), store.quotedTable(table), ordered.join(QStringLiteral(", "))));
    QList<KeyCaption> rows;
    while (q.next()) {
        QStringList parts;
        // Column 0 is the key, so captions start at column 1; a null value becomes an empty part.
        for (int c = 1; c <= captions.size(); ++c)
            parts << q.value(c).toString();
        rows.append({q.value(0), parts.join(separator)});
    }
    return rows;
}

QStringList distinctValues(Store& store, const QString& table, const QString& column)
{
    const QString quoted = store.quotedColumn(table, column);
    QSqlQuery q
        = store.exec(QStringLiteral("SELECT DISTINCT %1 FROM %2 ORDER BY %1").arg(quoted, store.quotedTable(table)));
    QStringList values;
    while (q.next())
        values << q.value(0).toString();
    return values;
}

}  // namespace zelbor::db
