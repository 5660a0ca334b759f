/*
 * Builds pieces of SQL text: quoted names and literals, index and transaction statements, and
 * expressions for Polish name order and day counts. Each function only returns a string; none of
 * them runs anything.
 */
#include "db/sql_dialect.h"

namespace zelbor::db::dialect {

const char* const kProgramSchema = "prog";

QString quoteIdentifier(const QString& name)
{
    QString escaped = name;
    // Doubling each embedded double quote keeps the whole name one identifier, so my"t becomes
    // "my""t".
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString qualified(const QString& schema, const QString& name)
{
    return quoteIdentifier(schema) + QLatin1Char('.') + quoteIdentifier(name);
}

QString textLiteral(const QString& value)
{
    QString text = value;
    // Single quotes are doubled the same way, so O'Neil becomes 'O''Neil'.
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QString sqlLiteral(const QVariant& value)
{
    // A bool is written as 1 or 0 and a string as a quoted literal. Any other value is written
    // unquoted in its QVariant text form.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (value.typeId() == QMetaType::QString)
        return textLiteral(value.toString());
    return value.toString();
}

bool changesSchema(const QString& sql)
{
    // Only the first six letters after any leading whitespace are read, upper-cased, so "  drop
    // table x" counts. Six letters is enough to hold CREATE, ATTACH and DETACH whole.
    const QString start = sql.trimmed().left(6).toUpper();
    return start.startsWith(QLatin1String("CREATE")) || start.startsWith(QLatin1String("ALTER"))
        || start.startsWith(QLatin1String("DROP")) || start.startsWith(QLatin1String("ATTACH"))
        || start.startsWith(QLatin1String("DETACH"));
}

QString storedIndexName(const QString& table, const QString& index)
{
    return table + QLatin1Char('.') + index;
}

QString dropIndex(const QString& schema, const QString& storedName)
{
    return QStringLiteral("DROP INDEX %1").arg(qualified(schema, storedName));
}

const char* const kPolishCollation = "PL";

QString polishOrder(const QString& column)
{
    return column + QStringLiteral(" COLLATE ") + QLatin1String(kPolishCollation);
}

QString daysCountingBoth(const QString& from, const QString& to)
{
    // Here %1 is `from` and %2 is `to`. A range from the first to the third of a month gives 2 + 1
    // = 3 days.
    return QStringLiteral("(julianday(%2) - julianday(%1) + 1)").arg(from, to);
}

QString rowIdentifier()
{
    return QStringLiteral("rowid");
}

QString selectRowIdentifier()
{
    return QStringLiteral("rowid AS rowid");
}

QString employeeNameOrder(const QString& prefix)
{
    return polishOrder(prefix + QStringLiteral("Nazwisko")) + QStringLiteral(", ")
        + polishOrder(prefix + QStringLiteral("Imie")) + QStringLiteral(", ") + prefix + QStringLiteral("IDPrac");
}

QString commitTransaction()
{
    return QStringLiteral("COMMIT");
}

QString rollbackTransaction()
{
    return QStringLiteral("ROLLBACK");
}

QString savepoint(int depth)
{
    // The depth is part of the savepoint's name, so nested savepoints do not clash: depth 2 gives
    // zelbor_2. The release and rollback statements must be given the same depth to reach it.
    return QStringLiteral("SAVEPOINT zelbor_%1").arg(depth);
}

QString releaseSavepoint(int depth)
{
    return QStringLiteral("RELEASE SAVEPOINT zelbor_%1").arg(depth);
}

QString rollbackToSavepoint(int depth)
{
    return QStringLiteral("ROLLBACK TO SAVEPOINT zelbor_%1").arg(depth);
}

}  // namespace zelbor::db::dialect
