/*
 * Manages the table of work orders (Zlecenia): listing with list and component names, lookup by
 * symbol ignoring letter case, filling an order from its symbol or from a pattern order, saving
 * with validation, and deleting. Listing, pattern copying, saving and deleting check catalogue
 * rights first. orderBySymbol also accepts the monthly register's rights, because that register
 * resolves symbols through it. Saves and deletes run their checks and writes in one transaction. A
 * delete is refused while any monthly register table still points at the order.
 */
#include "orders/order_catalogue.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "common/error.h"
#include "db/period_tables.h"
#include "db/record.h"
#include "db/store.h"
#include "db/transaction.h"

namespace zelbor::orders {

using db::field;

namespace {

void checkRights(const app::CompanySession& session)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kTabelaZlecen));
}

// What typing Rodzaj copies from the pattern order.
const QStringList& patternFields()
{
    // The list leaves out Symbol, Nazwa, A1 and IDZlecenie, so copying a pattern keeps the order's
    // own identity and name.
    static const QStringList fields = {QStringLiteral("IDLista"), QStringLiteral("IDSkladnik"), QStringLiteral("A2"),
        QStringLiteral("Stawka1"), QStringLiteral("Stawka2"), QStringLiteral("Stawka3"), QStringLiteral("StawkaInd"),
        QStringLiteral("StawkaPoleKP"), QStringLiteral("Deklaracja"), QStringLiteral("SymbolG"),
        QStringLiteral("Wzorzec")};
    return fields;
}

QVariantMap findOrder(const app::CompanySession& session, const QString& symbol)
{
    const QString wanted = symbol.trimmed();
    // A blank symbol returns no order, without running a query.
    if (wanted.isEmpty())
        return {};
    // UPPER on both sides makes the match ignore letter case. Ordering by IDZlecenie makes the
    // lowest key win if duplicates exist.
    const auto rows = db::rowsOf(session.store().exec(
        QStringLiteral("SELECT * FROM Zlecenia WHERE UPPER(Symbol) = UPPER(?) ORDER BY IDZlecenie"), {wanted}));
    return rows.isEmpty() ? QVariantMap() : rows.first();
}

void checkReference(const app::CompanySession& session, const QVariantMap& order, const char* key, const char* sql,
    const QString& message)
{
    const QVariant id = field(order, QString::fromLatin1(key));
    // An empty reference is allowed; only a filled one must point at an existing row.
    if (db::isEmptyValue(id))
        return;
    // A COUNT(*) of 0 means the referenced row is missing.
    if (session.store().scalar(QString::fromLatin1(sql), {id}).toInt() == 0)
        throw Error::refused(message);
}

// The (key, caption) pairs of a two-column query, for the window's choosers.
template <class Key>
QList<std::pair<Key, QString>> choices(const app::CompanySession& session, const char* sql)
{
    QList<std::pair<Key, QString>> result;
    QSqlQuery query = session.store().exec(QString::fromLatin1(sql));
    // Column 0 becomes the key, converted to Key, and column 1 the caption; every row of the query
    // is taken.
    while (query.next())
        result.append({query.value(0).value<Key>(), query.value(1).toString()});
    return result;
}

}  // namespace

QList<QVariantMap> listOrders(const app::CompanySession& session)
{
    checkRights(session);
    // The LEFT JOINs keep orders without a list or component; their names are then empty.
    return db::rowsOf(session.store().exec(
        QStringLiteral("SELECT Z.*, L.Nazwa AS ListaNazwa, S.Nazwa AS SkladnikNazwa FROM Zlecenia Z "
                       "LEFT JOIN TabListy L ON L.IdLista = Z.IDLista "
                       "LEFT JOIN SKLADNIK S ON S.IDSkladnik = Z.IDSkladnik ORDER BY Z.Symbol, Z.IDZlecenie")));
}

QVariantMap orderBySymbol(const app::CompanySession& session, const QString& symbol)
{
    // the monthly register reads orders too
    try {
        // Only an Error from the catalogue check leads on to the monthly register check, and a
        // failure there reaches the caller.
        checkRights(session);
    } catch (const Error&) {
        app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kZleceniaMiesiac));
    }
    return findOrder(session, symbol);
}

QVariantMap newOrder(const QString& symbol)
{
    QVariantMap order{{QStringLiteral("Symbol"), symbol.trimmed()}};
    // A symbol "  ABC " gives Symbol "ABC", A1 "ABC" and Nazwa "Zlecenie ABC".
    symbolTyped(order);
    return order;
}

void symbolTyped(QVariantMap& order)
{
    const QString symbol = field(order, QStringLiteral("Symbol")).toString().trimmed();
    // A1 keeps at most six characters, so "ABCDEFGH" gives "ABCDEF". Nazwa is overwritten every
    // time, replacing any name typed earlier.
    order.insert(QStringLiteral("A1"), symbol.left(6));
    order.insert(QStringLiteral("Nazwa"), QString(QStringLiteral("Zlecenie ") + symbol));
}

bool kindTyped(const app::CompanySession& session, QVariantMap& order)
{
    checkRights(session);
    // Rodzaj is looked up like a symbol, so letter case and surrounding spaces don't matter, and a
    // blank Rodzaj finds nothing.
    const QVariantMap pattern = findOrder(session, field(order, QStringLiteral("Rodzaj")).toString());
    if (pattern.isEmpty())
        return false;
    // The pattern's values overwrite the ones the order held.
    for (const QString& name : patternFields())
        order.insert(name, field(pattern, name));
    return true;
}

qint64 saveOrder(const app::CompanySession& session, const QVariantMap& order)
{
    checkRights(session);
    auto& store = session.store();
    const QString symbol = field(order, QStringLiteral("Symbol")).toString().trimmed();
    if (symbol.isEmpty())
        throw Error::refused(QStringLiteral("Proszę podać symbol zlecenia."));
    const QVariant id = field(order, QStringLiteral("IDZlecenie"));
    // A missing or empty IDZlecenie means a new order, with key 0.
    const qint64 key = db::isEmptyValue(id) ? 0 : id.toLongLong();
    // The uniqueness test runs inside the transaction, together with the write. It excludes the
    // order's own key, so saving again under the same symbol is allowed.
    db::Transaction tx(store);
    // the monthly register finds an order by its symbol: two of one symbol
    // would leave it guessing
    if (store
            .scalar(QStringLiteral("SELECT COUNT(*) FROM Zlecenia WHERE UPPER(Symbol) = UPPER(?) AND IDZlecenie <> ?"),
                {symbol, key})
            .toInt()
        > 0)
        throw Error::refused(QStringLiteral("Zlecenie o symbolu %1 już istnieje.").arg(symbol));
    const QString rateField = field(order, QStringLiteral("StawkaPoleKP")).toString().trimmed();
    // StawkaPoleKP must match a KartaP column, because MonthOrders::employeeRate reads the rate
    // from that column.
    if (!rateField.isEmpty() && db::matchingField(store.columns(QStringLiteral("KartaP")), rateField).isEmpty())
        throw Error::refused(QStringLiteral("Kartoteka pracownika nie ma pola %1.").arg(rateField));
    checkReference(session, order, "IDLista", "SELECT COUNT(*) FROM TabListy WHERE IdLista = ?",
        QStringLiteral("Wskazana lista płac nie istnieje."));
    checkReference(session, order, "IDSkladnik", "SELECT COUNT(*) FROM SKLADNIK WHERE IDSkladnik = ?",
        QStringLiteral("Wskazany składnik nie istnieje."));

    // IDZlecenie is named as the key, and the trimmed symbol replaces whatever the map held.
    QVariantMap values
        = db::storableFields(store.columns(QStringLiteral("Zlecenia")), order, QStringLiteral("IDZlecenie"));
    values.insert(QStringLiteral("Symbol"), symbol);
    qint64 result = key;
    // An update that touches no rows means the order was deleted meanwhile; it is refused rather
    // than recreated.
    if (key == 0)
        result = store.insert(QStringLiteral("Zlecenia"), values);
    else if (store.update(QStringLiteral("Zlecenia"), values, QStringLiteral("IDZlecenie = ?"), {key}) == 0)
        throw Error::refused(QStringLiteral("Zlecenie zostało usunięte przez innego użytkownika."));
    tx.commit();
    return result;
}

void deleteOrder(const app::CompanySession& session, qint64 id)
{
    checkRights(session);
    auto& store = session.store();
    db::Transaction tx(store);
    // Every table name is parsed as a period table, and only the ZLmc family is checked, so yearly
    // copies do not block a delete.
    for (const QString& table : store.tables()) {
        const auto name = db::parsePeriodTableName(table);
        if (!name || name->family != db::PeriodFamily::ZLmc)
            continue;
        // The first month found holding the order is named in the message, with the month padded
        // to two digits.
        if (store
                .scalar(
                    QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDZlecenie = ?").arg(store.quotedTable(table)), {id})
                .toInt()
            > 0)
            throw Error::refused(QStringLiteral("Zlecenie jest zarejestrowane w miesiącu %1/%2 - nie można go usunąć.")
                                     .arg(name->month, 2, 10, QLatin1Char('0'))
                                     .arg(name->year));
    }
    // Reached only when no monthly table refers to the id.
    store.exec(QStringLiteral("DELETE FROM Zlecenia WHERE IDZlecenie = ?"), {id});
    tx.commit();
}

QList<std::pair<qint64, QString>> orderLists(const app::CompanySession& session)
{
    // Lists and components are ordered by name; rate fields by description, then field name.
    return choices<qint64>(session, "SELECT IdLista, Nazwa FROM TabListy ORDER BY Nazwa");
}

QList<std::pair<qint64, QString>> orderComponents(const app::CompanySession& session)
{
    return choices<qint64>(session, "SELECT IDSkladnik, Nazwa FROM SKLADNIK ORDER BY Nazwa");
}

QList<std::pair<QString, QString>> employeeRateFields(const app::CompanySession& session)
{
    return choices<QString>(session, "SELECT Pole, Opis FROM POLA ORDER BY Opis, Pole");
}

}  // namespace zelbor::orders
