/*
 * Reads a month's posting orders back from the PK table for browsing, printing and a text export.
 * On a writable session the constructor fills M_WM, whose factors positions() multiplies with KWOT
 * to split each position's amount into debit and credit columns. documents() totals each document,
 * positions() pairs its lines by number and documentReport() prints them, while employeeOf() and
 * listFragment() lead from a line back to the cards and payroll entries. textExport() produces the
 * fixed-column text, and the free functions serve the grid's search and account display.
 */
#include "accounting/posting_orders.h"

#include "app/company_parameters.h"
#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/rights.h"
#include "common/char_conversion.h"
#include "common/checked_file.h"
#include "common/error.h"
#include "common/text_format.h"
#include "db/period_tables.h"
#include "db/record.h"
#include "db/store.h"
#include "db/table_catalog.h"
#include "db/table_creator.h"
#include "db/transaction.h"

#include <QDir>
#include <QLocale>

namespace zelbor::accounting {

namespace {

QString text(const QVariantMap& row, const char* name)
{
    return db::field(row, QString::fromLatin1(name)).toString().trimmed();
}

// M_WM turns a line's side into a debit and a credit factor.
void ensureSides(db::Store& store)
{
    // Creating the table and both inserts commit together. Each side is inserted only when
    // missing, so repeated openings add nothing.
    db::Transaction tx(store);
    if (!store.tableExists(QStringLiteral("M_WM")))
        db::TworzTabele(store, *db::catalog::findFixed(QStringLiteral("M_WM")));
    // Wn has factors 1,0 and Ma 0,1, so SUM(KWOT * WM.Wn) counts only debit lines and SUM(KWOT *
    // WM.Ma) only credit lines.
    const std::tuple<const char*, int, int> sides[] = {{"Wn", 1, 0}, {"Ma", 0, 1}};
    for (const auto& [side, wn, ma] : sides) {
        if (store.scalar(QStringLiteral("SELECT COUNT(*) FROM M_WM WHERE Str = ?"), {QString::fromLatin1(side)}).toInt()
            == 0)
            store.exec(
                QStringLiteral("INSERT INTO M_WM (Str, Wn, Ma) VALUES (?, ?, ?)"), {QString::fromLatin1(side), wn, ma});
    }
    tx.commit();
}

// An amount in the general number format: no grouping, no trailing zeros,
// the Polish decimal comma.
QString generalNumber(double value)
{
    // Examples: 12.5 gives "12,5", 3 gives "3", 1234.5 gives "1234,5" with no grouping, and -0.4
    // gives "-0,4".
    QString s = QString::number(value, 'f', 2);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s.replace(u'.', u',');
}

}  // namespace

PostingOrders::PostingOrders(const app::CompanySession& session, int year, int month)
    : m_session(session), m_year(year), m_month(month), m_pk(db::periodTableName(db::PeriodFamily::PK, year, month))
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kPoleceniaPk));
    if (!session.store().tableExists(m_pk)) {
        throw Error::refused(
            QStringLiteral("Brak tabeli poleceń księgowania z %1/%2.").arg(year).arg(month, 2, 10, QLatin1Char('0')));
    }
    // Read-only sessions skip this step and rely on an existing M_WM. positions() inner-joins that
    // table, so lines whose STRT has no M_WM row drop out of it.
    if (!session.isReadOnly())
        ensureSides(session.store());
}

QList<QVariantMap> PostingOrders::documents() const
{
    auto& store = m_session.store();
    // Documents come in NODOW text order, and a side with no lines shows 0 rather than null.
    return db::rowsOf(
        store.exec(QStringLiteral("SELECT NODOW, COALESCE(SUM(CASE STRT WHEN 'Wn' THEN KWOT END), 0) AS RazemWN, "
                                  "COALESCE(SUM(CASE STRT WHEN 'Ma' THEN KWOT END), 0) AS RazemMA FROM %1 "
                                  "GROUP BY NODOW ORDER BY NODOW")
                       .arg(store.quotedTable(m_pk))));
}

QList<QVariantMap> PostingOrders::positions(const QString& document) const
{
    auto& store = m_session.store();
    QStringList analytics;
    // Each analytic comes from the position's debit line when there is one, else from any of its
    // lines, because split group-5 positions have only one side.
    for (const char* f : {"A1", "A2", "A1odd", "A1wyd", "A1dzial", "A1grzaw", "A1skl", "A2skl", "A1pr", "A2pr"}) {
        analytics << QStringLiteral("COALESCE(MAX(CASE PK.STRT WHEN 'Wn' THEN PK.%1 END), MAX(PK.%1)) AS %1")
                         .arg(QString::fromLatin1(f));
    }
    // Grouping by NOPOZ joins a position's Wn and Ma lines into one row. A one-sided position has
    // a null account and a 0 amount on its missing side.
    return db::rowsOf(store.exec(
        QStringLiteral("SELECT PK.NOPOZ, MAX(CASE PK.STRT WHEN 'Wn' THEN PK.KONTO END) AS KontoWN, "
                       "MAX(CASE PK.STRT WHEN 'Ma' THEN PK.KONTO END) AS KontoMA, "
                       "COALESCE(SUM(PK.KWOT * WM.Wn), 0) AS KwotaWN, COALESCE(SUM(PK.KWOT * WM.Ma), 0) AS KwotaMA, "
                       "MAX(PK.TRESC) AS TRESC, MAX(S.Nazwa) AS NazwaSKL, MAX(PK.IDLISTA) AS IDLISTA, "
                       "MAX(PK.IDSKLADNIK) AS IDSKLADNIK, %2 FROM %1 PK JOIN M_WM WM ON WM.Str = PK.STRT "
                       "LEFT JOIN SKLADNIK S ON S.IDSkladnik = PK.IDSKLADNIK WHERE PK.NODOW = ? "
                       "GROUP BY PK.NOPOZ ORDER BY PK.NOPOZ")
            .arg(store.quotedTable(m_pk), analytics.join(QStringLiteral(", "))),
        {document}));
}

QString PostingOrders::employeeOf(const QString& a2pr) const
{
    if (!a2pr.trimmed().isEmpty()) {
        // When several cards share the A2, the one with the lowest IDPrac is used.
        const auto rows = db::rowsOf(m_session.store().exec(
            QStringLiteral("SELECT Nazwisko, Imie FROM KartaP WHERE A2 = ? ORDER BY IDPrac"), {a2pr.trimmed()}));
        if (!rows.isEmpty())
            return text(rows.first(), "Nazwisko") + QLatin1Char(' ') + text(rows.first(), "Imie");
    }
    // An empty a2pr and an unmatched one both give this fixed text, shown for lines summed over
    // employees.
    return QStringLiteral("zapis syntetyczny z/w na pracowników");
}

QList<QVariantMap> PostingOrders::listFragment(qint64 idLista, qint64 idSkladnik) const
{
    auto& store = m_session.store();
    const QString pl = db::periodTableName(db::PeriodFamily::PL, m_year, m_month);
    // Without the month's PL table there is nothing to show, so an empty list is returned instead
    // of a refusal.
    if (!store.tableExists(pl))
        return {};
    return db::rowsOf(store.exec(
        QStringLiteral("SELECT PL.IDLISTA, PL.IDSKLADNIK, PL.IDPRAC, K.Nazwisko, K.Imie, PL.KwotaC, K.A1, K.A2, "
                       "PL.A1pr, PL.A2pr FROM %1 PL JOIN KartaP K ON K.IDPrac = PL.IDPRAC "
                       "WHERE PL.IDLISTA = ? AND PL.IDSKLADNIK = ? ORDER BY K.Nazwisko, K.Imie")
            .arg(store.quotedTable(pl)),
        {idLista, idSkladnik}));
}

reports::ListReport PostingOrders::documentReport(const QString& document) const
{
    reports::ListReport report;
    report.title = QStringLiteral("Dowód nr: %1").arg(document);
    report.headerLines
        << QStringLiteral("Na podstawie wynagrodzeń z %1/%2").arg(m_year).arg(m_month, 2, 10, QLatin1Char('0'))
        << db::field(app::loadParameters(m_session), QStringLiteral("NazwaFirmy")).toString();
    report.columns = {{QStringLiteral("L.p."), QString(), 12}, {QStringLiteral("Konto Wn"), QString(), 28},
        {QStringLiteral("Konto Ma"), QString(), 28},
        {QStringLiteral("Kwota Wn"), QString(), 28, reports::CellFormat::Amount, true},
        {QStringLiteral("Treść"), QString(), 62},
        {QStringLiteral("Kwota Ma"), QString(), 28, reports::CellFormat::Amount, true}};
    QList<reports::ListRow> rows;
    for (const QVariantMap& p : positions(document)) {
        // Position numbers print with a trailing dot, e.g. "3.", and the text column sits between
        // the two amounts.
        const QString number = text(p, "NOPOZ") + QLatin1Char('.');
        rows << reports::ListRow::single({number, text(p, "KontoWN"), text(p, "KontoMA"),
            db::number(p, QStringLiteral("KwotaWN")), text(p, "TRESC"), db::number(p, QStringLiteral("KwotaMA"))});
    }
    report.setRows(rows);
    return report;
}

QByteArray PostingOrders::textExport(const QDate& runDate) const
{
    auto& store = m_session.store();
    QString out;
    const QString blank15(15, u' ');
    for (const QVariantMap& l :
        db::rowsOf(store.exec(QStringLiteral("SELECT STRT, KONTO, KWOT, TRESC FROM %1 ORDER BY NODOW, NOPOZ, STRT DESC")
                                  .arg(store.quotedTable(m_pk))))) {
        const bool debit = text(l, "STRT") == QLatin1String("Wn");
        const QString account = TekstDoPola(text(l, "KONTO"), 15);
        // Each record starts with CRLF, so the text begins with a line break and ends without one.
        // A debit puts its account in the first 15-wide column and blanks in the second; a credit
        // does the reverse.
        out += QStringLiteral("\r\nPL ") + DataDDMMRRRR(runDate) + QLatin1Char(' ')
            + (debit ? account + QLatin1Char(' ') + blank15 : blank15 + QLatin1Char(' ') + account) + QLatin1Char(' ')
            + TekstDoPola(generalNumber(db::number(l, QStringLiteral("KWOT"))), 12) + QLatin1Char(' ')
            + TekstDoPola(db::field(l, QStringLiteral("TRESC")).toString(), 20);
    }
    return toWindows1250(out);
}

QString PostingOrders::writeTextExport(const QDate& runDate) const
{
    const QString folder = db::field(app::loadParameters(m_session), QStringLiteral("FKKat")).toString().trimmed();
    if (folder.isEmpty())
        throw Error::refused(QStringLiteral("Nie podano katalogu do eksportu poleceń księgowania (Parametry firmy)."));
    QString file
        = QDir(folder).filePath(QStringLiteral("PQ%1%2.txt").arg(m_year).arg(m_month, 2, 10, QLatin1Char('0')));
    writeFileChecked(file, textExport(runDate));
    return file;
}

int findPosition(const QList<QVariantMap>& positions, const QString& typed)
{
    bool ok = false;
    // The typed text must parse as an integer after trimming. The function returns the row's index
    // in positions, not its position number.
    const int number = typed.trimmed().toInt(&ok);
    if (!ok)
        throw Error::refused(QStringLiteral("Poszukiwana dana musi być liczbą całkowitą."));
    for (int i = 0; i < positions.size(); ++i) {
        // The first row with a matching NOPOZ wins.
        if (db::field(positions[i], QStringLiteral("NOPOZ")).toInt() == number)
            return i;
    }
    throw Error::refused(QStringLiteral("Brak pozycji ") + typed);
}

QStringList accountPatterns()
{
    // Each pattern lists digit groups separated by "\-", followed by ";0;_"; formatAccount uses
    // only the part before the first ';'.
    return {QStringLiteral("000\\-0\\-00;0;_"), QStringLiteral("000\\-0\\-000;0;_"), QStringLiteral("000\\-00;0;_"),
        QStringLiteral("000\\-00\\-0;0;_"), QStringLiteral("000\\-00\\-00;0;_"),
        QStringLiteral("000\\-00\\-00\\-00;0;_"), QStringLiteral("000\\-000;0;_"),
        QStringLiteral("000\\-000\\-000;0;_")};
}

QString formatAccount(const QString& account, const QString& pattern)
{
    // With "000\-00\-0;0;_" the groups are "000", "00" and "0". So "50101" becomes "501-01", and
    // "501-0123" becomes "501-01-2" with the leftover "3" appended, giving "501-01-23".
    const QStringList groups = pattern.section(u';', 0, 0).split(QStringLiteral("\\-"));
    // Existing hyphens are removed first, so an account already formatted by another pattern is
    // regrouped; only outer blanks are trimmed.
    const QString digits = QString(account).remove(u'-').trimmed();
    QStringList parts;
    int at = 0;
    for (const QString& g : groups) {
        // Grouping stops when the digits run out, so a short account gives fewer or shorter parts
        // and no trailing hyphen.
        if (at >= digits.size())
            break;
        parts << digits.mid(at, g.size());
        at += int(g.size());
    }
    QString shown = parts.join(u'-');
    if (at < digits.size())
        shown += digits.mid(at);
    return shown;
}

}  // namespace zelbor::accounting
