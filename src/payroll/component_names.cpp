/*
 * Builds SQL fragments and report groups for naming list entries by their catalogue.
 * componentTypeGroups runs the caller's query once for each component type and keeps only the
 * types that return rows.
 */
#include "payroll/component_names.h"

#include "db/store.h"

#include <QSqlQuery>

namespace zelbor::payroll {

QString componentNameJoins(const QString& alias)
{
    // Each join matches only its own entry type, so at most one of S, Z and P is non-null per row.
    // An entry with a null TypSkl counts as an ordinary component through COALESCE.
    return QStringLiteral("LEFT JOIN SKLADNIK S ON S.IDSkladnik = %1.IDSKLADNIK "
                          "AND COALESCE(%1.TypSkl, '') NOT IN ('X', 'Y') "
                          "LEFT JOIN SKLZUS Z ON Z.IDSkladSpec = %1.IDSKLADNIK AND %1.TypSkl = 'Y' "
                          "LEFT JOIN SKLPOD P ON P.IDSkladSpec = %1.IDSKLADNIK AND %1.TypSkl = 'X' ")
        .arg(alias);
}

QList<reports::ListGroup> componentTypeGroups(db::Store& store, const QString& sql, const QVariantList& params)
{
    QList<reports::ListGroup> groups;
    QSqlQuery types = store.exec(QStringLiteral("SELECT Symbol, Nazwa FROM TabTypS ORDER BY Symbol"));
    while (types.next()) {
        reports::ListGroup group;
        group.header = types.value(1).toString();
        group.footerLabel = QStringLiteral("Razem ") + types.value(1).toString() + QLatin1Char(':');
        // The params list is copied and the type's symbol is appended last on every run. The
        // result columns are read as name, health mark (shown as "tak" or empty) and amount.
        QSqlQuery q = store.exec(sql, QVariantList(params) << types.value(0));
        while (q.next()) {
            group.rows.append(reports::ListRow::single(
                {q.value(0), q.value(1).toBool() ? QStringLiteral("tak") : QString(), q.value(2).toDouble()}));
        }
        if (!group.rows.isEmpty())
            groups.append(group);
    }
    return groups;
}

}  // namespace zelbor::payroll
