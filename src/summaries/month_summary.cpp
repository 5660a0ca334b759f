/*
 * Reads one month's payroll from three period tables for the summary windows and printouts: PA
 * holds the list headers, PB the per-employee totals of each list, and PL the single entries. The
 * constructor checks rights for the given menu entry, refuses if any of the three tables is
 * missing, then keeps the store's quoted names, which every query splices in. Totals are SUMs over
 * the PB columns named in summedTotals (or footerTotals for footers), built by sums(). entries(),
 * components() and componentEmployees() read PL and classify each entry by its kind.
 * summaryColumns, summedTotals and footerTotals are static lists built once and shared with the
 * views.
 */
#include "summaries/month_summary.h"

#include "app/company_parameters.h"
#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "common/error.h"
#include "db/period_tables.h"
#include "db/record.h"
#include "db/sql_dialect.h"
#include "db/store.h"

namespace zelbor::summaries {

using db::field;

namespace {

// The list fields every list row is grouped by.
const QString kListFields
    = QStringLiteral("A.IdLista, A.Symbol, A.Nazwa, A.MCpl, A.ROKpl, A.MCkoszt, A.ROKkoszt, A.DataWyp");

// An entry's kind: "X" tax, "XZ" its health insurance, "Y" a ZUS item, ""
// any other.
QString entryKind()
{
    // The order of the WHEN branches matters. A tax entry with CzyUbZDR set is caught first as XZ.
    // Other X and Y entries keep their letter. Any other value, including null, becomes ''.
    return QStringLiteral("CASE WHEN L.ObliczWG = 'X' AND L.CzyUbZDR THEN 'XZ' "
                          "WHEN L.ObliczWG IN ('X', 'Y') THEN L.ObliczWG ELSE '' END");
}

QString period(int year, int month)
{
    // Year, a slash, then the month padded to two digits, so month 7 is written as 07.
    return QStringLiteral("%1/%2").arg(year).arg(month, 2, 10, QLatin1Char('0'));
}

}  // namespace

const QList<SummaryColumn>& summaryColumns()
{
    // Built once on the first call. Titles may repeat (two "Fundusze społeczne|Podstawa" columns
    // over PodstFE and PodstFC) as long as their fields differ. Only the four period columns pass
    // false as a third member.
    static const QList<SummaryColumn> columns = {
        {QStringLiteral("Wynagrodzenie|Zasadnicze"), QStringLiteral("ZASADNICZA")},
        {QStringLiteral("Wynagrodzenie|Dodatki"), QStringLiteral("DODATKI")},
        {QStringLiteral("Wynagrodzenie|Razem"), QStringLiteral("BRUTTO")},
        {QStringLiteral("Fundusze społeczne|Podstawa"), QStringLiteral("PodstFE")},
        {QStringLiteral("Fundusze społeczne|emerytalny"), QStringLiteral("FePR")},
        {QStringLiteral("Fundusze społeczne|rentowy"), QStringLiteral("FrPR")},
        {QStringLiteral("Fundusze społeczne|Podstawa"), QStringLiteral("PodstFC")},
        {QStringLiteral("Fundusze społeczne|chorobowy"), QStringLiteral("FcPR")},
        {QStringLiteral("Podstawa naliczania podatku dochodowego"), QStringLiteral("PODSTAWA")},
        {QStringLiteral("Koszty uzyskania przychodu"), QStringLiteral("KU")},
        {QStringLiteral("Dochód do opodatk."), QStringLiteral("DOCHOP")},
        {QStringLiteral("Potrącona zaliczka na podatek doch."), QStringLiteral("DOZAPL")},
        {QStringLiteral("Podstawa ubezp. zdrowotnego"), QStringLiteral("PodstUZ")},
        {QStringLiteral("Kwota ubezp. zdrowotnego"), QStringLiteral("UbZDR")},
        {QStringLiteral("Ulga"), QStringLiteral("UL")},
        {QStringLiteral("Odliczenia od podatku (z ub. zdrow.)"), QStringLiteral("ODLICZENIA")},
        {QStringLiteral("Należna zaliczka na podatek"), QStringLiteral("ZALICZKA")},
        {QStringLiteral("Zasiłki refundowane przez ZUS|rodzinny"), QStringLiteral("Zrodz")},
        {QStringLiteral("Zasiłki refundowane przez ZUS|wychowawczy"), QStringLiteral("Zwych")},
        {QStringLiteral("Zasiłki refundowane przez ZUS|pielęgnacyjny"), QStringLiteral("Zpiel")},
        {QStringLiteral("Zasiłki refundowane przez ZUS|pozostałe"), QStringLiteral("REFUND")},
        {QStringLiteral("Zasiłki refundowane przez ZUS|RAZEM"), QStringLiteral("ZASILKI")},
        {QStringLiteral("Razem potrącenia"), QStringLiteral("RAZEMPOTR")},
        {QStringLiteral("Netto"), QStringLiteral("NETTO")},
        {QStringLiteral("Spłaty kredytów, zaliczek i inne potrącenia"), QStringLiteral("POTRACENIA")},
        {QStringLiteral("Udzielone kredyty i zaliczki"), QStringLiteral("ZALWYN")},
        {QStringLiteral("Wypłacono"), QStringLiteral("DOWYPLATY")},
        {QStringLiteral("Fundusze opłacane przez Zakład pracy|Emerytalny"), QStringLiteral("FeZP")},
        {QStringLiteral("Fundusze opłacane przez Zakład pracy|Rentowy"), QStringLiteral("FrZP")},
        {QStringLiteral("Fundusze opłacane przez Zakład pracy|Wypadkowy"), QStringLiteral("FwZP")},
        {QStringLiteral("Fundusze opłacane przez Zakład pracy|Fundusz Pracy"), QStringLiteral("FP")},
        {QStringLiteral("Fundusze opłacane przez Zakład pracy|FGSS"), QStringLiteral("FGSS")},
        {QStringLiteral("Fundusze opłacane przez Zakład pracy|RAZEM"), QStringLiteral("ZUSZP")},
        {QStringLiteral("Deklaracja|Rok"), QStringLiteral("ROKpl"), false},
        {QStringLiteral("Deklaracja|Mc"), QStringLiteral("MCpl"), false},
        {QStringLiteral("Koszty|Rok"), QStringLiteral("ROKkoszt"), false},
        {QStringLiteral("Koszty|Mc"), QStringLiteral("MCkoszt"), false},
    };
    return columns;
}

const QStringList& summedTotals()
{
    // Every name here goes into SUM(B.name), so each must be a PB column. The 47 names include
    // some without a column in summaryColumns, such as ZUSPR and PFRON.
    static const QStringList totals = {"ZASADNICZA", "DODATKI", "ZASILKI", "BRUTTO", "PODSTAWA", "KU", "PodstUZ",
        "PodstFE", "PodstFR", "PodstFC", "FePR", "FrPR", "FcPR", "FP", "FGSS", "ZUSPR", "DOCHOP", "UL", "UbZDR",
        "PFRON", "Zrodz", "Zwych", "Opiel", "Zpiel", "ODLICZENIA", "ZALICZKA", "NETTO", "POTRACENIA", "ZALWYN",
        "RAZEMPOTR", "DOWYPLATY", "FeZP", "FrZP", "FwZP", "ZUSZP", "DUZ", "DUP", "SKLUZ", "SKLUP", "REFUND", "DOZAPL",
        "FemD", "UbPrac", "FreD", "FchD", "FwyD", "Orodz"};
    return totals;
}

const QStringList& footerTotals()
{
    // The lambda runs once, on first use, to build the static list.
    static const QStringList totals = [] {
        // Drops DUZ, DUP, SKLUZ and SKLUP from the 47 totals, so footers sum 43 fields.
        QStringList t = summedTotals();
        for (const char* left : {"DUZ", "DUP", "SKLUZ", "SKLUP"})
            t.removeAll(QString::fromLatin1(left));
        return t;
    }();
    return totals;
}

MonthSummary::MonthSummary(const app::CompanySession& session, const QString& menuEntry, int year, int month)
    : m_session(session), m_year(year), m_month(month), m_pa(db::periodTableName(db::PeriodFamily::PA, year, month)),
      m_pb(db::periodTableName(db::PeriodFamily::PB, year, month)),
      m_pl(db::periodTableName(db::PeriodFamily::PL, year, month))
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(menuEntry));
    // The check uses the plain table names. Any missing table refuses the whole summary with a
    // single message.
    for (const QString& table : {m_pa, m_pb, m_pl}) {
        if (!session.store().tableExists(table))
            throw Error::refused(QStringLiteral("Brak zarejestrowanych wynagrodzeń w wybranym okresie!"));
    }
    const db::Store& store = session.store();
    // From here on the members hold quoted names, ready to splice into SQL; they are no longer
    // suitable for tableExists.
    m_pa = store.quotedTable(m_pa);
    m_pb = store.quotedTable(m_pb);
    m_pl = store.quotedTable(m_pl);
}

QString MonthSummary::caption() const
{
    // The month is padded to two digits before the single backslash and the year, so month 5
    // appears as "05\".
    return QStringLiteral("Listy płac z [%1\\%2]").arg(m_month, 2, 10, QLatin1Char('0')).arg(m_year);
}

QString MonthSummary::sums(const QStringList& totals) const
{
    QStringList parts;
    // Each total becomes COALESCE(SUM(B.x), 0) AS x, so result rows carry the PB names and a group
    // with only nulls gives 0.
    for (const QString& t : totals)
        parts << QStringLiteral("COALESCE(SUM(B.%1), 0) AS %1").arg(t);
    return parts.join(QStringLiteral(", "));
}

QList<QVariantMap> MonthSummary::lists() const
{
    // kListFields appears in both SELECT and GROUP BY, so each list gives one row of its
    // employees' summed totals. Ordering by name, then id, keeps lists with the same name in a
    // fixed order.
    return db::rowsOf(m_session.store().exec(
        QStringLiteral("SELECT %1, %2 FROM %3 A INNER JOIN %4 B ON B.IDLISTA = A.IdLista GROUP BY %1 ORDER BY A.Nazwa, "
                       "A.IdLista")
            .arg(kListFields, sums(summedTotals()), m_pa, m_pb)));
}

QList<QVariantMap> MonthSummary::listEmployees(qint64 listId) const
{
    // One row per employee on the bound list, with the list's fields repeated on every row.
    return db::rowsOf(m_session.store().exec(
        QStringLiteral("SELECT K.Nazwisko, K.Imie, K.IDPrac, %1, %2 FROM %3 A INNER JOIN %4 B ON B.IDLISTA = A.IdLista "
                       "INNER JOIN KartaP K ON K.IDPrac = B.IDPRAC WHERE A.IdLista = ? "
                       "GROUP BY K.Nazwisko, K.Imie, K.IDPrac, %1 ORDER BY %5")
            .arg(kListFields, sums(summedTotals()), m_pa, m_pb, db::dialect::employeeNameOrder(QStringLiteral("K."))),
        {listId}));
}

QList<QVariantMap> MonthSummary::employees() const
{
    // One row per employee and per combination of declaration and cost period, summed across all
    // lists that share it.
    return db::rowsOf(m_session.store().exec(
        QStringLiteral("SELECT K.Nazwisko, K.Imie, K.IDPrac, A.MCpl, A.ROKpl, A.MCkoszt, A.ROKkoszt, %1 "
                       "FROM %2 A INNER JOIN %3 B ON B.IDLISTA = A.IdLista INNER JOIN KartaP K ON K.IDPrac = B.IDPRAC "
                       "GROUP BY K.Nazwisko, K.Imie, A.MCpl, A.ROKpl, A.MCkoszt, A.ROKkoszt, K.IDPrac "
                       "ORDER BY %4, A.ROKpl, A.MCpl, A.ROKkoszt, A.MCkoszt")
            .arg(sums(summedTotals()), m_pa, m_pb, db::dialect::employeeNameOrder(QStringLiteral("K.")))));
}

QList<QVariantMap> MonthSummary::employeeLists(qint64 idPrac) const
{
    // One row per list the employee appears on.
    return db::rowsOf(m_session.store().exec(
        QStringLiteral("SELECT B.IDPRAC AS IDPrac, %1, %2 FROM %3 A INNER JOIN %4 B ON B.IDLISTA = A.IdLista "
                       "WHERE B.IDPRAC = ? GROUP BY B.IDPRAC, %1 ORDER BY A.Nazwa, A.IdLista")
            .arg(kListFields, sums(summedTotals()), m_pa, m_pb),
        {idPrac}));
}

QVariantMap MonthSummary::footer() const
{
    // Without a WHERE clause this sums every PB row of the month. An aggregate with no GROUP BY
    // returns one row, and value(0) gives an empty map if there is none.
    return db::rowsOf(m_session.store().exec(QStringLiteral("SELECT %1 FROM %2 B").arg(sums(footerTotals()), m_pb)))
        .value(0);
}

QVariantMap MonthSummary::listFooter(qint64 listId) const
{
    // The same footer sums, restricted to the bound list.
    return db::rowsOf(
        m_session.store().exec(
            QStringLiteral("SELECT %1 FROM %2 B WHERE B.IDLISTA = ?").arg(sums(footerTotals()), m_pb), {listId}))
        .value(0);
}

QList<QVariantMap> MonthSummary::entries(qint64 listId, qint64 idPrac) const
{
    // The LEFT JOIN keeps entries with no SKLADNIK row, which leaves Skladnik null. COALESCE lets
    // entries with a null ObliczWG pass the NOT IN, where a bare null would drop them; only tax
    // (X) and ZUS (Y) entries are left out.
    return db::rowsOf(m_session.store().exec(
        QStringLiteral("SELECT S.Nazwa AS Skladnik, L.KwotaC AS Wartosc, L.IDSKLADNIK FROM %1 L "
                       "LEFT JOIN SKLADNIK S ON S.IDSkladnik = L.IDSKLADNIK "
                       "WHERE L.IDLISTA = ? AND L.IDPRAC = ? AND COALESCE(L.ObliczWG, '') NOT IN ('X', 'Y') "
                       "ORDER BY L.ObliczWG, L.LP, L.IDSP")
            .arg(m_pl),
        {listId, idPrac}));
}

// The name of an entry's number by its kind: tax type (and its health
// insurance), ZUS item or component.
QString MonthSummary::componentName(const QString& alias) const
{
    // Follows the same branch order as entryKind. Tax entries with CzyUbZDR get the
    // health-insurance prefix and the SKLPOD description. Other X entries are named from SKLPOD, Y
    // entries from SKLZUS, and the rest from SKLADNIK. The alias replaces every %1.
    return QStringLiteral(
        "CASE WHEN %1.ObliczWG = 'X' AND %1.CzyUbZDR THEN 'Ubezpieczenie zdrowotne - ' || "
        "(SELECT T.Opis FROM SKLPOD T WHERE T.IDSkladSpec = %1.IDSKLADNIK) "
        "WHEN %1.ObliczWG = 'X' THEN (SELECT T.Opis FROM SKLPOD T WHERE T.IDSkladSpec = %1.IDSKLADNIK) "
        "WHEN %1.ObliczWG = 'Y' THEN (SELECT Z.Opis FROM SKLZUS Z WHERE Z.IDSkladSpec = %1.IDSKLADNIK) "
        "ELSE (SELECT S.Nazwa FROM SKLADNIK S WHERE S.IDSkladnik = %1.IDSKLADNIK) END")
        .arg(alias);
}

QList<QVariantMap> MonthSummary::components() const
{
    // The kind expression appears in both SELECT and GROUP BY, so one IDSKLADNIK of different
    // kinds gives separate rows. Nazwa is not grouped, so MIN picks one per group. ORDER BY 2, 3
    // sorts by Rodzaj, then Nazwa. The inner join keeps only entries whose list is in PA.
    const QString kind = entryKind();
    return db::rowsOf(m_session.store().exec(QStringLiteral(
        "SELECT L.IDSKLADNIK, %3 AS Rodzaj, MIN(%4) AS Nazwa, L.TypSkl, COALESCE(SUM(L.KwotaC), 0) AS Wartosc "
        "FROM %1 L INNER JOIN %2 A ON A.IdLista = L.IDLISTA "
        "GROUP BY L.IDSKLADNIK, %3, L.TypSkl ORDER BY 2, 3, L.IDSKLADNIK")
                                                 .arg(m_pl, m_pa, kind, componentName(QStringLiteral("L")))));
}

QList<QVariantMap> MonthSummary::componentEmployees(const ComponentKey& key) const
{
    // an empty kind is written out: a bound empty text would be NULL
    const QString kind = entryKind() + (key.kind.isEmpty() ? QStringLiteral(" = ''") : QStringLiteral(" = ?"));
    // key.id is bound first and the kind second, matching the order of the two placeholders in the
    // query.
    QVariantList params{key.id};
    if (!key.kind.isEmpty())
        params << key.kind;
    // PL is joined to PB on both list and employee, so an entry counts only when its employee has
    // a PB row on that list. Sums are per employee.
    return db::rowsOf(m_session.store().exec(
        QStringLiteral(
            "SELECT K.IDPrac, K.PRACOWNI, K.Nazwisko, K.Imie, COALESCE(SUM(L.KwotaC), 0) AS Wartosc FROM %1 B "
            "INNER JOIN %2 L ON L.IDLISTA = B.IDLISTA AND L.IDPRAC = B.IDPRAC "
            "INNER JOIN KartaP K ON K.IDPrac = B.IDPRAC WHERE L.IDSKLADNIK = ? AND %3 "
            "GROUP BY K.IDPrac, K.PRACOWNI, K.Nazwisko, K.Imie ORDER BY %4")
            .arg(m_pb, m_pl, kind, db::dialect::employeeNameOrder(QStringLiteral("K."))),
        params));
}

reports::ListReport MonthSummary::listsReport() const
{
    // The firm's parameters are loaded once, and text() reads any of their fields as a string.
    const QVariantMap firm = app::loadParameters(m_session);
    auto text = [&](const char* f) { return field(firm, QString::fromLatin1(f)).toString(); };
    reports::ListReport report;
    report.title = QStringLiteral("Listy płac: ") + period(m_year, m_month);
    report.orientation = QPageLayout::Landscape;
    // Without a street the third header line is just "ul.:". Otherwise it shows the street, house
    // and flat.
    report.headerLines
        << text("NazwaFirmy") << text("Kod") + QLatin1Char(' ') + text("Miejscowosc")
        << (text("Ulica").isEmpty()
                   ? QStringLiteral("ul.:")
                   : QStringLiteral("ul.: %1 m.: %2 lok.:%3").arg(text("Ulica"), text("Dom"), text("Lokal")));
    using reports::CellFormat;
    const QString social = QStringLiteral("Składki ubezpieczeń społecznych");
    const QString untaxed = QStringLiteral("Dodatki nieopodatkowane");
    // 15 columns, and the values in each row below must follow this same order.
    report.columns = {{QStringLiteral("Nazwa listy płac"), QString(), 42},
        {QStringLiteral("Wynagr. pracow.\nbrutto"), QString(), 18, CellFormat::Amount, true},
        {QStringLiteral("ubezp.\nemeryt."), social, 16, CellFormat::Amount, true},
        {QStringLiteral("ubezp.\nrentowe"), social, 16, CellFormat::Amount, true},
        {QStringLiteral("ubezp.\nchorob."), social, 16, CellFormat::Amount, true},
        {QStringLiteral("Wynagr. pracow.\nnetto"), QString(), 18, CellFormat::Amount, true},
        {QStringLiteral("Koszty uzysk.\nprzych."), QString(), 16, CellFormat::Amount, true},
        {QStringLiteral("Ulga\npodatk."), QString(), 14, CellFormat::Amount, true},
        {QStringLiteral("Odliczenia (w tym\nubezp. zdr.)"), QString(), 17, CellFormat::Amount, true},
        {QStringLiteral("Zaliczka\nna podatek"), QString(), 16, CellFormat::Amount, true},
        {QStringLiteral("Inne\npotrącenia"), QString(), 16, CellFormat::Amount, true},
        {QStringLiteral("Zas. rodz.\n+wych."), untaxed, 15, CellFormat::Amount, true},
        {QStringLiteral("Inne zasił.\nz ZUS"), untaxed, 15, CellFormat::Amount, true},
        {QStringLiteral("Inne\ndodatki"), untaxed, 15, CellFormat::Amount, true},
        {QStringLiteral("Do wypłaty"), QString(), 18, CellFormat::Amount, true}};
    QList<reports::ListRow> rows;
    // Unlike lists(), this groups only by list id and name, so lists are not split by their
    // periods.
    const auto lists = db::rowsOf(m_session.store().exec(
        QStringLiteral("SELECT B.IDLISTA, A.Nazwa, %1 FROM %2 B INNER JOIN %3 A ON A.IdLista = B.IDLISTA "
                       "GROUP BY B.IDLISTA, A.Nazwa ORDER BY A.Nazwa, B.IDLISTA")
            .arg(sums(summedTotals()), m_pb, m_pa)));
    for (const QVariantMap& r : lists) {
        auto n = [&](const char* f) { return QVariant(db::number(r, QString::fromLatin1(f))); };
        // Three benefits share one column: 100 + 50 + 20 gives 170.
        const double familyAndCare = db::number(r, QStringLiteral("Zrodz")) + db::number(r, QStringLiteral("Zwych"))
            + db::number(r, QStringLiteral("Zpiel"));
        rows << reports::ListRow::single({field(r, QStringLiteral("Nazwa")), n("BRUTTO"), n("FePR"), n("FrPR"),
            n("FcPR"), n("PODSTAWA"), n("KU"), n("UL"), n("ODLICZENIA"), n("ZALICZKA"), n("POTRACENIA"), familyAndCare,
            n("REFUND"), n("ZALWYN"), n("DOWYPLATY")});
    }
    report.setRows(rows);
    return report;
}

reports::ListReport MonthSummary::componentReport(const ComponentKey& key) const
{
    reports::ListReport report;
    QString name;
    // Finds the component's name by id and kind. Several rows can match because components() also
    // splits by TypSkl; the last match wins. With no match the name stays empty and the title
    // starts with " - na podstawie".
    for (const QVariantMap& c : components()) {
        if (field(c, QStringLiteral("IDSKLADNIK")).toLongLong() == key.id
            && field(c, QStringLiteral("Rodzaj")).toString() == key.kind)
            name = field(c, QStringLiteral("Nazwa")).toString();
    }
    report.title = name + QStringLiteral(" - na podstawie wynagrodzeń z ") + period(m_year, m_month);
    // The parameters are loaded here only for the company name.
    report.headerLines << field(app::loadParameters(m_session), QStringLiteral("NazwaFirmy")).toString();
    report.printedAt = false;
    report.columns = {{QStringLiteral("Symbol"), QString(), 25}, {QStringLiteral("Nazwisko"), QString(), 55},
        {QStringLiteral("Imię"), QString(), 40},
        {QStringLiteral("Wartość"), QString(), 30, reports::CellFormat::Amount, true}};
    reports::ListGroup group;
    // The header is the id, a space and the name; id 12 gives "12 " followed by the name.
    group.header = QStringLiteral("%1 %2").arg(key.id).arg(name);
    group.footerLabel = QStringLiteral("Razem %1:").arg(name);
    // One row per employee, ordered by name as componentEmployees() returns them.
    for (const QVariantMap& e : componentEmployees(key))
        group.rows << reports::ListRow::single(
            {field(e, QStringLiteral("PRACOWNI")), field(e, QStringLiteral("Nazwisko")),
                field(e, QStringLiteral("Imie")), db::number(e, QStringLiteral("Wartosc"))});
    report.groups = {group};
    report.summarySums = false;
    return report;
}

}  // namespace zelbor::summaries
