#include "payments/prepared_transfers.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/rights.h"
#include "common/error.h"
#include "db/store.h"
#include "db/table_creator.h"
#include "db/transaction.h"
#include "payroll/record.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlQuery>

namespace zelbor::payments {

QString defaultTransferFileName()
{
    return QDir::home().filePath(QStringLiteral("plik.pl1"));
}

PreparedTransfers::PreparedTransfers(const app::CompanySession& session) : m_session(session)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(QStringLiteral("lista_miesieczna")));
    const auto& store = session.store();
    if (!store.tableExists(QStringLiteral("PRGOT")) || !store.tableExists(QStringLiteral("PREMIT")))
        db::TworzTabelePrzelewow(store);
}

int PreparedTransfers::append(const QList<BankListRow>& rows, const QString& title, const QDate& date) const
{
    const CompanyAccount company = CompanyAccount::of(m_session);
    const auto& store = m_session.store();
    db::Transaction tx(store);
    for (const BankListRow& row : rows) {
        PreparedTransfer t;
        t.symbol = row.pracowni;
        t.klNazwa = row.nazIm();
        t.klKod = row.kod;
        t.klMiasto = row.miejscowosc;
        t.klAdres = row.adr2();
        t.klBank = row.kierO();
        t.klRach = row.rachO();
        t.termin = date;
        t.nazwa = company.nazwaFirmy;
        t.kod = company.kod;
        t.miasto = company.miejscowosc;
        t.adres = company.ulica + QLatin1Char(' ') + company.dom + QLatin1Char(' ') + company.lokal;
        t.bank = company.kierZ();
        t.rach = company.rachZ();
        t.saldo = row.doWyplaty;
        t.tresc = title;
        store.insert(QStringLiteral("PRGOT"), t.record());
    }
    tx.commit();
    return static_cast<int>(rows.size());
}

QList<PreparedTransfer> PreparedTransfers::all() const
{
    QList<PreparedTransfer> transfers;
    for (const QVariantMap& row :
        payroll::rowsOf(m_session.store().exec(QStringLiteral("SELECT * FROM PRGOT ORDER BY IDGot"))))
        transfers << PreparedTransfer::fromRecord(row);
    return transfers;
}

qint64 PreparedTransfers::addEmpty() const
{
    return m_session.store().insert(QStringLiteral("PRGOT"), {{QStringLiteral("Saldo"), 0.0}});
}

void PreparedTransfers::save(const PreparedTransfer& transfer) const
{
    if (transfer.tresc.size() > 140)
        throw Error::refused(QStringLiteral("Treść przelewu może mieć najwyżej 140 znaków."));
    m_session.store().update(QStringLiteral("PRGOT"), transfer.record(), QStringLiteral("IDGot = ?"), {transfer.idGot});
}

void PreparedTransfers::remove(qint64 idGot) const
{
    m_session.store().exec(QStringLiteral("DELETE FROM PRGOT WHERE IDGot = ?"), {idGot});
}

void PreparedTransfers::removeAll() const
{
    m_session.store().exec(QStringLiteral("DELETE FROM PRGOT"));
}

PreparedTransfers::Totals PreparedTransfers::totals() const
{
    QSqlQuery q = m_session.store().exec(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(Saldo), 0) FROM PRGOT"));
    q.next();
    return {q.value(0).toInt(), q.value(1).toDouble()};
}

QList<PreparedTransfers::DateSummary> PreparedTransfers::summaryByDate() const
{
    QSqlQuery q = m_session.store().exec(
        QStringLiteral("SELECT Termin, COUNT(*), SUM(Saldo) FROM PRGOT GROUP BY Termin ORDER BY Termin"));
    QList<DateSummary> days;
    while (q.next())
        days.append({db::toDate(q.value(0)), q.value(1).toInt(), q.value(2).toDouble()});
    return days;
}

reports::ListReport PreparedTransfers::summaryReport() const
{
    reports::ListReport report;
    report.title = QStringLiteral("Podsumowanie przelewów");
    report.columns = {{QStringLiteral("Odbiorca"), QString(), 55}, {QStringLiteral("Rachunek"), QString(), 40},
        {QStringLiteral("Termin"), QString(), 22, reports::CellFormat::Date},
        {QStringLiteral("Kwota"), QString(), 25, reports::CellFormat::Amount}, {QStringLiteral("Bank"), QString(), 30}};
    QList<reports::ListRow> rows;
    for (const PreparedTransfer& t : all()) {
        reports::ListRow row = reports::ListRow::single({t.klNazwa, t.klRach, QVariant(t.termin), t.saldo, t.klBank});
        row.lines << QVariantList{QVariant(QStringLiteral("Treść: ") + t.tresc)};
        rows << row;
    }
    report.setRows(rows);
    report.summarySums = false;
    const Totals sums = totals();
    report.closingLines = {QStringLiteral("Ilość przelewów: %1").arg(sums.count),
        QStringLiteral("Suma kwot przelewów: ") + reports::formatCell(sums.sum, reports::CellFormat::Amount)};
    return report;
}

std::optional<qint64> PreparedTransfers::firstIncomplete() const
{
    for (const PreparedTransfer& t : all()) {
        if (!t.isComplete())
            return t.idGot;
    }
    return std::nullopt;
}

int PreparedTransfers::send(const QString& file, const TransferFileFormat& format) const
{
    if (firstIncomplete())
        throw Error::refused(QStringLiteral("Niekompletne dane na wskazanym przelewie. Proszę uzupełnić."));
    const QList<PreparedTransfer> transfers = all();
    if (transfers.isEmpty())
        throw Error::refused(QStringLiteral("Brak przygotowanych przelewów."));
    const CompanyAccount company = CompanyAccount::of(m_session);
    const auto& store = m_session.store();

    // the log and the removals wait in a transaction until the file is whole
    db::Transaction tx(store);
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Nie można utworzyć pliku %1: %2").arg(file, out.errorString()));
    for (const PreparedTransfer& t : transfers) {
        out.write(transferRecord(t, company, format) + "\r\n");
        QVariantMap log = t.record();
        log.remove(QStringLiteral("Wyslane"));
        log.insert(QStringLiteral("IDGot"), t.idGot);
        log.insert(QStringLiteral("Plik"), QFileInfo(file).fileName());
        log.insert(QStringLiteral("NrPlik"), 1);
        store.insert(QStringLiteral("PREMIT"), log);
        remove(t.idGot);
    }
    if (!out.commit())
        throw Error(QStringLiteral("Nie można zapisać pliku %1: %2").arg(file, out.errorString()));
    tx.commit();
    return static_cast<int>(transfers.size());
}

}  // namespace zelbor::payments
