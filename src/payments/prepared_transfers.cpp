/*
 * Keeps the queue of prepared bank transfers in PRGOT and moves them into a bank file. Preparing
 * from bank list rows writes one PRGOT row per employee, plus PRZELZR origin rows (employee, list,
 * year, month); the repeat check reads these against both PRGOT and the sent log PREMIT. A file is
 * written in three steps. First, a transaction notes the batch in PRZELPL in state 'Z', with its
 * checksum, and its transfers in PRZELPLP. Then the file is written. Last, a second transaction
 * copies each transfer into PREMIT, deletes it from PRGOT and sets the state to 'K'. Both sending
 * paths hold the "przelewy" work lock and first run recovery, which finishes or undoes any batch
 * still in state 'Z'.
 */
#include "payments/prepared_transfers.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/rights.h"
#include "common/account_number.h"
#include "common/checked_file.h"
#include "common/error.h"
#include "common/interaction.h"
#include "db/record.h"
#include "db/store.h"
#include "db/table_creator.h"
#include "db/transaction.h"
#include "db/work_lock.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>
#include <QTimeZone>

#include <algorithm>

namespace zelbor::payments {

QString defaultTransferFileName()
{
    return QDir::home().filePath(QStringLiteral("plik.pl1"));
}

PreparedTransfers::PreparedTransfers(const app::CompanySession& session) : m_session(session)
{
    // Rights are checked against the monthly list menu entry before any table is looked at.
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kListaMiesieczna));
    auto& store = session.store();
    // The first missing table of the five makes TworzTabelePrzelewow run, and the loop then stops,
    // so it runs at most once however many tables are missing.
    for (const char* table : {"PRGOT", "PREMIT", "PRZELZR", "PRZELPL", "PRZELPLP"}) {
        if (!store.tableExists(QString::fromLatin1(table))) {
            db::TworzTabelePrzelewow(store);
            break;
        }
    }
}

namespace {

QString monthText(int year, int month)
{
    // The month is padded to two digits: month 3 of 2024 gives "03/2024".
    return QStringLiteral("%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(year);
}

// Employees whose transfer from the same list of the month is already
// prepared or sent, as "IDPrac:IdLista".
QSet<QString> alreadyPaid(db::Store& store, int year, int month)
{
    // An origin counts while its IDGot is still prepared in PRGOT or already logged in PREMIT, so
    // origins of withdrawn transfers are ignored even before removeOrigins prunes them. Keys are
    // built as "IDPrac:IdLista", so employee 12 on list 7 gives "12:7".
    QSqlQuery q = store.exec(QStringLiteral("SELECT o.IDPrac, o.IdLista FROM PRZELZR o WHERE o.ROK = ? AND o.MC = ? "
                                            "AND (EXISTS (SELECT 1 FROM PRGOT g WHERE g.IDGot = o.IDGot) "
                                            "OR EXISTS (SELECT 1 FROM PREMIT e WHERE e.IDGot = o.IDGot))"),
        {year, month});
    QSet<QString> paid;
    while (q.next())
        paid.insert(q.value(0).toString() + QLatin1Char(':') + q.value(1).toString());
    return paid;
}

// The clerk's names of the rows whose employee already has a transfer of
// the same list of the month prepared or sent.
QStringList repeatedNames(db::Store& store, const QList<BankListRow>& rows, int year, int month)
{
    const QSet<QString> paid = alreadyPaid(store, year, month);
    QStringList names;
    for (const BankListRow& row : rows) {
        // A row can cover several lists. One already paid list marks the whole row, and its name
        // is added once however many lists match.
        const bool again = std::any_of(row.lists.cbegin(), row.lists.cend(), [&](qint64 list) {
            return paid.contains(QString::number(row.idPrac) + QLatin1Char(':') + QString::number(list));
        });
        if (again)
            names << row.nazIm().trimmed();
    }
    return names;
}

QString repeatedText(const QStringList& names, int year, int month)
{
    // At most five names are spelled out: seven names give the first five followed by " i 2
    // innych". The count placed before them is the full number.
    const QString who = names.mid(0, 5).join(QStringLiteral(", "))
        + (names.size() > 5 ? QStringLiteral(" i %1 innych").arg(names.size() - 5) : QString());
    return QStringLiteral("Przelewy za %1 z tych samych list są już przygotowane lub wysłane (pracownicy: %2: %3).")
        .arg(monthText(year, month))
        .arg(names.size())
        .arg(who);
}

// Asked before any transaction starts, so that no lock waits for the
// clerk's answer; the answer turns Ask into Add or ends the operation.
RepeatedTransfers askAboutRepeated(
    db::Store& store, const QList<BankListRow>& rows, int year, int month, Interaction& ui, RepeatedTransfers repeated)
{
    // Refuse and Add pass through without any query.
    if (repeated != RepeatedTransfers::Ask)
        return repeated;
    const QStringList names = repeatedNames(store, rows, year, month);
    // With no repeat found now, Refuse is returned rather than Add. appendRows then checks again
    // inside its transaction and refuses a repeat another clerk made between this query and the
    // write.
    if (names.isEmpty())
        return RepeatedTransfers::Refuse;  // a repeat that appears meanwhile is refused
    // Any answer but Yes throws a Cancelled error, so no transaction is opened and nothing is
    // added.
    if (ui.ask(repeatedText(names, year, month) + QStringLiteral("\nCzy mimo to przygotować je ponownie?"),
            QuestionButtons::YesNo)
        != Answer::Yes)
        throw Error(QStringLiteral("Przelewy nie zostały dodane."), Error::Kind::Cancelled);
    return RepeatedTransfers::Add;
}

}  // namespace

// Runs inside the transaction that writes: the check against transfers
// already prepared or sent holds against a second clerk too.
qint64 PreparedTransfers::appendRows(const QList<BankListRow>& rows, int year, int month, const QString& title,
    const QDate& date, RepeatedTransfers repeated) const
{
    auto& store = m_session.store();
    // Only Add skips the check; Ask, if it reaches here unconverted, is checked like Refuse.
    if (repeated != RepeatedTransfers::Add) {
        const QStringList names = repeatedNames(store, rows, year, month);
        // The check comes before the first insert, so the throw leaves nothing of this call
        // written.
        if (!names.isEmpty())
            throw RepeatedTransfersError(
                repeatedText(names, year, month) + QStringLiteral(" Nic nie zostało dodane."), Error::Kind::Refused);
    }

    // The company's data is read once and copied into every transfer.
    const CompanyAccount company = CompanyAccount::of(m_session);
    qint64 first = 0;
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
        // Street, house and flat are joined with single spaces, so an empty part leaves a double
        // or trailing space.
        t.adres = company.ulica + QLatin1Char(' ') + company.dom + QLatin1Char(' ') + company.lokal;
        t.bank = company.kierZ();
        t.rach = company.rachZ();
        t.saldo = row.doWyplaty;
        t.tresc = title;
        const qint64 id = store.insert(QStringLiteral("PRGOT"), t.record());
        // first keeps the IDGot of the first inserted transfer. write stores it as NoweOd, and
        // undo withdraws only the file's transfers at or above it. An empty row list returns 0,
        // which makes undo withdraw none.
        if (first == 0)
            first = id;
        // Each list of the row gets its own origin pointing at the same transfer. A row with no
        // lists gets a transfer but no origin, so it never counts as a repeat.
        for (qint64 list : row.lists)
            store.insert(QStringLiteral("PRZELZR"),
                {{QStringLiteral("IDGot"), id}, {QStringLiteral("IDPrac"), row.idPrac},
                    {QStringLiteral("IdLista"), list}, {QStringLiteral("ROK"), year}, {QStringLiteral("MC"), month}});
    }
    return first;
}

int PreparedTransfers::append(const QList<BankListRow>& rows, int year, int month, const QString& title,
    const QDate& date, Interaction& ui, RepeatedTransfers repeated) const
{
    repeated = askAboutRepeated(m_session.store(), rows, year, month, ui, repeated);
    db::Transaction tx(m_session.store());
    appendRows(rows, year, month, title, date, repeated);
    // If appendRows throws, commit is never reached.
    tx.commit();
    // Returns the number of rows given; an empty list still opens and commits a transaction.
    return static_cast<int>(rows.size());
}

QList<PreparedTransfer> PreparedTransfers::all() const
{
    QList<PreparedTransfer> transfers;
    for (const QVariantMap& row :
        db::rowsOf(m_session.store().exec(QStringLiteral("SELECT * FROM PRGOT ORDER BY IDGot"))))
        transfers << PreparedTransfer::fromRecord(row);
    return transfers;
}

qint64 PreparedTransfers::addEmpty() const
{
    // All other fields are left to the table's defaults. The zero Saldo is reported by
    // incompleteTransferMessage as a missing amount until the transfer is edited.
    return m_session.store().insert(QStringLiteral("PRGOT"), {{QStringLiteral("Saldo"), 0.0}});
}

void PreparedTransfers::save(const PreparedTransfer& transfer) const
{
    // The limit counts QString code units and is checked on the text as given, before anything is
    // changed.
    if (transfer.tresc.size() > 140)
        throw Error::refused(QStringLiteral("Treść przelewu może mieć najwyżej 140 znaków."));
    // accounts typed as NRBs keep their 26 digits, and the beneficiary's
    // bank is the one his NRB names
    PreparedTransfer saved = transfer;
    saved.klRach = storedAccount(transfer.klRach);
    saved.rach = storedAccount(transfer.rach);
    // The bank number is derived only when the field is blank; a typed bank number is kept even if
    // the NRB names another.
    if (const auto nrb = nrbDigits(saved.klRach); nrb && saved.klBank.trimmed().isEmpty())
        saved.klBank = nrbSettlementNumber(*nrb);
    m_session.store().update(QStringLiteral("PRGOT"), saved.record(), QStringLiteral("IDGot = ?"), {saved.idGot});
}

// A withdrawn transfer forgets where it came from, so the same list may be
// prepared again without a question.
void PreparedTransfers::remove(qint64 idGot) const
{
    auto& store = m_session.store();
    db::Transaction tx(store);
    // The PRGOT row is deleted first, so removeOrigins in the same transaction sees its origins as
    // orphans.
    store.exec(QStringLiteral("DELETE FROM PRGOT WHERE IDGot = ?"), {idGot});
    removeOrigins();
    tx.commit();
}

void PreparedTransfers::removeAll() const
{
    auto& store = m_session.store();
    db::Transaction tx(store);
    store.exec(QStringLiteral("DELETE FROM PRGOT"));
    removeOrigins();
    tx.commit();
}

void PreparedTransfers::removeOrigins() const
{
    // An origin is kept while either the prepared row or the sent log still holds its IDGot, so
    // sent transfers keep blocking repeats.
    m_session.store().exec(QStringLiteral("DELETE FROM PRZELZR WHERE NOT EXISTS (SELECT 1 FROM PRGOT g WHERE g.IDGot = "
                                          "PRZELZR.IDGot) AND NOT EXISTS (SELECT 1 FROM PREMIT e WHERE e.IDGot = "
                                          "PRZELZR.IDGot)"));
}

PreparedTransfers::Totals PreparedTransfers::totals() const
{
    // COUNT(*) without GROUP BY always yields one row, so next() finds it. COALESCE makes the sum
    // 0 for an empty table.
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
        // Each transfer prints as a main row followed by a second line with its title.
        reports::ListRow row = reports::ListRow::single({t.klNazwa, t.klRach, QVariant(t.termin), t.saldo, t.klBank});
        row.lines << QVariantList{QVariant(QStringLiteral("Treść: ") + t.tresc)};
        rows << row;
    }
    report.setRows(rows);
    // Per-column sums are turned off; the totals come from totals() over the whole table and are
    // printed as closing lines.
    report.summarySums = false;
    const Totals sums = totals();
    report.closingLines = {QStringLiteral("Ilość przelewów: %1").arg(sums.count),
        QStringLiteral("Suma kwot przelewów: ") + reports::formatCell(sums.sum, reports::CellFormat::Amount)};
    return report;
}

// What is missing, of which transfer: the beneficiary by name.
QString PreparedTransfers::incompleteTransferMessage() const
{
    for (const PreparedTransfer& t : all()) {
        // A beneficiary without a name is identified by the transfer's number.
        const QString who
            = t.klNazwa.trimmed().isEmpty() ? QStringLiteral("(przelew nr %1)").arg(t.idGot) : t.klNazwa.trimmed();
        // The checks run in the order account, bank, amount over transfers in IDGot order, and the
        // first failure found is reported. The generic text at the end is returned only when every
        // transfer has all three.
        if (t.klRach.trimmed().isEmpty())
            return QStringLiteral("Brak numeru rachunku pracownika %1. Proszę uzupełnić.").arg(who);
        if (t.klBank.trimmed().isEmpty())
            return QStringLiteral("Brak numeru rozliczeniowego banku w rachunku pracownika %1 (%2). Proszę "
                                  "uzupełnić.")
                .arg(who, t.klRach.trimmed());
        if (t.saldo == 0)
            return QStringLiteral("Brak kwoty przelewu pracownika %1. Proszę uzupełnić.").arg(who);
    }
    return QStringLiteral("Niekompletne dane na wskazanym przelewie. Proszę uzupełnić.");
}

std::optional<qint64> PreparedTransfers::firstIncomplete() const
{
    // Transfers are scanned in IDGot order, so the lowest incomplete id is returned.
    for (const PreparedTransfer& t : all()) {
        if (!t.isComplete())
            return t.idGot;
    }
    return std::nullopt;
}

namespace {

QString checksum(const QByteArray& bytes)
{
    // This is the hex SHA-256 of the file's bytes. It is stored as Suma in PRZELPL and compared
    // again during recovery.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// The file under the name is the one that write produced: the same bytes,
// written after it started.
bool isCompleteFile(const QString& path, const QString& sum, const QDateTime& started)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A file last modified more than two seconds before the batch started is rejected even when
    // its bytes match, so an older identical file is not taken for this write.
    if (QFileInfo(path).lastModified().toUTC() < started.addSecs(-2))
        return false;
    return checksum(file.readAll()) == sum;
}

const QString kBusy = QStringLiteral("Inny użytkownik zapisuje właśnie plik przelewów. Proszę spróbować za chwilę.");

}  // namespace

int PreparedTransfers::send(const QString& file, const TransferFileFormat& format, Interaction& ui) const
{
    // The lock named "przelewy" is shared by send, appendAndSend and recover. A second clerk gets
    // kBusy at once rather than waiting.
    db::WorkLock lock(m_session.store(), QStringLiteral("przelewy"));
    if (!lock.isLocked())
        throw Error::refused(kBusy);
    // Recovery runs before the new batch, so a batch left in state 'Z' is settled first.
    recoverLocked(ui);
    // prepare adds nothing and returns 0, so NoweOd is 0 and a failed write withdraws no transfer.
    return write(file, format, [] { return qint64(0); });
}

int PreparedTransfers::appendAndSend(const QList<BankListRow>& rows, int year, int month, const QString& title,
    const QDate& date, const QString& file, const TransferFileFormat& format, Interaction& ui,
    RepeatedTransfers repeated) const
{
    db::WorkLock lock(m_session.store(), QStringLiteral("przelewy"));
    if (!lock.isLocked())
        throw Error::refused(kBusy);
    recoverLocked(ui);
    // The question is asked while the lock is held but before write opens its transaction.
    repeated = askAboutRepeated(m_session.store(), rows, year, month, ui, repeated);
    // The rows are added inside the same transaction that notes the batch. Their first IDGot
    // becomes NoweOd, so undo can withdraw exactly them.
    return write(file, format, [&] { return appendRows(rows, year, month, title, date, repeated); });
}

// Three steps, each whole: (1) whatever `prepare` adds, and the file's name,
// checksum and transfers noted as being written; (2) the file written
// complete under its name; (3) the transfers logged as sent and removed.
// A failure of (2) undoes (1); an end between (2) and (3) is found and
// finished by the next run's recovery.
int PreparedTransfers::write(
    const QString& file, const TransferFileFormat& format, const std::function<qint64()>& prepare) const
{
    auto& store = m_session.store();
    // The absolute path is stored, so recovery checks the same file whatever the current directory
    // is then.
    const QString path = QFileInfo(file).absoluteFilePath();
    qint64 idPlik = 0;
    qint64 newFrom = 0;
    QByteArray bytes;
    int count = 0;
    {
        db::Transaction tx(store);
        // prepare runs first, so the completeness check, the bytes and the batch include the rows
        // just added.
        newFrom = prepare();
        // One incomplete transfer stops the whole batch, and no part of it is written to a file.
        if (firstIncomplete())
            throw Error::refused(incompleteTransferMessage());
        const QList<PreparedTransfer> transfers = all();
        if (transfers.isEmpty())
            throw Error::refused(QStringLiteral("Brak przygotowanych przelewów."));
        const CompanyAccount company = CompanyAccount::of(m_session);
        for (const PreparedTransfer& t : transfers)
            bytes += transferRecord(t, company, format) + "\r\n";
        count = static_cast<int>(transfers.size());
        // State 'Z' marks a batch noted but not yet logged as sent. Poczatek is UTC cut to whole
        // seconds by left(19), which also drops the zone mark; recovery restores the zone.
        idPlik = store.insert(QStringLiteral("PRZELPL"),
            {{QStringLiteral("Plik"), path}, {QStringLiteral("Stan"), QStringLiteral("Z")},
                {QStringLiteral("Suma"), checksum(bytes)}, {QStringLiteral("Ilosc"), count},
                {QStringLiteral("Poczatek"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate).left(19)},
                {QStringLiteral("NoweOd"), newFrom}});
        // PRZELPLP ties each transfer to this batch, so finish and undo act on exactly these
        // transfers even if others are prepared meanwhile.
        for (const PreparedTransfer& t : transfers)
            store.insert(
                QStringLiteral("PRZELPLP"), {{QStringLiteral("IDPlik"), idPlik}, {QStringLiteral("IDGot"), t.idGot}});
        tx.commit();
    }
    try {
        // Only Error is caught. For any other exception the batch stays in state 'Z' and the next
        // recovery settles it.
        writeFileChecked(path, bytes);
    } catch (const Error&) {
        try {
            // After undo is tried, the original write error is rethrown, not any error from undo.
            undo(idPlik, newFrom);
        } catch (const Error&) {
            // left noted as being written: the next run undoes it
        }
        throw;
    }
    try {
        // The file is complete at this point. If logging fails, the batch stays in state 'Z';
        // recovery then finds the matching file and finishes it, as the message tells the clerk.
        finish(idPlik);
    } catch (const Error& e) {
        throw Error(QStringLiteral("Plik %1 został zapisany w całości (przelewów: %2), ale nie udało się zapisać w "
                                   "bazie, że przelewy wysłano:\n%3\nNie wysyłaj ich ponownie - program dokończy ten "
                                   "zapis przy następnym otwarciu przelewów.")
                        .arg(path)
                        .arg(count)
                        .arg(e.message()));
    }
    return count;
}

// Each transfer of the file logged as sent and removed from the prepared.
void PreparedTransfers::finish(qint64 idPlik) const
{
    auto& store = m_session.store();
    db::Transaction tx(store);
    // The path is read back from the batch, and only its file name goes into the log.
    const QString path = store.scalar(QStringLiteral("SELECT Plik FROM PRZELPL WHERE IDPlik = ?"), {idPlik}).toString();
    // Through PRZELPLP only this batch's transfers are taken, and only those still in PRGOT.
    const auto rows = db::rowsOf(store.exec(
        QStringLiteral(
            "SELECT g.* FROM PRGOT g JOIN PRZELPLP p ON p.IDGot = g.IDGot WHERE p.IDPlik = ? ORDER BY g.IDGot"),
        {idPlik}));
    for (const QVariantMap& row : rows) {
        const PreparedTransfer t = PreparedTransfer::fromRecord(row);
        QVariantMap log = t.record();
        // Wyslane is left out of the log row, and IDGot, the file name and NrPlik 1 are added.
        // IDGot in PREMIT is what alreadyPaid and removeOrigins match on.
        log.remove(QStringLiteral("Wyslane"));
        log.insert(QStringLiteral("IDGot"), t.idGot);
        log.insert(QStringLiteral("Plik"), QFileInfo(path).fileName());
        log.insert(QStringLiteral("NrPlik"), 1);
        store.insert(QStringLiteral("PREMIT"), log);
        // Each transfer is deleted right after its log row is inserted, in the same transaction,
        // so it is never both prepared and logged once committed.
        store.exec(QStringLiteral("DELETE FROM PRGOT WHERE IDGot = ?"), {t.idGot});
    }
    store.exec(QStringLiteral("UPDATE PRZELPL SET Stan = 'K' WHERE IDPlik = ?"), {idPlik});
    tx.commit();
}

// The file was not written: the transfers this run added are withdrawn,
// those prepared before stay prepared.
void PreparedTransfers::undo(qint64 idPlik, qint64 newFrom) const
{
    auto& store = m_session.store();
    db::Transaction tx(store);
    // With newFrom 0 (send) no transfer is deleted. With newFrom 40 and the file holding 35, 40
    // and 41, only 40 and 41 are withdrawn and 35 stays prepared.
    if (newFrom > 0) {
        store.exec(QStringLiteral("DELETE FROM PRGOT WHERE IDGot >= ? AND IDGot IN (SELECT IDGot FROM PRZELPLP WHERE "
                                  "IDPlik = ?)"),
            {newFrom, idPlik});
        // The origins of the withdrawn rows are pruned too, so preparing the same lists again
        // raises no repeat question.
        removeOrigins();
    }
    // The batch and its links are removed, leaving the remaining transfers prepared and in no
    // batch.
    store.exec(QStringLiteral("DELETE FROM PRZELPLP WHERE IDPlik = ?"), {idPlik});
    store.exec(QStringLiteral("DELETE FROM PRZELPL WHERE IDPlik = ?"), {idPlik});
    tx.commit();
}

void PreparedTransfers::recover(Interaction& ui) const
{
    db::WorkLock lock(m_session.store(), QStringLiteral("przelewy"));
    // Without the lock, recovery is skipped silently and left to the lock holder or a later run.
    if (lock.isLocked())
        recoverLocked(ui);
}

void PreparedTransfers::recoverLocked(Interaction& ui) const
{
    auto& store = m_session.store();
    // Only batches still in state 'Z' are taken, oldest first.
    const auto cut = db::rowsOf(store.exec(QStringLiteral(
        "SELECT IDPlik, Plik, Suma, Ilosc, Poczatek, NoweOd FROM PRZELPL WHERE Stan = 'Z' ORDER BY IDPlik")));
    for (const QVariantMap& batch : cut) {
        const qint64 idPlik = batch.value(QStringLiteral("IDPlik")).toLongLong();
        const QString path = batch.value(QStringLiteral("Plik")).toString();
        const int count = batch.value(QStringLiteral("Ilosc")).toInt();
        // Poczatek is stored without a zone, so after parsing, the zone is set to UTC to restore
        // the moment write noted.
        QDateTime started = QDateTime::fromString(batch.value(QStringLiteral("Poczatek")).toString(), Qt::ISODate);
        started.setTimeZone(QTimeZone::utc());
        // A matching file leads to finish. A missing file, an older one or one with other bytes
        // leads to undo with the batch's NoweOd.
        if (isCompleteFile(path, batch.value(QStringLiteral("Suma")).toString(), started)) {
            finish(idPlik);
            ui.warn(QStringLiteral("Zapis pliku przelewów %1 został przerwany po zapisaniu pliku. Plik jest kompletny "
                                   "(przelewów: %2), więc przelewy oznaczono teraz jako wysłane. Nie wysyłaj ich "
                                   "ponownie.")
                        .arg(path)
                        .arg(count));
        } else {
            undo(idPlik, batch.value(QStringLiteral("NoweOd")).toLongLong());
            ui.warn(QStringLiteral("Zapis pliku przelewów %1 został przerwany przed jego ukończeniem. Plik nie został "
                                   "zapisany; przelewy przygotowane wcześniej czekają na wysłanie, a dodane przez "
                                   "przerwane polecenie zostały wycofane.")
                        .arg(path));
        }
    }
}

}  // namespace zelbor::payments
