#pragma once

#include "db/table_description.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace zelbor::db {

// dBase III files for outside programs (the PIT forms programs, bank and
// accounting programs). Texts are single-byte Windows-1250 and the header
// says so (language driver 200). Field names are written in upper case and
// cut to the ten characters dBase allows.
//
// Field types of a layout become: Alpha C(size), Number N(20,2), LongInt,
// ShortInt and AutoInc N(11,0), Logical L, Date D, Time C(8), memos C(254).

// The upper-case, ten-character name a field gets in a dBase file.
QString dbaseFieldName(const QString& name);

// The bytes of a dBase file holding `rows` (values found by field name,
// letter case ignored; a missing or empty value is left blank). Error when
// two fields would get the same name or a value does not fit its field.
QByteArray dbaseBytes(const QList<Field>& fields, const QList<QVariantMap>& rows);

// dbaseBytes written through the checked writer.
void writeDbaseFile(const QString& path, const QList<Field>& fields, const QList<QVariantMap>& rows);

// A dBase file read back: its fields (name, native type letter, width,
// decimals) and its records, values by the file's field names: texts as
// QString, N fields as double (qint64 without decimals), L as bool, D as
// QDate; a blank value is an invalid QVariant. Error when the file cannot
// be read as dBase.
struct DbaseField {
    QString name;
    char type = 'C';
    int width = 0;
    int decimals = 0;
};
struct DbaseTable {
    QList<DbaseField> fields;
    QList<QVariantMap> rows;
};
DbaseTable readDbaseFile(const QString& path);

// The bytes of a dBase file of the given columns (names, types, widths and
// decimals as a file's header has them, such as a company's own template
// file), values found by column name, letter case ignored.
QByteArray dbaseBytes(const QList<DbaseField>& columns, const QList<QVariantMap>& rows);

}  // namespace zelbor::db
