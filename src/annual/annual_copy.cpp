/*
 * Copies one month's payroll lists (the PA, PB and PL month tables) into the year tables ROK, PR,
 * PS and SK, into KasaPR, and into the employees' year-to-date figures on KartaP. The constructor
 * checks rights and that all three month tables exist, then keeps their quoted names. run archives
 * the company, opens one transaction and calls the copy steps in a fixed order. The order matters
 * because the card updates read the year tables written just before them, and PrzygotujPRrok(true)
 * needs m_nextYear, which PrzygotujROK(true) sets. Each step first deletes the chosen period's
 * rows from its target, so running the copy again replaces rows instead of adding them.
 */
#include "annual/annual_copy.h"

#include "annual/pr_rows.h"
#include "app/company_backup.h"
#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/rights.h"
#include "common/error.h"
#include "common/interaction.h"
#include "common/program_log.h"
#include "common/step_rounding.h"
#include "db/audit_trail.h"
#include "db/bulk_insert.h"
#include "db/period_tables.h"
#include "db/store.h"
#include "db/table_catalog.h"
#include "db/table_creator.h"
#include "db/transaction.h"

#include <QSet>

namespace zelbor::annual {

namespace {

// Pads a month to two digits, so 3 becomes "03", for captions, labels and refusals.
QString twoDigits(int month)
{
    return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
}

// The message of a year table another user is writing to.
QString busyMessage()
{
    return QStringLiteral("Tabela wynagrodzeń jest zajęta przez innego użytkownika.\r\n"
                          "W czasie przepisywania list płac z wybranego miesiąca\r\n"
                          "nikt inny nie może używać tabeli wynagrodzeń.\r\n"
                          "Proszę zawiadomić innych użytkowników i spróbować jeszcze raz.");
}

// Shown through m_ui.inform once for each grouped employee that has no KartaP row; that group is
// skipped and the run goes on.
QString missingCardMessage(qint64 idPrac)
{
    return QStringLiteral("Proszę sprawdzić czy istnieje kartoteka ID: ") + QString::number(idPrac);
}

}  // namespace

// Walks the thresholds from the lowest and takes the first one the income does not exceed. For
// joint taxation the walk starts at prog[1] but the rate index still starts at 0. Example with
// prog {1000, 2000, 3000, 4000, 5000} and income 2500: alone, i=2 is the first threshold not
// exceeded, which gives proc[2]; jointly, the same i=2 gives proc[1].
double taxScaleRate(const TaxScale& scale, std::optional<double> income, bool joint)
{
    // An employee whose income sum was null gets the lowest rate.
    if (!income)
        return scale.proc[0];
    // with joint taxation the first bracket reaches up to the second threshold
    const int first = joint ? 1 : 0;
    for (int i = first; i < 5; ++i) {
        if (!(*income > scale.prog[i]))
            return scale.proc[i - first];
    }
    // Reached only when the income exceeds prog[4], for both joint and separate taxation.
    return scale.proc[4];
}

AnnualCopy::AnnualCopy(const app::CompanySession& session, Interaction& ui, int year, int month)
    : m_session(session), m_ui(ui), m_year(year), m_month(month)
{
    // Rights are checked before the period is validated or any table is looked up.
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kPrzepiszRok));
    if (month < 1 || month > 12 || year < 1900 || year > 9999)
        throw Error::refused(QStringLiteral("Nieprawidłowy okres: %1/%2.").arg(month).arg(year));
    auto& store = session.store();
    const QString pa = db::periodTableName(db::PeriodFamily::PA, year, month);
    const QString pb = db::periodTableName(db::PeriodFamily::PB, year, month);
    const QString pl = db::periodTableName(db::PeriodFamily::PL, year, month);
    // All three month tables must exist; a month with only some of them is refused just like an
    // empty month.
    if (!store.tableExists(pa) || !store.tableExists(pb) || !store.tableExists(pl))
        throw Error::refused(QStringLiteral("Brak list płac z miesiąca %1/%2 - nie ma czego przepisać.")
                                 .arg(twoDigits(month))
                                 .arg(year));
    // The quoted names are spliced into SQL later; PrzygotujROK rebuilds the unquoted PB name when
    // it needs the table's columns.
    m_pa = store.quotedTable(pa);
    m_pb = store.quotedTable(pb);
    m_pl = store.quotedTable(pl);
}

QString AnnualCopy::caption() const
{
    return QStringLiteral("Przepisz dane z [%1\\%2]").arg(twoDigits(m_month)).arg(m_year);
}

QStringList AnnualCopy::idleLabels()
{
    return {QStringLiteral("Aby rozpocząć przepisywanie danych do tabel rocznych"),
        QStringLiteral("wciśnij przycisk \"Przepisz dane\".")};
}

QStringList AnnualCopy::runningLabels() const
{
    return {QStringLiteral("przepisywanie danych z okresu [%1/%2]").arg(m_year).arg(twoDigits(m_month)),
        QStringLiteral("trwa...")};
}

QStringList AnnualCopy::finishedLabels() const
{
    return {QStringLiteral("Przepisywanie danych z okresu [%1/%2]").arg(m_year).arg(twoDigits(m_month)),
        QStringLiteral("zostało zakończone.")};
}

void AnnualCopy::run(YearToDate yearToDate)
{
    auto& store = m_session.store();
    // The archive is taken before the transaction opens, so it stays even when the copy later
    // fails.
    app::archiveBeforeChange(
        m_session, QStringLiteral("przed przepisaniem %1/%2 do kartoteki rocznej").arg(m_month).arg(m_year));
    std::optional<db::Transaction> tx;
    // Refused with busyMessage when the transaction cannot start, before anything is written.
    db::beginOrRefuse(store, tx, busyMessage());
    db::BulkChange history(
        store, QStringLiteral("Przepisanie %1/%2 do kartoteki rocznej").arg(m_month).arg(m_year), registerTables());
    // There are six progress steps, and stepDone is called with 0 to 5 in the same order as the
    // labels.
    ProgressScope progress(m_ui, runningLabels().join(QLatin1Char(' ')),
        {QStringLiteral("listy płac pracowników"), QStringLiteral("wynagrodzenia wg rodzajów"),
            QStringLiteral("dochody roku w kartotekach pracowników"), QStringLiteral("przerwy w pracy"),
            QStringLiteral("składniki płacowe"), QStringLiteral("kasa zapomogowo-pożyczkowa")});
    yearTable(db::PeriodFamily::PR, m_year);
    yearTable(db::PeriodFamily::PS, m_year);
    // The false call must come first: it fills the month's own year, while the true call sets
    // m_nextYear only when rows declared in the next year exist.
    PrzygotujROK(false);
    PrzygotujROK(true);
    progress.stepDone(0);
    PrzygotujPRrok(false);
    // Guards the dereference of m_nextYear inside PrzygotujPRrok(true).
    if (m_nextYear)
        PrzygotujPRrok(true);
    progress.stepDone(1);
    // Both card updates read the PR and ROK tables of m_year, so they must follow the steps that
    // rewrite those tables.
    updateCardsFromPR(yearToDate);
    updateCardsFromROK(yearToDate);
    progress.stepDone(2);
    PrzygotujPSrok();
    progress.stepDone(3);
    PrzygotujSklROK();
    progress.stepDone(4);
    PrzygotujKASApr();
    progress.stepDone(5);
    // The settlement period is written inside the same transaction, just before the history is
    // finished and the transaction committed.
    setSettlementPeriod();
    history.finish();
    tx->commit();
    qCInfo(log::annual).noquote() << "przepisano do kartoteki rocznej"
                                  << QStringLiteral("%1/%2").arg(m_month).arg(m_year);
}

// Unlike run, this takes no archive and records only KasaPR in the history.
void AnnualCopy::runLoanFundOnly()
{
    auto& store = m_session.store();
    std::optional<db::Transaction> tx;
    db::beginOrRefuse(store, tx, busyMessage());
    db::BulkChange history(store,
        QStringLiteral("Przepisanie kasy zapomogowo-pożyczkowej %1/%2").arg(m_month).arg(m_year),
        {QStringLiteral("KasaPR")});
    PrzygotujKASApr();
    history.finish();
    tx->commit();
}

// The tables a copy run writes, recorded in the history as the one run:
// the year tables of the month's year and of the next (a December paid in
// January), the loan fund and the cards.
QStringList AnnualCopy::registerTables() const
{
    // Both years are listed even when no list of the month is declared in the next year.
    QStringList tables;
    for (int year : {m_year, m_year + 1}) {
        for (db::PeriodFamily family :
            {db::PeriodFamily::ROK, db::PeriodFamily::PR, db::PeriodFamily::PS, db::PeriodFamily::SK})
            tables << db::periodTableName(family, year);
    }
    tables << QStringLiteral("KasaPR") << QStringLiteral("KartaP");
    return tables;
}

// Returns the unquoted name; callers quote it themselves before splicing it into SQL.
QString AnnualCopy::yearTable(db::PeriodFamily family, int year) const
{
    auto& store = m_session.store();
    QString name = db::periodTableName(family, year);
    if (!store.tableExists(name))
        db::TworzTabele(store, db::catalog::periodTable(family, year));
    return name;
}

void AnnualCopy::clearPeriod(const QString& quotedTable, const char* monthColumn, const char* yearColumn) const
{
    // The column names are spliced in unquoted, and the values are always the chosen m_month and
    // m_year.
    m_session.store().exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ?")
                               .arg(quotedTable, QString::fromLatin1(monthColumn), QString::fromLatin1(yearColumn)),
        {m_month, m_year});
}

// The list rows of the month into ROKyyyy; with `nextYear` the lists declared
// in the next year into that year's table as well.
void AnnualCopy::PrzygotujROK(bool nextYear)
{
    auto& store = m_session.store();
    int year = m_year;
    QString condition;
    if (nextYear) {
        // Counts the month's joined rows whose declaration year is the following year; with none,
        // nothing is written and m_nextYear stays empty.
        const bool any = store
                             .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 PA JOIN %2 PB ON PA.IdLista = PB.IDLISTA "
                                                    "WHERE PA.ROKpl = ?")
                                         .arg(m_pa, m_pb),
                                 {m_year + 1})
                             .toInt()
            > 0;
        if (!any)
            return;
        m_nextYear = year = m_year + 1;
        condition = QStringLiteral(" WHERE PA.ROKpl = %1").arg(year);
    }
    // The first call has no condition, so every joined row, including rows declared in the next
    // year, goes into m_year's table. The second call copies those next-year rows into the next
    // year's table as well.
    const QString rok = store.quotedTable(yearTable(db::PeriodFamily::ROK, year));
    clearPeriod(rok, "MCks", "ROKks");

    // every totals column the year table shares with the month's totals
    const QStringList pbColumns = store.columns(db::periodTableName(db::PeriodFamily::PB, m_year, m_month));
    QStringList columns;
    // Copies each ROK template field except the ID and the four period columns, but only if PB has
    // a column of the same name ignoring case. The field is inserted under the template's
    // spelling.
    for (const auto& f : db::catalog::periodTemplate(db::PeriodFamily::ROK).fields) {
        static const QStringList kOwn = {"ID", "MCPL", "ROKPL", "MCKS", "ROKKS"};
        if (kOwn.contains(f.name.toUpper()))
            continue;
        for (const auto& c : pbColumns) {
            if (c.compare(f.name, Qt::CaseInsensitive) == 0)
                columns << f.name;
        }
    }
    QStringList selected;
    for (const auto& c : columns)
        selected << QStringLiteral("PB.") + c;
    // The declaration period comes from PA's MCpl and ROKpl, and the cost period MCks/ROKks from
    // PA's MCkoszt and ROKkoszt.
    store.exec(
        QStringLiteral("INSERT INTO %1 (%2, MCpl, ROKpl, MCks, ROKks) SELECT %3, PA.MCpl, PA.ROKpl, "
                       "PA.MCkoszt, PA.ROKkoszt FROM %4 PA JOIN %5 PB ON PA.IdLista = PB.IDLISTA%6")
            .arg(rok, columns.join(QStringLiteral(", ")), selected.join(QStringLiteral(", ")), m_pa, m_pb, condition));
}

void AnnualCopy::PrzygotujPRrok(bool nextYear)
{
    // Dereferencing m_nextYear is only valid after PrzygotujROK(true) found next-year rows.
    const int year = nextYear ? *m_nextYear : m_year;
    const QString pr = yearTable(db::PeriodFamily::PR, year);
    clearPeriod(m_session.store().quotedTable(pr), "MCks", "ROKks");
    // PrRows gets a year only for the next-year pass; the first pass gets no year.
    PrRows rows(m_session.store(), m_pa, m_pb, m_pl, nextYear ? std::optional<int>(year) : std::nullopt);
    rows.build();
    rows.write(pr);
}

QString AnnualCopy::periodCondition(YearToDate yearToDate) const
{
    // For month 5 with WithMonth this gives "(MCks <= 5 AND ROKks = m_year) OR (ROKks < m_year)".
    // Earlier cost years count because the next-year pass puts rows of the previous cost year into
    // this year's tables.
    return QStringLiteral("(MCks %1 %2 AND ROKks = %3) OR (ROKks < %3)")
        .arg(yearToDate == YearToDate::WithMonth ? QStringLiteral("<=") : QStringLiteral("<"))
        .arg(m_month)
        .arg(m_year);
}

// DochodyRok, ZaliczkaRok, ProgPodatkowy and DniCHrok from the year's wage
// types, once per declaration year of the employee.
void AnnualCopy::updateCardsFromPR(YearToDate yearToDate) const
{
    auto& store = m_session.store();
    // The company's tax type comes from PARAM.A1, trimmed, and falls back to "PD" when it is
    // empty.
    QString taxType = store.scalar(QStringLiteral("SELECT A1 FROM PARAM WHERE Firma = ?"), {m_session.firma()})
                          .toString()
                          .trimmed();
    if (taxType.isEmpty())
        taxType = QStringLiteral("PD");
    TaxScale scale;
    {
        db::BulkRead s(store,
            QStringLiteral("SELECT Prog1, Prog2, Prog3, Prog4, Prog5, Proc1, Proc2, Proc3, Proc4, Proc5 FROM SKLPOD "
                           "WHERE Symbol = ? ORDER BY IDSkladSpec LIMIT 1"),
            {taxType});
        // With no SKLPOD row the scale stays all zeros, so every rate written is 0.
        if (s.next()) {
            for (int i = 0; i < 5; ++i) {
                scale.prog[i] = s.number(i);
                scale.proc[i] = s.number(5 + i);
            }
        }
    }
    // Holds every card; it serves both as the existence check and as the joint-taxation flag.
    QHash<qint64, bool> joint;
    {
        db::BulkRead cards(store, QStringLiteral("SELECT IDPrac, COALESCE(WspolGosp, 0) FROM KartaP"));
        while (cards.next())
            joint.insert(cards.integer(0), cards.integer(1) != 0);
    }
    db::BulkUpdate update(store, QStringLiteral("KartaP"),
        {QStringLiteral("DochodyRok"), QStringLiteral("ZaliczkaRok"), QStringLiteral("ProgPodatkowy"),
            QStringLiteral("DniCHrok")},
        QStringLiteral("IDPrac"));
    // There is one group per declaration year and employee, so an employee with rows in two
    // declaration years issues two updates of the same card.
    db::BulkRead groups(store,
        QStringLiteral("SELECT IDPRAC, ROKpl, SUM(DNI), SUM(DochOpOS), SUM(ZaliczkaOS) FROM %1 WHERE %2 "
                       "GROUP BY ROKpl, IDPRAC ORDER BY ROKpl, IDPRAC")
            .arg(store.quotedTable(yearTable(db::PeriodFamily::PR, m_year)), periodCondition(yearToDate)));
    while (groups.next()) {
        const qint64 idPrac = groups.integer(0);
        if (!joint.contains(idPrac)) {
            m_ui.inform(missingCardMessage(idPrac));
            continue;
        }
        // A null income sum is written as 0 but is passed as empty to taxScaleRate.
        const std::optional<double> income
            = groups.isNull(3) ? std::nullopt : std::optional<double>(R(0.01, groups.number(3)));
        // The values follow the update's column order, with the IDPrac key last; DniCHrok is the
        // day sum, not rounded.
        update.update({income.value_or(0), R(0.01, groups.number(4)), taxScaleRate(scale, income, joint.value(idPrac)),
            groups.number(2), idPrac});
    }
}

// PodstFERrok, the revenue exempt from tax (PrzychZwRok) and the period
// they were summed up to (Srednia1, Srednia2).
void AnnualCopy::updateCardsFromROK(YearToDate yearToDate) const
{
    auto& store = m_session.store();
    QSet<qint64> cards;
    {
        db::BulkRead ids(store, QStringLiteral("SELECT IDPrac FROM KartaP"));
        while (ids.next())
            cards.insert(ids.integer(0));
    }
    // Month 1 with WithoutMonth gives 0, meaning nothing of the year has been summed yet.
    const int upTo = yearToDate == YearToDate::WithMonth ? m_month : m_month - 1;
    db::BulkUpdate update(store, QStringLiteral("KartaP"),
        {QStringLiteral("PodstFERrok"), QStringLiteral("Srednia1"), QStringLiteral("Srednia2"),
            QStringLiteral("PrzychZwRok")},
        QStringLiteral("IDPrac"));
    db::BulkRead groups(store,
        QStringLiteral("SELECT IDPRAC, ROKpl, SUM(PodstFE), SUM(COALESCE(PrzychZw, 0)) FROM %1 WHERE %2 "
                       "GROUP BY ROKpl, IDPRAC ORDER BY ROKpl, IDPRAC")
            .arg(store.quotedTable(yearTable(db::PeriodFamily::ROK, m_year)), periodCondition(yearToDate)));
    while (groups.next()) {
        const qint64 idPrac = groups.integer(0);
        if (!cards.contains(idPrac)) {
            m_ui.inform(missingCardMessage(idPrac));
            continue;
        }
        // Srednia1 and Srednia2 record the month and year the sums reach; both amounts are rounded
        // to 0.01.
        update.update({R(0.01, groups.number(2)), upTo, m_year, R(0.01, groups.number(3)), idPrac});
    }
}

// Entries of work-break and benefit components into PSyyyy of the month's
// declaration year (the chosen year when the month has no lists).
void AnnualCopy::PrzygotujPSrok() const
{
    auto& store = m_session.store();
    // Takes the declaration year from the month's first joined row by PB.ID.
    const QVariant first = store.scalar(
        QStringLiteral("SELECT PA.ROKpl FROM %1 PA JOIN %2 PB ON PA.IdLista = PB.IDLISTA ORDER BY PB.ID LIMIT 1")
            .arg(m_pa, m_pb));
    // A month with no lists, or with a year of 0 or less, falls back to m_year.
    const int year = first.isNull() || first.toInt() <= 0 ? m_year : first.toInt();
    const QString ps = store.quotedTable(yearTable(db::PeriodFamily::PS, year));
    clearPeriod(ps, "MCks", "ROKks");
    // Only the entries PrRows::ordinaryEntries selects whose component has Odlicz set are copied.
    // An empty OD or DO string is stored as NULL.
    store.exec(
        QStringLiteral("INSERT INTO %1 (IDPrac, IDLista, OdDnia, DoDnia, DNI, ROKpl, MCpl, ROKks, MCks, IDSkladnik, "
                       "Kwota, KodSwPrz, Nazwa) SELECT PL.IDPRAC, PL.IDLISTA, NULLIF(PL.OD, ''), NULLIF(PL.DO, ''), "
                       "PL.DNI, PL.ROKpl, PL.MCpl, PL.ROKkoszt, PL.MCkoszt, PL.IDSKLADNIK, PL.KwotaC, S.KodSwPrz, "
                       "S.Nazwa FROM %2 PL JOIN Skladnik S ON S.IDSkladnik = PL.IDSKLADNIK "
                       "WHERE %3 AND S.Odlicz ORDER BY PL.IDSP")
            .arg(ps, m_pl, PrRows::ordinaryEntries()));
}

// Every entry of the month into SKyyyy.
void AnnualCopy::PrzygotujSklROK() const
{
    // Always the chosen year's table, unlike PS, which follows the declaration year.
    const QString sk = m_session.store().quotedTable(yearTable(db::PeriodFamily::SK, m_year));
    // This register is keyed by MCkoszt/ROKkoszt rather than MCks/ROKks.
    clearPeriod(sk, "MCkoszt", "ROKkoszt");
    const QString columns = QStringLiteral("IDLISTA, IDPRAC, IDSKLADNIK, ObliczWG, MCpl, ROKpl, MCkoszt, ROKkoszt, "
                                           "SymbolPodatku, SymbolZUS, TypSkl, KwotaC, OD, DO, DNI, CzyUbZDR");
    // Every PL row is copied unfiltered, in IDSP order.
    m_session.store().exec(
        QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY IDSP").arg(sk, columns, m_pl));
}

// Entries of loan-fund components into KasaPR, each amount in the column
// its component names.
void AnnualCopy::PrzygotujKASApr() const
{
    auto& store = m_session.store();
    // The table is created from its fixed catalog description the first time any copy reaches it.
    if (!store.tableExists(QStringLiteral("KasaPR")))
        db::TworzTabele(store, *db::catalog::findFixed(QStringLiteral("KasaPR")));
    const QString kasa = store.quotedTable(QStringLiteral("KasaPR"));
    // Deletes by MC/ROK equal to the chosen period; the inserted rows take MC/ROK from each
    // entry's MCkoszt/ROKkoszt.
    store.exec(QStringLiteral("DELETE FROM %1 WHERE MC = ? AND ROK = ?").arg(kasa), {m_month, m_year});
    QStringList amounts;
    // Builds one CASE per column, so an entry fills only the column its component names. For
    // example, KasaPole " splata " trims and uppercases to SPLATA: Splata gets KwotaC and the
    // other three get NULL.
    for (const char* column : {"WKLAD", "POZYCZKA", "SPLATA", "OPLATA"})
        amounts << QStringLiteral("CASE WHEN UPPER(TRIM(S.KasaPole)) = '%1' THEN PL.KwotaC END").arg(column);
    // Only components with Kasa set and one of the four column names are copied.
    store.exec(QStringLiteral("INSERT INTO %1 (IDKasa, IDPrac, IDSkladnik, IDLista, Wklad, Pozyczka, Splata, Oplata, "
                              "MC, ROK) SELECT S.IDKasa, PL.IDPRAC, PL.IDSKLADNIK, PL.IDLISTA, %2, PL.MCkoszt, "
                              "PL.ROKkoszt FROM %3 PL JOIN Skladnik S ON S.IDSkladnik = PL.IDSKLADNIK WHERE %4 AND "
                              "S.Kasa AND UPPER(TRIM(S.KasaPole)) IN ('WKLAD', 'POZYCZKA', 'SPLATA', 'OPLATA') "
                              "ORDER BY PL.IDSP")
                   .arg(kasa, amounts.join(QStringLiteral(", ")), m_pl, PrRows::ordinaryEntries()));
}

void AnnualCopy::setSettlementPeriod() const
{
    // Records the copied month and year in the company's PARAM row.
    m_session.store().exec(
        QStringLiteral("UPDATE PARAM SET MCks = ?, ROKks = ? WHERE Firma = ?"), {m_month, m_year, m_session.firma()});
}

}  // namespace zelbor::annual
