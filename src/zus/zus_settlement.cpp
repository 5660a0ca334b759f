/*
 * Builds the data behind Płatnik exports from the payroll database and hands it to the KEDU
 * writer. PrzygotujDane sums a month's year-table rows per employee and list for one personal
 * report. PrzygotujDaneRSA reads the benefit and break rows, and declarationTotals sums the month
 * for the declaration. TworzDokumenty and TworzZestaw check rights, build a KeduContext and pass a
 * write step to walkDocuments, which notes empty documents and gathers the summary. The first
 * writes one file per document; the second appends everything to one set file.
 */
#include "zus/zus_settlement.h"

#include "app/company_parameters.h"
#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/program_directory.h"
#include "app/rights.h"
#include "common/error.h"
#include "common/step_rounding.h"
#include "db/period_tables.h"
#include "db/record.h"
#include "db/store.h"
#include "zus/kedu_generator.h"
#include "zus/kedu_template.h"

#include <QDir>
#include <QSqlQuery>

namespace zelbor::zus {

using db::field;

namespace {

// The card fields a person row carries (those the card table has).
const char* const kCardFields[] = {"Etat", "IDGrZaw", "IDPrac", "PRACOWNI", "Nazwisko", "Imie", "PESEL", "NIP",
    "KodDok", "SeriaNr", "KodKCH", "NazwaKCH", "DataKCH", "KodPrac", "RozPrac"};

// The year-table figures a person row sums.
const char* const kSums[] = {"ZASADNICZA", "DODATKI", "ZASILKI", "BRUTTO", "PODSTAWA", "KU", "PodstUZ", "PodstFE",
    "FePR", "FeZP", "PodstFR", "FrPR", "FrZP", "PodstFC", "FcPR", "FwZP", "UbZDR", "FP", "FGSS", "DOCHOP", "UL",
    "ZUSPR", "PFRON", "Orodz", "Zrodz", "Zwych", "Opiel", "Zpiel", "ODLICZENIA", "ZALICZKA", "NETTO", "POTRACENIA",
    "ZALWYN", "RAZEMPOTR", "DOWYPLATY", "ZUSZP", "REFUND", "DOZAPL", "UbPrac", "FemD", "FreD", "FchD", "FwyD"};

// A year-table row counts when it carries some contribution, refund or
// refunded benefit; an empty figure counts as 0.
const char* const kCarried[] = {"UbZDR", "ZUSPR", "ZUSZP", "REFUND", "Zrodz", "Zwych", "Zpiel"};

// The register's figures the declaration sums.
const char* const kDeclarationSums[] = {"FePR", "FeZP", "FrPR", "FrZP", "FcPR", "FwZP", "ZASILKI", "Orodz", "Zrodz",
    "Opiel", "Zpiel", "Zwych", "REFUND", "UbZDR", "FP", "FGSS"};

// The accident insurance's rate in percent: the highest rate of the ZUS
// items that add to the payer's accident contribution (0 without one).
double accidentRate(db::Store& store)
{
    // Without the SKLZUS table the rate is 0. Proc1 is multiplied by 100 to give percent, with a
    // step of 0.01: a stored 0.0167 gives 1.67.
    if (!store.tableExists(QStringLiteral("SKLZUS")))
        return 0;
    return R(0.01,
        100
            * store
                  .scalar(QStringLiteral("SELECT COALESCE(MAX(Proc1), 0) FROM SKLZUS WHERE "
                                         "UPPER(PoleSPR) = 'FWZP'"))
                  .toDouble());
}

// Card columns for RSA rows. Like kCardFields, they are filtered by cardColumns down to those
// KartaP has.
const char* const kBenefitCardFields[] = {"IDPrac", "Nazwisko", "Imie", "DataUR", "PESEL", "NIP", "KodDok", "NazwaKCH",
    "KodKCH", "DataKCH", "SeriaNr", "Etat", "KodPrac"};
// Benefit-table columns, taken as named with no check that they exist.
const char* const kBenefitFields[] = {"KodSwPrz", "DNI", "OdDnia", "DoDnia", "Kwota", "KodCH", "MCpl", "ROKpl"};

void checkRights(const app::CompanySession& session)
{
    // Every function here that takes a session calls this first, so documents, RSA rows, list
    // previews and totals are all guarded by the Płatnik menu entry's right.
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kPlatnik));
}

// The year's table; a year without one is the window's error.
QString yearTable(db::Store& store, db::PeriodFamily family, int year)
{
    const QString name = db::periodTableName(family, year);
    // The name is checked before any query, so a year without a table fails with the window's
    // message instead of an SQL error.
    if (!store.tableExists(name))
        throw Error::refused(settlementFailureMessage());
    return store.quotedTable(name);
}

QString yearTable(const app::CompanySession& session, db::PeriodFamily family, int year)
{
    return yearTable(session.store(), family, year);
}

// Keeps only the names db::matchingField finds among KartaP's columns, written with the stored
// spelling and the K. alias. Absent fields are dropped silently.
QStringList cardColumns(db::Store& store, const char* const* names, std::size_t count)
{
    const QStringList present = store.columns(QStringLiteral("KartaP"));
    QStringList columns;
    for (std::size_t i = 0; i < count; ++i) {
        const QString stored = db::matchingField(present, QString::fromLatin1(names[i]));
        if (!stored.isEmpty())
            columns << QStringLiteral("K.") + stored;
    }
    return columns;
}

QString periodText(int value, int width)
{
    // Pads with zeros: year 5 at width 4 gives 0005, and month 3 at width 2 gives 03.
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

KeduContext contextOf(const app::CompanySession& session, const SettlementRequest& request)
{
    KeduContext context;
    context.yyyy = periodText(request.year, 4);
    context.mm = periodText(request.month, 2);
    context.declarationDate = request.dates.declaration;
    context.parameters = app::loadParameters(session);
    return context;
}

// The rows of one document: none for the declaration.
QList<QVariantMap> rowsOf(const app::CompanySession& session, const SettlementRequest& request, ZusDocument document)
{
    // DRA has no rows; its data is context.declaration, which walkDocuments fills. RSA reads
    // benefits. RNA, RCA and RZA pass their code, which PrzygotujDane matches against the payroll
    // list symbol.
    switch (document) {
    case ZusDocument::DRA: return {};
    case ZusDocument::RSA: return PrzygotujDaneRSA(session, request.year, request.month);
    default: return PrzygotujDane(session, request.year, request.month, documentCode(document), request.dates);
    }
}

QString writtenLine(ZusDocument document, qsizetype rows)
{
    if (document == ZusDocument::DRA)
        return QStringLiteral("  - deklarację ZUSDRA");
    // Example: RCA with 12 rows gives "  - raport miesięczny ZUSRCA (12 rek.)".
    return QStringLiteral("  - raport miesięczny %1 (%2 rek.)").arg(templateSymbol(document)).arg(rows);
}

QString emptyLine(ZusDocument document)
{
    if (document == ZusDocument::DRA)
        return QStringLiteral("  - deklaracja ZUSDRA nie została utworzona - brak danych");
    return QStringLiteral("  - raport %1 nie został utworzony - brak danych").arg(templateSymbol(document));
}

// A declaration of a month the annual register does not hold would
// declare nothing due: it is not written.
bool isEmptyDocument(ZusDocument document, const QList<QVariantMap>& rows, const KeduContext& context)
{
    // For DRA, rows is always empty, so the totals' row count decides. Wierszy counts all the
    // month's year-table rows, not only the contributing ones.
    if (document == ZusDocument::DRA)
        return db::number(context.declaration, QStringLiteral("Wierszy")) == 0;
    return rows.isEmpty();
}

QStringList closingLines(const QString& folder)
{
    return {QString(), QStringLiteral("Powyższe dokumenty zostały umieszczone w katalogu:"), folder,
        QStringLiteral("określonym w parametrach firmy."), QString(),
        QStringLiteral("Proszę uruchomić Program Płatnika i utworzyć nowy zestaw"),
        QStringLiteral("dla wybranego płatnika."),
        QStringLiteral("Następnie poleceniem \"Importuj nowe\" z menu \"Zestaw\","),
        QStringLiteral("należy kolejno wstawić w nowy zestaw wyeksportowane dokumenty."), QString(),
        QStringLiteral("Bardziej szczegółowe informacje na ten temat"),
        QStringLiteral("dostępne są w pomocy programu.")};
}

QStringList nothingChosenLines()
{
    return {QStringLiteral("Nie zaznaczono żadnych raportów do eksportowania."), QString(),
        QStringLiteral("Proszę zaznaczyć dokumenty, które mają być przygotowane dla \"Programu Płatnika\""),
        QStringLiteral("i ponownie wybrać przycisk \"Twórz dokumenty\""), QString(), QStringLiteral("Uwaga:"),
        QStringLiteral("       Aby upewnić się czy w wybranym okresie istnieją listy płac,"),
        QStringLiteral("       które utworzą wybrany raport miesięczny, można użyć jednego z"),
        QStringLiteral("       przycisków (\"Listy do RCA\", \"Listy do RNA\" itd.)"),
        QStringLiteral("       Jeżeli są listy, które utworzą wybrany raport - pojawią się"),
        QStringLiteral("       one w tabeli \"Listy płac wchodzące w wybrany raport:\"")};
}

// The chosen documents in the order they are written, each once.
QList<ZusDocument> chosenInOrder(const SettlementRequest& request)
{
    // Iterating the fixed list instead of request.documents gives the order DRA, RNA, RCA, RZA,
    // RSA and drops duplicates.
    QList<ZusDocument> chosen;
    for (ZusDocument d : allZusDocuments()) {
        if (request.documents.contains(d))
            chosen << d;
    }
    return chosen;
}

// Walks the chosen documents: rows built, an empty personal report noted,
// the others handed to `write` with their template. The person rows built
// last stay the source of company sections' dates.
template <typename Write>
SettlementResult walkDocuments(
    const app::CompanySession& session, const SettlementRequest& request, KeduContext& context, const Write& write)
{
    SettlementResult result;
    result.summary << QStringLiteral("Wyeksportowano następujące dokumenty:");
    for (ZusDocument document : chosenInOrder(request)) {
        // onDocument is optional; without it the walk runs the same way.
        if (request.onDocument)
            request.onDocument(document, true);
        const KeduTemplate form = loadKeduTemplate(session.store(), templateSymbol(document));
        const QList<QVariantMap> rows = rowsOf(session, request, document);
        // Only RNA, RCA and RZA update lastPersonRow. An empty one clears it, so a later company
        // section does not see a row left over from an earlier report.
        if (document != ZusDocument::DRA && document != ZusDocument::RSA)
            context.lastPersonRow = rows.isEmpty() ? QVariantMap() : rows.last();
        // TworzZestaw fills the declaration beforehand. TworzDokumenty does not, so here it is
        // read at the DRA step.
        if (document == ZusDocument::DRA && context.declaration.isEmpty())
            context.declaration = declarationTotals(session, request.year, request.month);
        if (isEmptyDocument(document, rows, context)) {
            result.summary << emptyLine(document);
        } else {
            const QString file = write(form, rows);
            // A set run returns the same path for every document, so files holds it once. A
            // document run adds one path per written document unless two names coincide.
            if (!result.files.contains(file))
                result.files << file;
            result.summary << writtenLine(document, rows.size());
        }
        if (request.onDocument)
            request.onDocument(document, false);
    }
    return result;
}

}  // namespace

QString settlementFailureMessage()
{
    return QStringLiteral("Wystąpił błąd. Prawdopodobnie źle wpisano rok i miesiąc.");
}

QStringList personRowSums()
{
    QStringList names;
    for (const char* s : kSums)
        names << QString::fromLatin1(s);
    return names;
}

QStringList personCardColumns(db::Store& store)
{
    return cardColumns(store, kCardFields, std::size(kCardFields));
}

// Builds "COALESCE(R.UbZDR, 0) + COALESCE(R.ZUSPR, 0) + ..." over kCarried, and callers compare
// the result with > 0. COALESCE keeps one null figure from making the whole sum null and dropping
// the row.
QString contributionCondition()
{
    QStringList carried;
    for (const char* c : kCarried)
        carried << QStringLiteral("COALESCE(R.%1, 0)").arg(QString::fromLatin1(c));
    return carried.join(QStringLiteral(" + "));
}

QList<ZusDocument> allZusDocuments()
{
    return {ZusDocument::DRA, ZusDocument::RNA, ZusDocument::RCA, ZusDocument::RZA, ZusDocument::RSA};
}

QString documentCode(ZusDocument document)
{
    switch (document) {
    case ZusDocument::DRA: return QStringLiteral("DRA");
    case ZusDocument::RNA: return QStringLiteral("RNA");
    case ZusDocument::RCA: return QStringLiteral("RCA");
    case ZusDocument::RZA: return QStringLiteral("RZA");
    case ZusDocument::RSA: return QStringLiteral("RSA");
    }
    return {};
}

QString templateSymbol(ZusDocument document)
{
    // Example: RCA gives ZUSRCA, which names both the template to load and the report in summary
    // lines.
    return QStringLiteral("ZUS") + documentCode(document);
}

// Each result row is one group: an employee's card values, the list symbol and ZUS code, and the
// paid period, with every kSums figure summed. Only rows of the paid month whose carried figures
// exceed 0 and whose list symbol equals kind are counted.
QList<QVariantMap> PrzygotujDane(
    const app::CompanySession& session, int year, int month, const QString& kind, const PersonRowDates& dates)
{
    checkRights(session);
    const QString rok = yearTable(session, db::PeriodFamily::ROK, year);
    const QStringList card = personCardColumns(session.store());
    QStringList sums;
    for (const QString& s : personRowSums())
        sums << QStringLiteral("COALESCE(SUM(R.%1), 0) AS %1").arg(s);
    // The same text serves as the select list and GROUP BY. An employee on two lists of one symbol
    // with different KODZUS codes therefore gives two rows.
    const QString grouping = card.join(QStringLiteral(", ")) + QStringLiteral(", T.Symbol, T.KODZUS, R.ROKpl, R.MCpl");
    // The bound values follow the placeholders in order: year, month, then kind as the list
    // symbol.
    const auto rows = db::rowsOf(
        session.store().exec(QStringLiteral("SELECT %1, %2 FROM %3 R JOIN KartaP K ON K.IDPrac = R.IDPRAC "
                                            "JOIN TabListy T ON T.IdLista = R.IDLISTA "
                                            "WHERE R.ROKpl = ? AND R.MCpl = ? AND (%4) > 0 AND T.Symbol = ? "
                                            "GROUP BY %1 ORDER BY K.Nazwisko, K.Imie, K.IDPrac, T.KODZUS")
                                 .arg(grouping, sums.join(QStringLiteral(", ")), rok, contributionCondition()),
            {year, month, kind}));
    QList<QVariantMap> persons;
    for (QVariantMap row : rows) {
        // A blank list code falls back to the card's KodPrac. KodXXX therefore holds the list's
        // code when one is set and the employee's own code otherwise.
        const QString listCode = field(row, QStringLiteral("KODZUS")).toString().trimmed();
        row.insert(
            QStringLiteral("KodXXX"), listCode.isEmpty() ? field(row, QStringLiteral("KodPrac")).toString() : listCode);
        // The request's three dates are copied into every row so the template can read them.
        row.insert(QStringLiteral("DataDeklar"), dates.declaration);
        row.insert(QStringLiteral("DataRNAod"), dates.paidFrom);
        row.insert(QStringLiteral("DataRNAdo"), dates.paidTo);
        persons << row;
    }
    return persons;
}

QList<QVariantMap> PrzygotujDaneRSA(const app::CompanySession& session, int year, int month)
{
    checkRights(session);
    const QString ps = yearTable(session, db::PeriodFamily::PS, year);
    QStringList columns = cardColumns(session.store(), kBenefitCardFields, std::size(kBenefitCardFields));
    for (const char* f : kBenefitFields)
        columns << QStringLiteral("P.") + QString::fromLatin1(f);
    // There is no grouping: the result is one row per benefit or break entry, ordered by person,
    // then start day, with IDPS breaking ties.
    return db::rowsOf(session.store().exec(
        QStringLiteral("SELECT %1 FROM %2 P JOIN KartaP K ON K.IDPrac = P.IDPrac WHERE P.ROKpl = ? AND P.MCpl = ? "
                       "ORDER BY K.Nazwisko, K.Imie, K.IDPrac, P.OdDnia, P.IDPS")
            .arg(columns.join(QStringLiteral(", ")), ps),
        {year, month}));
}

QList<ListPreviewRow> PrzygotujListy(const app::CompanySession& session, int year, int month, const QString& kind)
{
    checkRights(session);
    // RSA lists come from the PS year table with no symbol filter. Other kinds come from the ROK
    // table, filtered by list symbol.
    const bool breaks = kind == QLatin1String("RSA");
    const QString table = yearTable(session, breaks ? db::PeriodFamily::PS : db::PeriodFamily::ROK, year);
    // The two tables spell the list id column differently, IDLista in PS and IDLISTA in ROK.
    const QString list = breaks ? QStringLiteral("Rok.IDLista") : QStringLiteral("Rok.IDLISTA");
    // Grouping also by ROKks and MCks gives one row per list and cost month, so a list spanning
    // two cost months appears twice.
    const auto rows = db::rowsOf(session.store().exec(
        QStringLiteral("SELECT T.IdLista, T.Symbol, T.Nazwa, Rok.ROKpl, Rok.MCpl, Rok.ROKks, Rok.MCks FROM %1 Rok "
                       "JOIN TabListy T ON T.IdLista = %2 WHERE Rok.ROKpl = ? AND Rok.MCpl = ?%3 "
                       "GROUP BY T.IdLista, T.Symbol, T.Nazwa, Rok.ROKpl, Rok.MCpl, Rok.ROKks, Rok.MCks "
                       "ORDER BY T.IdLista, Rok.ROKks, Rok.MCks")
            .arg(table, list, breaks ? QString() : QStringLiteral(" AND T.Symbol = ?")),
        breaks ? QVariantList{year, month} : QVariantList{year, month, kind}));
    QList<ListPreviewRow> lists;
    for (const QVariantMap& r : rows)
        lists.append({field(r, QStringLiteral("IdLista")).toLongLong(), field(r, QStringLiteral("Symbol")).toString(),
            field(r, QStringLiteral("Nazwa")).toString(), field(r, QStringLiteral("MCks")).toInt(),
            field(r, QStringLiteral("ROKks")).toInt()});
    return lists;
}

QVariantMap declarationTotals(const app::CompanySession& session, int year, int month)
{
    checkRights(session);
    return declarationTotals(session.store(), year, month);
}

QVariantMap declarationTotals(db::Store& store, int year, int month)
{
    const QString rok = yearTable(store, db::PeriodFamily::ROK, year);
    QStringList sums;
    for (const char* f : kDeclarationSums)
        sums << QStringLiteral("COALESCE(SUM(R.%1), 0) AS %1").arg(QString::fromLatin1(f));
    // An aggregate with no GROUP BY always returns exactly one row. An empty month therefore still
    // yields sums of 0 and a Wierszy of 0, and q.next() has a row to read.
    QSqlQuery q = store.exec(
        QStringLiteral("SELECT %1, COUNT(*) AS Wierszy, COUNT(DISTINCT CASE WHEN (%2) > 0 THEN R.IDPRAC END) AS "
                       "LiczbaUbezp FROM %3 R WHERE R.ROKpl = ? AND R.MCpl = ?")
            .arg(sums.join(QStringLiteral(", ")), contributionCondition(), rok),
        {year, month});
    q.next();
    const QVariantMap row = db::rowOf(q);
    QVariantMap totals;
    // Each raw sum is rounded to 0.01 first, so every derived total below adds rounded values and
    // is rounded again.
    for (const char* f : kDeclarationSums)
        totals.insert(QString::fromLatin1(f), R(0.01, db::number(row, QString::fromLatin1(f))));
    auto sum = [&](std::initializer_list<const char*> names) {
        double total = 0;
        for (const char* n : names)
            total += totals.value(QString::fromLatin1(n)).toDouble();
        return R(0.01, total);
    };
    totals.insert(QStringLiteral("FeRazem"), sum({"FePR", "FeZP"}));
    totals.insert(QStringLiteral("FrRazem"), sum({"FrPR", "FrZP"}));
    totals.insert(QStringLiteral("FcRazem"), sum({"FcPR"}));
    totals.insert(QStringLiteral("FwRazem"), sum({"FwZP"}));
    totals.insert(QStringLiteral("SklPR"), sum({"FePR", "FrPR", "FcPR"}));
    totals.insert(QStringLiteral("SklZP"), sum({"FeZP", "FrZP", "FwZP"}));
    totals.insert(QStringLiteral("SklRazem"), sum({"FePR", "FrPR", "FcPR", "FeZP", "FrZP", "FwZP"}));
    totals.insert(QStringLiteral("FunduszeRazem"), sum({"FP", "FGSS"}));
    // Example: with FePR 100.00, FeZP 20.50, UbZDR 30.00, REFUND 5.25 and all other figures 0,
    // DoZaplaty is 145.25.
    totals.insert(QStringLiteral("DoZaplaty"),
        R(0.01, sum({"FePR", "FrPR", "FcPR", "FeZP", "FrZP", "FwZP", "UbZDR", "FP", "FGSS"}) - sum({"REFUND"})));
    // LiczbaUbezp counts the distinct employees with a carried figure above 0. Wierszy counts
    // every row of the month and decides whether the declaration is written.
    totals.insert(QStringLiteral("LiczbaUbezp"), db::number(row, QStringLiteral("LiczbaUbezp")));
    totals.insert(QStringLiteral("Wierszy"), db::number(row, QStringLiteral("Wierszy")));
    totals.insert(QStringLiteral("StopaWyp"), accidentRate(store));
    totals.insert(QStringLiteral("WynNaj"), totals.value(QStringLiteral("FP")));
    totals.insert(QStringLiteral("WynSred"), totals.value(QStringLiteral("FGSS")));
    return totals;
}

SettlementResult TworzDokumenty(
    const app::CompanySession& session, const app::ProgramDirectory& directory, const SettlementRequest& request)
{
    checkRights(session);
    // With nothing chosen, only the guidance lines come back: no context is built, no folder is
    // resolved and nothing is written.
    if (chosenInOrder(request).isEmpty())
        return {nothingChosenLines(), {}, {}};
    KeduContext context = contextOf(session, request);
    const QString folder = keduFolder(request.folder, context.parameters, directory.home());
    // The trimmed company name goes into each document's file name.
    const QString firma = field(context.parameters, QStringLiteral("Firma")).toString().trimmed();
    const KeduWriter writer(directory.home());
    SettlementResult result
        = walkDocuments(session, request, context, [&](const KeduTemplate& form, const QList<QVariantMap>& rows) {
              // Each written document gets its own file in the folder.
              QString path = QDir(folder).filePath(keduDocumentFileName(context, form.symbol, firma));
              writer.writeDocument(path, form, rows, context);
              return path;
          });
    // The closing lines are added even when every chosen document was empty.
    result.summary << closingLines(folder);
    return result;
}

SettlementResult TworzZestaw(
    const app::CompanySession& session, const app::ProgramDirectory& directory, const SettlementRequest& request)
{
    checkRights(session);
    KeduContext context = contextOf(session, request);
    // the month's totals, read by every company section of the set before
    // the parameters' stored values of the same names
    context.declaration = declarationTotals(session, request.year, request.month);
    // Unlike TworzDokumenty, the totals are read before the empty-choice check, so a year without
    // a table fails even when nothing is ticked.
    if (chosenInOrder(request).isEmpty())
        return {nothingChosenLines(), {}, {}};
    const QString folder = keduFolder(request.folder, context.parameters, directory.home());
    const QString path = QDir(folder).filePath(keduSetFileName(context));
    const KeduWriter writer(directory.home());
    // The set is opened once before the walk, and every non-empty document is appended to it.
    KeduSet set(writer, path, request.overwrite);
    SettlementResult result
        = walkDocuments(session, request, context, [&](const KeduTemplate& form, const QList<QVariantMap>& rows) {
              set.append(form, rows, context);
              // Returning the set's path for each document lets walkDocuments list it only once in
              // files.
              return QString(path);
          });
    // setFile is set only when close reports success, and that is what makes the window open the
    // file.
    if (set.close())
        result.setFile = path;
    result.summary << closingLines(folder);
    return result;
}

}  // namespace zelbor::zus
