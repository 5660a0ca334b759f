/*
 * Builds the table definitions shared by every engine: column types and the CREATE TABLE, CREATE
 * INDEX and ADD COLUMN statements, with the parts that differ left to the protected virtual hooks.
 * createTable asks numberedField for the autoincrement field, decides whether it becomes the key,
 * then appends the subclass's extra columns and follow-up statements. Every name passes through
 * nativeName before it is quoted.
 */
#include "db/engine.h"

#include "db/sql_dialect.h"

namespace zelbor::db {

using dialect::qualified;
using dialect::quoteIdentifier;

namespace {

// The first AutoInc field in layout order, or null; the pointer points into table.fields.
const Field* autoIncrementField(const TableDescription& table)
{
    for (const auto& f : table.fields) {
        if (f.type == FieldType::AutoInc)
            return &f;
    }
    return nullptr;
}

}  // namespace

QString Engine::columnType(const Field& field) const
{
    switch (field.type) {
    case FieldType::Alpha: return textType(field);
    case FieldType::LongInt:
    case FieldType::AutoInc: return QStringLiteral("INTEGER");
    case FieldType::ShortInt: return QStringLiteral("SMALLINT");
    case FieldType::Number: return QStringLiteral("DOUBLE PRECISION");
    case FieldType::Logical: return logicalType();
    case FieldType::Date: return QStringLiteral("DATE");
    case FieldType::Time: return QStringLiteral("TIME");
    case FieldType::Memo:
    case FieldType::FormattedMemo: return QStringLiteral("TEXT");
    }
    // Reached only by a FieldType outside the listed cases, which becomes TEXT.
    return QStringLiteral("TEXT");
}

const Field* Engine::numberedField(const TableDescription& table) const
{
    return autoIncrementField(table);
}

QStringList Engine::createTable(const QString& schema, const TableDescription& table) const
{
    // An autoincrement field is the key of its table; where the layout names
    // no key it becomes one all the same (its numbers are unique anyway).
    const Field* numbered = numberedField(table);
    // Example: key empty, or {"ID"} with field "id", makes the numbered field the key; a key
    // {"Rok","Nr"} leaves it a plain INTEGER, and the composite PRIMARY KEY clause below is
    // written.
    const bool numberedIsKey = numbered
        && (table.primaryKey.isEmpty()
            || (table.primaryKey.size() == 1
                && table.primaryKey.first().compare(numbered->name, Qt::CaseInsensitive) == 0));
    QStringList columns;
    for (const auto& f : table.fields) {
        QString column = quoteIdentifier(nativeName(f.name)) + QLatin1Char(' ');
        // Pointer comparison finds the very Field in table.fields; the engine's key definition
        // replaces columnType and NOT NULL.
        if (numberedIsKey && &f == numbered) {
            column += numberedKeyColumn();
        } else {
            column += columnType(f);
            if (table.primaryKey.contains(f.name, Qt::CaseInsensitive))
                column += QStringLiteral(" NOT NULL");
        }
        for (const auto& d : table.defaults) {
            if (d.field.compare(f.name, Qt::CaseInsensitive) == 0)
                column += QStringLiteral(" DEFAULT ") + dialect::sqlLiteral(d.value);
        }
        columns << column;
    }
    // Skipped when the numbered column is already the key, so the table never gets two primary
    // keys.
    if (!numberedIsKey && !table.primaryKey.isEmpty()) {
        QStringList keys;
        for (const auto& k : table.primaryKey)
            keys << quoteIdentifier(nativeName(k));
        columns << QStringLiteral("PRIMARY KEY (%1)").arg(keys.join(QStringLiteral(", ")));
    }
    columns << extraColumns(table, numbered);
    const QString name = nativeName(table.name);
    QStringList statements{QStringLiteral("CREATE TABLE %1 (\n  %2\n)")
                               .arg(qualified(schema, name), columns.join(QStringLiteral(",\n  ")))};
    // afterCreate gets the numbered field only when it is the key.
    return statements + afterCreate(schema, name, numberedIsKey ? numbered : nullptr);
}

QString Engine::createIndex(const QString& schema, const TableDescription& table, const Index& index) const
{
    QStringList keys;
    for (const auto& name : index.fields) {
        QString key = quoteIdentifier(nativeName(name));
        const Field* f = table.field(name);
        // COLLATE goes only on Alpha fields found in the layout; an unknown name (null f) or a
        // non-text field is indexed as it is.
        if (index.caseRule == CaseRule::Insensitive && f && f->type == FieldType::Alpha)
            key += QStringLiteral(" COLLATE ") + caseInsensitive();
        keys << key;
    }
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(index.uniqueness == Uniqueness::Unique ? QStringLiteral("UNIQUE ") : QString(),
            indexName(schema, table, index), indexedTable(schema, table), keys.join(QStringLiteral(", ")));
}

QStringList Engine::addColumn(const QString& schema, const QString& table, const Field& field) const
{
    const QString target = qualified(schema, nativeName(table));
    return QStringList{QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                           .arg(target, quoteIdentifier(nativeName(field.name)), columnType(field))}
    + afterAddColumn(target, field);
}

}  // namespace zelbor::db
