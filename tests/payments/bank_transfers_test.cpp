#include "app/company_session.h"
#include "common/amount_in_words.h"
#include "db/store.h"
#include "payments/bank_list.h"
#include "payments/bank_printouts.h"
#include "payments/prepared_transfers.h"
#include "payroll/list_computation.h"
#include "payroll/list_generation.h"
#include "test_support.h"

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

    const db::Store& store() const { return demo->store(); }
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
    transfers.append(rows, QStringLiteral("Wynagrodzenie za 01/2002"), QDate(2002, 1, 31));
    const QString file = out.filePath(QStringLiteral("przelewy.pl1"));
    EXPECT_EQ(refusalOf([&] { transfers.send(file, {}); }),
        QStringLiteral("Niekompletne dane na wskazanym przelewie. Proszę uzupełnić."));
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
    EXPECT_EQ(transfers.append(rows, QStringLiteral("Wynagrodzenie za 01/2002"), QDate(2002, 1, 31)), 4);
    const auto byDate = transfers.summaryByDate();
    ASSERT_EQ(byDate.size(), 1);
    EXPECT_EQ(byDate.first().count, 4);
    EXPECT_NEAR(byDate.first().sum, transfers.totals().sum, 1e-9);

    const QString file = out.filePath(QStringLiteral("przelewy_2002_01.pl1"));
    EXPECT_EQ(transfers.send(file, {}), 4);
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

TEST_F(BankTransfers, AFailedWriteKeepsEveryTransferAndLeavesNoFile)
{
    const auto rows = payments::BankList(*demo, 2002, 1).rows(std::nullopt, QString());
    const payments::PreparedTransfers transfers(*demo);
    transfers.append(rows, QStringLiteral("Wynagrodzenie"), QDate(2002, 1, 31));

    // a folder that does not exist
    EXPECT_NE(refusalOf([&] { transfers.send(out.filePath(QStringLiteral("brak/plik.pl1")), {}); }),
        QStringLiteral("<accepted>"));
    // the log refusing its third row, after two records were written
    store().exec(QStringLiteral("CREATE TRIGGER awaria BEFORE INSERT ON PREMIT WHEN (SELECT COUNT(*) FROM PREMIT) >= 2 "
                                "BEGIN SELECT RAISE(ABORT, 'awaria'); END"));
    const QString file = out.filePath(QStringLiteral("plik.pl1"));
    EXPECT_NE(refusalOf([&] { transfers.send(file, {}); }), QStringLiteral("<accepted>"));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), 0);  // no temporary file left either
    EXPECT_EQ(transfers.totals().count, 4);
    EXPECT_EQ(store().scalar(QStringLiteral("SELECT COUNT(*) FROM PREMIT")).toInt(), 0);
}

}  // namespace
}  // namespace zelbor::test
