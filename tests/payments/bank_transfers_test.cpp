#include "app/company_creator.h"
#include "app/company_parameters.h"
#include "app/company_session.h"
#include "common/amount_in_words.h"
#include "db/record.h"
#include "db/store.h"
#include "db/work_lock.h"
#include "payments/bank_list.h"
#include "payments/bank_printouts.h"
#include "payments/prepared_transfers.h"
#include "payroll/list_computation.h"
#include "payroll/list_generation.h"
#include "personnel/employee_card.h"
#include "test_support.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

// DEMO's two lists of January 2002, computed and marked for printing. Kowalski (1), Nowak (2),
// Wójcik (4) and Lewandowski (6, civil contract) are paid by transfer.
class BankTransfers : public ::testing::Test
{
protected:
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    std::unique_ptr<app::CompanySession> demo = openDemoJanuary(home, ui, {{1, 2}, true, true});
    QTemporaryDir out;

    db::Store& store() const { return demo->store(); }
    double toPay(qint64 list, qint64 idPrac) const
    {
        return store()
            .scalar(QStringLiteral("SELECT DOWYPLATY FROM PB200201 WHERE IDLISTA = ? AND IDPRAC = ?"), {list, idPrac})
            .toDouble();
    }
    static const payments::BankListRow* find(const QList<payments::BankListRow>& rows, const char* surname)
    {
        for (const auto& r : rows) {
            if (r.nazwisko == QString::fromUtf8(surname))
                return &r;
        }
        return nullptr;
    }
};

// A transfer typed in the editor with an NRB as clerks type it keeps the 26
// digits and takes the bank's number from it.
TEST_F(BankTransfers, TheEditorKeepsAnNrbWhole)
{
    const payments::PreparedTransfers transfers(*demo);
    payments::PreparedTransfer t;
    t.idGot = transfers.addEmpty();
    t.klNazwa = QStringLiteral("Kowalski Jan");
    t.klRach = QStringLiteral("PL 27 1140 2004 0000 3002 0135 5387");
    t.saldo = 100;
    transfers.save(t);
    const auto saved = transfers.all();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().klRach, QStringLiteral("27114020040000300201355387"));
    EXPECT_EQ(saved.first().klBank, QStringLiteral("11402004"));
    EXPECT_FALSE(transfers.firstIncomplete().has_value());
}

TEST_F(BankTransfers, BankListSumsTheMarkedListsPerEmployee)
{
    // Kowalski also on the civil-contract list
    store().exec(QStringLiteral("INSERT INTO PB200201 (IDLISTA, IDPRAC, DOWYPLATY) VALUES (2, 1, 100)"));
    const payments::BankList bank(*demo, 2002, 1);
    EXPECT_EQ(bank.defaultTitle(), QStringLiteral("Wynagrodzenie za 01/2002"));
    const auto marked = bank.rows(std::nullopt, QString());
    QStringList names;
    for (const auto& r : marked)
        names << r.nazwisko;
    EXPECT_EQ(marked.size(), 4) << names.join(u',').toStdString();
    const auto* kowalski = find(marked, "Kowalski");
    ASSERT_NE(kowalski, nullptr);
    EXPECT_DOUBLE_EQ(kowalski->doWyplaty, toPay(1, 1) + 100);
    EXPECT_EQ(kowalski->kierO(), QStringLiteral("10201097"));
    EXPECT_EQ(kowalski->rachO(), QStringLiteral("1223456789001"));
    EXPECT_EQ(find(marked, "Wiśniewski"), nullptr);  // paid in cash

    // one list chosen: only its amounts
    const auto first = bank.rows(1, QString());
    EXPECT_DOUBLE_EQ(find(first, "Kowalski")->doWyplaty, toPay(1, 1));
    EXPECT_EQ(find(first, "Lewandowski"), nullptr);  // on the civil-contract list only
    // an unmarked list drops out when no list is chosen
    store().exec(QStringLiteral("UPDATE PA200201 SET Oznacz1 = 0 WHERE IdLista = 2"));
    EXPECT_DOUBLE_EQ(find(bank.rows(std::nullopt, QString()), "Kowalski")->doWyplaty, toPay(1, 1));

    // banks of the chosen lists, and the list of one bank
    const auto banks = bank.bankChoices(1);
    ASSERT_FALSE(banks.isEmpty());
    const auto ofBank = bank.rows(1, banks.first().second);
    for (const auto& r : ofBank)
        EXPECT_EQ(r.bank, banks.first().second);
}

TEST_F(BankTransfers, UnknownBankAndAccountWithoutDash)
{
    store().exec(QStringLiteral("UPDATE KartaP SET Bank = 'XYZ', Rachunek = '12345' WHERE IDPrac = 2"));
    const auto rows = payments::BankList(*demo, 2002, 1).rows(1, QString());
    const auto* nowak = find(rows, "Nowak");
    ASSERT_NE(nowak, nullptr);
    EXPECT_TRUE(nowak->nazwa.isEmpty());
    EXPECT_TRUE(nowak->kierO().isEmpty());
    EXPECT_EQ(nowak->rachO(), QStringLiteral("12345"));

    // prepared, its transfer lacks the sort code: the file is refused whole
    const payments::PreparedTransfers transfers(*demo);
    transfers.append(rows, 2002, 1, QStringLiteral("Wynagrodzenie za 01/2002"), QDate(2002, 1, 31), ui,
        payments::RepeatedTransfers::Refuse);
    const QString file = out.filePath(QStringLiteral("przelewy.pl1"));
    EXPECT_EQ(refusalOf([&] { transfers.send(file, {}, ui); }),
        QStringLiteral("Brak numeru rozliczeniowego banku w rachunku pracownika Nowak Anna (12345). Proszę "
                       "uzupełnić."));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(transfers.totals().count, 3);
    const auto incomplete = transfers.firstIncomplete();
    ASSERT_TRUE(incomplete.has_value());
    const auto all = transfers.all();
    const auto shown = std::find_if(all.cbegin(), all.cend(), [&](const auto& t) { return t.idGot == *incomplete; });
    ASSERT_NE(shown, all.cend());
    EXPECT_EQ(shown->klNazwa, QStringLiteral("Nowak Anna"));
}

TEST_F(BankTransfers, StatementShowsTheTotalInWords)
{
    const auto rows = payments::BankList(*demo, 2002, 1).rows(std::nullopt, QString());
    const auto report
        = payments::bankStatementReport(payments::CompanyAccount::of(*demo), rows, QStringLiteral("<wszystkie banki>"));
    EXPECT_EQ(report.title, QStringLiteral("Zestawienie wynagrodzeń wypłacanych z banku"));
    EXPECT_EQ(report.headerLines.first(), QStringLiteral("Zestawienie kwot do realizacji przelewów"));
    double total = 0;
    for (const auto& r : rows)
        total += r.doWyplaty;
    EXPECT_EQ(report.closingLines.last(), QStringLiteral("Słownie zł: ") + KwotaSlownie(total));
    EXPECT_EQ(report.groups.first().rows.first().lines.first().at(0).toString(), QStringLiteral("1."));

    const payments::TransferText text{QStringLiteral("Wynagrodzenie za 01/2002"), QDate(2002, 1, 31)};
    const auto orders = payments::transferOrders(payments::CompanyAccount::of(*demo), rows, text);
    ASSERT_EQ(orders.pages.size(), rows.size());
    int titles = 0;
    for (const auto& item : orders.pages.first().items)
        titles += item.text == QStringLiteral("POLECENIE PRZELEWU") ? 1 : 0;
    EXPECT_EQ(titles, 4);
    const auto preprinted = payments::preprintedTransferOrders(payments::CompanyAccount::of(*demo), rows, text, 6, 3);
    EXPECT_EQ(preprinted.marginMm, QPointF(6, 3));
    EXPECT_EQ(preprinted.pages.size(), rows.size());
}

TEST_F(BankTransfers, SendingWritesTheFileThenLogsAndRemovesTheTransfers)
{
    const auto rows = payments::BankList(*demo, 2002, 1).rows(std::nullopt, QString());
    const payments::PreparedTransfers transfers(*demo);
    EXPECT_EQ(transfers.append(rows, 2002, 1, QStringLiteral("Wynagrodzenie za 01/2002"), QDate(2002, 1, 31), ui,
                  payments::RepeatedTransfers::Refuse),
        4);
    const auto byDate = transfers.summaryByDate();
    ASSERT_EQ(byDate.size(), 1);
    EXPECT_EQ(byDate.first().count, 4);
    EXPECT_NEAR(byDate.first().sum, transfers.totals().sum, 1e-9);

    const QString file = out.filePath(QStringLiteral("przelewy_2002_01.pl1"));
    EXPECT_EQ(transfers.send(file, {}, ui), 4);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = written.readAll().split('\n');
    EXPECT_EQ(lines.size(), 5);  // four records and the empty rest after the last line end
    EXPECT_TRUE(lines.first().startsWith("110,20020131,"));
    EXPECT_TRUE(lines.first().endsWith("\"51\"\r"));
    EXPECT_EQ(transfers.totals().count, 0);
    EXPECT_EQ(store().scalar(QStringLiteral("SELECT COUNT(*) FROM PREMIT WHERE NrPlik = 1")).toInt(), 4);
    EXPECT_EQ(store().scalar(QStringLiteral("SELECT Plik FROM PREMIT LIMIT 1")).toString(),
        QStringLiteral("przelewy_200"));  // the log keeps 12 characters of the name
}

// Two clerks on one company (two connections) meet the same lock of the
// bank file, on either store; the second is told and nothing is written.
TEST_F(BankTransfers, TwoClerksMeetOneLockOfTheBankFile)
{
    const auto rows = payments::BankList(*demo, 2002, 1).rows(std::nullopt, QString());
    const payments::PreparedTransfers transfers(*demo);
    ASSERT_EQ(transfers.append(rows, 2002, 1, QStringLiteral("Wynagrodzenie"), QDate(2002, 1, 31), ui,
                  payments::RepeatedTransfers::Refuse),
        4);
    auto other = openCompany(home);
    const QString file = out.filePath(QStringLiteral("drugi.pl1"));
    {
        const db::WorkLock held(other->store(), QStringLiteral("przelewy"));
        ASSERT_TRUE(held.isLocked());
        // the other clerk's program runs in another folder
        const QString folder = QDir::currentPath();
        QTemporaryDir elsewhere;
        ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
        const bool mine = db::WorkLock(store(), QStringLiteral("przelewy")).isLocked();
        QDir::setCurrent(folder);
        EXPECT_FALSE(mine);
        EXPECT_EQ(refusalOf([&] { transfers.send(file, {}, ui); }),
            QStringLiteral("Inny użytkownik zapisuje właśnie plik przelewów. Proszę spróbować za chwilę."));
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_EQ(transfers.totals().count, 4);
    }
    EXPECT_EQ(transfers.send(file, {}, ui), 4);  // free again once the other let go
}

TEST_F(BankTransfers, AFailedWriteKeepsEveryTransferAndLeavesNoFile)
{
    const auto rows = payments::BankList(*demo, 2002, 1).rows(std::nullopt, QString());
    const payments::PreparedTransfers transfers(*demo);
    transfers.append(
        rows, 2002, 1, QStringLiteral("Wynagrodzenie"), QDate(2002, 1, 31), ui, payments::RepeatedTransfers::Refuse);

    // a folder that does not exist, and a full device
    EXPECT_NE(refusalOf([&] { transfers.send(out.filePath(QStringLiteral("brak/plik.pl1")), {}, ui); }),
        QStringLiteral("<accepted>"));
    EXPECT_NE(refusalOf([&] { transfers.send(QStringLiteral("/dev/full"), {}, ui); }), QStringLiteral("<accepted>"));
    EXPECT_EQ(transfers.totals().count, 4);
    EXPECT_EQ(store().scalar(QStringLiteral("SELECT COUNT(*) FROM PREMIT")).toInt(), 0);
    EXPECT_EQ(store().scalar(QStringLiteral("SELECT COUNT(*) FROM PRZELPL")).toInt(), 0);
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);  // no temporary file left
}

// The file is complete under its name but the log cannot be written (a
// second clerk, an I/O error): the transfers are not sent again; the next
// run finishes the log and says so.
TEST_F(BankTransfers, AFileWhoseLogFailedIsFinishedByTheNextRun)
{
    const auto rows = payments::BankList(*demo, 2002, 1).rows(std::nullopt, QString());
    const payments::PreparedTransfers transfers(*demo);
    transfers.append(
        rows, 2002, 1, QStringLiteral("Wynagrodzenie"), QDate(2002, 1, 31), ui, payments::RepeatedTransfers::Refuse);
    plantFailure(store(), QStringLiteral("awaria"), QStringLiteral("PREMIT"), QStringLiteral("INSERT"),
        QStringLiteral("(SELECT COUNT(*) FROM PREMIT) >= 2"), QStringLiteral("awaria"));
    const QString file = out.filePath(QStringLiteral("plik.pl1"));
    EXPECT_TRUE(refusalOf([&] { transfers.send(file, {}, ui); }).contains(QStringLiteral("zapisany w całości")));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(store().scalar(QStringLiteral("SELECT COUNT(*) FROM PREMIT")).toInt(), 0);

    removeFailure(store(), QStringLiteral("awaria"), QStringLiteral("PREMIT"));
    ui.messages.clear();
    EXPECT_EQ(refusalOf([&] { transfers.send(out.filePath(QStringLiteral("drugi.pl1")), {}, ui); }),
        QStringLiteral("Brak przygotowanych przelewów."));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages.first().contains(QStringLiteral("Plik jest kompletny")));
    EXPECT_EQ(store().scalar(QStringLiteral("SELECT COUNT(*) FROM PREMIT")).toInt(), 4);
    EXPECT_EQ(transfers.totals().count, 0);
    EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("drugi.pl1"))));
}

// The command line's unit: a file that cannot be written leaves nothing
// prepared, so the retry writes every transfer once; preparing the same
// list again is refused unless asked for.
TEST_F(BankTransfers, PreparingAndWritingIsOneUnitAndNeverPaysTwice)
{
    const payments::BankList bank(*demo, 2002, 1);
    const auto rows = bank.rows(1, QString());
    ASSERT_EQ(rows.size(), 3);
    const payments::PreparedTransfers transfers(*demo);
    auto run = [&](const QString& file, payments::RepeatedTransfers repeated) {
        return transfers.appendAndSend(
            rows, 2002, 1, QStringLiteral("Wynagrodzenie"), QDate(2002, 1, 31), file, {}, ui, repeated);
    };
    EXPECT_NE(refusalOf([&] { run(QStringLiteral("/nonexistent/x.pl1"), payments::RepeatedTransfers::Refuse); }),
        QStringLiteral("<accepted>"));
    EXPECT_EQ(transfers.totals().count, 0);

    const QString file = out.filePath(QStringLiteral("ok.pl1"));
    EXPECT_EQ(run(file, payments::RepeatedTransfers::Refuse), 3);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().count("\r\n"), 3);

    // the same list of the month once more: refused, nothing written
    const QString again = out.filePath(QStringLiteral("again.pl1"));
    EXPECT_TRUE(refusalOf([&] {
        run(again, payments::RepeatedTransfers::Refuse);
    }).contains(QStringLiteral("już przygotowane lub wysłane")));
    EXPECT_FALSE(QFile::exists(again));
    // the window asks; "No" adds nothing, "Yes" adds them
    ui.answers = {Answer::No};
    EXPECT_NE(refusalOf([&] {
        transfers.append(rows, 2002, 1, QStringLiteral("W"), QDate(2002, 1, 31), ui, payments::RepeatedTransfers::Ask);
    }),
        QStringLiteral("<accepted>"));
    EXPECT_EQ(transfers.totals().count, 0);
    ui.answers = {Answer::Yes};
    EXPECT_EQ(
        transfers.append(rows, 2002, 1, QStringLiteral("W"), QDate(2002, 1, 31), ui, payments::RepeatedTransfers::Ask),
        3);
    // another list of the month is no repeat; a withdrawn transfer is forgotten
    transfers.removeAll();
    EXPECT_EQ(transfers.append(bank.rows(2, QString()), 2002, 1, QStringLiteral("W"), QDate(2002, 1, 31), ui,
                  payments::RepeatedTransfers::Refuse),
        1);
}

// An end of the program after the file's checksum was noted: without the
// file the transfers stay prepared (those the cut command added are
// withdrawn); with the complete file they are logged as sent.
TEST_F(BankTransfers, ACutWriteIsSettledByTheNextRun)
{
    const auto rows = payments::BankList(*demo, 2002, 1).rows(1, QString());
    const payments::PreparedTransfers transfers(*demo);
    transfers.append(rows, 2002, 1, QStringLiteral("W"), QDate(2002, 1, 31), ui, payments::RepeatedTransfers::Refuse);
    const qint64 first = store().scalar(QStringLiteral("SELECT MIN(IDGot) FROM PRGOT")).toLongLong();
    auto noteCut = [&](const QString& path, const QByteArray& sum, qint64 newFrom) {
        const qint64 id = store().insert(QStringLiteral("PRZELPL"),
            {{QStringLiteral("Plik"), path}, {QStringLiteral("Stan"), QStringLiteral("Z")},
                {QStringLiteral("Suma"), QString::fromLatin1(sum)}, {QStringLiteral("Ilosc"), 3},
                {QStringLiteral("Poczatek"), QStringLiteral("2000-01-01T00:00:00")},
                {QStringLiteral("NoweOd"), newFrom}});
        store().exec(QStringLiteral("INSERT INTO PRZELPLP (IDPlik, IDGot) SELECT ?, IDGot FROM PRGOT"), {QVariant(id)});
    };
    // no file: the transfers added by the cut command (all three) are withdrawn
    noteCut(out.filePath(QStringLiteral("cut.pl1")), "00", first);
    transfers.recover(ui);
    EXPECT_EQ(transfers.totals().count, 0);
    EXPECT_TRUE(ui.messages.last().contains(QStringLiteral("przed jego ukończeniem")));

    // the complete file under its name: logged as sent
    transfers.append(rows, 2002, 1, QStringLiteral("W"), QDate(2002, 1, 31), ui, payments::RepeatedTransfers::Refuse);
    QByteArray bytes = "rekordy\r\n";
    const QString path = out.filePath(QStringLiteral("done.pl1"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    noteCut(path, QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(), 0);
    transfers.recover(ui);
    EXPECT_EQ(transfers.totals().count, 0);
    EXPECT_EQ(store().scalar(QStringLiteral("SELECT COUNT(*) FROM PREMIT")).toInt(), 3);
    EXPECT_TRUE(ui.messages.last().contains(QStringLiteral("Plik jest kompletny")));
}

// A company of today: made from DEMO2026, its account and two employees'
// accounts typed as clerks type NRBs, January 2026 computed, and the bank
// file of Elixir-O records carries both 26-digit accounts and both banks'
// settlement numbers.
TEST(BankTransfers2026, ACompanyWithNrbAccountsWritesElixirO)
{
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    app::NewCompany company{QStringLiteral("NRB26"), QStringLiteral("Firma z rachunkami NRB"), QDate(2026, 1, 2)};
    company.szablon = app::TemplateSet::Demo2026;
    app::ZalozFirme(home.directory(), ui, company);
    auto session = openCompany(home, 0, QStringLiteral("NRB26"));
    app::saveParameters(*session, {{QStringLiteral("NrRach"), QStringLiteral("PL61 1090 1014 0000 0712 1981 2874")}});
    const personnel::EmployeeFile cards(*session);
    const QStringList accounts
        = {QStringLiteral("27 1140 2004 0000 3002 0135 5387"), QStringLiteral("31-1020-1097-0000-1234-5678-9012")};
    QList<qint64> paid;
    for (const QVariantMap& row : db::rowsOf(session->store().exec(
             QStringLiteral("SELECT DISTINCT IDPRAC FROM SKLADP WHERE IDLISTA = 1 ORDER BY IDPRAC"))))
        paid << row.value(QStringLiteral("IDPRAC")).toLongLong();
    ASSERT_GE(paid.size(), 2);
    session->store().exec(QStringLiteral("UPDATE KartaP SET Narachun = 'N'"));
    for (int i = 0; i < 2; ++i) {
        QVariantMap card = cards.record(paid.at(i));
        card.insert(QStringLiteral("Rachunek"), accounts.at(i));
        card.insert(QStringLiteral("Narachun"), QStringLiteral("T"));
        cards.save(card);
    }
    ui.answers = {Answer::Yes};
    payroll::GenerationRequest request{1, QDate(2026, 1, 31)};
    request.compute = true;
    payroll::GenerujListe(*session, ui, request);

    const auto rows = payments::BankList(*session, 2026, 1).rows(1, QString());
    ASSERT_EQ(rows.size(), 2);
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("przelewy.pli"));
    payments::PreparedTransfers(*session).appendAndSend(rows, 2026, 1, QStringLiteral("Wynagrodzenie za 01/2026"),
        QDate(2026, 1, 31), file, {}, ui, payments::RepeatedTransfers::Refuse);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = written.readAll().split('\n');
    const QByteArray banks[] = {"11402004", "10201097"};
    const QByteArray digits[] = {"27114020040000300201355387", "31102010970000123456789012"};
    int found = 0;
    for (const QByteArray& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        EXPECT_TRUE(line.startsWith("110,20260131,")) << line.toStdString();
        EXPECT_TRUE(line.contains(",10901014,0,\"61109010140000071219812874\",\"")) << line.toStdString();
        EXPECT_TRUE(line.trimmed().endsWith(",\"\",\"\",\"51\"")) << line.toStdString();
        for (int i = 0; i < 2; ++i) {
            if (line.contains(QByteArray('"' + digits[i] + '"'))) {
                EXPECT_TRUE(line.contains(QByteArray(",0," + banks[i] + ",\"Wynagrodzenie za 01/2026|||\",")))
                    << line.toStdString();
                ++found;
            }
        }
    }
    EXPECT_EQ(found, 2);
}

}  // namespace
}  // namespace zelbor::test
