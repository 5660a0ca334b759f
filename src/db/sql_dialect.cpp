#include "db/sql_dialect.h"

namespace zelbor::db::dialect {

const char* const kProgramSchema = "prog";

QString quoteIdentifier(const QString& name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString columnType(const Field& field)
{
    switch (field.type) {
    case FieldType::Alpha: return QStringLiteral("VARCHAR(%1)").arg(field.size);
    case FieldType::LongInt:
    case FieldType::AutoInc: return QStringLiteral("INTEGER");
    case FieldType::ShortInt: return QStringLiteral("SMALLINT");
    case FieldType::Number: return QStringLiteral("DOUBLE PRECISION");
    case FieldType::Logical: return QStringLiteral("BOOLEAN");
    case FieldType::Date: return QStringLiteral("DATE");
    case FieldType::Time: return QStringLiteral("TIME");
    case FieldType::Memo:
    case FieldType::FormattedMemo: return QStringLiteral("TEXT");
    }
    return QStringLiteral("TEXT");
}

QString storedIndexName(const QString& table, const QString& index)
{
    return table + QLatin1Char('.') + index;
}

namespace {

QString qualified(const QString& schema, const QString& name)
{
    return quoteIdentifier(schema) + QLatin1Char('.') + quoteIdentifier(name);
}

QString literal(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (value.typeId() == QMetaType::QString) {
        QString text = value.toString();
        text.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
    return value.toString();
}

const Field* autoIncrementField(const TableDescription& table)
{
    for (const auto& f : table.fields) {
        if (f.type == FieldType::AutoInc)
            return &f;
    }
    return nullptr;
}

}  // namespace

QString createTable(const QString& schema, const TableDescription& table)
{
    // An autoincrement field is the key of its table; where the layout names
    // no key it becomes one all the same (its numbers are unique anyway).
    const Field* autoInc = autoIncrementField(table);
    const bool autoIncIsKey = autoInc
        && (table.primaryKey.isEmpty()
            || (table.primaryKey.size() == 1
                && table.primaryKey.first().compare(autoInc->name, Qt::CaseInsensitive) == 0));
    QStringList columns;
    for (const auto& f : table.fields) {
        QString column = quoteIdentifier(f.name) + QLatin1Char(' ');
        if (autoIncIsKey && &f == autoInc) {
            column += QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
        } else {
            column += columnType(f);
            if (table.primaryKey.contains(f.name, Qt::CaseInsensitive))
                column += QStringLiteral(" NOT NULL");
        }
        for (const auto& d : table.defaults) {
            if (d.field.compare(f.name, Qt::CaseInsensitive) == 0)
                column += QStringLiteral(" DEFAULT ") + literal(d.value);
        }
        columns << column;
    }
    if (!autoIncIsKey && !table.primaryKey.isEmpty()) {
        QStringList keys;
        for (const auto& k : table.primaryKey)
            keys << quoteIdentifier(k);
        columns << QStringLiteral("PRIMARY KEY (%1)").arg(keys.join(QStringLiteral(", ")));
    }
    return QStringLiteral("CREATE TABLE %1 (\n  %2\n)")
        .arg(qualified(schema, table.name), columns.join(QStringLiteral(",\n  ")));
}

QString createIndex(const QString& schema, const TableDescription& table, const Index& index)
{
    QStringList keys;
    for (const auto& name : index.fields) {
        QString key = quoteIdentifier(name);
        const Field* f = table.field(name);
        if (index.caseRule == CaseRule::Insensitive && f && f->type == FieldType::Alpha)
            key += QStringLiteral(" COLLATE NOCASE");
        keys << key;
    }
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(index.uniqueness == Uniqueness::Unique ? QStringLiteral("UNIQUE ") : QString(),
            qualified(schema, storedIndexName(table.name, index.name)), quoteIdentifier(table.name),
            keys.join(QStringLiteral(", ")));
}

QString dropIndex(const QString& schema, const QString& storedName)
{
    return QStringLiteral("DROP INDEX %1").arg(qualified(schema, storedName));
}

QString addColumn(const QString& schema, const QString& table, const Field& field)
{
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
        .arg(qualified(schema, table), quoteIdentifier(field.name), columnType(field));
}

QString listTables(const QString& schema)
{
    return QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' "
                          "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name COLLATE NOCASE")
        .arg(quoteIdentifier(schema));
}

QString listIndexes(const QString& schema)
{
    // Indexes the store makes itself for keys have no SQL and are left alone.
    return QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'index' "
                          "AND tbl_name = ? COLLATE NOCASE AND sql IS NOT NULL ORDER BY name")
        .arg(quoteIdentifier(schema));
}

QString listColumns(const QString& schema, const QString& table)
{
    return QStringLiteral("PRAGMA %1.table_info(%2)").arg(quoteIdentifier(schema), quoteIdentifier(table));
}

const char* const kPolishCollation = "PL";

QString polishOrder(const QString& column)
{
    return column + QStringLiteral(" COLLATE ") + QLatin1String(kPolishCollation);
}

QString daysCountingBoth(const QString& from, const QString& to)
{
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

QString engineName()
{
    return QStringLiteral("SQLite");
}

QString engineVersionQuery()
{
    return QStringLiteral("SELECT sqlite_version()");
}

QString employeeNameOrder(const QString& prefix)
{
    return polishOrder(prefix + QStringLiteral("Nazwisko")) + QStringLiteral(", ")
        + polishOrder(prefix + QStringLiteral("Imie")) + QStringLiteral(", ") + prefix + QStringLiteral("IDPrac");
}

QString attachProgramDatabase()
{
    return QStringLiteral("ATTACH DATABASE ? AS %1").arg(QString::fromLatin1(kProgramSchema));
}

QString beginTransaction()
{
    // Take the write lock at once, so that two users cannot both start a
    // change and then fail halfway.
    return QStringLiteral("BEGIN IMMEDIATE");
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
