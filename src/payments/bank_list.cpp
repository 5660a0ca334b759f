/*
 * Reads from a month's payroll tables what bank transfers need. The constructor checks rights,
 * requires both the PA and PB tables of the month and keeps their quoted names. joins builds the
 * shared FROM/WHERE part and appends its parameter, so bankChoices, rows and the list lookup
 * inside rows all filter the same employees. rows sums each employee's amount, then attaches the
 * sorted ids of the lists it comes from. CompanyAccount::of and the two account splitters serve
 * the ordering party and the printouts.
 */
#include "payments/bank_list.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/rights.h"
#include "common/account_number.h"
#include "common/error.h"
#include "db/period_tables.h"
#include "db/record.h"
#include "db/sql_dialect.h"
#include "db/store.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>

namespace zelbor::payments {

QString sortCodeOf(const QString& account)
{
    // An NRB is recognised first, so its settlement number wins over any dash in the text.
    if (const auto nrb = nrbDigits(account))
        return nrbSettlementNumber(*nrb);
    const qsizetype dash = account.indexOf(QLatin1Char('-'));
    // For "1234-5678" the sort code is "1234"; text without a dash has no sort code.
    return dash < 0 ? QString() : account.left(dash);
}

QString accountNumberOf(const QString& account, int width)
{
    // an NRB is the account whole, its 26 digits
    if (const auto nrb = nrbDigits(account))
        return *nrb;
    const qsizetype dash = account.indexOf(QLatin1Char('-'));
    // With width 17, "1234-567890" gives "567890"; text after the dash longer than width is cut to
    // width characters.
    return dash < 0 ? account : account.mid(dash + 1, width);
}

CompanyAccount CompanyAccount::of(const app::CompanySession& session)
{
    const auto rows = db::rowsOf(session.store().exec(
        QStringLiteral("SELECT NazwaFirmy, Bank, NrRach, Kod, Miejscowosc, Ulica, Dom, Lokal, KodRodzUpr FROM PARAM "
                       "WHERE Firma = ?"),
        {session.firma()}));
    // value(0) returns an empty map when no PARAM row matches the company, instead of failing on
    // the empty result.
    const QVariantMap p = rows.value(0);
    auto text = [&](const char* name) { return db::field(p, QString::fromLatin1(name)).toString().trimmed(); };
    return {text("NazwaFirmy"), text("Bank"), text("NrRach"), text("Kod"), text("Miejscowosc"), text("Ulica"),
        text("Dom"), text("Lokal"), text("KodRodzUpr")};
}

BankList::BankList(const app::CompanySession& session, int year, int month)
    : m_session(session), m_year(year), m_month(month)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kListaMiesieczna));
    auto& store = session.store();
    const QString pa = db::periodTableName(db::PeriodFamily::PA, year, month);
    const QString pb = db::periodTableName(db::PeriodFamily::PB, year, month);
    // Either table missing refuses the whole list; the month is zero-padded, so month 3 shows as
    // "03".
    if (!store.tableExists(pa) || !store.tableExists(pb))
        throw Error::refused(
            QStringLiteral("Brak list płac w miesiącu %1/%2.").arg(month, 2, 10, QLatin1Char('0')).arg(year));
    m_pa = store.quotedTable(pa);
    m_pb = store.quotedTable(pb);
}

QString BankList::defaultTitle() const
{
    // The month is zero-padded to two digits, as in the refusal message.
    return QStringLiteral("Wynagrodzenie za %1/%2").arg(m_month, 2, 10, QLatin1Char('0')).arg(m_year);
}

QList<std::pair<qint64, QString>> BankList::listChoices() const
{
    QList<std::pair<qint64, QString>> lists;
    QSqlQuery q = m_session.store().exec(QStringLiteral("SELECT IdLista, Nazwa FROM TabListy ORDER BY Nazwa, IdLista"));
    while (q.next())
        lists.append({q.value(0).toLongLong(), q.value(1).toString()});
    return lists;
}

// The month's totals of employees paid by transfer, on the chosen list or
// on the lists marked for printing; a bank symbol not in Banki still counts.
QString BankList::joins(std::optional<qint64> list, QVariantList& params) const
{
    // The chosen list id is this fragment's only parameter. The caller must pass this same params
    // list to exec and add its own parameters afterwards, so the values follow the placeholder
    // order.
    QString sql = QStringLiteral(" FROM %1 PB JOIN KartaP K ON PB.IDPRAC = K.IDPrac JOIN %2 PA ON PB.IDLISTA = "
                                 "PA.IdLista LEFT JOIN Banki B ON K.Bank = B.SYMBOL WHERE K.Narachun = 'T'")
                      .arg(m_pb, m_pa);
    if (list) {
        sql += QStringLiteral(" AND PA.IdLista = ?");
        params << *list;
    } else {
        // A NULL Oznacz1 counts as unmarked.
        sql += QStringLiteral(" AND COALESCE(PA.Oznacz1, 0) <> 0");
    }
    return sql;
}

QList<std::pair<QString, QString>> BankList::bankChoices(std::optional<qint64> list) const
{
    QVariantList params;
    const QString from = joins(list, params);
    // Bank symbols with no Banki row drop out here through the NAZWA IS NOT NULL filter, while
    // rows still lists their employees with an empty bank name.
    QSqlQuery q = m_session.store().exec(QStringLiteral("SELECT B.NAZWA, B.SYMBOL") + from
            + QStringLiteral(" AND B.NAZWA IS NOT NULL GROUP BY B.NAZWA, B.SYMBOL ORDER BY B.NAZWA"),
        params);
    QList<std::pair<QString, QString>> banks;
    while (q.next())
        banks.append({q.value(0).toString(), q.value(1).toString()});
    return banks;
}

QList<BankListRow> BankList::rows(std::optional<qint64> list, const QString& bank, payroll::PrintOrder order) const
{
    QVariantList params;
    // Grouping by employee gives one row each: SUM adds the amounts of all matching PB rows across
    // lists, and MAX makes oznacz1 true when any contributing list is marked.
    QString sql = QStringLiteral("SELECT MAX(COALESCE(PA.Oznacz1, 0)), B.NAZWA, K.PRACOWNI, K.Nazwisko, K.Imie, "
                                 "SUM(PB.DOWYPLATY), K.Bank, K.Rachunek, K.Kod, K.Miejscowosc, K.Ulica, K.NrDomu, "
                                 "K.NrLokalu, K.IDPrac")
        + joins(list, params);
    // An empty symbol means every bank; otherwise the bank parameter follows the one joins may
    // have added.
    if (!bank.isEmpty()) {
        sql += QStringLiteral(" AND K.Bank = ?");
        params << bank;
    }
    sql += QStringLiteral(" GROUP BY K.IDPrac, B.NAZWA, K.PRACOWNI, K.Nazwisko, K.Imie, K.Bank, K.Rachunek, K.Kod, "
                          "K.Miejscowosc, K.Ulica, K.NrDomu, K.NrLokalu ORDER BY B.NAZWA, ")
        + (order == payroll::PrintOrder::Name ? db::dialect::employeeNameOrder(QStringLiteral("K."))
                                              : QStringLiteral("K.PRACOWNI, K.IDPrac"));
    QSqlQuery q = m_session.store().exec(sql, params);
    QList<BankListRow> rows;
    while (q.next()) {
        auto text = [&](int i) { return q.value(i).toString().trimmed(); };
        // Columns are read by position, so this order must match the SELECT list; lists is filled
        // below.
        rows.append({q.value(0).toBool(), text(1), text(2), text(3), text(4), q.value(5).toDouble(), text(6), text(7),
            text(8), text(9), text(10), text(11), text(12), q.value(13).toLongLong(), {}});
    }
    // which lists each employee's amount comes from: a transfer remembers
    // them, so that the same list is not paid twice by mistake
    QVariantList listParams;
    // This query gets its own parameter list because joins appends to whatever list it is given.
    // It has no bank filter, but only ids found in rows are looked up.
    QSqlQuery l = m_session.store().exec(
        QStringLiteral("SELECT DISTINCT PB.IDPRAC, PA.IdLista") + joins(list, listParams), listParams);
    QHash<qint64, QList<qint64>> listsOf;
    while (l.next())
        listsOf[l.value(0).toLongLong()].append(l.value(1).toLongLong());
    for (BankListRow& row : rows) {
        row.lists = listsOf.value(row.idPrac);
        // Sorting gives ascending list ids whatever order the DISTINCT query returns them in.
        std::sort(row.lists.begin(), row.lists.end());
    }
    return rows;
}

}  // namespace zelbor::payments
