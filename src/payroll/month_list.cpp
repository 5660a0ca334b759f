/*
 * Edits the computed payroll lists of one month in the period tables PA (list headers), PB
 * (per-employee totals) and PL (entries). MonthListWorkspace checks the monthly-list rights and
 * the PA table when it is constructed. It reads lists, employees, totals and entries, and writes
 * only whitelisted fields. Entry, totals and declaration-period writes go through writeChecked,
 * which checks again inside the transaction that the month is open. An entry change also marks its
 * list for recomputation. Computation and deletion are passed to PodliczWszystko and
 * deleteMonthList.
 */
#include "payroll/month_list.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/rights.h"
#include "app/table_presence.h"
#include "common/error.h"
#include "db/period_tables.h"
#include "db/record.h"
#include "db/sql_dialect.h"
#include "db/store.h"
#include "db/transaction.h"
#include "payroll/list_computation.h"
#include "payroll/recompute_marks.h"

#include <QDate>

namespace zelbor::payroll {

using db::field;
using db::matchingField;
using db::rowOf;
using db::rowsOf;

namespace {

// The changed values of `values` among `allowed`; another name is refused.
QVariantMap allowedValues(const QVariantMap& values, const QStringList& allowed)
{
    // Keys are replaced by the matched allowed name, so stored column names are written. One
    // unknown key refuses the whole change before anything is stored.
    QVariantMap checked;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString name = matchingField(allowed, it.key());
        if (name.isEmpty())
            throw Error::refused(QStringLiteral("Pola %1 nie można zmieniać na liście płac.").arg(it.key()));
        checked.insert(name, it.value());
    }
    return checked;
}

// "Od:" and "Do:" of an entry: empty or a date, and not ending before it
// begins; stored as dates.
void checkEntryPeriod(QVariantMap& values)
{
    // Each of OD and DO may be absent or empty and is then left as it is. A QDate is taken
    // directly and a string is read in ISO form. Valid values are written back as QDate. Both
    // dates are compared only when both are present.
    QDate dates[2];
    const QString names[2] = {QStringLiteral("OD"), QStringLiteral("DO")};
    for (int i = 0; i < 2; ++i) {
        const auto found = values.find(names[i]);
        if (found == values.end() || db::isEmptyValue(found.value()))
            continue;
        const QVariant& v = found.value();
        dates[i] = v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString(), Qt::ISODate);
        if (!dates[i].isValid())
            throw Error::refused(QStringLiteral("Nieprawidłowa data - proszę wpisać datę w postaci DD.MM.RRRR."));
        found.value() = dates[i];
    }
    if (dates[0].isValid() && dates[1].isValid() && dates[1] < dates[0])
        throw Error::refused(QStringLiteral("Data końcowa nie może być wcześniejsza niż data początkowa."));
}

}  // namespace

// Requires the month's PA table and refuses with the list id and month when the list has no header
// row.
QVariantMap monthListHeader(const app::CompanySession& session, int year, int month, qint64 listId)
{
    auto& store = session.store();
    const QString pa = db::periodTableName(db::PeriodFamily::PA, year, month);
    app::requireTable(store, pa + QStringLiteral(".db"));
    const auto rows
        = rowsOf(store.exec(QStringLiteral("SELECT * FROM %1 WHERE IdLista = ?").arg(store.quotedTable(pa)), {listId}));
    if (rows.isEmpty())
        throw Error::refused(QStringLiteral("Nie ma listy płac %1 w miesiącu %2/%3.")
                                 .arg(listId)
                                 .arg(month, 2, 10, QLatin1Char('0'))
                                 .arg(year));
    return rows.first();
}

// Rights are checked before the table names are built and before PA is required to exist.
MonthListWorkspace::MonthListWorkspace(const app::CompanySession& session, int year, int month)
    : m_session(session), m_year(year), m_month(month)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kListaMiesieczna));
    m_pa = db::periodTableName(db::PeriodFamily::PA, year, month);
    m_pb = db::periodTableName(db::PeriodFamily::PB, year, month);
    m_pl = db::periodTableName(db::PeriodFamily::PL, year, month);
    app::requireTable(session.store(), m_pa + QStringLiteral(".db"));
}

// Shows the list's own cost month and year, falling back to the workspace's month and year when
// the list is not found.
QString MonthListWorkspace::title(qint64 listId) const
{
    auto& store = m_session.store();
    QSqlQuery q = store.exec(
        QStringLiteral("SELECT MCkoszt, ROKkoszt FROM %1 WHERE IdLista = ?").arg(store.quotedTable(m_pa)), {listId});
    const bool found = q.next();
    return QStringLiteral("Opracowanie składników płacowych pracownika - [%1/%2].")
        .arg(found ? q.value(0).toInt() : m_month, 2, 10, QLatin1Char('0'))
        .arg(found ? q.value(1).toInt() : m_year);
}

QList<QVariantMap> MonthListWorkspace::lists() const
{
    auto& store = m_session.store();
    return rowsOf(store.exec(QStringLiteral("SELECT * FROM %1 ORDER BY IdLista").arg(store.quotedTable(m_pa))));
}

// Employees are taken from the month's PB totals table, so only those with a totals row on the
// list appear.
QList<QVariantMap> MonthListWorkspace::employees(qint64 listId) const
{
    auto& store = m_session.store();
    return rowsOf(store.exec(QStringLiteral("SELECT K.IDPrac AS IDPRAC, K.PRACOWNI, K.Nazwisko || ' ' || K.Imie AS "
                                            "NazImie, L.ID FROM KartaP K JOIN %1 L ON K.IDPrac = L.IDPRAC "
                                            "WHERE L.IDLISTA = ? ORDER BY %2")
                                 .arg(store.quotedTable(m_pb), db::dialect::employeeNameOrder(QStringLiteral("K."))),
        {listId}));
}

// Returns an empty map when the employee has no totals row on the list.
QVariantMap MonthListWorkspace::totals(qint64 listId, qint64 idPrac) const
{
    auto& store = m_session.store();
    const auto rows = rowsOf(
        store.exec(QStringLiteral("SELECT * FROM %1 WHERE IDLISTA = ? AND IDPRAC = ?").arg(store.quotedTable(m_pb)),
            {listId, idPrac}));
    return rows.isEmpty() ? QVariantMap() : rows.first();
}

// Leaves out the X and Y entries, which saveEntry refuses as computed tax and ZUS items; ordered
// by group, position and id.
QList<QVariantMap> MonthListWorkspace::entries(qint64 listId, qint64 idPrac) const
{
    auto& store = m_session.store();
    return rowsOf(store.exec(QStringLiteral("SELECT E.*, S.Nazwa AS NazwaSkl FROM %1 E LEFT JOIN Skladnik S ON "
                                            "S.IDSkladnik = E.IDSKLADNIK WHERE E.IDLISTA = ? AND E.IDPRAC = ? AND "
                                            "E.TypSkl <> 'X' AND E.TypSkl <> 'Y' ORDER BY E.ObliczWG, E.LP, E.IDSP")
                                 .arg(store.quotedTable(m_pl)),
        {listId, idPrac}));
}

// Three separate lookups, for the type name, the tax symbol's description and the ZUS symbol's
// description.
QVariantMap MonthListWorkspace::typeDescriptions(const QVariantMap& entry) const
{
    auto& store = m_session.store();
    return {{QStringLiteral("Typ"),
                store.scalar(QStringLiteral("SELECT Nazwa FROM TabTypS WHERE Symbol = ?"),
                    {field(entry, QStringLiteral("TypSkl"))})},
        {QStringLiteral("Podatek"),
            store.scalar(QStringLiteral("SELECT Opis FROM SKLPOD WHERE Symbol = ?"),
                {field(entry, QStringLiteral("SymbolPodatku"))})},
        {QStringLiteral("ZUS"),
            store.scalar(QStringLiteral("SELECT OPIS FROM SYMZUS WHERE SYMBOL = ?"),
                {field(entry, QStringLiteral("SymbolZUS"))})}};
}

// The only entry columns saveEntry accepts; any other name is refused by allowedValues.
const QStringList& MonthListWorkspace::editableEntryFields()
{
    static const QStringList fields = {QStringLiteral("KwotaA"), QStringLiteral("ILOSC"), QStringLiteral("STALAIND"),
        QStringLiteral("PROCIND"), QStringLiteral("OD"), QStringLiteral("DO"), QStringLiteral("DNI"),
        QStringLiteral("ZnR"), QStringLiteral("ZnP"), QStringLiteral("ZnU"), QStringLiteral("ZnZ"),
        QStringLiteral("SymbolZUS"), QStringLiteral("SymbolPodatku")};
    return fields;
}

const QStringList& MonthListWorkspace::editableTotalsFields()
{
    // the manual corrections DUZ and DUP are made by the tax and ZUS
    // corrections, never typed here
    static const QStringList fields = {QStringLiteral("KU"), QStringLiteral("UL")};
    return fields;
}

// A first check gives an early refusal before any validation; writeChecked repeats it inside the
// transaction.
void MonthListWorkspace::checkEditable() const
{
    checkOpenPeriod(m_session, m_year, m_month);
}

// Validation runs in order: month open, allowed fields, valid period, then the entry's type. The
// entry's list id is read so that the update and the recompute mark commit together in one
// writeChecked transaction.
void MonthListWorkspace::saveEntry(qint64 idSP, const QVariantMap& values) const
{
    checkEditable();
    QVariantMap checked = allowedValues(values, editableEntryFields());
    checkEntryPeriod(checked);
    auto& store = m_session.store();
    const QString type
        = store.scalar(QStringLiteral("SELECT TypSkl FROM %1 WHERE IDSP = ?").arg(store.quotedTable(m_pl)), {idSP})
              .toString();
    if (type == QLatin1String("X") || type == QLatin1String("Y"))
        throw Error::refused(
            QStringLiteral("Pozycje podatku i składek ZUS wylicza program - nie można ich poprawiać."));
    const qint64 listId
        = store.scalar(QStringLiteral("SELECT IDLISTA FROM %1 WHERE IDSP = ?").arg(store.quotedTable(m_pl)), {idSP})
              .toLongLong();
    writeChecked([&] {
        store.update(m_pl, checked, QStringLiteral("IDSP = ?"), {idSP});
        markForRecompute(m_session, m_year, m_month, listId);
    });
}

// id is the PB row's ID column, not the employee id. Only KU and UL pass the filter.
void MonthListWorkspace::saveTotals(qint64 id, const QVariantMap& values) const
{
    checkEditable();
    const QVariantMap checked = allowedValues(values, editableTotalsFields());
    writeChecked([&] { m_session.store().update(m_pb, checked, QStringLiteral("ID = ?"), {id}); });
}

// The month must be 1 to 12 and the year at least 1900; for example, month 13 is refused before
// any write.
void MonthListWorkspace::setDeclarationPeriod(qint64 listId, int month, int year) const
{
    checkEditable();
    if (month < 1 || month > 12 || year < 1900)
        throw Error::refused(QStringLiteral("Nieprawidłowy okres deklaracji."));
    writeChecked([&] {
        m_session.store().update(m_pa, {{QStringLiteral("MCpl"), month}, {QStringLiteral("ROKpl"), year}},
            QStringLiteral("IdLista = ?"), {listId});
    });
}

// A change of the month is written under the write lock with the month's
// lock checked there, so a closing in between is never overwritten.
void MonthListWorkspace::writeChecked(const std::function<void()>& write) const
{
    db::Transaction tx(m_session.store());
    checkOpenPeriod(m_session, m_year, m_month);
    write();
    tx.commit();
}

// Writes Oznacz1 directly, without the open-month check or a transaction.
void MonthListWorkspace::setPrintMark(qint64 listId, bool marked) const
{
    m_session.store().update(m_pa, {{QStringLiteral("Oznacz1"), marked}}, QStringLiteral("IdLista = ?"), {listId});
}

void MonthListWorkspace::compute(Interaction& ui, qint64 listId) const
{
    PodliczWszystko(m_session, ui, m_year, m_month, listId);
}

// Returns whatever deleteMonthList reports for the list of this workspace's month.
bool MonthListWorkspace::deleteList(Interaction& ui, qint64 listId) const
{
    return deleteMonthList(m_session, ui, m_year, m_month, listId);
}

}  // namespace zelbor::payroll
