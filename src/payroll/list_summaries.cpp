/*
 * Builds the month-level views of payroll lists: the month's lists, setting or clearing their
 * print mark Oznacz2, and landscape summaries of the marked lists. Every entry point first calls
 * tablesOf, which checks the signed-in user's rights for monthly reports and requires the month's
 * PA table. It then works on the PA, PB and PL tables named for that year and month. Summaries
 * read only lists whose Oznacz2 is 1, so lists must be marked before a summary shows anything. The
 * list summaries sum PB totals per list; the component summary sums PL amounts per component.
 */
#include "payroll/list_summaries.h"

#include "payroll/component_names.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/table_presence.h"
#include "common/error.h"
#include "db/period_tables.h"
#include "db/record.h"
#include "db/store.h"
#include "db/transaction.h"

#include <QSqlQuery>

namespace zelbor::payroll {

using db::field;
using db::matchingField;
using db::rowOf;
using db::rowsOf;

namespace {

// The three period table names of one month, unquoted; each caller quotes them with quotedTable
// before putting them into SQL.
struct MonthTables {
    QString pa, pb, pl;
};

// Rights are checked before any table lookup. Only the PA table is required to exist; the PB and
// PL names are built without a check.
MonthTables tablesOf(const app::CompanySession& session, int year, int month)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kRaportyMiesieczne));
    MonthTables t{db::periodTableName(db::PeriodFamily::PA, year, month),
        db::periodTableName(db::PeriodFamily::PB, year, month), db::periodTableName(db::PeriodFamily::PL, year, month)};
    app::requireTable(session.store(), t.pa + QStringLiteral(".db"));
    return t;
}

// The per-employee totals summed per list.
const char* const kTotals[] = {"ZASADNICZA", "DODATKI", "ZASILKI", "BRUTTO", "ZUSPR", "ZUSZP", "PODSTAWA", "ZALICZKA",
    "UbZDR", "POTRACENIA", "NETTO", "DOWYPLATY"};
// Titles paired by index with kTotals, so both arrays must keep the same length and order;
// listSummary zips them by position into columns.
const char* const kTotalTitles[] = {"zasadnicze", "dodatki", "zasiłki", "brutto", "ZUS prac.", "ZUS zakł.", "podstawa",
    "zaliczka", "ub. zdr.", "potrącenia", "netto", "do wypłaty"};

}  // namespace

// One row per list, ordered by list id, including the Oznacz2 mark that markForPrinting changes.
QList<QVariantMap> monthLists(const app::CompanySession& session, int year, int month)
{
    const MonthTables t = tablesOf(session, year, month);
    return rowsOf(session.store().exec(
        QStringLiteral("SELECT IdLista, Nazwa, MCkoszt, ROKkoszt, MCpl, ROKpl, Oznacz2 FROM %1 ORDER BY IdLista")
            .arg(session.store().quotedTable(t.pa))));
}

// An unknown listId updates no row, and this code raises nothing for it.
void markForPrinting(const app::CompanySession& session, int year, int month, qint64 listId, bool marked)
{
    const MonthTables t = tablesOf(session, year, month);
    session.store().exec(
        QStringLiteral("UPDATE %1 SET Oznacz2 = ? WHERE IdLista = ?").arg(session.store().quotedTable(t.pa)),
        {marked, listId});
}

// Has no WHERE clause, so the mark is set or cleared on every list of the month at once.
void markAllForPrinting(const app::CompanySession& session, int year, int month, bool marked)
{
    const MonthTables t = tablesOf(session, year, month);
    session.store().exec(QStringLiteral("UPDATE %1 SET Oznacz2 = ?").arg(session.store().quotedTable(t.pa)), {marked});
}

reports::ListReport listSummary(const app::CompanySession& session, int year, int month, ListSummary kind)
{
    const MonthTables t = tablesOf(session, year, month);
    auto& store = session.store();
    const QString pa = store.quotedTable(t.pa);
    const QString pb = store.quotedTable(t.pb);
    reports::ListReport report;
    report.orientation = QPageLayout::Landscape;
    // The month is padded to two digits, so month 3 appears as 03 in the title.
    const QString period = QStringLiteral("%1/%2").arg(year).arg(month, 2, 10, QLatin1Char('0'));
    if (kind == ListSummary::Components) {
        const QString pl = store.quotedTable(t.pl);
        report.title = QStringLiteral("Podsumowanie list płac z miesiąca: [") + period + QStringLiteral("]");
        report.columns = {{QStringLiteral("Składnik"), QString(), 110}, {QStringLiteral("ub. zdr."), QString(), 16},
            {QStringLiteral("Kwota"), QString(), 35, reports::CellFormat::Amount, true}};
        // Selects the component name, its health-insurance flag and the summed KwotaC of marked
        // lists. It groups and orders by column 1, the name, so a name used by two components with
        // the same flag and type gives one line. The TypSkl placeholder is passed with an empty
        // parameter list.
        report.groups = componentTypeGroups(store,
            QStringLiteral("SELECT %3, PL.CzyUbZDR, SUM(PL.KwotaC) FROM %1 PL JOIN %2 PA ON PA.IdLista = PL.IDLISTA %4"
                           "WHERE PA.Oznacz2 = 1 AND PL.TypSkl = ? "
                           "GROUP BY PL.IDSKLADNIK, PL.CzyUbZDR, PL.TypSkl, 1 ORDER BY 1")
                .arg(pl, pa, kComponentName, componentNameJoins(QStringLiteral("PL"))),
            {});
        return report;
    }
    report.title = QStringLiteral("Podsumowanie list płac z miesiąca: [") + period + QStringLiteral("]");
    report.columns = {{QStringLiteral("Lista płac"), QString(), 50}};
    QStringList sums;
    QList<std::pair<QString, QString>> totals;
    // Builds the twelve standard (field, title) pairs from the two parallel arrays.
    for (int i = 0; i < int(std::size(kTotals)); ++i)
        totals.append({QString::fromLatin1(kTotals[i]), QString::fromUtf8(kTotalTitles[i])});
    // The detailed summary appends the pension and health bases, giving 14 amount columns instead
    // of 12.
    if (kind == ListSummary::ListsDetailed)
        totals << std::make_pair(QStringLiteral("PodstFE"), QStringLiteral("podst. emer."))
               << std::make_pair(QStringLiteral("PodstUZ"), QStringLiteral("podst. zdr."));
    for (const auto& [fieldName, title] : totals) {
        report.columns.append({title, QString(), 19, reports::CellFormat::Amount, true});
        sums << QStringLiteral("SUM(PB.%1)").arg(fieldName);
    }
    // One result row per marked list, holding the list's name followed by one SUM per total, in
    // the same order as the columns.
    QSqlQuery q = store.exec(QStringLiteral("SELECT PA.Nazwa, %1 FROM %2 PB JOIN %3 PA ON PA.IdLista = PB.IDLISTA "
                                            "WHERE PA.Oznacz2 = 1 GROUP BY PB.IDLISTA, PA.Nazwa ORDER BY PB.IDLISTA")
                                 .arg(sums.join(QStringLiteral(", ")), pb, pa));
    QList<reports::ListRow> rows;
    while (q.next()) {
        QVariantList values;
        // The loop runs to totals.size() inclusive because column 0 is the list name. With 12
        // totals it reads columns 0 to 12, thirteen values for thirteen report columns.
        for (int i = 0; i <= totals.size(); ++i)
            values << q.value(i);
        rows.append(reports::ListRow::single(values));
    }
    report.setRows(rows);
    return report;
}

}  // namespace zelbor::payroll
