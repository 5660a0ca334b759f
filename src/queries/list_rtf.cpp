/*
 * Builds the data behind the RTF reports of one monthly payroll list. Each data set is one query
 * over the month's period tables (PA header, PB employee totals, PL entries), filtered by the
 * list's id and read into a StatementResult. listRtfData wraps these as named sets linked master
 * to detail, and listTemplateLines writes each one as a template block. Both entry points check
 * rights first, then query the store in the order A, B, C, D.
 */
#include "queries/list_rtf.h"

#include "app/company_parameters.h"
#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "common/error.h"
#include "db/period_tables.h"
#include "db/store.h"
#include "payroll/health_contribution.h"
#include "queries/rtf_reports.h"

namespace zelbor::queries {

namespace {

// The totals of PByyyymm the list's sums (C) add up, in their order.
const char* const kSummed[] = {"ZASADNICZA", "DODATKI", "ZASILKI", "BRUTTO", "PODSTAWA", "KU", "PodstUZ", "PodstFE",
    "PodstFR", "PodstFC", "FePR", "FrPR", "FcPR", "FP", "FGSS", "ZUSPR", "DOCHOP", "UL", "UbZDR", "PFRON", "Orodz",
    "Zrodz", "Zwych", "Opiel", "Zpiel", "ODLICZENIA", "ZALICZKA", "NETTO", "POTRACENIA", "ZALWYN", "RAZEMPOTR",
    "DOWYPLATY", "FeZP", "FrZP", "FwZP", "ZUSZP", "DUZ", "DUP", "SKLUZ", "SKLUP", "REFUND", "DOZAPL", "DniSwPrz",
    "UbPrac", "FemD", "FreD", "FchD", "FwyD", "Inne1", "Inne2", "Inne3", "Inne4"};

using Table = StatementResult;

// Runs the statement with positional parameters and turns the whole result into columns and rows
// through resultOf.
Table read(db::Store& store, const QString& sql, const QVariantList& params)
{
    QSqlQuery q = store.exec(sql, params);
    return resultOf(q);
}

// The period table name is built from the family, year and month, and the store quotes it before
// it goes into the SQL text.
QString table(const app::CompanySession& session, db::PeriodFamily family, const ListRtfRequest& r)
{
    return session.store().quotedTable(db::periodTableName(family, r.year, r.month));
}

Table header(const app::CompanySession& session, const ListRtfRequest& r)
{
    return read(session.store(),
        QStringLiteral("SELECT PA.* FROM %1 PA WHERE PA.IdLista = ?").arg(table(session, db::PeriodFamily::PA, r)),
        {r.listId});
}

// Names come from KartaP, and rows follow the sort the request's print order gives. After the
// query, four computed columns are appended to every row, in the order their names are added.
Table employees(const app::CompanySession& session, const ListRtfRequest& r)
{
    Table t = read(session.store(),
        QStringLiteral("SELECT K.Nazwisko, K.Imie, K.PRACOWNI, PB.* FROM %1 PB JOIN KartaP K ON PB.IDPRAC = K.IDPrac "
                       "WHERE PB.IDLISTA = ? ORDER BY %2")
            .arg(table(session, db::PeriodFamily::PB, r), payroll::employeeOrderBy(r.order)),
        {r.listId});
    const double rate = payroll::healthContributionRate(session);
    // A column the table lacks reads as 0, so the computed values still exist when a total is
    // missing from that month's table.
    auto at = [&](const QVariantList& row, const char* name) {
        const qsizetype i = t.columns.indexOf(QString::fromLatin1(name), 0);
        return i < 0 ? 0.0 : row.at(i).toDouble();
    };
    t.columns << QStringLiteral("ZasRodzWych") << QStringLiteral("BruttoPODATEK") << QStringLiteral("OgraniczKwota")
              << QStringLiteral("Ogranicz");
    // The three sums are flagged as amounts and the yes/no Ogranicz is not. These flags must stay
    // parallel to the names added above.
    t.amounts << true << true << true << false;
    for (QVariantList& row : t.rows) {
        const double due = payroll::dueHealthContribution(at(row, "PodstUZ"), rate);
        // Worked example: Zrodz 100, Zwych 50 and Zpiel 0 give ZasRodzWych 150, and PODSTAWA 4000
        // with ZUSPR 548.40 gives BruttoPODATEK 4548.40. OgraniczKwota is the due health
        // contribution from PodstUZ and the rate, and Ogranicz is true when UbZDR differs from it.
        // Adding 1.0 to both sides lets qFuzzyCompare judge values at or near zero, which it
        // cannot compare directly.
        row << at(row, "Zrodz") + at(row, "Zwych") + at(row, "Zpiel") << at(row, "PODSTAWA") + at(row, "ZUSPR") << due
            << !qFuzzyCompare(1.0 + at(row, "UbZDR"), 1.0 + due);
    }
    return t;
}

// Only the totals that the month's PB table stores get a SUM term, so totals missing from a
// month's table are left out of C instead of failing the query. Each sum keeps its total's name as
// its alias.
Table sums(const app::CompanySession& session, const ListRtfRequest& r)
{
    auto& store = session.store();
    const QString pb = db::periodTableName(db::PeriodFamily::PB, r.year, r.month);
    QStringList terms;
    for (const char* f : kSummed) {
        const QString field = QString::fromLatin1(f);
        if (store.storedColumnName(pb, field))
            terms << QStringLiteral("SUM(%1) AS %2").arg(store.quotedColumn(pb, field), field);
    }
    Table t = read(store,
        QStringLiteral("SELECT %1 FROM %2 WHERE IDLISTA = ?")
            .arg(terms.join(QStringLiteral(", ")), store.quotedTable(pb)),
        {r.listId});
    t.amounts = QList<bool>(t.columns.size(), true);
    return t;
}

// Entries with a KwotaC of zero are left out. The rest are ordered by employee, then calculation,
// then line.
Table entryDetails(const app::CompanySession& session, const ListRtfRequest& r)
{
    return read(session.store(),
        QStringLiteral("SELECT * FROM %1 WHERE IDLISTA = ? AND KwotaC <> 0 ORDER BY IDPRAC, ObliczWG, LP")
            .arg(table(session, db::PeriodFamily::PL, r)),
        {r.listId});
}

// Entries are summed per component: amounts and days are added over all employees. Rows are
// grouped by the component and its type, header field, tax and ZUS symbols, accounts and health
// flag.
Table entrySummary(const app::CompanySession& session, const ListRtfRequest& r)
{
    return read(session.store(),
        QStringLiteral("SELECT IDSKLADNIK, IDLISTA, ObliczWG, SUM(KwotaC) AS KwotaC, TypSkl, PoleNag, SymbolPodatku, "
                       "SymbolZUS, Wn, MA, SUM(Dni) AS Dni, CzyUbZdr FROM %1 WHERE IDLISTA = ? AND KwotaC <> 0 "
                       "GROUP BY TypSkl, ObliczWG, PoleNag, IDSKLADNIK, IDLISTA, SymbolPodatku, SymbolZUS, Wn, MA, "
                       "CzyUbZdr")
            .arg(table(session, db::PeriodFamily::PL, r)),
        {r.listId});
}

// master and keys name the set this one follows and the column that links them. Both are empty for
// a set that stands alone.
reports::RtfDataSet set(const QString& name, const Table& t, const QString& master = {}, const QStringList& keys = {})
{
    return {name, t.columns, t.rows, master, keys};
}

void appendBlock(QStringList& lines, const QString& letter, const Table& t)
{
    lines << QStringLiteral("Lista płac");
    lines << resultTemplateLines(t, letter);
    lines << QString();
}

void requireRights(const app::CompanySession& session)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kListaMiesieczna));
}

}  // namespace

reports::RtfTemplateData listRtfData(
    const app::CompanySession& session, const ListRtfRequest& request, const QDate& today)
{
    requireRights(session);
    reports::RtfTemplateData data;
    // B follows A by IDLISTA. D follows B by IDPRAC only in the details form; the summary D stands
    // alone. With both boxes checked, only the details are given.
    data.dataSets = {set(QStringLiteral("A"), header(session, request)),
        set(QStringLiteral("B"), employees(session, request), QStringLiteral("A"), {QStringLiteral("IDLISTA")}),
        set(QStringLiteral("C"), sums(session, request))};
    if (request.details)
        data.dataSets << set(
            QStringLiteral("D"), entryDetails(session, request), QStringLiteral("B"), {QStringLiteral("IDPRAC")});
    else if (request.summary)
        data.dataSets << set(QStringLiteral("D"), entrySummary(session, request));
    data.variables = reportVariables(session, today);
    return data;
}

QStringList listTemplateLines(const app::CompanySession& session, const ListRtfRequest& request)
{
    requireRights(session);
    // The first two lines hold the markers that the variables Firma and DataRap fill.
    QStringList lines = {QStringLiteral("Nazwa firmy: \\Firma\\"), QStringLiteral("Data raportu: \\DataRap\\")};
    appendBlock(lines, QStringLiteral("A"), header(session, request));
    appendBlock(lines, QStringLiteral("B"), employees(session, request));
    appendBlock(lines, QStringLiteral("C"), sums(session, request));
    // Unlike listRtfData, this writes both D blocks when both boxes are checked, details first.
    if (request.details)
        appendBlock(lines, QStringLiteral("D"), entryDetails(session, request));
    if (request.summary)
        appendBlock(lines, QStringLiteral("D"), entrySummary(session, request));
    return lines;
}

}  // namespace zelbor::queries
