/*
 * Keeps one month's register of work done on orders, stored in a table named by year and month and
 * created on first opening unless the company is read-only. Reads join each row with its order and
 * add the per-day cells. Every write goes through type: it loads the stored row, resolves the
 * order and the employee's rate, lets typeIntoRow change the row, then stores it, all in one
 * transaction. The copy to the yearly table reads the whole month once. It then replaces the
 * month's rows there, either for all employees or for those the filter passes.
 */
#include "orders/month_orders.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "common/error.h"
#include "db/period_tables.h"
#include "db/record.h"
#include "db/sql_dialect.h"
#include "db/store.h"
#include "db/table_creator.h"
#include "db/transaction.h"
#include "orders/order_catalogue.h"
#include "orders/order_row.h"
#include "personnel/employee_filter.h"

namespace zelbor::orders {

using db::field;

MonthOrders::MonthOrders(const app::CompanySession& session, int year, int month)
    : m_session(session), m_year(year), m_month(month),
      m_table(db::periodTableName(db::PeriodFamily::ZLmc, year, month))
{
    // Rights for the monthly register are checked first, before the month is validated or any
    // table is created.
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kZleceniaMiesiac));
    // A month outside 1..12 is refused before any table is created, so 0 or 13 never reaches
    // TworzTabeleZLmc.
    if (month < 1 || month > 12)
        throw Error::refused(QStringLiteral("Nieprawidłowy miesiąc: %1.").arg(month));
    // a month without a register gets one; a read-only company shows none
    if (!session.store().tableExists(m_table) && !session.store().isReadOnly())
        db::TworzTabeleZLmc(session.store(), year, month);
}

QString MonthOrders::caption() const
{
    // The month is padded to two digits, so month 3 shows as 03, followed by the year.
    return QStringLiteral("Rejestracja czasu pracy na zlecenia [%1/%2]")
        .arg(m_month, 2, 10, QLatin1Char('0'))
        .arg(m_year);
}

QList<QVariantMap> registerEmployees(const app::CompanySession& session, const personnel::EmployeeFilter* filter)
{
    QList<QVariantMap> result;
    // All employees are read in the dialect's name order; the filter is applied in memory below,
    // so the order is kept.
    const auto rows = db::rowsOf(
        session.store().exec(QStringLiteral("SELECT * FROM KartaP ORDER BY %1").arg(db::dialect::employeeNameOrder())));
    for (const QVariantMap& r : rows) {
        // A null or empty filter lets every employee through.
        if (filter && !filter->isEmpty() && !filter->matches(r))
            continue;
        const QString surname = field(r, QStringLiteral("Nazwisko")).toString();
        const QString name = field(r, QStringLiteral("Imie")).toString();
        // NazIm joins surname and first name with one space: surname S and name N give "S N".
        result << QVariantMap{{QStringLiteral("IDPrac"), field(r, QStringLiteral("IDPrac"))},
            {QStringLiteral("Nazwisko"), surname}, {QStringLiteral("Imie"), name},
            {QStringLiteral("NazIm"), QString(surname + QLatin1Char(' ') + name)}};
    }
    return result;
}

QList<QVariantMap> MonthOrders::employees(const personnel::EmployeeFilter* filter) const
{
    return registerEmployees(m_session, filter);
}

void MonthOrders::addDayColumns(QVariantMap& row) const
{
    // StawkaInd comes from the joined order, so only rows whose order has the working-days rule
    // get weekend cells marked. dayCells returns 31 cells, stored under the keys "1".."31".
    const QStringList cells = dayCells(m_year, m_month, row, field(row, QStringLiteral("StawkaInd")).toBool());
    for (int d = 0; d < cells.size(); ++d)
        row.insert(QString::number(d + 1), cells.at(d));
}

QList<QVariantMap> MonthOrders::rows(qint64 idPrac) const
{
    return monthRows(idPrac);
}

// The month's rows of one employee or of all, by employee and entry, each
// with its order's symbol, description and rule and the day columns.
QList<QVariantMap> MonthOrders::monthRows(std::optional<qint64> idPrac) const
{
    auto& store = m_session.store();
    // Without the table, as for a read-only company whose month was never created, there is
    // nothing to show.
    if (!store.tableExists(m_table))
        return {};
    // The LEFT JOIN keeps rows whose order no longer exists, with empty symbol, description and
    // rule. The WHERE clause and its bound value are added together, and only when an employee is
    // given.
    QList<QVariantMap> result = db::rowsOf(store.exec(
        QStringLiteral("SELECT M.*, Z.Symbol AS ZlecenieSymbol, Z.Nazwa AS ZlecenieOpis, Z.StawkaInd AS StawkaInd "
                       "FROM %1 M LEFT JOIN Zlecenia Z ON Z.IDZlecenie = M.IDZlecenie%2 "
                       "ORDER BY M.IDPrac, M.IDZlecPrac")
            .arg(store.quotedTable(m_table), idPrac ? QStringLiteral(" WHERE M.IDPrac = ?") : QString()),
        idPrac ? QVariantList{*idPrac} : QVariantList{}));
    for (QVariantMap& r : result)
        addDayColumns(r);
    return result;
}

QList<QVariantMap> MonthOrders::summary() const
{
    auto& store = m_session.store();
    if (!store.tableExists(m_table))
        return {};
    // The INNER JOIN with KartaP leaves out rows of employees missing from the employee table. The
    // aliases are quoted through the dialect because they contain Polish letters.
    return db::rowsOf(
        store.exec(QStringLiteral("SELECT K.Nazwisko, K.Imie, K.IDPrac, SUM(Z.Ilosc) AS %2, SUM(Z.Wartosc) AS %3 "
                                  "FROM %1 Z INNER JOIN KartaP K ON Z.IDPrac = K.IDPrac "
                                  "GROUP BY K.Nazwisko, K.Imie, K.IDPrac ORDER BY %4")
                       .arg(store.quotedTable(m_table), db::dialect::quoteIdentifier(QStringLiteral("Ilość")),
                           db::dialect::quoteIdentifier(QStringLiteral("Wartość")),
                           db::dialect::employeeNameOrder(QStringLiteral("K.")))));
}

QVariantMap MonthOrders::storedRow(qint64 idPrac, qint64 idZlecPrac) const
{
    auto& store = m_session.store();
    // The row is fetched by its key alone; the check below makes sure it still belongs to the
    // given employee.
    const auto rows = db::rowsOf(store.exec(
        QStringLiteral("SELECT * FROM %1 WHERE IDZlecPrac = ?").arg(store.quotedTable(m_table)), {idZlecPrac}));
    // a stale window must not write into another employee's row
    if (rows.isEmpty() || field(rows.first(), QStringLiteral("IDPrac")).toLongLong() != idPrac)
        throw Error::refused(QStringLiteral("Ten wiersz zleceń nie należy już do pracownika - odśwież okno."));
    return rows.first();
}

std::optional<QVariant> MonthOrders::employeeRate(qint64 idPrac, const QVariantMap& order) const
{
    // An order that names no employee rate field gives nullopt, and the caller then uses the
    // order's own rate.
    const QString name = field(order, QStringLiteral("StawkaPoleKP")).toString().trimmed();
    if (name.isEmpty())
        return std::nullopt;
    auto& store = m_session.store();
    // The field named in the order must match a column of KartaP. No match is refused with the
    // field and the order's symbol.
    const QString column = db::matchingField(store.columns(QStringLiteral("KartaP")), name);
    if (column.isEmpty())
        throw Error::refused(QStringLiteral("Kartoteka pracownika nie ma pola %1 wskazanego w zleceniu %2.")
                                 .arg(name, field(order, QStringLiteral("Symbol")).toString()));
    // The column is quoted before it is spliced into the SQL; the employee is bound as a
    // parameter.
    return store.scalar(QStringLiteral("SELECT %1 FROM KartaP WHERE IDPrac = ?")
                            .arg(store.quotedColumn(QStringLiteral("KartaP"), column)),
        {idPrac});
}

qint64 MonthOrders::type(qint64 idPrac, qint64 idZlecPrac, const QString& fieldName, const QString& text)
{
    auto& store = m_session.store();
    // A missing table means the constructor skipped creation for a read-only company, hence this
    // message.
    if (!store.tableExists(m_table))
        throw Error::refused(QStringLiteral("Firma jest otwarta tylko do odczytu."));
    // The comparison ignores case, so "symbol" is treated as Symbol.
    const bool symbol = fieldName.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0;
    if (idZlecPrac == 0 && !symbol)
        throw Error::refused(QStringLiteral("Nowy wiersz zaczyna się od symbolu zlecenia."));
    // The transaction opens before the ownership check, so the check and the write happen
    // together. An exception thrown before tx.commit() leaves it uncommitted.
    db::Transaction tx(store);
    QVariantMap row = idZlecPrac == 0 ? QVariantMap() : storedRow(idPrac, idZlecPrac);
    // Typing a symbol looks the order up by the typed text. Any other field uses the order the row
    // already points to; if that order was deleted, the context order stays empty.
    RowContext context{m_year, m_month, {}, std::nullopt};
    if (symbol) {
        context.order = orderBySymbol(m_session, text);
    } else if (!db::isEmptyValue(field(row, QStringLiteral("IDZlecenie")))) {
        const auto orders = db::rowsOf(store.exec(
            QStringLiteral("SELECT * FROM Zlecenia WHERE IDZlecenie = ?"), {field(row, QStringLiteral("IDZlecenie"))}));
        if (!orders.isEmpty())
            context.order = orders.first();
    }
    // A missing KartaP column throws here, before the row is changed.
    if (!context.order.isEmpty())
        context.employeeRate = employeeRate(idPrac, context.order);
    typeIntoRow(row, fieldName, text, context);

    QVariantMap values = db::storableFields(store.columns(m_table), row, QStringLiteral("IDZlecPrac"));
    // IDPrac is set explicitly because a new row starts as an empty map.
    values.insert(QStringLiteral("IDPrac"), idPrac);
    qint64 key = idZlecPrac;
    // A new row is inserted and its generated key returned; an existing row is updated under its
    // own key.
    if (key == 0)
        key = store.insert(m_table, values);
    else
        store.update(m_table, values, QStringLiteral("IDZlecPrac = ?"), {key});
    tx.commit();
    return key;
}

void MonthOrders::deleteRow(qint64 idPrac, qint64 idZlecPrac)
{
    auto& store = m_session.store();
    db::Transaction tx(store);
    // Called only for its check: a row that is gone, or belongs to another employee, throws before
    // the delete.
    storedRow(idPrac, idZlecPrac);
    store.exec(QStringLiteral("DELETE FROM %1 WHERE IDZlecPrac = ?").arg(store.quotedTable(m_table)), {idZlecPrac});
    tx.commit();
}

int MonthOrders::PrzepiszDoTabeliRocznej(const personnel::EmployeeFilter* filter)
{
    auto& store = m_session.store();
    const QString yearTable = db::periodTableName(db::PeriodFamily::ZLrok, m_year);
    db::Transaction tx(store);
    // Creating the yearly table inside the transaction ties its creation to the copy.
    if (!store.tableExists(yearTable))
        db::TworzTabeleZLrok(store, m_year);
    const QString quoted = store.quotedTable(yearTable);
    const bool filtered = filter && !filter->isEmpty();
    // Only employees listed here have rows copied; month rows whose IDPrac is not in KartaP are
    // never inserted.
    const QList<QVariantMap> people = employees(filter);
    // without a filter the month is replaced whole; with one, only the
    // rows of the employees it passes (the others keep their copy)
    if (!filtered)
        store.exec(QStringLiteral("DELETE FROM %1 WHERE MC = ?").arg(quoted), {m_month});
    const QStringList columns = store.columns(yearTable);
    // the month read once, its rows by employee
    QHash<qint64, QList<QVariantMap>> byEmployee;
    // One query reads the whole month, grouped here by IDPrac, instead of one query per employee.
    for (const QVariantMap& row : monthRows(std::nullopt))
        byEmployee[field(row, QStringLiteral("IDPrac")).toLongLong()] << row;
    int copied = 0;
    for (const QVariantMap& employee : people) {
        const qint64 idPrac = field(employee, QStringLiteral("IDPrac")).toLongLong();
        if (filtered)
            store.exec(QStringLiteral("DELETE FROM %1 WHERE MC = ? AND IDPrac = ?").arg(quoted), {m_month, idPrac});
        for (const QVariantMap& row : byEmployee.value(idPrac)) {
            // Each value map is built from the yearly table's column list, with IDZlecPrac named
            // as the key, as type does for the month table.
            QVariantMap values = db::storableFields(columns, row, QStringLiteral("IDZlecPrac"));
            // matchingField gives the yearly table's own spelling of Rok and MC.
            values.insert(db::matchingField(columns, QStringLiteral("Rok")), m_year);
            values.insert(db::matchingField(columns, QStringLiteral("MC")), m_month);
            store.insert(yearTable, values);
            ++copied;
        }
    }
    tx.commit();
    // Counts the inserted rows: two employees with 3 and 2 rows give 5.
    return copied;
}

int findEmployee(const QList<QVariantMap>& employees, int current, const QString& text, bool restart)
{
    const QString wanted = text.trimmed();
    // With restart false, a current of -1 also starts at 0. The search runs to the end and never
    // wraps around.
    const int from = restart ? 0 : std::max(0, current + 1);
    for (int i = from; i < employees.size(); ++i) {
        // A blank text is contained in every surname, so the first employee searched is returned.
        if (field(employees.at(i), QStringLiteral("Nazwisko")).toString().contains(wanted, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

}  // namespace zelbor::orders
