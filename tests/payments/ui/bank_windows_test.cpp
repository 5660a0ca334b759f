/*
 * Checks the bank statement window (TfmRaporty) and the prepared-transfers window (TfmPrzelewy) on
 * DEMO's computed January 2002 lists, through their widgets and public methods. Each test gets its
 * own program directory, a ScriptedInteraction that records messages and hands out queued answers,
 * and an open session. TfmRaporty is used first because its prepareElectronicTransfers fills what
 * TfmPrzelewy then loads, edits, withdraws and writes to a file. Answers a window will ask for
 * must be queued before the call that asks.
 */
#include "app/company_session.h"
#include "db/store.h"
#include "payments/ui/bank_statement_window.h"
#include "payments/ui/prepared_transfers_window.h"
#include "payroll/list_computation.h"
#include "payroll/list_generation.h"
#include "test_support.h"
#include "ui/record_form.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

// DEMO's two lists of January 2002, computed, both marked for printing.
class BankWindows : public ::testing::Test
{
protected:
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    // Member order matters: home and ui are declared above this line, so both are built before
    // openDemoJanuary uses them.
    std::unique_ptr<app::CompanySession> demo = openDemoJanuary(home, ui, {{1, 2}, true, true});
};

TEST_F(BankWindows, BankWindowFollowsTheListAndBankChoices)
{
    payments::ui::TfmRaporty window(*demo, ui, 2002, 1, payroll::PrintOrder::Name);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Wydruk zestawienia dla banku"));
    EXPECT_EQ(window.title()->text(), QStringLiteral("Wynagrodzenie za 01/2002"));
    EXPECT_EQ(window.listChooser()->itemText(0), QStringLiteral("<listy oznaczone do wydruku>"));
    // The chooser's first item stands for all lists marked for printing, so the grid starts with
    // the rows of both lists, four in all.
    EXPECT_EQ(window.grid()->rowCount(), 4);

    // findData(1) picks the item whose data is list 1, and the grid narrows to that list's three
    // rows.
    window.listChooser()->setCurrentIndex(window.listChooser()->findData(1));
    EXPECT_EQ(window.grid()->rowCount(), 3);
    // The bank chooser is rebuilt for the chosen list.
    EXPECT_EQ(window.bankChooser()->count(), 4);  // "<wszystkie banki>" and the three banks of the list
    // Index 0 is the all-banks entry, so index 1 is the first real bank, which has one row.
    window.bankChooser()->setCurrentIndex(1);
    EXPECT_EQ(window.grid()->rowCount(), 1);

    // The statement's last header line names the bank shown in the chooser.
    EXPECT_EQ(window.statement().headerLines.last(), QStringLiteral("BANK: ") + window.bankChooser()->currentText());
    EXPECT_EQ(window.orders(false, false).pages.size(), 1);
    // Back on all banks, the orders run to three pages and three electronic transfers are
    // prepared.
    window.bankChooser()->setCurrentIndex(0);
    EXPECT_EQ(window.orders(true, true).pages.size(), 3);
    EXPECT_EQ(window.prepareElectronicTransfers(), 3);
}

TEST_F(BankWindows, PreparedTransfersAreEditedAndWrittenToTheFile)
{
    // The temporary window only prepares the transfers; TfmPrzelewy then reads them from the
    // session.
    payments::ui::TfmRaporty(*demo, ui, 2002, 1, payroll::PrintOrder::Name).prepareElectronicTransfers();
    payments::ui::TfmPrzelewy window(*demo, ui);
    EXPECT_EQ(window.grid()->rowCount(), 4);
    EXPECT_EQ(window.countLabel()->text(), QStringLiteral("4 poz."));
    EXPECT_TRUE(window.sumLabel()->text().endsWith(QStringLiteral(" PLN")));
    EXPECT_EQ(window.summaryGrid()->rowCount(), 1);

    // a new transfer, typed in and saved
    window.addTransfer();
    EXPECT_EQ(window.grid()->rowCount(), 5);
    window.editor()->setValue(QStringLiteral("KlNazwa"), QStringLiteral("Urząd Skarbowy"));
    window.editor()->setValue(QStringLiteral("Saldo"), 12.5);
    // saveChanges writes the typed row to PRGOT, where the query below finds it by name.
    window.saveChanges();
    EXPECT_EQ(
        demo->store().scalar(QStringLiteral("SELECT Saldo FROM PRGOT WHERE KlNazwa = 'Urząd Skarbowy'")).toDouble(),
        12.5);

    // it has no account: the file is refused and the transfer shown
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("przelewy.pl1"));
    // A transfer without an account number makes sendTo return false before the file exists. It
    // also names the employee in a message and moves the grid's current row onto that transfer, so
    // the withdraw that follows removes it.
    EXPECT_FALSE(window.sendTo(file));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(ui.messages.last().contains(QStringLiteral("Brak numeru rachunku pracownika Urząd Skarbowy")))
        << ui.messages.last().toStdString();
    EXPECT_EQ(window.grid()->item(window.grid()->currentRow(), 1)->text(), QStringLiteral("Urząd Skarbowy"));

    window.withdraw();
    EXPECT_EQ(window.grid()->rowCount(), 4);
    EXPECT_TRUE(window.sendTo(file));
    EXPECT_TRUE(QFile::exists(file));
    // A successful send empties the grid and the count label.
    EXPECT_EQ(window.grid()->rowCount(), 0);
    EXPECT_EQ(window.countLabel()->text(), QStringLiteral("0 poz."));
}

TEST_F(BankWindows, WithdrawingAllAsksFirst)
{
    payments::ui::TfmRaporty(*demo, ui, 2002, 1, payroll::PrintOrder::Name).prepareElectronicTransfers();
    payments::ui::TfmPrzelewy window(*demo, ui);
    // The first withdrawAll gets No and keeps all four rows; only the later Yes clears them.
    ui.answers = {Answer::No};
    window.withdrawAll();
    EXPECT_EQ(window.grid()->rowCount(), 4);
    ui.answers = {Answer::Yes};
    window.withdrawAll();
    EXPECT_EQ(window.grid()->rowCount(), 0);
}

}  // namespace
}  // namespace zelbor::test
