#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zelbor::db {

// Field types of the table layouts. How each one is stored is described in
// docs/architecture.md ("Storage mapping") and implemented in sql_dialect.cpp.
enum class FieldType {
    Alpha,  // text of at most `size` characters
    LongInt,  // 32-bit signed
    ShortInt,  // 16-bit signed
    Number,  // double
    Logical,  // 0/1 or empty
    Date,  // 'YYYY-MM-DD'
    Time,  // 'HH:MM:SS'
    AutoInc,  // one more than the highest number ever assigned
    Memo,  // text of any length
    FormattedMemo  // rich text of any length
};

enum class StorageFormat { Paradox, DBase };
enum class TableLocation { Company, Program };
enum class Uniqueness { NotUnique, Unique };
enum class CaseRule { Insensitive, Sensitive };

// Families of tables whose names carry a period: prefix + yyyy [+ mm].
enum class PeriodFamily { None, PA, PB, PL, PK, ZLmc, ZLrok, ROK, PR, PS, SK, CP };

struct Field {
    QString name;
    FieldType type = FieldType::Alpha;
    int size = 0;  // width of Alpha fields, 0 otherwise
};

struct Index {
    QString name;
    QStringList fields;
    Uniqueness uniqueness = Uniqueness::NotUnique;
    CaseRule caseRule = CaseRule::Insensitive;
};

struct DefaultValue {
    QString field;
    QVariant value;
};

struct TableDescription {
    QString name;  // table name inside the database ("KartaP", "PA200007")
    QString fileName;  // the name the program and users may also write ("Kartap.DB")
    StorageFormat format = StorageFormat::Paradox;
    TableLocation location = TableLocation::Company;
    PeriodFamily family = PeriodFamily::None;
    QList<Field> fields;
    QStringList primaryKey;
    QList<Index> indexes;
    QList<DefaultValue> defaults;
    // The program's own bookkeeping beside the published layouts (which
    // transfer came from which list, the bank files being written).
    bool ownTable = false;
    // A dictionary without a key that the clerk edits row by row (Banki,
    // TabEtat, POLA) is kept by its row number: SQLite's own rowid, on the
    // server a column of that name beside the layout's fields
    // (dialect::rowIdentifier()),
    // numbered by the server and hidden from the table's columns.
    bool keptByRowNumber = false;

    const Field* field(const QString& fieldName) const;  // case-insensitive
    bool isStoredInDatabase() const { return format == StorageFormat::Paradox; }
};

}  // namespace zelbor::db
