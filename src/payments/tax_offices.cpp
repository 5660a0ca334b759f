/*
 * Gathers a month's income tax advances from the wage register, grouped by tax office, and prints
 * them. Every query shares the FROM clause built by joined. It checks rights, requires the year's
 * register table, joins lists, employee cards and, left-joined, tax offices, and filters on the
 * paid year and month. It also keeps either the civil-law lists (Bezosob non-zero) or the others.
 * taxOffices gives one summed row per office; the printouts take those rows, and taxOfficeDetails
 * queries each office's lists and employees again. Transfer orders reuse transferOrders by filling
 * a BankListRow for each office.
 */
#include "payments/tax_offices.h"

#include "annual/pit11.h"
#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/rights.h"
#include "common/error.h"
#include "db/period_tables.h"
#include "db/record.h"
#include "db/store.h"
#include "payments/bank_list.h"
#include "payments/bank_printouts.h"

namespace zelbor::payments {

namespace {

// These register columns are summed per office by taxOffices, each returned under its own name and
// 0 when the office has no rows.
const char* const kSums[]
    = {"PODSTAWA", "KU", "PodstUZ", "DOCHOP", "UL", "UbZDR", "ZALICZKA", "NETTO", "ZALWYN", "DOZAPL"};

// The month's register rows with their list, card and office; `extra`
// narrows them further.
struct Joined {
    // The text starts at FROM and ends inside WHERE. Callers may append " AND …" conditions, and
    // must put their SELECT before it and GROUP BY after.
    QString sql;
    // These are the values for the ? marks in sql, in the same order.
    QVariantList params;
};

Joined joined(const app::CompanySession& session, const TaxOfficeQuery& query, const QVariant& office, bool byOffice)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kWgUrzedow));
    auto& store = session.store();
    // If the year's register table is missing, the query is refused with the annual module's
    // message rather than failing in SQL.
    const QString rok = db::periodTableName(db::PeriodFamily::ROK, query.year);
    if (!store.tableExists(rok))
        throw Error::refused(annual::missingWageTableMessage(query.year));
    Joined j;
    // The LEFT JOIN keeps employees whose card names no office or an unknown one; their rows carry
    // a null T.IdUrzad.
    j.sql = QStringLiteral("FROM %1 R JOIN TabListy L ON L.IDLista = R.IDLISTA JOIN KartaP K ON K.IDPrac = R.IDPRAC "
                           "LEFT JOIN TABUS T ON T.IdUrzad = K.IDUrzad WHERE R.ROKpl = ? AND R.MCpl = ? AND %2")
                .arg(store.quotedTable(rok),
                    query.civil ? QStringLiteral("COALESCE(L.Bezosob, 0) <> 0")
                                : QStringLiteral("COALESCE(L.Bezosob, 0) = 0"));
    j.params = {query.year, query.month};
    if (byOffice) {
        // An invalid or null office selects the rows with null T.IdUrzad, which is the group
        // taxOffices returns for cards without a matching office.
        if (office.isValid() && !office.isNull()) {
            j.sql += QStringLiteral(" AND T.IdUrzad = ?");
            j.params << office;
        } else {
            j.sql += QStringLiteral(" AND T.IdUrzad IS NULL");
        }
    }
    return j;
}

double amount(const QVariantMap& row, const char* name)
{
    return db::number(row, QString::fromLatin1(name));
}

QString monthText(const TaxOfficeQuery& query)
{
    return QStringLiteral("%1/%2").arg(query.month, 2, 10, QLatin1Char('0')).arg(query.year);
}

}  // namespace

QList<QVariantMap> taxOffices(const app::CompanySession& session, const TaxOfficeQuery& query)
{
    const Joined j = joined(session, query, {}, false);
    QStringList sums;
    for (const char* f : kSums)
        sums << QStringLiteral("COALESCE(SUM(R.%1), 0) AS %1").arg(QString::fromLatin1(f));
    return db::rowsOf(session.store().exec(
        QStringLiteral("SELECT T.IdUrzad, T.Nazwa, T.Ulica, T.Nrdomu, T.Miasto, T.Kod, T.Bank, T.Rachunek, "
                       "R.ROKpl, R.MCpl, %1 %2 GROUP BY T.IdUrzad, T.Nazwa, T.Ulica, T.Nrdomu, T.Miasto, T.Kod, "
                       "T.Bank, T.Rachunek, R.ROKpl, R.MCpl ORDER BY T.IdUrzad, R.ROKpl, R.MCpl")
            .arg(sums.join(QStringLiteral(", ")), j.sql),
        j.params));
}

QList<QVariantMap> taxOfficeLists(
    const app::CompanySession& session, const TaxOfficeQuery& query, const QVariant& office)
{
    const Joined j = joined(session, query, office, true);
    return db::rowsOf(
        session.store().exec(QStringLiteral("SELECT L.IDLista, L.Nazwa, COALESCE(SUM(R.ZALICZKA), 0) AS ZALICZKA %1 "
                                            "GROUP BY L.IDLista, L.Nazwa ORDER BY L.IDLista")
                                 .arg(j.sql),
            j.params));
}

QList<QVariantMap> taxOfficeEmployees(
    const app::CompanySession& session, const TaxOfficeQuery& query, const QVariant& office, qint64 idLista)
{
    Joined j = joined(session, query, office, true);
    // The list filter is appended after the office filter, and its value after the office's,
    // keeping the ? order.
    j.sql += QStringLiteral(" AND R.IDLISTA = ?");
    j.params << idLista;
    return db::rowsOf(session.store().exec(
        QStringLiteral("SELECT K.IDPrac, K.Nazwisko, K.Imie, COALESCE(SUM(R.ZALICZKA), 0) AS ZALICZKA %1 "
                       "GROUP BY K.IDPrac, K.Nazwisko, K.Imie ORDER BY K.Nazwisko, K.Imie, K.IDPrac")
            .arg(j.sql),
        j.params));
}

QString taxOfficeName(const QVariantMap& office)
{
    const QString name = db::field(office, QStringLiteral("Nazwa")).toString().trimmed();
    // A null office or a blank name prints as the undefined-office placeholder.
    return name.isEmpty() ? QStringLiteral("<nieokreślony Urząd Skarbowy>") : name;
}

reports::FormReport taxOfficeTransfers(const app::CompanySession& session, const TaxOfficeQuery& query,
    const QList<QVariantMap>& offices, const QDate& date)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kWgUrzedow));
    QList<BankListRow> rows;
    for (const QVariantMap& office : offices) {
        auto text = [&](const char* name) { return db::field(office, QString::fromLatin1(name)).toString().trimmed(); };
        BankListRow row;
        // The office fills a bank list row: its name as the surname, its bank and account, its
        // address, and the summed ZALICZKA as the amount. Other fields keep their defaults.
        row.nazwisko = taxOfficeName(office);
        row.nazwa = text("Bank");
        row.rachunek = text("Rachunek");
        row.kod = text("Kod");
        row.miejscowosc = text("Miasto");
        row.ulica = text("Ulica");
        row.nrDomu = text("Nrdomu");
        row.doWyplaty = amount(office, "ZALICZKA");
        rows << row;
    }
    // The title names the month, e.g. "Zaliczka na podatek dochodowy za 03/2024".
    return transferOrders(CompanyAccount::of(session), rows,
        {QStringLiteral("Zaliczka na podatek dochodowy za %1").arg(monthText(query)), date});
}

reports::ListReport taxOfficeDetails(
    const app::CompanySession& session, const TaxOfficeQuery& query, const QList<QVariantMap>& offices)
{
    reports::ListReport report;
    report.title = QStringLiteral("Należne zaliczki na podatek dochodowy wg US [%1]").arg(monthText(query));
    report.columns = {{QStringLiteral("Lp."), QString(), 12}, {QStringLiteral("Nazwisko i imię"), QString(), 90},
        {QStringLiteral("Lista płac"), QString(), 50},
        {QStringLiteral("Zaliczka na podatek"), QString(), 35, reports::CellFormat::Amount, true}};
    for (const QVariantMap& office : offices) {
        const QVariant id = db::field(office, QStringLiteral("IdUrzad"));
        reports::ListGroup group;
        group.header = taxOfficeName(office);
        group.footerLabel = QStringLiteral("Razem ") + taxOfficeName(office) + QLatin1Char(':');
        // Rights and the register table are checked inside joined on each of these queries.
        for (const QVariantMap& list : taxOfficeLists(session, query, id)) {
            const qint64 idLista = db::field(list, QStringLiteral("IDLista")).toLongLong();
            for (const QVariantMap& e : taxOfficeEmployees(session, query, id, idLista)) {
                // The count is taken from the group's rows, so numbering restarts at "1." for each
                // office.
                const QString number = QString::number(group.rows.size() + 1) + QLatin1Char('.');
                const QString name = db::field(e, QStringLiteral("Nazwisko")).toString() + QLatin1Char(' ')
                    + db::field(e, QStringLiteral("Imie")).toString();
                group.rows << reports::ListRow::single(
                    {number, name, db::field(list, QStringLiteral("Nazwa")), amount(e, "ZALICZKA")});
            }
        }
        report.groups << group;
    }
    return report;
}

reports::ListReport taxOfficeSummary(
    const app::CompanySession& session, const TaxOfficeQuery& query, const QList<QVariantMap>& offices)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kWgUrzedow));
    reports::ListReport report;
    report.title
        = QStringLiteral("Zestawienie należnych zaliczek na podatek dochodowy wg US [%1]").arg(monthText(query));
    report.headerLines << CompanyAccount::of(session).nazwaFirmy;
    report.orientation = QPageLayout::Landscape;
    report.columns = {{QStringLiteral("Lp."), QString(), 12}, {QStringLiteral("Urząd skarbowy"), QString(), 70},
        {QStringLiteral("Adres"), QString(), 70}, {QStringLiteral("Rachunek"), QString(), 60},
        {QStringLiteral("Dochód"), QString(), 28, reports::CellFormat::Amount, true},
        {QStringLiteral("Zaliczka"), QString(), 28, reports::CellFormat::Amount, true}};
    QList<reports::ListRow> rows;
    for (const QVariantMap& office : offices) {
        auto text = [&](const char* name) { return db::field(office, QString::fromLatin1(name)).toString().trimmed(); };
        // Code "00-001", town "Warszawa", street "Polna" and house "5" give "00-001 Warszawa,
        // Polna 5"; an empty street and house give the town part alone.
        const QString street = QString(text("Ulica") + QLatin1Char(' ') + text("Nrdomu")).trimmed();
        const QString town = QString(text("Kod") + QLatin1Char(' ') + text("Miasto")).trimmed();
        const QString address = street.isEmpty() ? town : town + QStringLiteral(", ") + street;
        const QString number = QString::number(rows.size() + 1) + QLatin1Char('.');
        // The Dochód column prints the summed DOCHOP, and Zaliczka the summed ZALICZKA.
        rows << reports::ListRow::single({number, taxOfficeName(office), address, text("Rachunek"),
            amount(office, "DOCHOP"), amount(office, "ZALICZKA")});
    }
    report.setRows(rows);
    return report;
}

}  // namespace zelbor::payments
