/*
 * Copies every company table from one store into another and then checks the copy by comparing
 * fingerprints of both stores. copyCompanyTables creates each target table from its catalogue
 * description, moves the rows through copyRows (a BulkRead feeding a BulkInsert) and gathers
 * statistics once, after the last table. fingerprints reads each table with its columns sorted by
 * name and adds up a hash of every row's canonical text, so checkSameTables can compare two stores
 * whatever their column or row order. Only row counts and value checksums are compared; the
 * tables' keys and indexes are not.
 */
#include "db/store_copy.h"

#include "common/error.h"
#include "db/bulk_insert.h"
#include "db/sql_dialect.h"
#include "db/store.h"
#include "db/table_catalog.h"
#include "db/table_creator.h"

#include <QCryptographicHash>
#include <QLocale>
#include <QtEndian>

#include <algorithm>

namespace zelbor::db {

namespace {

// Quotes each name with the dialect's identifier quoting and joins them with ", "; an empty list
// gives an empty text, which leaves nothing between SELECT and FROM.
QString columnList(const QStringList& columns)
{
    QStringList quoted;
    for (const auto& c : columns)
        quoted << dialect::quoteIdentifier(c);
    return quoted.join(QStringLiteral(", "));
}

// A value as text that reads the same from both stores: numbers by their
// shortest exact form (1 and 1.0 alike), dates as SQLite keeps them, an
// empty text as empty.
void appendCanonical(QByteArray& out, const BulkRead& read, int column)
{
    const QVariant v = read.value(column);
    // an empty text is an empty value, as the store keeps it (storedValue)
    if (read.isNull(column) || (v.typeId() == QMetaType::QString && v.toString().isEmpty())) {
        // Each value starts with the byte 0x01 and a letter (N for empty, # for a number, T for
        // anything else), so both a value's start and its kind are part of the row's bytes.
        out += "\x01N";
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        out += "\x01#" + QByteArray::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        return;
    // Any other type, dates included, is written as its toString text in UTF-8.
    default: out += "\x01T" + v.toString().toUtf8();
    }
}

TableFingerprint fingerprint(Store& store, const QString& table)
{
    // fields taken by name: a table's fields may lie in another order in
    // the other store (added by an upgrade there, made whole here)
    QStringList columns = store.columns(table);
    std::sort(
        columns.begin(), columns.end(), [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
    // The name is lowered so the same table matches across stores that spell it differently; rows
    // and checksum start at zero, which is what an empty table keeps.
    TableFingerprint result{table.toLower(), 0, 0};
    // Columns are selected in the sorted order, so value i of each row belongs to columns[i].
    BulkRead read(store, QStringLiteral("SELECT %1 FROM %2").arg(columnList(columns), store.quotedTable(table)));
    QByteArray row;
    while (read.next()) {
        row.clear();
        for (int i = 0; i < columns.size(); ++i)
            appendCanonical(row, read, i);
        // the sum of the rows' hashes does not depend on their order
        const QByteArray hash = QCryptographicHash::hash(row, QCryptographicHash::Sha256);
        // The first eight bytes of the row's SHA-256 are read as a big-endian number and added
        // with unsigned wrap-around; two equal rows add the same number twice, so a duplicated row
        // still changes the sum.
        result.checksum += qFromBigEndian<quint64>(hash.constData());
        ++result.rows;
    }
    return result;
}

}  // namespace

QList<TableFingerprint> fingerprints(Store& store)
{
    QStringList tables = store.tables(TableLocation::Company);
    std::sort(
        tables.begin(), tables.end(), [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
    QList<TableFingerprint> result;
    for (const auto& table : tables)
        result << fingerprint(store, table);
    return result;
}

void copyRows(Store& from, const QString& sql, const QVariantList& params, Store& to, const QString& table,
    const QStringList& columns)
{
    BulkRead read(from, sql, params);
    BulkInsert write(to, table, columns);
    QVariantList values;
    while (read.next()) {
        values.clear();
        // Values go by position: `sql` must select the columns in the order `columns` names them.
        for (int i = 0; i < columns.size(); ++i)
            values << read.value(i);
        write.insert(values);
    }
}

void copyCompanyTables(Store& from, Store& to)
{
    // Tables are handled one after another, so when a later table is refused the earlier ones are
    // already created and filled in `to`; undoing them rests on the caller's transaction.
    for (const QString& table : from.tables(TableLocation::Company)) {
        if (to.tableExists(table))
            throw Error::refused(
                QStringLiteral("Baza docelowa ma już tabelę %1 - nic nie zostało skopiowane.").arg(table));
        auto description = catalog::describe(table);
        if (!description)
            throw Error::refused(
                QStringLiteral("Tabela %1 nie ma opisu w programie i nie może zostać skopiowana.").arg(table));
        // The target table is built from the catalogue, not from the source's definition; each
        // source column must then have a stored name in it, or the copy stops before any row of
        // this table is written.
        TworzTabele(to, *description);
        const QStringList columns = from.columns(table);
        for (const auto& column : columns) {
            if (!to.storedColumnName(table, column))
                throw Error::refused(QStringLiteral("Tabela %1: pole %2 nie ma opisu w programie i nie może zostać "
                                                    "skopiowane.")
                                         .arg(table, column));
        }
        copyRows(from, QStringLiteral("SELECT %1 FROM %2").arg(columnList(columns), from.quotedTable(table)), {}, to,
            table, columns);
    }
    // Statistics are gathered once, after every table is filled, over the source's list of company
    // tables.
    to.gatherStatistics(from.tables(TableLocation::Company));
}

void checkSameTables(Store& from, Store& to)
{
    const auto before = fingerprints(from);
    const auto after = fingerprints(to);
    for (const auto& f : before) {
        // Tables are matched by their lower-cased names; the checks run as missing table, then row
        // count, then checksum, so the message names the first kind of difference found.
        const auto match
            = std::find_if(after.cbegin(), after.cend(), [&](const TableFingerprint& t) { return t.table == f.table; });
        if (match == after.cend())
            throw Error(QStringLiteral("Kopia niezgodna: brak tabeli %1.").arg(f.table));
        if (match->rows != f.rows)
            throw Error(QStringLiteral("Kopia niezgodna: tabela %1 ma %2 wierszy zamiast %3.")
                            .arg(f.table)
                            .arg(match->rows)
                            .arg(f.rows));
        if (match->checksum != f.checksum)
            throw Error(QStringLiteral("Kopia niezgodna: wartości w tabeli %1 różnią się.").arg(f.table));
    }
    // Every source table has been found by this point, so a size difference here means `to` holds
    // extra tables.
    if (after.size() != before.size())
        throw Error(QStringLiteral("Kopia niezgodna: baza docelowa ma inne tabele."));
}

}  // namespace zelbor::db
