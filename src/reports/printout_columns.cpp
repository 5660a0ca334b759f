/*
 * Keeps a clerk's chosen printout columns in one store table, copying each from a catalogue table
 * and ordering them by Kolej. catalogue and columns read the two tables. add copies one catalogue
 * field to the end of the chosen table, remove deletes one chosen row, and move swaps the Kolej
 * values of two neighbours in the order columns returns. width sums the chosen widths into a line
 * length, which widthLabel turns into a page-layout description. Table names are quoted by the
 * store before they enter SQL, and values are passed as bound parameters.
 */
#include "reports/printout_columns.h"

#include "common/error.h"
#include "db/record.h"
#include "db/store.h"
#include "db/transaction.h"

namespace zelbor::reports {

using db::field;

PrintoutColumns::PrintoutColumns(db::Store& store, QString catalogueTable, QString chosenTable)
    : m_store(store), m_catalogue(std::move(catalogueTable)), m_chosen(std::move(chosenTable))
{
}

QList<QVariantMap> PrintoutColumns::catalogue() const
{
    return db::rowsOf(
        m_store.exec(QStringLiteral("SELECT * FROM %1 ORDER BY Opis").arg(m_store.quotedTable(m_catalogue))));
}

QList<QVariantMap> PrintoutColumns::columns() const
{
    return db::rowsOf(
        m_store.exec(QStringLiteral("SELECT * FROM %1 ORDER BY Kolej, IDPola").arg(m_store.quotedTable(m_chosen))));
}

void PrintoutColumns::add(qint64 idPola, std::optional<int> width) const
{
    const auto rows = db::rowsOf(m_store.exec(
        QStringLiteral("SELECT * FROM %1 WHERE IDPola = ?").arg(m_store.quotedTable(m_catalogue)), {idPola}));
    // A missing catalogue row is refused before any transaction starts, so nothing is written.
    if (rows.isEmpty())
        throw Error::refused(QStringLiteral("Nie ma takiego pola w katalogu."));
    const QVariantMap& f = rows.first();
    db::Transaction tx(m_store);
    // The new Kolej is the row count plus one, counted inside the same transaction as the insert;
    // with three chosen columns the new one gets 4. When Kolej values tie, columns orders those
    // rows by IDPola.
    const int count
        = m_store.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(m_store.quotedTable(m_chosen))).toInt();
    m_store.insert(m_chosen,
        {{QStringLiteral("Tabela"), field(f, QStringLiteral("Tabela"))},
            {QStringLiteral("Pole"), field(f, QStringLiteral("Pole"))},
            {QStringLiteral("Opis"), field(f, QStringLiteral("Opis"))},
            {QStringLiteral("Tytul"), field(f, QStringLiteral("Tytul"))},
            {QStringLiteral("Typ"), field(f, QStringLiteral("Typ"))},
            {QStringLiteral("Dlugosc"), width ? QVariant(*width) : field(f, QStringLiteral("Dlugosc"))},
            {QStringLiteral("Kolej"), count + 1}});
    tx.commit();
}

void PrintoutColumns::remove(qint64 idPolaDR) const
{
    // Deletes by the chosen table's IDPola, not the catalogue's; the other rows keep their Kolej
    // numbers.
    m_store.exec(QStringLiteral("DELETE FROM %1 WHERE IDPola = ?").arg(m_store.quotedTable(m_chosen)), {idPolaDR});
}

void PrintoutColumns::move(qint64 idPolaDR, int step) const
{
    // Positions come from the order that columns returns, so a step of -1 swaps with the row
    // printed just before.
    const QList<QVariantMap> chosen = columns();
    qsizetype at = -1;
    for (qsizetype i = 0; i < chosen.size(); ++i) {
        if (field(chosen.at(i), QStringLiteral("IDPola")).toLongLong() == idPolaDR)
            at = i;
    }
    const qsizetype other = at + step;
    // An unknown id or a step past either end does nothing; for example, moving the first of three
    // rows by -1 gives other = -1 and returns.
    if (at < 0 || other < 0 || other >= chosen.size())
        return;
    // the two columns exchange their positions together
    db::Transaction tx(m_store);
    // Both values come from the snapshot read above, so the second update still uses the moved
    // row's original Kolej.
    m_store.update(m_chosen, {{QStringLiteral("Kolej"), field(chosen.at(other), QStringLiteral("Kolej"))}},
        QStringLiteral("IDPola = ?"), {idPolaDR});
    m_store.update(m_chosen, {{QStringLiteral("Kolej"), field(chosen.at(at), QStringLiteral("Kolej"))}},
        QStringLiteral("IDPola = ?"), {field(chosen.at(other), QStringLiteral("IDPola"))});
    tx.commit();
}

int PrintoutColumns::width() const
{
    int sum = 0;
    for (const QVariantMap& c : columns())
        sum += field(c, QStringLiteral("Dlugosc")).toInt() + 1;
    return sum;
}

QString PrintoutColumns::widthLabel(int width)
{
    // Up to 98 characters gives portrait and up to 143 gives landscape; anything wider gets the
    // warning. For example, 120 gives landscape.
    const QString layout = width <= 98 ? QStringLiteral(" ,strona A4, układ pionowy")
        : width <= 143                 ? QStringLiteral(" ,strona A4, układ poziomy")
                       : QStringLiteral(" ,strona A4, niektóre kolumny nie mieszczą się na wydruku!");
    return QStringLiteral("Znaków: %1").arg(width) + layout;
}

}  // namespace zelbor::reports
