/*
 * Checks FIELD=VALUE pairs meant for one record and returns them keyed by each column's stored
 * spelling. Every name must resolve to a real column, and primary-key or AutoInc fields are
 * refused. String values for Alpha fields are passed through the input rule with the field's
 * width, and string values for memo fields are passed with width 0 and many lines.
 */
#include "db/typed_fields.h"

#include "common/error.h"
#include "common/input_rule.h"
#include "db/store.h"
#include "db/table_catalog.h"

namespace zelbor::db {

QVariantMap typedFields(Store& store, const QString& table, const QVariantMap& typed)
{
    const auto description = catalog::describe(table);
    QVariantMap result;
    for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
        const auto column = store.storedColumnName(table, it.key());
        if (!column)
            throw Error::refused(QStringLiteral("Tabela %1 nie ma pola %2.").arg(table, it.key()));
        // When the catalog has no description, no field counts as a key and no value is checked;
        // only the column name is resolved.
        const Field* field = description ? description->field(*column) : nullptr;
        const bool isKey = description
            && (description->primaryKey.contains(*column, Qt::CaseInsensitive)
                || (field && field->type == FieldType::AutoInc));
        if (isKey)
            throw Error::refused(
                QStringLiteral("Pole %1 jest kluczem rekordu - nadaje je program, nie można go zmienić.").arg(*column));
        QVariant value = it.value();
        if (field && value.typeId() == QMetaType::QString) {
            if (field->type == FieldType::Alpha)
                value = input::text(*column, value.toString(), field->size);
            else if (field->type == FieldType::Memo || field->type == FieldType::FormattedMemo)
                value = input::text(*column, value.toString(), 0, input::Lines::Many);
        }
        // Two typed names that resolve to one column overwrite each other: the one later in the
        // map's key order wins.
        result.insert(*column, value);
    }
    return result;
}

}  // namespace zelbor::db
