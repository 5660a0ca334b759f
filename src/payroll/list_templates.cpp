/*
 * Edits the per-employee entries of a payroll list template (SKLADP rows), together with the wage
 * month's working days and the employee's working-time row. TemplateWorkspace holds the loaded
 * list definition, its working days, the current employee card with costs and relief, a formula
 * evaluator and a cache of component rows. setList must come before setEmployee, and both before
 * the entry operations, which filter on m_listId and m_idPrac. Amounts are computed by
 * computeEntry in ObliczWG, LP, IDSP order with the shared evaluator. The multi-step changes run
 * inside a db::Transaction.
 */
#include "payroll/list_templates.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "common/error.h"
#include "common/input_rule.h"
#include "common/interaction.h"
#include "db/audit_trail.h"
#include "db/record.h"
#include "db/sql_dialect.h"
#include "db/store.h"
#include "db/table_creator.h"
#include "db/transaction.h"
#include "payroll/list_definitions.h"

#include <QSqlQuery>

namespace zelbor::payroll {

using db::field;
using db::matchingField;
using db::rowOf;
using db::rowsOf;

// Returns a default WorkingDays when DNIROB does not exist or has no row for the month; only the
// first matching row is read.
WorkingDays workingDaysOf(const app::CompanySession& session, int year, int month)
{
    if (!session.store().tableExists(QStringLiteral("DNIROB")))
        return {};
    QSqlQuery q = session.store().exec(
        QStringLiteral("SELECT DniR1, DniR2 FROM DNIROB WHERE ROK = ? AND MC = ?"), {year, month});
    if (!q.next())
        return {};
    return {q.value(0).toDouble(), q.value(1).toDouble()};
}

// Rights are checked in the body before the formula store is reset.
TemplateWorkspace::TemplateWorkspace(const app::CompanySession& session, Interaction* ui)
    : m_session(session), m_ui(ui), m_formula(ui)
{
    checkRights();
    m_formula.store().resetAll();
}

void TemplateWorkspace::checkRights() const
{
    app::SprawdzPrawa(m_session.signedInUser(), app::menuEntry(app::menu::kWzorce));
}

// Working days come from the cost month (ROKkoszt/MCkoszt) of the definition. The employee is
// cleared so that an employee of the previous list is not used with the new one.
void TemplateWorkspace::setList(qint64 listId)
{
    m_listId = listId;
    m_definition = loadListDefinition(m_session, listId);
    m_days = workingDaysOf(m_session, field(m_definition, QStringLiteral("ROKkoszt")).toInt(),
        field(m_definition, QStringLiteral("MCkoszt")).toInt());
    m_idPrac = 0;
}

// Replaces the month's DNIROB row by delete and insert in one transaction, creating the table
// through TworzTabeleSrednich when it is missing. The in-memory days change only after the commit.
// When an employee is selected, setEmployee is run again so that the formula variables get the new
// days.
void TemplateWorkspace::setWorkingDays(WorkingDays days)
{
    auto& store = m_session.store();
    const int year = field(m_definition, QStringLiteral("ROKkoszt")).toInt();
    const int month = field(m_definition, QStringLiteral("MCkoszt")).toInt();
    db::Transaction tx(store);
    if (!store.tableExists(QStringLiteral("DNIROB")))
        db::TworzTabeleSrednich(store);
    store.exec(QStringLiteral("DELETE FROM DNIROB WHERE ROK = ? AND MC = ?"), {year, month});
    store.insert(QStringLiteral("DNIROB"),
        {{QStringLiteral("ROK"), year}, {QStringLiteral("MC"), month}, {QStringLiteral("DniR1"), days.x},
            {QStringLiteral("DniR2"), days.y}});
    tx.commit();
    m_days = days;
    if (m_idPrac != 0)
        setEmployee(m_idPrac);
}

// NazImie is surname, a space, then first name; the name order comes from the SQL dialect helper.
QList<QVariantMap> TemplateWorkspace::employees() const
{
    return rowsOf(m_session.store().exec(
        QStringLiteral("SELECT K.*, (K.Nazwisko || ' ' || K.Imie) AS NazImie, L.ID, L.IDLISTA, L.KU, L.UL "
                       "FROM ListPrac L JOIN KartaP K ON K.IDPrac = L.IDPRAC WHERE L.IDLISTA = ? "
                       "ORDER BY %1")
            .arg(db::dialect::employeeNameOrder(QStringLiteral("K."))),
        {m_listId}));
}

// The employee fields are assigned only after the card is found, so when this throws, the previous
// employee stays current. Costs and relief depend on the list type TypL and the declaration year
// ROKpl.
void TemplateWorkspace::setEmployee(qint64 idPrac)
{
    const auto cards
        = rowsOf(m_session.store().exec(QStringLiteral("SELECT * FROM KartaP WHERE IDPrac = ?"), {idPrac}));
    if (cards.isEmpty())
        throw Error(QStringLiteral("Proszę sprawdzić czy istnieje kartoteka ID: %1").arg(idPrac));
    m_idPrac = idPrac;
    m_card = cards.first();
    m_kuUl = payroll::costsAndRelief(field(m_definition, QStringLiteral("TypL")).toString(),
        field(m_definition, QStringLiteral("ROKpl")).toInt(), m_card);
    setEmployeeVariables(m_formula, card(), m_days, m_kuUl.ku, m_kuUl.ul);
}

EmployeeCard TemplateWorkspace::card() const
{
    return EmployeeCard(m_card);
}

// A missing component is cached as an empty map, so later lookups of that id make no new query;
// setMark drops an entry to force a re-read.
QVariantMap TemplateWorkspace::component(qint64 id)
{
    if (!m_components.contains(id)) {
        const auto rows
            = rowsOf(m_session.store().exec(QStringLiteral("SELECT * FROM SKLADNIK WHERE IDSkladnik = ?"), {id}));
        m_components.insert(id, rows.isEmpty() ? QVariantMap() : rows.first());
    }
    return m_components.value(id);
}

// SUM of Dni over the employee's entries on this list; with no entries the null sum converts to 0.
double TemplateWorkspace::daysOnList() const
{
    return m_session.store()
        .scalar(QStringLiteral("SELECT SUM(Dni) FROM SKLADP WHERE IDLISTA = ? AND IDPRAC = ?"), {m_listId, m_idPrac})
        .toDouble();
}

// The day count is taken once before the loop, and each entry is computed in the query's display
// order with the shared evaluator.
QList<TemplateWorkspace::Row> TemplateWorkspace::entries()
{
    QList<Row> rows;
    const double days = daysOnList();
    for (const QVariantMap& r : rowsOf(m_session.store().exec(
             QStringLiteral("SELECT * FROM SKLADP WHERE IDLISTA = ? AND IDPRAC = ? ORDER BY ObliczWG, LP, IDSP"),
             {m_listId, m_idPrac}))) {
        Row row;
        row.entry = TemplateEntry::fromRow(r);
        row.component = component(row.entry.idSkladnik);
        row.amounts = computeEntry(row.entry, ComponentRule::fromRow(row.component), card(), m_formula, days, m_ui);
        rows.append(row);
    }
    return rows;
}

QList<qint64> TemplateWorkspace::addEntries(const QList<qint64>& components)
{
    checkRights();
    auto& store = m_session.store();
    QList<qint64> made;
    db::Transaction tx(store);
    // MAX(LP) is null when the employee has no entries and converts to 0, so the first new entry
    // gets LP 1. With an existing maximum of 4, two added components get 5 and 6.
    int lp = store
                 .scalar(QStringLiteral("SELECT MAX(LP) FROM SKLADP WHERE IDLISTA = ? AND IDPRAC = ?"),
                     {m_listId, m_idPrac})
                 .toInt();
    for (qint64 id : components) {
        const QVariantMap c = component(id);
        // An id with no catalogue row is skipped and returns no id.
        if (c.isEmpty())
            continue;
        // a component paid as a rate times a quantity starts with one unit,
        // so that the new entry shows its amount at once; a fixed amount
        // needs no quantity
        const ComponentRule rule = ComponentRule::fromRow(c);
        const bool rated = !rule.skl1.isEmpty() || !rule.skl2.isEmpty() || rule.wgWzoru;
        // a percentage of a ZUS set's base (PPK) starts with the component's
        // percentage; the computation supplies the base
        const bool ofZusBase = !field(c, QStringLiteral("PodstZUS")).toString().trimmed().isEmpty();
        // The flags, tax and ZUS symbols and ObliczWG group are copied from the component; TYLKOZ
        // and TYLKOP always start false.
        made << store.insert(QStringLiteral("SKLADP"),
            {{QStringLiteral("IDLISTA"), m_listId}, {QStringLiteral("IDPRAC"), m_idPrac},
                {QStringLiteral("IDSKLADNIK"), id}, {QStringLiteral("LP"), ++lp},
                {QStringLiteral("ZnR"), field(c, QStringLiteral("ZnR"))},
                {QStringLiteral("ZnP"), field(c, QStringLiteral("ZnP"))},
                {QStringLiteral("ZnZ"), field(c, QStringLiteral("ZnZ"))},
                {QStringLiteral("ZnO"), field(c, QStringLiteral("ZnO"))},
                {QStringLiteral("ZnU"), field(c, QStringLiteral("ZnU"))},
                {QStringLiteral("ZUS"), field(c, QStringLiteral("ZUS"))},
                {QStringLiteral("PODATEK"), field(c, QStringLiteral("Podatek"))},
                {QStringLiteral("ObliczWG"), field(c, QStringLiteral("ObliczWG"))}, {QStringLiteral("TYLKOZ"), false},
                {QStringLiteral("TYLKOP"), false}, {QStringLiteral("ILOSC"), rated ? QVariant(1.0) : QVariant()},
                {QStringLiteral("PROCIND"), ofZusBase ? field(c, QStringLiteral("PROC")) : QVariant()}});
    }
    tx.commit();
    return made;
}

// Reuses addEntries by switching m_idPrac to each employee on the list in turn, all inside one
// outer transaction with one bulk-change history record. The previous employee is restored after
// the commit.
QList<qint64> TemplateWorkspace::addEntriesForAll(const QList<qint64>& components)
{
    checkRights();
    const qint64 current = m_idPrac;
    const auto people = employees();
    QList<qint64> made;
    db::Transaction tx(m_session.store());
    db::BulkChange history(m_session.store(),
        QStringLiteral("Dodanie składników wszystkim pracownikom wzorca listy %1").arg(m_listId),
        {QStringLiteral("SKLADP")});
    std::optional<ProgressScope> progress;
    if (m_ui)
        progress.emplace(
            *m_ui, QStringLiteral("przypisywanie składnika wszystkim pracownikom na liście..."), QStringList());
    for (int i = 0; i < people.size(); ++i) {
        m_idPrac = field(people.at(i), QStringLiteral("IDPrac")).toLongLong();
        made << addEntries(components);
        if (progress)
            progress->percent(static_cast<int>((i + 1) * qsizetype(100) / people.size()));
    }
    // The history records the number of employees and of entries made before the transaction
    // commits.
    history.finish({{QStringLiteral("pracownikow"), people.size()}, {QStringLiteral("pozycji"), made.size()}});
    tx.commit();
    m_idPrac = current;
    return made;
}

// After the delete, the remaining entries are renumbered 1, 2, 3 … in display order. For example,
// LPs 1, 2, 4 left after removing 3 become 1, 2, 3.
void TemplateWorkspace::removeEntry(qint64 idSP)
{
    checkRights();
    auto& store = m_session.store();
    db::Transaction tx(store);
    store.exec(QStringLiteral("DELETE FROM SKLADP WHERE IDSP = ?"), {idSP});
    QSqlQuery q = store.exec(
        QStringLiteral("SELECT IDSP FROM SKLADP WHERE IDLISTA = ? AND IDPRAC = ? ORDER BY ObliczWG, LP, IDSP"),
        {m_listId, m_idPrac});
    QList<qint64> remaining;
    while (q.next())
        remaining << q.value(0).toLongLong();
    for (int i = 0; i < remaining.size(); ++i)
        store.exec(QStringLiteral("UPDATE SKLADP SET LP = ? WHERE IDSP = ?"), {i + 1, remaining.at(i)});
    tx.commit();
}

// Deletes all of the employee's entries on this list in one statement; no renumbering is needed
// because nothing is left.
void TemplateWorkspace::removeAll()
{
    checkRights();
    m_session.store().exec(QStringLiteral("DELETE FROM SKLADP WHERE IDLISTA = ? AND IDPRAC = ?"), {m_listId, m_idPrac});
}

// Finds the entry's neighbour in display order and moves each LP by one toward the other. For
// example, moving up an entry at LP 3 whose neighbour is at LP 2 gives 2 and 3, so with
// consecutive LPs the two change places.
void TemplateWorkspace::moveEntry(qint64 idSP, bool up)
{
    checkRights();
    auto& store = m_session.store();
    QSqlQuery q = store.exec(
        QStringLiteral("SELECT IDSP, LP FROM SKLADP WHERE IDLISTA = ? AND IDPRAC = ? ORDER BY ObliczWG, LP, IDSP"),
        {m_listId, m_idPrac});
    QList<std::pair<qint64, int>> order;
    while (q.next())
        order.append({q.value(0).toLongLong(), q.value(1).toInt()});
    const auto it = std::find_if(order.cbegin(), order.cend(), [&](const auto& e) { return e.first == idSP; });
    if (it == order.cend())
        return;
    const qsizetype index = it - order.cbegin();
    const qsizetype neighbour = up ? index - 1 : index + 1;
    if (neighbour < 0 || neighbour >= order.size())
        return;  // the first entry up, the last down: nothing happens
    db::Transaction tx(store);
    store.exec(
        QStringLiteral("UPDATE SKLADP SET LP = ? WHERE IDSP = ?"), {order.at(index).second + (up ? -1 : 1), idSP});
    store.exec(QStringLiteral("UPDATE SKLADP SET LP = ? WHERE IDSP = ?"),
        {order.at(neighbour).second + (up ? 1 : -1), order.at(neighbour).first});
    tx.commit();
}

// IDSP is dropped so that the key cannot change. An update that empties IDSKLADNIK is ignored
// whole, including its other values.
void TemplateWorkspace::updateEntry(qint64 idSP, const QVariantMap& values)
{
    checkRights();
    QVariantMap v = values;
    v.remove(QStringLiteral("IDSP"));
    // a template entry keeps its component
    if (v.contains(QStringLiteral("IDSKLADNIK")) && db::isEmptyValue(v.value(QStringLiteral("IDSKLADNIK"))))
        return;
    m_session.store().update(QStringLiteral("SKLADP"), v, QStringLiteral("IDSP = ?"), {idSP});
}

QVariantMap TemplateWorkspace::entryRow(qint64 idSP) const
{
    const auto stored = rowsOf(m_session.store().exec(QStringLiteral("SELECT * FROM SKLADP WHERE IDSP = ?"), {idSP}));
    if (stored.isEmpty())
        throw Error::refused(QStringLiteral("Nie ma pozycji wzorca %1.").arg(idSP));
    return stored.first();
}

// Works on a copy of the stored row, so nothing is written. Typed strings are read as numbers by
// the input rule, and one that yields no number becomes a null value. Each key is matched to a
// stored column name with matchingField; a key with no match is added as typed.
EntryAmounts TemplateWorkspace::previewEntry(qint64 idSP, const QVariantMap& typed)
{
    QVariantMap row = entryRow(idSP);
    for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
        QVariant value = it.value();
        if (value.typeId() == QMetaType::QString) {
            const auto number = input::number(it.key(), value.toString());
            value = number ? QVariant(*number) : QVariant();
        }
        const QString name = matchingField(row.keys(), it.key());
        row.insert(name.isEmpty() ? it.key() : name, value);
    }
    const TemplateEntry entry = TemplateEntry::fromRow(row);
    return computeEntry(
        entry, ComponentRule::fromRow(component(entry.idSkladnik)), card(), m_formula, daysOnList(), m_ui);
}

// entries() gives the rows in display order. groupSums recomputes each entry's KwotaC through the
// callback and returns the indices whose stalaInd it changed. Only those rows are written back, in
// one transaction.
void TemplateWorkspace::podliczGrupy()
{
    checkRights();
    QList<Row> rows = entries();
    QList<TemplateEntry> list;
    for (const auto& r : rows)
        list << r.entry;
    const double days = daysOnList();
    const EmployeeCard employee = card();
    const auto changed = groupSums(list, [&](const TemplateEntry& e) {
        return computeEntry(e, ComponentRule::fromRow(component(e.idSkladnik)), employee, m_formula, days, m_ui).kwotaC;
    });
    db::Transaction tx(m_session.store());
    for (int i : changed)
        m_session.store().exec(
            QStringLiteral("UPDATE SKLADP SET STALAIND = ? WHERE IDSP = ?"), {list.at(i).stalaInd, list.at(i).idSP});
    tx.commit();
}

// An empty type means no TypSkl filter; the list is ordered by name.
QList<QVariantMap> TemplateWorkspace::availableComponents(const QString& type) const
{
    QString sql = QStringLiteral("SELECT IDSkladnik, Symbol, Nazwa, TypSkl, Zaok FROM SKLADNIK");
    QVariantList params;
    if (!type.isEmpty()) {
        sql += QStringLiteral(" WHERE TypSkl = ?");
        params << type;
    }
    return rowsOf(m_session.store().exec(sql + QStringLiteral(" ORDER BY Nazwa"), params));
}

// The mark lives in the catalogue column Zaok, so it applies to the component everywhere, not just
// to this workspace. The cached row is dropped so the next lookup reads the new mark.
void TemplateWorkspace::setMark(qint64 component, bool marked)
{
    checkRights();
    m_session.store().exec(QStringLiteral("UPDATE SKLADNIK SET Zaok = ? WHERE IDSkladnik = ?"), {marked, component});
    m_components.remove(component);
}

// Filters availableComponents on Zaok, so the type rule is the same: an empty type returns marked
// components of every type.
QList<qint64> TemplateWorkspace::markedComponents(const QString& type) const
{
    QList<qint64> ids;
    for (const auto& c : availableComponents(type)) {
        if (c.value(QStringLiteral("Zaok")).toBool())
            ids << c.value(QStringLiteral("IDSkladnik")).toLongLong();
    }
    return ids;
}

// Returns nothing when the KasaPR.db table is absent. Saldo is loans minus repayments; for
// example, 1000 lent and 300 repaid give 700. Contributions and fees are not part of it.
QList<QVariantMap> TemplateWorkspace::loanFundOperations() const
{
    if (!m_session.store().tableExists(QStringLiteral("KasaPR.db")))
        return {};
    auto rows = rowsOf(m_session.store().exec(
        QStringLiteral(
            "SELECT P.IDKasa, K.Nazwa, P.IDPrac, SUM(P.Wklad) AS Wklad, SUM(P.Pozyczka) AS Pozyczka, "
            "SUM(P.Splata) AS Splaty, SUM(P.Oplata) AS Oplaty FROM KasaPR P JOIN Kasa K ON K.IDKasa = P.IDKasa "
            "WHERE P.IDPrac = ? GROUP BY P.IDKasa, K.Nazwa, P.IDPrac ORDER BY K.Nazwa"),
        {m_idPrac}));
    for (auto& r : rows)
        r.insert(QStringLiteral("Saldo"),
            r.value(QStringLiteral("Pozyczka")).toDouble() - r.value(QStringLiteral("Splaty")).toDouble());
    return rows;
}

// Uses the year's CP table, creating it through TworzTabeleCP when missing. When the employee has
// no row for the month, one is inserted with only the ids and then read back, so the returned map
// holds every column of the new row.
QVariantMap TemplateWorkspace::workingTimeRow()
{
    auto& store = m_session.store();
    const int year = field(m_definition, QStringLiteral("ROKkoszt")).toInt();
    const int month = field(m_definition, QStringLiteral("MCkoszt")).toInt();
    const QString table = QStringLiteral("CP%1").arg(year);
    if (!store.tableExists(table))
        db::TworzTabeleCP(store, QString::number(year));
    const QString quoted = store.quotedTable(table);
    auto rows
        = rowsOf(store.exec(QStringLiteral("SELECT * FROM %1 WHERE IDPrac = ? AND ROK = ? AND MC = ?").arg(quoted),
            {m_idPrac, year, month}));
    if (!rows.isEmpty())
        return rows.first();
    store.insert(
        table, {{QStringLiteral("IDPrac"), m_idPrac}, {QStringLiteral("ROK"), year}, {QStringLiteral("MC"), month}});
    return rowsOf(store.exec(QStringLiteral("SELECT * FROM %1 WHERE IDPrac = ? AND ROK = ? AND MC = ?").arg(quoted),
                      {m_idPrac, year, month}))
        .value(0);
}

}  // namespace zelbor::payroll
