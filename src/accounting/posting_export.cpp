/*
 * Builds a month's posting orders for the accounting program and writes them out. The constructor
 * checks the export right and that the month's PA and PL tables exist. groups() sums the posted
 * entries with one SQL query, ordersOf() supplies work-order weights for split lists, and lines()
 * passes both to buildPostingLines. run() reads the column layout from the company's own dBase
 * file, then rebuilds the month's PK table and overwrites that same file inside one transaction.
 * handOver() then copies or encodes the file into the FKKat folder and runs the indexer.
 */
#include "accounting/posting_export.h"

#include "app/company_parameters.h"
#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/rights.h"
#include "common/checked_file.h"
#include "common/error.h"
#include "common/interaction.h"
#include "common/process.h"
#include "db/bulk_insert.h"
#include "db/dbase_file.h"
#include "db/period_tables.h"
#include "db/record.h"
#include "db/store.h"
#include "db/table_creator.h"
#include "db/transaction.h"
#include "payroll/component_names.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zelbor::accounting {

namespace {

// Trims every value read, so surrounding blanks never enter the concatenated account strings or
// the comparisons against "X", "Y" and "N".
QString text(const QVariantMap& row, const char* name)
{
    return db::field(row, QString::fromLatin1(name)).toString().trimmed();
}

// The query COALESCEs its flag columns to 0, so a null source column reads as false here.
bool flag(const QVariantMap& row, const char* name)
{
    return db::field(row, QString::fromLatin1(name)).toBool();
}

// An outside program of the accounting system, when it is installed.
QString outsideProgram(const QString& name)
{
    // Tries the bare name first and then with ".exe", using QStandardPaths::findExecutable, so the
    // lookup works whether or not executables carry the suffix; the first hit wins.
    for (const QString& candidate : QStringList{name, name + QStringLiteral(".exe")}) {
        QString found = QStandardPaths::findExecutable(candidate);
        if (!found.isEmpty())
            return found;
    }
    // An empty path means the program is not installed; handOver then writes the bytes itself or
    // skips indexing.
    return {};
}

}  // namespace

QString postingFileName(PostingFormat format)
{
    return format == PostingFormat::FK ? QStringLiteral("pl01pl.dbf") : QStringLiteral("pl01kg.dbf");
}

QString postingDestination(PostingFormat format, const QString& folder, const QString& symFK, int year, int month)
{
    // A blank or all-space SymFK becomes "xx", so the name never ends without a symbol.
    const QString symbol = symFK.trimmed().isEmpty() ? QStringLiteral("xx") : symFK.trimmed();
    const QString mm = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
    // Example: month 3 and SymFK "AB" give "PL03PLAB" for FK, and "PQ" + the year's last two
    // digits + "03AB" for KG. No extension is added here; callers append ".dbf".
    const QString name = format == PostingFormat::FK
        ? QString(QStringLiteral("PL") + mm + QStringLiteral("PL") + symbol)
        : QString(QStringLiteral("PQ%1").arg(year % 100, 2, 10, QLatin1Char('0')) + mm + symbol);
    return QDir(folder).filePath(name);
}

QByteArray postingFileBytes(
    PostingFormat format, const QList<db::DbaseField>& columns, const QList<PostingLine>& lines, const QDate& runDate)
{
    // Line text is cut to the width of the file's TRESC column, matched case-insensitively. 40 is
    // used when the file has no such column, and if several columns match, the last one counts.
    int textWidth = 40;
    for (const db::DbaseField& c : columns) {
        if (c.name.compare(QLatin1String("TRESC"), Qt::CaseInsensitive) == 0)
            textWidth = c.width;
    }
    QList<QVariantMap> records;
    for (const PostingLine& l : lines) {
        QVariantMap r{{QStringLiteral("NODOW"), l.nodow}, {QStringLiteral("NOPOZ"), l.nopoz},
            {QStringLiteral("STRT"), l.strt}, {QStringLiteral("KONTO"), l.konto},
            {QStringLiteral("TRESC"), l.fileText.left(textWidth)}};
        // The formats differ only here. FK stores the amount as KWOT, with the run day and month
        // as text and BIL 1. KG stores it as KWOTA, with the full run date, SUM "Nie" and NSYST
        // "PL".
        if (format == PostingFormat::FK) {
            r.insert(QStringLiteral("KWOT"), l.kwot);
            r.insert(QStringLiteral("DZTRA"), QString::number(runDate.day()));
            r.insert(QStringLiteral("MCTRA"), QString::number(runDate.month()));
            r.insert(QStringLiteral("BIL"), 1);
        } else {
            r.insert(QStringLiteral("KWOTA"), l.kwot);
            r.insert(QStringLiteral("Data"), runDate);
            r.insert(QStringLiteral("SUM"), QStringLiteral("Nie"));
            r.insert(QStringLiteral("NSYST"), QStringLiteral("PL"));
        }
        records << r;
    }
    return db::dbaseBytes(columns, records);
}

PostingExport::PostingExport(const app::CompanySession& session, int year, int month)
    : m_session(session), m_year(year), m_month(month), m_pa(db::periodTableName(db::PeriodFamily::PA, year, month)),
      m_pl(db::periodTableName(db::PeriodFamily::PL, year, month))
{
    // The right is checked first, so a user without it is stopped even for a month that has no
    // lists.
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kEksportPk));
    // PA holds the list headers and PL the entries, as joined in groups(); both are needed before
    // any other method runs.
    if (!session.store().tableExists(m_pa) || !session.store().tableExists(m_pl)) {
        throw Error::refused(
            QStringLiteral("Brak list płac z miesiąca %1/%2.").arg(month, 2, 10, QLatin1Char('0')).arg(year));
    }
}

QList<PostingGroup> PostingExport::groups() const
{
    auto& store = m_session.store();
    // the item's name by its catalogue; the places of work by the card's dictionaries
    const QString sql = QStringLiteral(
        "SELECT PA.IdLista, COALESCE(T.KontoPanal, 0) AS KontoPanal, COALESCE(T.BezPIATEK, 0) AS BezPIATEK, "
        "COALESCE(Z.BezPK, 0) AS BezPK, PA.A1 AS HA1, PA.A2 AS HA2, PL.IDSKLADNIK, COALESCE(PL.WYPLACANE, 0) AS "
        "WYPLACANE, PL.TypSkl, PL.PoleNag, PL.A1skl, PL.A2skl, PL.A1pr, PL.A2pr, PL.Wn, PL.Ma, O.A1 AS A1odd, "
        "W.A1 AS A1wyd, D.A1 AS A1dzial, G.A1 AS A1grzaw, %3 AS Nazwa, SUM(PL.KwotaC) AS KwotaC "
        "FROM %1 PA JOIN %2 PL ON PL.IDLISTA = PA.IdLista LEFT JOIN TabListy T ON T.IdLista = PA.IdLista "
        "%4LEFT JOIN KartaP K ON K.IDPrac = PL.IDPRAC LEFT JOIN TABODDZ O ON O.IdOddzial = K.IdOddzial "
        "LEFT JOIN TabWyd W ON W.IdWydzial = K.IdWydzial LEFT JOIN TabDzial D ON D.IdDzial = K.IdDzial "
        "LEFT JOIN TabGrZaw G ON G.IdGrZawod = K.IdGrZaw "
        "GROUP BY PA.IdLista, 2, 3, 4, PA.A1, PA.A2, PL.IDSKLADNIK, 8, PL.TypSkl, PL.PoleNag, PL.A1skl, PL.A2skl, "
        "PL.A1pr, PL.A2pr, PL.Wn, PL.Ma, O.A1, W.A1, D.A1, G.A1, 21 "
        "ORDER BY PA.IdLista, PL.IDSKLADNIK, PL.TypSkl, PL.Wn, PL.Ma, PL.A1pr, PL.A2pr");
    // The numeric GROUP BY items are select positions: 2, 3 and 4 are the COALESCEd list and item
    // flags, 8 is WYPLACANE and 21 the component name. Grouping therefore uses the same null-to-0
    // values that are read below. Rows come ordered by list, so buildPostingLines sees each list's
    // groups together when it restarts positions.
    QList<PostingGroup> groups;
    // %3 is payroll's component-name expression and %4 its joins on the PL alias; both period
    // tables are quoted by the store.
    for (const QVariantMap& r : db::rowsOf(store.exec(sql.arg(store.quotedTable(m_pa), store.quotedTable(m_pl),
             payroll::kComponentName, payroll::componentNameJoins(QStringLiteral("PL")))))) {
        PostingGroup g;
        g.idLista = db::field(r, QStringLiteral("IdLista")).toLongLong();
        g.idSkladnik = db::field(r, QStringLiteral("IDSKLADNIK")).toLongLong();
        g.kontoPanal = flag(r, "KontoPanal");
        g.bezPiatek = flag(r, "BezPIATEK");
        g.bezPK = flag(r, "BezPK");
        // A set WYPLACANE marks the group as reversed; buildPostingLines negates its amount.
        g.storno = flag(r, "WYPLACANE");
        g.headerA1 = text(r, "HA1");
        g.headerA2 = text(r, "HA2");
        // Only the TypSkl codes "X" and "Y" are kept, and any other type becomes empty, so only
        // insurance groups ("Y") can be skipped for bezPK.
        g.obliczWg = text(r, "TypSkl") == QLatin1String("X") || text(r, "TypSkl") == QLatin1String("Y")
            ? text(r, "TypSkl")
            : QString();
        g.itemName = text(r, "Nazwa");
        g.poleNag = text(r, "PoleNag");
        g.a1skl = text(r, "A1skl");
        g.a2skl = text(r, "A2skl");
        g.a1pr = text(r, "A1pr");
        g.a2pr = text(r, "A2pr");
        g.wn = text(r, "Wn");
        g.ma = text(r, "Ma");
        g.a1odd = text(r, "A1odd");
        g.a1wyd = text(r, "A1wyd");
        g.a1dzial = text(r, "A1dzial");
        g.a1grzaw = text(r, "A1grzaw");
        // KwotaC is summed over the group's entries, so one group can stand for many employees.
        g.kwota = db::number(r, QStringLiteral("KwotaC"));
        groups << g;
    }
    return groups;
}

ListOrders PostingExport::ordersOf(qint64 listId) const
{
    auto& store = m_session.store();
    // The month's ZLmc table holds the order values. Without it, or without the Zlecenia
    // catalogue, the list has no orders and a zero divisor, and postGroupFive then books the whole
    // amount on one rounding line.
    const QString zl = db::periodTableName(db::PeriodFamily::ZLmc, m_year, m_month);
    ListOrders result;
    if (!store.tableExists(zl) || !store.tableExists(QStringLiteral("Zlecenia")))
        return result;
    // the orders of the list and those for all lists, with values in the month
    for (const QVariantMap& r : db::rowsOf(store.exec(
             QStringLiteral("SELECT Z.IDZlecenie, Z.A1, Z.Symbol, SUM(M.Wartosc) AS Podzielnik FROM Zlecenia Z "
                            "JOIN %1 M ON Z.IDZlecenie = M.IDZLECENIE WHERE Z.IDLista = ? OR Z.Deklaracja = 1 "
                            "GROUP BY Z.IDZlecenie, Z.A1, Z.Symbol ORDER BY Z.IDZlecenie")
                 .arg(store.quotedTable(zl)),
             {listId}))) {
        // The inner join keeps only orders with values in the month. Each order's summed value is
        // its weight and the divisor is their total: values 30 and 10 give a divisor of 40 and
        // shares of 3/4 and 1/4.
        const double value = db::number(r, QStringLiteral("Podzielnik"));
        result.orders.append({text(r, "A1"), text(r, "Symbol"), value});
        result.divisor += value;
    }
    return result;
}

QList<PostingLine> PostingExport::lines() const
{
    // Parameters are read on every call, so a changed PodlegaWpis applies to the next build.
    const QVariantMap parameters = app::loadParameters(m_session);
    const PostingSettings settings{flag(parameters, "PodlegaWpis"), m_year, m_month};
    // ordersOf is passed as a callback, so order queries run only for split group-5 postings. They
    // run once per such group, without caching.
    return buildPostingLines(groups(), settings, [this](qint64 listId) { return ordersOf(listId); });
}

void PostingExport::rebuildTable(const QList<PostingLine>& lines, const QDate& runDate)
{
    auto& store = m_session.store();
    // The table is created on the month's first export and emptied on every run, so it holds only
    // the latest build.
    const QString pk = db::periodTableName(db::PeriodFamily::PK, m_year, m_month);
    if (!store.tableExists(pk))
        db::TworzTabelePK(store, m_year, m_month);
    // Every row is deleted, not only the rows for the lines being written; this runs inside
    // run()'s transaction.
    store.exec(QStringLiteral("DELETE FROM %1").arg(store.quotedTable(pk)));
    db::BulkInsert insert(store, pk,
        {QStringLiteral("IDLISTA"), QStringLiteral("IDSKLADNIK"), QStringLiteral("NODOW"), QStringLiteral("NOPOZ"),
            QStringLiteral("DZTRA"), QStringLiteral("MCTRA"), QStringLiteral("STRT"), QStringLiteral("KONTO"),
            QStringLiteral("KWOT"), QStringLiteral("TRESC"), QStringLiteral("BIL"), QStringLiteral("A1"),
            QStringLiteral("A2"), QStringLiteral("A1skl"), QStringLiteral("A2skl"), QStringLiteral("A1pr"),
            QStringLiteral("A2pr"), QStringLiteral("A1odd"), QStringLiteral("A1wyd"), QStringLiteral("A1dzial"),
            QStringLiteral("A1grzaw"), QStringLiteral("MCks"), QStringLiteral("ROKks")});
    for (const PostingLine& l : lines) {
        // The table gets tresc while the file gets fileText, so a split's rounding line keeps "
        // zaok." here. DZTRA and MCTRA are the run day and month as text; MCks and ROKks are the
        // payroll month and year.
        insert.insert({l.idLista, l.idSkladnik, l.nodow, l.nopoz, QString::number(runDate.day()),
            QString::number(runDate.month()), l.strt, l.konto, l.kwot, l.tresc, 1, l.a1, l.a2, l.a1skl, l.a2skl, l.a1pr,
            l.a2pr, l.a1odd, l.a1wyd, l.a1dzial, l.a1grzaw, m_month, m_year});
    }
}

PostingExport::Result PostingExport::run(
    PostingFormat format, const QString& folder, const QDate& runDate, Interaction& ui)
{
    Result result;
    // The same path is both the structure source and the output: the company's file is overwritten
    // with the new records.
    result.file = QDir(folder).filePath(postingFileName(format));
    // the accounting program reads the structure of the company's own file
    if (!QFileInfo(result.file).isFile()) {
        throw Error::refused(QStringLiteral("Brak pliku %1 (pliku programu księgowego, do którego zapisuje się "
                                            "polecenia) - polecenia księgowania nie zostały wyeksportowane.")
                                 .arg(result.file));
    }
    // Columns are read and all bytes built before the transaction opens, so the table is touched
    // only once the records are ready.
    const QList<db::DbaseField> columns = db::readDbaseFile(result.file).fields;
    const QList<PostingLine> built = lines();
    const QByteArray bytes = postingFileBytes(format, columns, built, runDate);
    result.lines = int(built.size());
    {
        // the table and the file change together: the file is written whole
        // before the table's rows are committed
        db::Transaction tx(m_session.store());
        // The table is rebuilt first and the file written last, so commit is reached only after
        // writeFileChecked has returned.
        rebuildTable(built, runDate);
        writeFileChecked(result.file, bytes);
        tx.commit();
    }
    // The hand-over runs after the commit; if it throws, the table and the company file already
    // hold the new orders.
    result.destination = handOver(format, result.file, bytes, ui);
    result.message = format == PostingFormat::KG
        ? QStringLiteral("Polecenia księgowania do KG-Tres zostały utworzone.")
        : QStringLiteral(
            "Polecenia księgowania do FKtres3 zostały utworzone. Proszę utworzyć w systemie FK operatora o "
            "symblou PL (jeśli jeszcze nie ma), a następnie poindeksować dokumenty niezaksięgowane dla "
            "tego operatora.");
    return result;
}

// The file into the accounting program's folder: through its encoding
// program when it is installed and the company does not ask for a plain
// copy ("wer." N), else copied; then its indexing program, when installed.
QString PostingExport::handOver(
    PostingFormat format, const QString& source, const QByteArray& bytes, Interaction& ui) const
{
    // FKKat is the accounting program's folder. Without it the run still succeeds, with a warning
    // and an empty destination.
    const QVariantMap parameters = app::loadParameters(m_session);
    const QString folder = text(parameters, "FKKat");
    if (folder.isEmpty()) {
        ui.warn(QStringLiteral("Nie podano katalogu do eksportu poleceń księgowania (Parametry firmy); plik %1 "
                               "pozostał w katalogu firmy.")
                    .arg(source));
        return {};
    }
    // base has no extension: the encoder and the plain copy get base + ".dbf", while the indexer
    // gets base alone.
    const QString base = postingDestination(format, folder, text(parameters, "SymFK"), m_year, m_month);
    QString destination = base + QStringLiteral(".dbf");
    // A2 equal to "N" in any case asks for a plain copy, and then the encoder is not even looked
    // up.
    const bool plainCopy = text(parameters, "A2").toUpper() == QLatin1String("N");
    const QString encoder = plainCopy ? QString() : outsideProgram(QStringLiteral("Koduj"));
    if (!encoder.isEmpty()) {
        // The encoder reads the company file from disk, not the bytes in memory. A nonzero exit
        // code raises an Error rather than a refusal, after the table was already committed.
        if (UruchomIPoczekaj(encoder, {source, destination}) != 0)
            throw Error(QStringLiteral("Program Koduj nie przekodował pliku %1.").arg(source));
    } else {
        // When no encoder is used, whether by choice or because none is installed, the same bytes
        // are written straight to the destination.
        writeFileChecked(destination, bytes);
    }
    // The indexer follows the plain-copy setting, not whether an encoder ran, so PKindK is chosen
    // even when Koduj was not found.
    const QString indexer = outsideProgram(plainCopy ? QStringLiteral("PKindN") : QStringLiteral("PKindK"));
    // The indexer's exit code is ignored, and a missing indexer is skipped silently.
    if (!indexer.isEmpty())
        UruchomIPoczekaj(indexer, {base});
    return destination;
}

}  // namespace zelbor::accounting
