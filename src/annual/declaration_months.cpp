/*
 * Reads the declaration-year totals behind PIT-4 and the employees' pay records. Each query sums
 * the per-employee rows of ROKyyyy joined with the matching PRyyyy rows and the list's TabListy
 * row, filtered by declaration year, by fund and, optionally, by one employee and one month. sums
 * builds that query from kRokSums and kPrSums, grouped by the caller's expressions, and derive
 * adds three computed fields to each row. The public functions check the menu right of their
 * window and pick the grouping, then either return rows for a grid, whose columns the static
 * column tables name, or turn the rows into list and form reports.
 */
#include "annual/declaration_months.h"

#include "annual/pit11.h"
#include "annual/pit_forms.h"
#include "app/company_parameters.h"
#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/rights.h"
#include "common/amount_in_words.h"
#include "common/number_format.h"
#include "db/period_tables.h"
#include "db/record.h"
#include "db/store.h"
#include "payroll/component_names.h"

#include <QHash>

namespace zelbor::annual {

namespace {

// The per-employee totals of ROKyyyy and the columns of PRyyyy summed.
const char* const kRokSums[] = {"ZASADNICZA", "DODATKI", "ZASILKI", "BRUTTO", "PODSTAWA", "KU", "PodstUZ", "PodstFE",
    "FePR", "FeZP", "PodstFR", "FrPR", "FrZP", "PodstFC", "FcPR", "FwZP", "UbZDR", "FP", "FGSS", "DOCHOP", "UL",
    "ZUSPR", "PFRON", "Orodz", "Zrodz", "Zwych", "Opiel", "Zpiel", "ODLICZENIA", "ZALICZKA", "NETTO", "POTRACENIA",
    "ZALWYN", "RAZEMPOTR", "DOWYPLATY", "ZUSZP", "REFUND", "DOZAPL", "UbPrac", "FemD", "FreD", "FchD", "FwyD"};
// Each name becomes both a PRyyyy column summed and the key of the result; declarationSumFields
// lists the two arrays in this same order.
const char* const kPrSums[] = {"WynZW", "WynZM", "WynDOD", "DodINNEbz", "DodREF", "WynZMbz", "POZYCZKI", "SPLATY", "PD",
    "R20", "RADA", "ZUS", "WynCHbz", "DNI", "BruttoOS", "KuOS", "ZUSprOS", "DochOpOS", "UbZdrOS", "ZaliczkaOS",
    "BruttoBO", "KuBO", "ZUSprBO", "DochOpBO", "UbZdrBO", "ZaliczkaBO"};

// The condition is appended after the WHERE with its own leading AND; a list whose Bezosob is null
// counts as personal.
QString fundCondition(Fund fund)
{
    switch (fund) {
    case Fund::All: return {};
    case Fund::Personal: return QStringLiteral(" AND COALESCE(L.Bezosob, 0) = 0");
    case Fund::Civil: return QStringLiteral(" AND COALESCE(L.Bezosob, 0) <> 0");
    }
    return {};
}

// Adds the income with costs for each fund, and the basic pay without the ZUS additions, to a
// summed row.
void derive(QVariantMap& row)
{
    auto n = [&](const char* name) { return db::number(row, QString::fromLatin1(name)); };
    row.insert(QStringLiteral("DochKuOS"), n("DochOpOS") + n("KuOS"));
    row.insert(QStringLiteral("DochKuBO"), n("DochOpBO") + n("KuBO"));
    row.insert(QStringLiteral("ZasadBD"), n("ZASADNICZA") - n("WynDOD"));
}

// The joined rows of the year summed by `groups` (none: the whole year);
// `employee` narrows them to one card, `month` to one declaration month.
QList<QVariantMap> sums(const app::CompanySession& session, int year, Fund fund, const QStringList& groups,
    std::optional<qint64> employee = std::nullopt, std::optional<int> month = std::nullopt)
{
    // Refuses a year without the wage table before building any SQL.
    requireWageTable(session, year);
    auto& store = session.store();
    QStringList columns = groups;
    for (const char* f : kRokSums)
        columns << QStringLiteral("COALESCE(SUM(Rok1999.%1), 0) AS %1").arg(QString::fromLatin1(f));
    for (const char* f : kPrSums)
        columns << QStringLiteral("COALESCE(SUM(Pr1999.%1), 0) AS %1").arg(QString::fromLatin1(f));
    QVariantList params{year};
    QString where = QStringLiteral("Rok1999.ROKpl = ?") + fundCondition(fund);
    // The values are appended in the same order as their placeholders: year, then employee, then
    // month.
    if (employee) {
        where += QStringLiteral(" AND Rok1999.IDPRAC = ?");
        params << *employee;
    }
    if (month) {
        where += QStringLiteral(" AND Rok1999.MCpl = ?");
        params << *month;
    }
    // Rok1999 and Pr1999 are only aliases, used for every year. A ROK row counts only when a PR
    // row has the same employee, list and cost period.
    QString sql
        = QStringLiteral("SELECT %1 FROM %2 Rok1999 JOIN TabListy L ON L.IDLista = Rok1999.IDLISTA "
                         "JOIN %3 Pr1999 ON Rok1999.IDPRAC = Pr1999.IDPRAC AND Rok1999.IDLISTA = Pr1999.IDLISTA "
                         "AND Rok1999.MCks = Pr1999.MCks AND Rok1999.ROKks = Pr1999.ROKks WHERE %4")
              .arg(columns.join(QStringLiteral(", ")),
                  store.quotedTable(db::periodTableName(db::PeriodFamily::ROK, year)),
                  store.quotedTable(db::periodTableName(db::PeriodFamily::PR, year)), where);
    // Without groups the SELECT is a bare aggregate, which SQL answers with exactly one row, zeros
    // through COALESCE, even when nothing matched. With groups and no matches the list is empty.
    if (!groups.isEmpty()) {
        QStringList grouped;  // "L.Nazwa AS Lista" is grouped by L.Nazwa
        for (const QString& g : groups)
            grouped << g.section(QStringLiteral(" AS "), 0, 0);
        sql += QStringLiteral(" GROUP BY %1 ORDER BY %1").arg(grouped.join(QStringLiteral(", ")));
    }
    QList<QVariantMap> rows = db::rowsOf(store.exec(sql, params));
    for (QVariantMap& row : rows)
        derive(row);
    return rows;
}

// Groups by declaration year and month; the year is fixed by the filter, so this gives one row per
// month that has lists.
const QStringList kMonthGroups = {QStringLiteral("Rok1999.ROKpl"), QStringLiteral("Rok1999.MCpl")};

void checkRights(const app::CompanySession& session, const QString& entry)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(entry));
}

// Returns an empty map for no rows, though the ungrouped sums always return one row.
QVariantMap single(const QList<QVariantMap>& rows)
{
    return rows.isEmpty() ? QVariantMap() : rows.first();
}

}  // namespace

QString fundText(Fund fund)
{
    switch (fund) {
    case Fund::All: return QStringLiteral("osobowy i bezosobowy");
    case Fund::Personal: return QStringLiteral("osobowy");
    case Fund::Civil: return QStringLiteral("bezosobowy");
    }
    return {};
}

// Gives the keys of a sums row: the ROK sums, then the PR sums, then the three derived fields.
QStringList declarationSumFields()
{
    QStringList fields;
    for (const char* f : kRokSums)
        fields << QString::fromLatin1(f);
    for (const char* f : kPrSums)
        fields << QString::fromLatin1(f);
    fields << QStringLiteral("DochKuOS") << QStringLiteral("DochKuBO") << QStringLiteral("ZasadBD");
    return fields;
}

// Months without lists are absent rather than zero, and rows come ordered by month.
QList<QVariantMap> declarationMonths(const app::CompanySession& session, int year, Fund fund)
{
    checkRights(session, app::menu::kPit4);
    return sums(session, year, fund, kMonthGroups);
}

// Always one row for the year; every amount is 0 when nothing was declared.
QVariantMap declarationYear(const app::CompanySession& session, int year, Fund fund)
{
    checkRights(session, app::menu::kPit4);
    return single(sums(session, year, fund, {}));
}

// Counts distinct employees from ROK and TabListy alone, without the PR join the sums use.
int declarationEmployeeCount(const app::CompanySession& session, int year, int month, Fund fund)
{
    checkRights(session, app::menu::kPit4);
    requireWageTable(session, year);
    auto& store = session.store();
    return store
        .scalar(QStringLiteral("SELECT COUNT(DISTINCT Rok1999.IDPRAC) FROM %1 Rok1999 "
                               "JOIN TabListy L ON L.IDLista = Rok1999.IDLISTA "
                               "WHERE Rok1999.ROKpl = ? AND Rok1999.MCpl = ?%2")
                    .arg(store.quotedTable(db::periodTableName(db::PeriodFamily::ROK, year)), fundCondition(fund)),
            {year, month})
        .toInt();
}

// Needs the pay-record right instead of the PIT-4 right, and yields one row per declaration month
// of the single card.
QList<QVariantMap> employeeDeclarationMonths(const app::CompanySession& session, int year, Fund fund, qint64 idPrac)
{
    checkRights(session, app::menu::kKartotekaWynagrodzen);
    return sums(session, year, fund, QStringList{QStringLiteral("Rok1999.IDPRAC")} + kMonthGroups, idPrac);
}

QVariantMap employeeDeclarationYear(const app::CompanySession& session, int year, Fund fund, qint64 idPrac)
{
    checkRights(session, app::menu::kKartotekaWynagrodzen);
    return single(sums(session, year, fund, {}, idPrac));
}

// Built once on first call and shared afterwards. Each field names a key of the month rows,
// including the derived DochKuOS and DochKuBO, and the titles are decoded from UTF-8 because of
// the Polish letters.
const QList<DeclarationColumn>& declarationMonthColumns()
{
    static const QList<DeclarationColumn> columns = [] {
        const std::pair<const char*, const char*> list[] = {{"ROKpl", "Rok"}, {"MCpl", "Mc"},
            {"ZASADNICZA", "Wynagrodzenie|Zasadnicze"}, {"DODATKI", "Wynagrodzenie|Dodatki"},
            {"BRUTTO", "Wynagrodzenie|Razem"}, {"PodstFE", "Fundusze społeczne|Podstawa"},
            {"FePR", "Fundusze społeczne|emerytalny"}, {"FrPR", "Fundusze społeczne|rentowy"},
            {"PodstFC", "Fundusze społeczne|Podstawa ch."}, {"FcPR", "Fundusze społeczne|chorobowy"},
            {"PODSTAWA", "Podstawa naliczania podatku dochodowego"}, {"KU", "Koszty uzyskania przychodu"},
            {"DOCHOP", "Dochód do opodatk."}, {"ZALICZKA", "Potrącona zaliczka na podatek doch."},
            {"PodstUZ", "Podstawa ubezp. zdrowotnego"}, {"UbZDR", "Kwota ubezp. zdrowotnego"}, {"UL", "Ulga"},
            {"ODLICZENIA", "Odliczenia od podatku (z ub. zdrow.)"}, {"DOZAPL", "Należna zaliczka na podatek"},
            {"Zrodz", "Zasiłki refundowane przez ZUS|rodzinny"}, {"Zwych", "Zasiłki refundowane przez ZUS|wychowawczy"},
            {"Zpiel", "Zasiłki refundowane przez ZUS|pielęgnacyjny"},
            {"ZASILKI", "Zasiłki refundowane przez ZUS|pozostałe"}, {"REFUND", "Zasiłki refundowane przez ZUS|RAZEM"},
            {"RAZEMPOTR", "Razem potrącenia"}, {"NETTO", "Netto"},
            {"POTRACENIA", "Spłaty kredytów, zaliczek i inne potrącenia"}, {"ZALWYN", "Udzielone kredyty i zaliczki"},
            {"DOWYPLATY", "WYPŁACONO"}, {"FeZP", "Fundusze opłacane przez Zakład pracy|Emerytalny"},
            {"FrZP", "Fundusze opłacane przez Zakład pracy|Rentowy"},
            {"FwZP", "Fundusze opłacane przez Zakład pracy|Wypadkowy"},
            {"FP", "Fundusze opłacane przez Zakład pracy|Fundusz Pracy"},
            {"FGSS", "Fundusze opłacane przez Zakład pracy|FGSS"},
            {"ZUSZP", "Fundusze opłacane przez Zakład pracy|Razem"}, {"BruttoOS", "Fundusz osobowy|Przychód"},
            {"KuOS", "Fundusz osobowy|Koszty"}, {"ZUSprOS", "Fundusz osobowy|Składki społ."},
            {"DochOpOS", "Fundusz osobowy|Dochód"}, {"DochKuOS", "Fundusz osobowy|Dochód z kosztami"},
            {"UbZdrOS", "Fundusz osobowy|Ub. zdrow."}, {"ZaliczkaOS", "Fundusz osobowy|Zaliczka"},
            {"BruttoBO", "Fundusz bezosobowy|Przychód"}, {"KuBO", "Fundusz bezosobowy|Koszty"},
            {"ZUSprBO", "Fundusz bezosobowy|Składki społ."}, {"DochOpBO", "Fundusz bezosobowy|Dochód"},
            {"DochKuBO", "Fundusz bezosobowy|Dochód z kosztami"}, {"UbZdrBO", "Fundusz bezosobowy|Ub. zdrow."},
            {"ZaliczkaBO", "Fundusz bezosobowy|Zaliczka"}};
        QList<DeclarationColumn> result;
        for (const auto& [f, title] : list)
            result.append({QString::fromLatin1(f), QString::fromUtf8(title)});
        return result;
    }();
    return columns;
}

// Searches linearly by MCpl and returns an empty map when that month has no row.
QVariantMap declarationMonth(const QList<QVariantMap>& months, int month)
{
    for (const QVariantMap& row : months) {
        if (db::field(row, QStringLiteral("MCpl")).toInt() == month)
            return row;
    }
    return {};
}

// Fills the PIT-4 field map: the payer's kind and name come from pitFormValues given only the
// company, the address fields are copied trimmed, and the amounts come from the chosen month row.
QVariantMap pit4Values(const app::CompanySession& session, const Pit4Request& request)
{
    const QVariantMap company = app::loadParameters(session);
    auto text = [&](const char* name) { return db::field(company, QString::fromLatin1(name)).toString().trimmed(); };
    auto amount = [&](const char* name) { return db::number(request.month, QString::fromLatin1(name)); };
    PitContext context;
    context.company = company;
    const QVariantMap payer = pitFormValues(context, {});
    QVariantMap v;
    v.insert(QStringLiteral("P.NIP"), text("NIP"));  // as stored
    v.insert(QStringLiteral("mc"), db::field(request.month, QStringLiteral("MCpl")).toString());
    v.insert(QStringLiteral("rok"), db::field(request.month, QStringLiteral("ROKpl")).toString());
    v.insert(QStringLiteral("US"), app::companyTaxOffice(session, company));
    v.insert(QStringLiteral("P.rodzaj"), payer.value(QStringLiteral("P.rodzaj")));
    v.insert(QStringLiteral("P.nazwa"), payer.value(QStringLiteral("P.nazwa")));
    for (const char* f : {"KRAJ", "WOJ", "Powiat", "Gmina", "Ulica", "Dom", "Lokal", "Miejscowosc", "Kod", "Poczta"})
        v.insert(QStringLiteral("P.") + QString::fromLatin1(f), text(f));  // as stored
    v.insert(QStringLiteral("b"), QString::number(request.employees));
    // costsInC selects income with costs (DochKuOS) or income alone (DochOpOS) for field c.
    v.insert(QStringLiteral("c"), formatAmount(request.costsInC ? amount("DochKuOS") : amount("DochOpOS")));
    v.insert(QStringLiteral("d"), formatAmount(amount("UbZdrOS")));
    // Fields d and e both take the personal fund's health insurance, f and razem both take its
    // advance, and podatek, doZaplaty and the amount in words all take the total ZALICZKA.
    v.insert(QStringLiteral("e"), formatAmount(amount("UbZdrOS")));
    v.insert(QStringLiteral("f"), formatAmount(amount("ZaliczkaOS")));
    v.insert(QStringLiteral("razem"), formatAmount(amount("ZaliczkaOS")));
    v.insert(QStringLiteral("zalBO"), formatAmount(amount("ZaliczkaBO")));
    v.insert(QStringLiteral("podatek"), formatAmount(amount("ZALICZKA")));
    v.insert(QStringLiteral("doZaplaty"), formatAmount(amount("ZALICZKA")));
    v.insert(QStringLiteral("slownie"), KwotaSlownie(amount("ZALICZKA")));
    return v;
}

reports::FormReport pit4Report(const app::CompanySession& session, const Pit4Request& request, int onlyPage)
{
    checkRights(session, app::menu::kPit4);
    reports::FormReport report;
    report.title = QStringLiteral("PIT-4");
    const QVariantMap values = pit4Values(session, request);
    const int year = db::field(request.month, QStringLiteral("ROKpl")).toInt();
    // A negative onlyPage gives both pages, 0 or 1 gives that page alone, and any other value
    // gives a report with no pages.
    for (int page : {0, 1}) {
        if (onlyPage < 0 || onlyPage == page)
            report.pages << pitFormPage(PitForm::Pit4, page, values, year);
    }
    return report;
}

// Prints the rows it is given; year, month and fund only shape the title.
reports::ListReport declarationMonthsReport(
    const app::CompanySession& session, int year, int month, Fund fund, const QList<QVariantMap>& rows)
{
    checkRights(session, app::menu::kPit4);
    reports::ListReport report;
    report.title = QStringLiteral("Wynagrodzenia wypłacone w %1/%2 (fundusz %3)")
                       .arg(year)
                       .arg(month, 2, 10, QLatin1Char('0'))
                       .arg(fundText(fund));
    report.headerLines << db::field(app::loadParameters(session), QStringLiteral("NazwaFirmy")).toString();
    report.orientation = QPageLayout::Landscape;
    // Eleven amount columns; each row's values are read by these same field names and in this
    // order, after Rok and Mc.
    const std::pair<const char*, const char*> printed[]
        = {{"BRUTTO", "Wynagrodzenie\nrazem"}, {"ZUSPR", "Składki\nspołeczne"}, {"KU", "Koszty\nuzyskania"},
            {"DOCHOP", "Dochód do\nopodatk."}, {"UbZDR", "Ubezp.\nzdrowotne"}, {"ZALICZKA", "Zaliczka\nna podatek"},
            {"ZaliczkaOS", "Zaliczka\nosobowy"}, {"ZaliczkaBO", "Zaliczka\nbezosobowy"}, {"NETTO", "Netto"},
            {"DOWYPLATY", "Wypłacono"}, {"ZUSZP", "Składki\npracodawcy"}};
    report.columns << reports::ListColumn{QStringLiteral("Rok"), QString(), 12, reports::CellFormat::Text}
                   << reports::ListColumn{QStringLiteral("Mc"), QString(), 10, reports::CellFormat::Text};
    for (const auto& [f, title] : printed)
        report.columns << reports::ListColumn{
            QString::fromUtf8(title), QString(), 23, reports::CellFormat::Amount, true};
    QList<reports::ListRow> lines;
    for (const QVariantMap& row : rows) {
        QVariantList values{db::field(row, QStringLiteral("ROKpl")), db::field(row, QStringLiteral("MCpl"))};
        for (const auto& [f, title] : printed)
            values << db::number(row, QString::fromLatin1(f));
        lines << reports::ListRow::single(values);
    }
    report.setRows(lines);
    return report;
}

QList<QVariantMap> payRecordEmployees(const app::CompanySession& session)
{
    checkRights(session, app::menu::kKartotekaWynagrodzen);
    return db::rowsOf(session.store().exec(
        QStringLiteral("SELECT IDPrac, Nazwisko, Imie FROM KartaP ORDER BY Nazwisko, Imie, IDPrac")));
}

// One row per list and cost period of the employee within the declaration month, with the list's
// name under the key Lista.
QList<QVariantMap> employeeMonthLists(const app::CompanySession& session, int year, int month, Fund fund, qint64 idPrac)
{
    checkRights(session, app::menu::kKartotekaWynagrodzen);
    return sums(session, year, fund,
        {QStringLiteral("Rok1999.IDLISTA"), QStringLiteral("L.Nazwa AS Lista"), QStringLiteral("Rok1999.ROKks"),
            QStringLiteral("Rok1999.MCks"), QStringLiteral("Rok1999.ROKpl"), QStringLiteral("Rok1999.MCpl")},
        idPrac, month);
}

// The entries come from the PL table of the wage period; if that month has no table the result is
// empty rather than a refusal.
QList<QVariantMap> listComponentEntries(
    const app::CompanySession& session, int wageYear, int wageMonth, qint64 idLista, qint64 idPrac)
{
    checkRights(session, app::menu::kKartotekaWynagrodzen);
    auto& store = session.store();
    const QString pl = db::periodTableName(db::PeriodFamily::PL, wageYear, wageMonth);
    if (!store.tableExists(pl))
        return {};
    return db::rowsOf(store.exec(
        QStringLiteral("SELECT %2 AS Skladnik, PL.KwotaC AS Wartosc FROM %1 PL %3"
                       "WHERE PL.IDLISTA = ? AND PL.IDPRAC = ? ORDER BY PL.LP, PL.IDSP")
            .arg(store.quotedTable(pl), payroll::kComponentName, payroll::componentNameJoins(QStringLiteral("PL"))),
        {idLista, idPrac}));
}

// The keys match the rows of employeeMonthLists; ZasadBD is the derived basic pay.
const QList<DeclarationColumn>& employeeListColumns()
{
    static const QList<DeclarationColumn> columns = [] {
        const std::pair<const char*, const char*> list[] = {{"Lista", "Lista płac"}, {"ROKks", "Rok"}, {"MCks", "Mc"},
            {"ZasadBD", "Wynagrodzenie|Zasadnicze"}, {"WynDOD", "Wynagrodzenie|Dodatki z ZUS"},
            {"WynCHbz", "Wynagrodzenie|Chorobowe"}, {"DodINNEbz", "Wynagrodzenie|Dodatki bez ZUS"},
            {"BRUTTO", "Wynagrodzenie|Razem"}, {"DNI", "Dni przerwy"}, {"PodstFE", "Fundusze społeczne|Podstawa"},
            {"FePR", "Fundusze społeczne|emerytalny"}, {"FrPR", "Fundusze społeczne|rentowy"},
            {"FcPR", "Fundusze społeczne|chorobowy"}, {"PODSTAWA", "Podstawa naliczania podatku dochodowego"},
            {"KU", "Koszty uzyskania przychodu"}, {"DOCHOP", "Dochód do opodatk."},
            {"UbZDR", "Kwota ubezp. zdrowotnego"}, {"ZALICZKA", "Potrącona zaliczka na podatek doch."},
            {"Zrodz", "Zasiłki refundowane przez ZUS|rodzinny"}, {"Zwych", "Zasiłki refundowane przez ZUS|wychowawczy"},
            {"Zpiel", "Zasiłki refundowane przez ZUS|pielęgnacyjny"}, {"REFUND", "Zasiłki refundowane przez ZUS|RAZEM"},
            {"ROKpl", "Deklaracja|Rok"}, {"MCpl", "Deklaracja|Mc"}};
        QList<DeclarationColumn> result;
        for (const auto& [f, title] : list)
            result.append({QString::fromLatin1(f), QString::fromUtf8(title)});
        return result;
    }();
    return columns;
}

reports::ListReport payRecordReport(
    const app::CompanySession& session, int year, Fund fund, std::optional<qint64> idPrac)
{
    checkRights(session, app::menu::kKartotekaWynagrodzen);
    requireWageTable(session, year);
    auto& store = session.store();
    reports::ListReport report;
    report.title = QStringLiteral("Kartoteka wynagrodzeń za %1 rok").arg(year);
    if (fund != Fund::All)
        report.title += QStringLiteral(" (fundusz %1)").arg(fundText(fund));
    report.headerLines << db::field(app::loadParameters(session), QStringLiteral("NazwaFirmy")).toString();
    report.orientation = QPageLayout::Landscape;
    const std::pair<const char*, const char*> printed[]
        = {{"ZasadBD", "Zasadnicze"}, {"Dodatki", "Dodatki"}, {"BRUTTO", "Brutto"}, {"ZUSPR", "Składki\nspołeczne"},
            {"KU", "Koszty\nuzyskania"}, {"DOCHOP", "Dochód"}, {"UbZDR", "Ubezp.\nzdrowotne"},
            {"ZALICZKA", "Zaliczka\nna podatek"}, {"NETTO", "Netto"}, {"DOWYPLATY", "Wypłacono"}};
    report.columns << reports::ListColumn{QStringLiteral("Mc"), QString(), 12, reports::CellFormat::Text};
    for (const auto& [f, title] : printed)
        report.columns << reports::ListColumn{
            QString::fromUtf8(title), QString(), 24, reports::CellFormat::Amount, true};
    // The employees are those with ROK rows declared in the year, whatever their fund; idPrac
    // narrows them to one card.
    QString cards = QStringLiteral("SELECT DISTINCT K.IDPrac, K.Nazwisko, K.Imie FROM KartaP K JOIN %1 R "
                                   "ON R.IDPRAC = K.IDPrac WHERE R.ROKpl = ?")
                        .arg(store.quotedTable(db::periodTableName(db::PeriodFamily::ROK, year)));
    QVariantList params{year};
    if (idPrac) {
        cards += QStringLiteral(" AND K.IDPrac = ?");
        params << *idPrac;
    }
    cards += QStringLiteral(" ORDER BY K.Nazwisko, K.Imie, K.IDPrac");
    // every employee's months in one query, then printed card by card
    QHash<qint64, QList<QVariantMap>> monthsOf;
    // Every employee's months come from one grouped query, keyed by IDPRAC, and are printed card
    // by card.
    for (const QVariantMap& month :
        sums(session, year, fund, QStringList{QStringLiteral("Rok1999.IDPRAC")} + kMonthGroups, idPrac))
        monthsOf[db::field(month, QStringLiteral("IDPRAC")).toLongLong()] << month;
    for (const QVariantMap& card : db::rowsOf(store.exec(cards, params))) {
        const QList<QVariantMap> months = monthsOf.value(db::field(card, QStringLiteral("IDPrac")).toLongLong());
        // A card whose months are all filtered out by the fund gets no group.
        if (months.isEmpty())
            continue;
        reports::ListGroup group;
        group.header = db::field(card, QStringLiteral("Nazwisko")).toString() + QLatin1Char(' ')
            + db::field(card, QStringLiteral("Imie")).toString();
        group.footerLabel = QStringLiteral("Razem za rok:");
        for (const QVariantMap& month : months) {
            QVariantList values{db::field(month, QStringLiteral("MCpl"))};
            for (const auto& [f, title] : printed) {
                const QString name = QString::fromLatin1(f);
                // The Dodatki column prints WynDOD plus DodINNEbz rather than the summed DODATKI
                // field.
                values << (name == QLatin1String("Dodatki")
                        ? db::number(month, QStringLiteral("WynDOD")) + db::number(month, QStringLiteral("DodINNEbz"))
                        : db::number(month, name));
            }
            group.rows << reports::ListRow::single(values);
        }
        report.groups << group;
    }
    return report;
}

}  // namespace zelbor::annual
