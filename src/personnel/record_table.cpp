/*
 * Gives a grid read and write access to one personnel table: a dictionary, or one employee's
 * dependent rows. The constructor checks the user's right to the menu entry, resolves the table
 * through the catalogue and fixes the key and the row order once, and every later query reuses
 * them. Column names pass through checkedColumn before they enter SQL text, and values go in as
 * bound parameters. With an employee id, rows, insert and update are all tied to that employee's
 * IDPrac.
 */
#include "personnel/record_table.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/rights.h"
#include "common/error.h"
#include "db/lookups.h"
#include "db/record.h"
#include "db/sql_dialect.h"
#include "db/store.h"
#include "db/table_catalog.h"

#include <QSqlQuery>

namespace zelbor::personnel {

RecordTable::RecordTable(
    const app::CompanySession& session, const QString& table, const QString& menuEntry, std::optional<qint64> idPrac)
    : m_session(session), m_idPrac(idPrac)
{
    // The right is checked before anything is read, so a refusal leaves no object behind.
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(menuEntry));
    const auto description = db::catalog::describe(table);
    if (!description || !session.store().tableExists(description->name))
        throw Error(QStringLiteral("Brak tabeli: %1.").arg(table));
    m_table = description->name;
    // The key is the first primary-key column; failing that, it is the last AutoInc field in the
    // description's order.
    m_key = description->primaryKey.value(0);
    if (m_key.isEmpty()) {
        for (const auto& f : description->fields) {
            if (f.type == db::FieldType::AutoInc)
                m_key = f.name;
        }
    }
    // a dictionary without a key of its own (Banki) is kept by its row number
    m_rowid = m_key.isEmpty();
    if (m_rowid)
        m_key = db::dialect::rowIdentifier();
    // The row identifier goes into SQL as the dialect spells it, while a real column is quoted by
    // the store.
    m_orderBy = m_rowid ? m_key : m_session.store().quotedColumn(m_table, m_key);
    // a dictionary is read by its names, in Polish alphabetical order; an
    // employee's own rows keep the order they were entered in
    if (!m_idPrac && m_session.store().storedColumnName(m_table, QStringLiteral("Nazwa")))
        m_orderBy = db::dialect::polishOrder(m_session.store().quotedColumn(m_table, QStringLiteral("Nazwa")))
            + QStringLiteral(", ") + m_orderBy;
}

// Keyed tables get their key column first, and removing it ignoring case before prepending keeps
// it from appearing twice. The row identifier is not a stored column, so it is not added.
QStringList RecordTable::columns() const
{
    QStringList columns = m_session.store().columns(m_table);
    if (!m_rowid) {
        columns.removeIf([&](const QString& c) { return c.compare(m_key, Qt::CaseInsensitive) == 0; });
        columns.prepend(m_key);
    }
    return columns;
}

QString RecordTable::checkedColumn(const QString& column) const
{
    if (m_rowid && column == m_key)
        return m_key;
    return m_session.store().quotedColumn(m_table, column);  // refuses a column the table lacks
}

QList<QVariantMap> RecordTable::rows(const std::optional<Narrowing>& narrowing) const
{
    QStringList conditions;
    QVariantList params;
    if (m_idPrac) {
        conditions << checkedColumn(QStringLiteral("IDPrac")) + QStringLiteral(" = ?");
        params << *m_idPrac;
    }
    if (narrowing && !narrowing->value.isEmpty()) {
        // Called only for its check, so an unknown column is refused even when the match is made
        // below with contains.
        checkedColumn(narrowing->column);
        if (!narrowing->contains) {
            conditions << checkedColumn(narrowing->column) + QStringLiteral(" = ?");
            params << narrowing->value;
        }
    }
    const QString where
        = conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // For a table kept by row number, %4 selects the row identifier in front of *, so each row
    // carries the key that update and remove need.
    QList<QVariantMap> rows = db::rowsOf(
        m_session.store().exec(QStringLiteral("SELECT %4* FROM %1%2 ORDER BY %3")
                                   .arg(m_session.store().quotedTable(m_table), where, m_orderBy,
                                       m_rowid ? db::dialect::selectRowIdentifier() + QStringLiteral(", ") : QString()),
            params));
    // "contains" is compared here: lower() of SQLite knows no Polish letters
    if (narrowing && narrowing->contains && !narrowing->value.isEmpty()) {
        rows.removeIf([&](const QVariantMap& r) {
            return !db::field(r, narrowing->column).toString().contains(narrowing->value, Qt::CaseInsensitive);
        });
    }
    return rows;
}

QStringList RecordTable::distinct(const QString& column) const
{
    // NULL values are left out. The rest come back as text, in the database's plain order.
    QSqlQuery q = m_session.store().exec(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 IS NOT NULL ORDER BY %1")
                                             .arg(checkedColumn(column), m_session.store().quotedTable(m_table)));
    QStringList values;
    while (q.next())
        values << q.value(0).toString();
    return values;
}

qint64 RecordTable::insert(const QVariantMap& values) const
{
    // The key is dropped so the store assigns it, and IDPrac is set to the table's employee
    // whatever values held.
    QVariantMap row = values;
    if (!m_key.isEmpty())
        row.remove(db::matchingField(row.keys(), m_key));
    if (m_idPrac)
        row.insert(QStringLiteral("IDPrac"), *m_idPrac);
    return m_session.store().insert(m_table, row);
}

void RecordTable::update(const QVariant& key, const QVariantMap& values) const
{
    QVariantMap row = values;
    // Neither the key nor the owning employee can be changed through update. When no other field
    // remains, no query runs.
    row.remove(db::matchingField(row.keys(), m_key));
    if (m_idPrac)
        row.remove(db::matchingField(row.keys(), QStringLiteral("IDPrac")));
    if (row.isEmpty())
        return;
    m_session.store().update(m_table, row, checkedColumn(m_key) + QStringLiteral(" = ?"), {key});
}

void RecordTable::remove(const QVariant& key) const
{
    m_session.store().exec(
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_session.store().quotedTable(m_table), checkedColumn(m_key)),
        {key});
}

// The table name must match a map key exactly, letter case included. Each entry gives the key
// column, the columns joined into the caption and the column to order by.
QList<std::pair<QVariant, QString>> dictionaryChoices(const app::CompanySession& session, const QString& table)
{
    // the table, its key, the caption's columns, the order
    static const QMap<QString, std::tuple<QString, QStringList, QString>> dictionaries = {
        {QStringLiteral("TABUS"), {QStringLiteral("IdUrzad"), {QStringLiteral("Nazwa")}, QStringLiteral("Nazwa")}},
        {QStringLiteral("TabOddz"),
            {QStringLiteral("IdOddzial"), {QStringLiteral("Symbol"), QStringLiteral("Nazwa")},
                QStringLiteral("Symbol")}},
        {QStringLiteral("TabWyd"),
            {QStringLiteral("IdWydzial"), {QStringLiteral("Symbol"), QStringLiteral("Nazwa")},
                QStringLiteral("Symbol")}},
        {QStringLiteral("TabDzial"),
            {QStringLiteral("IdDzial"), {QStringLiteral("Symbol"), QStringLiteral("Nazwa")}, QStringLiteral("Symbol")}},
        {QStringLiteral("TABGRZAW"),
            {QStringLiteral("IdGrZawod"), {QStringLiteral("Symbol"), QStringLiteral("Nazwa")},
                QStringLiteral("Symbol")}},
        {QStringLiteral("Banki"),
            {QStringLiteral("SYMBOL"), {QStringLiteral("SYMBOL"), QStringLiteral("NAZWA")}, QStringLiteral("SYMBOL")}},
        {QStringLiteral("TabEtat"),
            {QStringLiteral("KodEtatu"), {QStringLiteral("KodEtatu"), QStringLiteral("Etat")},
                QStringLiteral("KodEtatu")}},
    };
    if (!dictionaries.contains(table))
        throw Error(QStringLiteral("Brak słownika: %1.").arg(table));
    const auto& [key, captions, order] = dictionaries.value(table);
    return db::keyCaptions(session.store(), table, key, captions, {order});
}

}  // namespace zelbor::personnel
