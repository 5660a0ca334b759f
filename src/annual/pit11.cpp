/*
 * Reads and corrects the yearly data behind the PIT-11 and PIT-8B declarations. PrzygotujDanePIT
 * checks rights and the year's PR table, runs the grouped statement built by pitDataStatement (one
 * row per employee and card data, the twelve OS/BO sums of rows declared in the year) and lets
 * derive() add the totals in memory. The RozPrac marks set here restrict that statement when
 * onlySelected is given. yearlyPayRows and saveYearlyPayRows show and correct one employee's
 * single PR rows, and pitSummaryReport prints rows already read.
 */
#include "annual/pit11.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/rights.h"
#include "common/error.h"
#include "db/period_tables.h"
#include "db/record.h"
#include "db/store.h"
#include "db/transaction.h"

namespace zelbor::annual {

namespace {

// Six employment halves, then the six civil-contract halves in the same order; pitSummaryReport's
// captions and the summed SELECT columns both follow this order.
const char* const kSums[] = {"BruttoOS", "KuOS", "ZUSprOS", "DochOpOS", "UbZdrOS", "ZaliczkaOS", "BruttoBO", "KuBO",
    "ZUSprBO", "DochOpBO", "UbZdrBO", "ZaliczkaBO"};

// Selected and grouped alike; IDPrac keeps two employees with the same names in separate groups.
const char* const kCardFields[] = {"Nazwisko", "Imie", "IDPrac", "RozPrac", "ImieOjca", "DataUR", "ImieMatki",
    "NazwiskoP", "Imie2", "Gmina", "Powiat", "Wojewodztwo", "Obywatelstwo", "Kraj", "NIP", "DataZatr"};

// The five address fields, and the card fields they are read from.
const char* const kAddress[] = {"Kod", "Miejscowosc", "Ulica", "NrDomu", "NrLokalu"};

// OS + BO of each total, and the derived values.
void derive(QVariantMap& row)
{
    auto n = [&](const char* name) { return db::number(row, QString::fromLatin1(name)); };
    // The incomes go in first because DOCH below reads them; for example BruttoOS 5000 and KuOS
    // 250 give DochOS 4750.
    row.insert(QStringLiteral("DochOS"), n("BruttoOS") - n("KuOS"));
    row.insert(QStringLiteral("DochBO"), n("BruttoBO") - n("KuBO"));
    // Each pair names a total and the prefix of its halves, so "Ku" yields KU = KuOS + KuBO.
    const std::pair<const char*, const char*> totals[] = {{"BRUTTO", "Brutto"}, {"KU", "Ku"}, {"ZUSPR", "ZUSpr"},
        {"DOCHOP", "DochOp"}, {"UBZDR", "UbZdr"}, {"ZALICZKA", "Zaliczka"}};
    for (const auto& [total, half] : totals) {
        const QString h = QString::fromLatin1(half);
        row.insert(QString::fromLatin1(total),
            db::number(row, h + QStringLiteral("OS")) + db::number(row, h + QStringLiteral("BO")));
    }
    row.insert(QStringLiteral("DOCH"), n("DochOS") + n("DochBO"));
    // For example DochOpBO 800 and KuBO 200 give DochOpBO2 1000.
    row.insert(QStringLiteral("DochOpBO2"), n("DochOpBO") + n("KuBO"));
}

}  // namespace

QString missingWageTableMessage(int year)
{
    return QStringLiteral("Brak tabeli wynagrodzeń z %1 roku.\nProszę wybrać prawidłowy rok i spróbować jeszcze raz.")
        .arg(year);
}

void requireWageTable(const app::CompanySession& session, int year)
{
    // The check only asks whether the PR table of the year exists; the refusal carries the message
    // built above.
    if (!session.store().tableExists(db::periodTableName(db::PeriodFamily::PR, year)))
        throw Error::refused(missingWageTableMessage(year));
}

QList<QVariantMap> PrzygotujDanePIT(
    const app::CompanySession& session, int year, DeclarationAddress address, bool onlySelected)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kDeklaracjePit));
    // Checked before the statement runs, so a missing year gives the refusal message rather than a
    // database error.
    requireWageTable(session, year);
    // The same text the workbench shows, so both read identical sums.
    QList<QVariantMap> rows = db::rowsOf(session.store().exec(pitDataStatement(session, year, address, onlySelected)));
    for (QVariantMap& row : rows)
        derive(row);
    return rows;
}

QString pitDataStatement(const app::CompanySession& session, int year, DeclarationAddress address, bool onlySelected)
{
    const auto& store = session.store();
    const QString pr = db::periodTableName(db::PeriodFamily::PR, year);
    // card holds the select expressions, grouped the bare expressions the GROUP BY needs; for the
    // residence each field is read from its ZM column but aliased to the plain name, so rows use
    // the same five keys either way.
    QStringList card;  // selected
    QStringList grouped;
    for (const char* f : kCardFields)
        card << QStringLiteral("K.") + QString::fromLatin1(f);
    grouped = card;
    for (const char* f : kAddress) {
        const QString name = QString::fromLatin1(f);
        const bool residence = address == DeclarationAddress::Residence;
        card << (residence ? QStringLiteral("K.%1ZM AS %1").arg(name) : QStringLiteral("K.") + name);
        grouped << (residence ? QStringLiteral("K.%1ZM").arg(name) : QStringLiteral("K.") + name);
    }
    QStringList sums;
    for (const char* s : kSums)
        sums << QStringLiteral("COALESCE(SUM(P.%1), 0) AS %1").arg(QString::fromLatin1(s));
    // an employee without a tax office is listed with an empty name
    const QString grouping = grouped.join(QStringLiteral(", ")) + QStringLiteral(", P.ROKpl, T.Nazwa");
    // the year is a number checked by the caller, written into the text so
    // that the statement stands on its own in the query workbench
    return QStringLiteral("SELECT %1, P.ROKpl, %2, T.Nazwa\nFROM %3 P JOIN KartaP K ON K.IDPrac = P.IDPRAC\n"
                          "LEFT JOIN TABUS T ON T.IdUrzad = K.IDUrzad\nWHERE P.ROKpl = %6%4\nGROUP BY %5\n"
                          "ORDER BY K.Nazwisko, K.Imie, K.IDPrac")
        .arg(card.join(QStringLiteral(", ")), sums.join(QStringLiteral(", ")), store.quotedTable(pr),
            onlySelected ? QStringLiteral(" AND COALESCE(K.RozPrac, 0) <> 0") : QString(), grouping)
        .arg(year);
}

QList<DeclarationEmployee> declarationEmployees(const app::CompanySession& session)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kDeklaracjePit));
    QList<DeclarationEmployee> employees;
    for (const QVariantMap& r : db::rowsOf(
             session.store().exec(QStringLiteral("SELECT IDPrac, PRACOWNI, Nazwisko, Imie, Imie2, RozPrac FROM KartaP "
                                                 "ORDER BY Nazwisko, Imie, IDPrac")))) {
        // A null RozPrac converts to false, so such a card shows as unmarked.
        employees.append(
            {db::field(r, QStringLiteral("IDPrac")).toLongLong(), db::field(r, QStringLiteral("PRACOWNI")).toString(),
                db::field(r, QStringLiteral("Nazwisko")).toString(), db::field(r, QStringLiteral("Imie")).toString(),
                db::field(r, QStringLiteral("Imie2")).toString(), db::field(r, QStringLiteral("RozPrac")).toBool()});
    }
    return employees;
}

void setDeclarationMark(const app::CompanySession& session, qint64 idPrac, bool marked)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kDeklaracjePit));
    // An IDPrac without a card updates nothing and raises no error.
    session.store().exec(QStringLiteral("UPDATE KartaP SET RozPrac = ? WHERE IDPrac = ?"), {marked, idPrac});
}

void setAllDeclarationMarks(const app::CompanySession& session, bool marked)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kDeklaracjePit));
    // No WHERE: every card gets the same mark.
    session.store().exec(QStringLiteral("UPDATE KartaP SET RozPrac = ?"), {marked});
}

QStringList yearlyPayAmountFields()
{
    // Also the only fields saveYearlyPayRows accepts; the DoWyplaty amounts can be corrected here
    // but are not among the declaration sums.
    return {QStringLiteral("BruttoOS"), QStringLiteral("KuOS"), QStringLiteral("ZUSprOS"), QStringLiteral("DochOpOS"),
        QStringLiteral("UbZdrOS"), QStringLiteral("ZaliczkaOS"), QStringLiteral("DoWyplatyOS"),
        QStringLiteral("BruttoBO"), QStringLiteral("KuBO"), QStringLiteral("ZUSprBO"), QStringLiteral("DochOpBO"),
        QStringLiteral("UbZdrBO"), QStringLiteral("ZaliczkaBO"), QStringLiteral("DoWyplatyBO")};
}

QList<QVariantMap> yearlyPayRows(const app::CompanySession& session, int year, qint64 idPrac)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kDeklaracjePit));
    requireWageTable(session, year);
    auto& store = session.store();
    // Ordered by wage period, then list, with IDPR as the final tie-break.
    return db::rowsOf(store.exec(QStringLiteral("SELECT IDPR, MCks, ROKks, MCpl, ROKpl, %1 FROM %2 "
                                                "WHERE IDPRAC = ? AND ROKpl = ? ORDER BY ROKks, MCks, IDLISTA, IDPR")
                                     .arg(yearlyPayAmountFields().join(QStringLiteral(", ")),
                                         store.quotedTable(db::periodTableName(db::PeriodFamily::PR, year))),
        {idPrac, year}));
}

void saveYearlyPayRows(const app::CompanySession& session, int year, const QMap<qint64, QVariantMap>& changesByRow)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kDeklaracjePit));
    requireWageTable(session, year);
    const QStringList amounts = yearlyPayAmountFields();
    auto& store = session.store();
    // The commit is reached only when every field of every row passed the check and every update
    // ran.
    db::Transaction tx(store);
    for (auto it = changesByRow.cbegin(); it != changesByRow.cend(); ++it) {
        for (auto f = it.value().cbegin(); f != it.value().cend(); ++f) {
            // Each row is checked just before its own update, so a refused field in a later row
            // stops after earlier rows were updated inside the open transaction.
            if (db::matchingField(amounts, f.key()).isEmpty())
                throw Error::refused(QStringLiteral("Pola %1 nie można tu poprawiać.").arg(f.key()));
        }
        // The map key is the row's IDPR; only the fields given for that row are written.
        store.update(
            db::periodTableName(db::PeriodFamily::PR, year), it.value(), QStringLiteral("IDPR = ?"), {it.key()});
    }
    tx.commit();
}

reports::ListReport pitSummaryReport(const app::CompanySession& session, int year, const QList<QVariantMap>& rows)
{
    reports::ListReport report;
    report.title = QStringLiteral("Zestawienie dochodów za %1 rok").arg(year);
    // A single header line: the company name from PARAM for the session's firma.
    report.headerLines = {session.store()
                              .scalar(QStringLiteral("SELECT NazwaFirmy FROM PARAM WHERE Firma = ?"), {session.firma()})
                              .toString()};
    report.orientation = QPageLayout::Landscape;
    report.columns = {{QStringLiteral("Lp."), QString(), 8}, {QStringLiteral("Nazwisko i imię"), QString(), 40}};
    const char* const captions[]
        = {"Przychód", "Koszty", "Składki\nspołeczne", "Dochód\n(podstawa)", "Składki\nzdrowotne", "Zaliczka"};
    // Twelve amount columns under two group titles, employment first, in the order of kSums.
    for (const char* fund : {"Fundusz osobowy", "Fundusz bezosobowy"}) {
        for (const char* c : captions)
            report.columns.append(
                {QString::fromUtf8(c), QString::fromUtf8(fund), 19, reports::CellFormat::Amount, true});
    }
    QList<reports::ListRow> lines;
    int n = 0;
    for (const QVariantMap& r : rows) {
        // Lp. numbers from "1." upward in the order of the rows given.
        QVariantList cells = {QStringLiteral("%1.").arg(++n),
            QString(db::field(r, QStringLiteral("Nazwisko")).toString() + QLatin1Char(' ')
                + db::field(r, QStringLiteral("Imie")).toString())};
        for (const char* s : kSums)
            cells << db::number(r, QString::fromLatin1(s));
        lines << reports::ListRow::single(cells);
    }
    report.setRows(lines);
    return report;
}

}  // namespace zelbor::annual
