/*
 * Rebuilds the payroll list templates from one month's work-order register. TworzWzorceList checks
 * rights and asks the clerk. Then, in one transaction, it finds the lists the month's orders pay
 * into and lets checkOrders refuse any order that lacks a list or component. It clears those
 * lists' assignments and entries and refills them through addAssignments and addEntries. Every
 * query starts from the clause monthJoin builds, so all steps read the same month rows joined to
 * their orders.
 */
#include "orders/order_templates.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "common/error.h"
#include "common/interaction.h"
#include "common/number_format.h"
#include "db/period_tables.h"
#include "db/record.h"
#include "db/store.h"
#include "db/transaction.h"
#include "payroll/list_assignment.h"
#include "payroll/list_definitions.h"

#include <QHash>

namespace zelbor::orders {

using db::field;
using db::number;

namespace {

// The month's rows joined to their orders: every query below reads them so.
QString monthJoin(const db::Store& store, const QString& table)
{
    // The clause ends in a space so callers can append the next JOIN, GROUP BY or WHERE right
    // after it; the inner join leaves out rows whose IDZlecenie matches no order.
    return QStringLiteral("FROM %1 M INNER JOIN Zlecenia Z ON Z.IDZlecenie = M.IDZlecenie ")
        .arg(store.quotedTable(table));
}

// An order whose pay has nowhere to go would be dropped silently.
void checkOrders(db::Store& store, const QString& join)
{
    // The left joins keep orders whose list or component row is missing, and the WHERE keeps only
    // those; DISTINCT names each symbol once however many rows use it.
    const auto incomplete
        = db::rowsOf(store.exec(QStringLiteral("SELECT DISTINCT Z.Symbol %1"
                                               "LEFT JOIN TabListy L ON L.IdLista = Z.IDLista "
                                               "LEFT JOIN SKLADNIK S ON S.IDSkladnik = Z.IDSkladnik "
                                               "WHERE L.IdLista IS NULL OR S.IDSkladnik IS NULL ORDER BY Z.Symbol")
                                    .arg(join)));
    if (incomplete.isEmpty())
        return;
    QStringList symbols;
    for (const QVariantMap& r : incomplete)
        symbols << field(r, QStringLiteral("Symbol")).toString();
    // Thrown before anything is deleted, so the clerk gets the sorted symbols, e.g. "A, B", and
    // every list keeps its templates.
    throw Error::refused(QStringLiteral("Zlecenia bez wskazanej listy płac lub składnika: %1. "
                                        "Proszę je uzupełnić w tabeli zleceń; wzorce list nie zostały zmienione.")
                             .arg(symbols.join(QStringLiteral(", "))));
}

// Inserts one ListPrac assignment for each employee and list pair in the month's rows and returns
// how many it inserted.
int addAssignments(const app::CompanySession& session, const QString& join)
{
    auto& store = session.store();
    int made = 0;
    // Grouping turns an employee's many rows on one list into a single pair; ordering by list
    // keeps one list's pairs together.
    const auto pairs = db::rowsOf(store.exec(
        QStringLiteral("SELECT M.IDPrac, Z.IDLista %1GROUP BY M.IDPrac, Z.IDLista ORDER BY Z.IDLista, M.IDPrac")
            .arg(join)));
    QHash<qint64, QVariantMap> definitions;  // read once per list
    for (const QVariantMap& pair : pairs) {
        const qint64 listId = field(pair, QStringLiteral("IDLista")).toLongLong();
        const qint64 idPrac = field(pair, QStringLiteral("IDPrac")).toLongLong();
        // A list's definition is loaded at its first pair only and taken from the hash for the
        // rest.
        if (!definitions.contains(listId))
            definitions.insert(listId, payroll::loadListDefinition(session, listId));
        const QVariantMap& definition = definitions[listId];
        // Only the first card row is used; an employee with no card gets a default-constructed
        // CostsAndRelief.
        const auto cards = db::rowsOf(store.exec(
            QStringLiteral("SELECT Rok1, KUmc1, ULmc1, Rok2, KUmc2, ULmc2 FROM KartaP WHERE IDPrac = ?"), {idPrac}));
        // the costs and relief as assigning an employee by hand records them
        const payroll::CostsAndRelief kuUl = cards.isEmpty()
            ? payroll::CostsAndRelief{}
            : payroll::costsAndRelief(field(definition, QStringLiteral("TypL")).toString(),
                field(definition, QStringLiteral("ROKpl")).toInt(), cards.first());
        store.insert(QStringLiteral("ListPrac"),
            {{QStringLiteral("IDLISTA"), listId}, {QStringLiteral("IDPRAC"), idPrac}, {QStringLiteral("KU"), kuUl.ku},
                {QStringLiteral("UL"), kuUl.ul}});
        ++made;
    }
    return made;
}

// Inserts one SKLADP entry per group of the month's rows and returns the number of groups; values
// that a zero quantity cannot carry are appended to `unpaid`.
int addEntries(db::Store& store, const QString& join, QStringList& unpaid)
{
    // Every column copied into the entry is grouped on, so each group has one value for it; rows
    // differing in any of them become separate entries.
    const QString groupBy = QStringLiteral(
        "M.IDPrac, Z.IDLista, S.ObliczWG, M.OdDnia, M.DoDnia, M.Dni, Z.IDSkladnik, S.ZnR, S.ZnP, S.ZnZ, S.ZnO, "
        "S.ZnU, S.ZUS, S.Podatek, S.TypSkl, S.Odlicz");
    // Ordering by the same columns, led by M.IDPrac, puts each employee's groups together, which
    // the LP numbering relies on.
    const auto groups = db::rowsOf(store.exec(
        QStringLiteral("SELECT %2, MIN(S.Nazwa) AS SkladnikNazwa, MIN(K.Nazwisko || ' ' || K.Imie) AS Pracownik, "
                       "SUM(M.Ilosc) AS SumaIlosc, SUM(M.Wartosc) AS SumaWartosc %1"
                       "INNER JOIN SKLADNIK S ON S.IDSkladnik = Z.IDSkladnik "
                       "LEFT JOIN KartaP K ON K.IDPrac = M.IDPrac GROUP BY %2 ORDER BY %2")
            .arg(join, groupBy)));
    qint64 employee = -1;
    int lp = 0;
    for (const QVariantMap& g : groups) {
        const qint64 idPrac = field(g, QStringLiteral("IDPrac")).toLongLong();
        // Starting from -1, groups of employees 7, 7, 9 get LP 1, 2, 1; numbering carries on
        // across the employee's lists.
        lp = idPrac == employee ? lp + 1 : 1;  // numbered within the employee
        employee = idPrac;
        const double quantity = number(g, QStringLiteral("SumaIlosc"));
        const double value = number(g, QStringLiteral("SumaWartosc"));
        // a group without quantity has no average rate: it is stored as 0 x 0,
        // and a value typed for it by hand is pointed out, not paid
        if (quantity == 0.0 && value != 0.0)
            unpaid << QStringLiteral("%1, %2: %3")
                          .arg(field(g, QStringLiteral("Pracownik")).toString(),
                              field(g, QStringLiteral("SkladnikNazwa")).toString(), formatAmount(value));
        // A group of quantity 4 and value 100 gets STALAIND 25 and PROCIND 4, so 25 x 4 restores
        // the 100; zero quantity stores 0 and 0.
        QVariantMap entry{{QStringLiteral("IDLISTA"), field(g, QStringLiteral("IDLista"))},
            {QStringLiteral("IDPRAC"), idPrac}, {QStringLiteral("IDSKLADNIK"), field(g, QStringLiteral("IDSkladnik"))},
            {QStringLiteral("LP"), lp}, {QStringLiteral("ObliczWG"), field(g, QStringLiteral("ObliczWG"))},
            {QStringLiteral("TYLKOZ"), false}, {QStringLiteral("TYLKOP"), false},
            {QStringLiteral("ZUS"), field(g, QStringLiteral("ZUS"))},
            {QStringLiteral("PODATEK"), field(g, QStringLiteral("Podatek"))},
            // the entry's amount STALAIND x PROCIND is the group's value
            {QStringLiteral("STALAIND"), quantity != 0.0 ? value / quantity : 0.0},
            {QStringLiteral("PROCIND"), quantity}};
        for (const char* f : {"ZnR", "ZnP", "ZnZ", "ZnO", "ZnU"})
            entry.insert(QString::fromLatin1(f), field(g, QString::fromLatin1(f)));
        // Only a component with Odlicz set gets the group's dates and day count; otherwise Od, Do
        // and Dni are not inserted.
        if (field(g, QStringLiteral("Odlicz")).toBool()) {
            entry.insert(QStringLiteral("Od"), field(g, QStringLiteral("OdDnia")));
            entry.insert(QStringLiteral("Do"), field(g, QStringLiteral("DoDnia")));
            entry.insert(QStringLiteral("Dni"), field(g, QStringLiteral("Dni")));
        }
        store.insert(QStringLiteral("SKLADP"), entry);
    }
    return int(groups.size());
}

}  // namespace

// Returns nothing unless the clerk answers Yes; otherwise the counts of lists cleared and of
// assignments and entries inserted.
std::optional<TemplatesMade> TworzWzorceList(const app::CompanySession& session, Interaction& ui, int year, int month)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kZleceniaMiesiac));
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kWzorce));
    const QString question = QStringLiteral("Przygotowanie wzorca list płac na podstawie miesięcznych zleceń,\n"
                                            "polega na usunięciu poprzednio zarejstrowanego wzorca listy \n"
                                            "związanej ze zleceniem i ponowym jego utworzeniu.\n"
                                            "Wszelkie, dodatkowe składniki, nie związane ze zleceniem,\n"
                                            "trzeba nanieść w opcji \"Wzorce list płac\".\n"
                                            "Czy kontynuować?");
    if (ui.ask(question, QuestionButtons::YesNo) != Answer::Yes)
        return std::nullopt;
    auto& store = session.store();
    const QString table = db::periodTableName(db::PeriodFamily::ZLmc, year, month);
    // Month 3 gives "03/" followed by the year, as the refusals show it.
    const QString period = QStringLiteral("%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(year);
    if (!store.tableExists(table))
        throw Error::refused(QStringLiteral("Brak zarejestrowanych zleceń w miesiącu %1.").arg(period));
    const QString join = monthJoin(store, table);
    // the check and the rebuild see the same rows: another user's entry
    // cannot slip in between
    db::Transaction tx(store);
    // One row per list the month's orders pay into; a table none of whose rows joins an order is
    // refused like a missing one.
    const auto lists = db::rowsOf(store.exec(QStringLiteral("SELECT Z.IDLista %1GROUP BY Z.IDLista").arg(join)));
    if (lists.isEmpty())
        throw Error::refused(QStringLiteral("Brak zarejestrowanych zleceń w miesiącu %1.").arg(period));
    // The check precedes the deletes, so a refusal leaves every list as it was.
    checkOrders(store, join);
    TemplatesMade made;
    for (const QVariantMap& list : lists) {
        const QVariant listId = field(list, QStringLiteral("IDLista"));
        // The deletes match on IDLISTA alone, so entries typed by hand go as well.
        store.exec(QStringLiteral("DELETE FROM ListPrac WHERE IDLISTA = ?"), {listId});
        store.exec(QStringLiteral("DELETE FROM SKLADP WHERE IDLISTA = ?"), {listId});
        ++made.lists;
    }
    made.assignments = addAssignments(session, join);
    QStringList unpaid;
    made.entries = addEntries(store, join, unpaid);
    // Nothing is committed until every insert has run.
    tx.commit();
    // The warning comes after the commit and cannot undo it.
    if (!unpaid.isEmpty())
        ui.warn(QStringLiteral("Zlecenia o ilości 0 mają wartość, której nie ma na liście płac (stawka 0):\n%1")
                    .arg(unpaid.join(u'\n')));
    return made;
}

}  // namespace zelbor::orders
