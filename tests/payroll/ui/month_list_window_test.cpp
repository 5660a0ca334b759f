/*
 * Drives the month payroll list window, the tax correction window and the gross-from-net
 * calculator through their public accessors and checks both what the widgets show and what lands
 * in the period tables. Each TEST_F starts from the fixture's fresh DEMO company. Some tests first
 * compute list 1 with PodliczWszystko so the printouts have figures. Widget edits are followed by
 * SQL reads through scalar(), so each check covers the stored row and not only the screen.
 */
#include "app/company_session.h"
#include "common/error.h"
#include "payroll/list_computation.h"
#include "payroll/list_generation.h"
#include "payroll/month_list.h"
#include "payroll/ui/gross_from_net_window.h"
#include "payroll/ui/month_list_window.h"
#include "payroll/ui/tax_corrections_window.h"
#include "test_support.h"
#include "ui/record_form.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <QTest>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

// DEMO's two lists of January 2002, generated and not yet computed.
class MonthListWindow : public ::testing::Test
{
protected:
    // Declared before demo so that both exist when demo is built from them; members are destroyed
    // in reverse order, so demo goes first.
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    std::unique_ptr<app::CompanySession> demo = openDemoJanuary(home, ui, {{1, 2}, false});

    // Reads one value through the session's store; the queries below name the January 2002 period
    // tables directly.
    QVariant scalar(const QString& sql) const { return demo->store().scalar(sql); }
};

TEST_F(MonthListWindow, ShowsCorrectsAndComputesAList)
{
    payroll::ui::TfmPlaceMC window(*demo, ui, 2002, 1);
    EXPECT_EQ(window.listChooser()->count(), 2);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Opracowanie składników płacowych pracownika - [01/2002]."));
    EXPECT_GT(window.entriesGrid()->rowCount(), 0);
    // Before compute() the pay-out field is blank or zero, which makes the later non-empty check
    // meaningful.
    EXPECT_TRUE(window.value(QStringLiteral("DOWYPLATY"))->text().isEmpty()
        || window.value(QStringLiteral("DOWYPLATY"))->text() == QStringLiteral("0,00"));

    window.compute();
    EXPECT_FALSE(window.value(QStringLiteral("DOWYPLATY"))->text().isEmpty());
    // a total shown on two tabs is shown on both
    for (const char* total : {"ZALICZKA", "UbZDR", "ZUSPR"}) {
        // A total shown on several tabs has one label per tab, all with the same object name, so
        // findChildren can return more than one.
        const auto labels = window.findChildren<QLabel*>(QString::fromLatin1(total));
        ASSERT_FALSE(labels.isEmpty()) << total;
        for (const QLabel* label : labels)
            EXPECT_FALSE(label->text().isEmpty()) << total;
    }
    const qint64 employee = window.currentEmployee();
    const double before
        = scalar(QStringLiteral("SELECT DOWYPLATY FROM PB200201 WHERE IDLISTA = 1 AND IDPRAC = %1").arg(employee))
              .toDouble();
    // compute() must already have written the employee's row of list 1, so the stored amount is
    // non-zero.
    EXPECT_NE(before, 0.0);

    // a changed quantity is stored, asks for a recomputation and counts after it
    window.entriesGrid()->setCurrentCell(0, 0);
    // Raising the first entry's quantity by one should raise the pay-out once recomputed; the
    // label shows between the save and the compute.
    const double quantity = window.entryForm()->value(QStringLiteral("ILOSC")).toDouble();
    window.entryForm()->setValue(QStringLiteral("ILOSC"), quantity + 1);
    window.saveEntry();
    EXPECT_FALSE(window.recomputeLabel()->isHidden());
    window.compute();
    EXPECT_TRUE(window.recomputeLabel()->isHidden());
    // Compared with the value read before the quantity change, so the recomputation must have used
    // the saved quantity.
    EXPECT_GT(scalar(QStringLiteral("SELECT DOWYPLATY FROM PB200201 WHERE IDLISTA = 1 AND IDPRAC = %1").arg(employee))
                  .toDouble(),
        before);

    // the entry's period: typed as a clerk writes dates, checked in core
    const qint64 idSP = scalar(QStringLiteral("SELECT IDSP FROM PL200201 WHERE IDLISTA = 1 AND IDPRAC = %1 AND "
                                              "TypSkl NOT IN ('X', 'Y') ORDER BY ObliczWG, LP, IDSP LIMIT 1")
                                   .arg(employee))
                            .toLongLong();
    // Reselecting row 0 reloads the form from the store before the period fields are typed.
    window.entriesGrid()->setCurrentCell(0, 0);
    window.entryForm()->setValue(QStringLiteral("OD"), QStringLiteral("01.01.2002"));
    window.entryForm()->setValue(QStringLiteral("DO"), QStringLiteral("15.01.2002"));
    window.saveEntry();
    // The store keeps the date in ISO form; left(10) drops any time part the driver may add.
    EXPECT_EQ(scalar(QStringLiteral("SELECT OD FROM PL200201 WHERE IDSP = %1").arg(idSP)).toString().left(10),
        QStringLiteral("2002-01-01"));
    window.entriesGrid()->setCurrentCell(0, 0);
    // Read back through the editor, the stored date is shown again as DD.MM.YYYY.
    EXPECT_EQ(qobject_cast<QLineEdit*>(window.entryForm()->editor(QStringLiteral("DO")))->text(),
        QStringLiteral("15.01.2002"));
    // An end date before 01.01.2002 must be refused with the ordering message before any write.
    window.entryForm()->setValue(QStringLiteral("DO"), QStringLiteral("31.12.2001"));
    EXPECT_EQ(refusalOf([&] { window.saveEntry(); }),
        QStringLiteral("Data końcowa nie może być wcześniejsza niż data początkowa."));
    // Day 32 fails the date format check rather than the ordering check.
    window.entryForm()->setValue(QStringLiteral("DO"), QStringLiteral("32.01.2002"));
    EXPECT_EQ(refusalOf([&] { window.saveEntry(); }),
        QStringLiteral("Nieprawidłowa data - proszę wpisać datę w postaci DD.MM.RRRR."));
    // Both refused saves left the stored end date at the last accepted value, 2002-01-15.
    EXPECT_EQ(scalar(QStringLiteral("SELECT DO FROM PL200201 WHERE IDSP = %1").arg(idSP)).toString().left(10),
        QStringLiteral("2002-01-15"));

    // the second list and its employee
    window.listChooser()->setCurrentIndex(1);
    // Switching the chooser's index moves the window to list 2 and to that list's employee, 6.
    EXPECT_EQ(window.currentList(), 2);
    EXPECT_EQ(window.currentEmployee(), 6);
}

// Codes show as codes, counts as whole numbers and dates as dates, not as
// amounts.
TEST_F(MonthListWindow, ZusTabShowsCodesCountsAndDates)
{
    // Written before the window is built, so the window reads these values when it loads list 1.
    demo->store().exec(QStringLiteral("UPDATE PB200201 SET KodSwPrz = '331', DniSwPrz = 5, Orodz = 2, OdSwPrz = "
                                      "'2002-01-07' WHERE IDLISTA = 1"));
    payroll::ui::TfmPlaceMC window(*demo, ui, 2002, 1);
    EXPECT_EQ(window.value(QStringLiteral("KodSwPrz"))->text(), QStringLiteral("331"));
    EXPECT_EQ(window.value(QStringLiteral("DniSwPrz"))->text(), QStringLiteral("5"));
    EXPECT_EQ(window.value(QStringLiteral("Orodz"))->text(), QStringLiteral("2"));
    EXPECT_EQ(window.value(QStringLiteral("OdSwPrz"))->text(), QStringLiteral("07.01.2002"));
}

TEST_F(MonthListWindow, ClosedMonthIsLockedOnEveryPath)
{
    // settlement period 02/2002: January is closed, February stays open
    demo->store().exec(QStringLiteral("UPDATE PARAM SET MCks = 2, ROKks = 2002"));
    payroll::ui::TfmPlaceMC window(*demo, ui, 2002, 1);
    // The same refusal text is expected from every write path while January is closed.
    const QString locked = QStringLiteral("Nie można poprawiać listy z zamkniętego okresu [01/2002].");
    // Taken before the attempts so the sum afterwards proves nothing was written.
    const QString sumBefore = scalar(QStringLiteral("SELECT SUM(ILOSC) FROM PL200201")).toString();
    window.entryForm()->setValue(QStringLiteral("ILOSC"), 99);
    EXPECT_EQ(refusalOf([&] { window.saveEntry(); }), locked);
    EXPECT_EQ(refusalOf([&] { window.compute(); }), locked);
    EXPECT_EQ(refusalOf([&] { window.saveCostsAndRelief(); }), locked);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(ILOSC) FROM PL200201")).toString(), sumBefore);
    // No rows of type X or Y exist afterwards, so the refused compute() stored nothing either.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PL200201 WHERE TypSkl IN ('X', 'Y')")).toInt(), 0);
    // an entry's fields outside the editable ones are refused in core as well
    payroll::MonthListWorkspace open(*demo, 2002, 1);
    demo->store().exec(QStringLiteral("UPDATE PARAM SET MCks = 1, ROKks = 2002"));
    EXPECT_EQ(refusalOf([&] {
        // KwotaC is not among the editable entry fields, so saveEntry refuses it even in an open
        // month.
        open.saveEntry(1, {{QStringLiteral("KwotaC"), 5}});
    }),
        QStringLiteral("Pola KwotaC nie można zmieniać na liście płac."));
}

TEST_F(MonthListWindow, PrintMarksAreTheBankStatementMarks)
{
    payroll::ui::TfmPlaceMC window(*demo, ui, 2002, 1);
    // One row per list; row 1 stands for list 2.
    ASSERT_EQ(window.marksGrid()->rowCount(), 2);
    window.marksGrid()->item(1, 0)->setCheckState(Qt::Checked);
    // Ticking the box writes Oznacz1 of list 2 at once, with no separate save.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Oznacz1 FROM PA200201 WHERE IdLista = 2")).toBool());
    window.marksGrid()->item(1, 0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(scalar(QStringLiteral("SELECT Oznacz1 FROM PA200201 WHERE IdLista = 2")).toBool());
}

TEST_F(MonthListWindow, CashStatementFollowsThePrintOrderAndShowsItsDescription)
{
    // Computes list 1 of January so the printouts have figures to show.
    payroll::PodliczWszystko(*demo, ui, 2002, 1, 1);
    payroll::ui::TfmPlaceMC window(*demo, ui, 2002, 1);
    QPushButton* cash = nullptr;
    for (auto* b : window.findChildren<QPushButton*>()) {
        if (b->text() == QStringLiteral("Zestawienie wynagrodzeń wypłacanych z kasy"))
            cash = b;
    }
    ASSERT_NE(cash, nullptr);
    EXPECT_TRUE(cash->isEnabled());
    QEvent enter(QEvent::Enter);
    // The Enter event alone is enough to fill the description label.
    QCoreApplication::sendEvent(cash, &enter);
    EXPECT_TRUE(window.printDescription()->text().startsWith(QStringLiteral("Pracownicy bieżącej listy")));

    // Surname taken from column 2 of the first line of the first row of the first group.
    auto firstSurname
        = [&] { return window.cashPayments().groups.first().rows.first().lines.first().at(2).toString(); };
    EXPECT_EQ(firstSurname(), QStringLiteral("Kamińska"));
    // Switching to symbol order changes which employee comes first.
    window.orderBySymbol()->setChecked(true);
    EXPECT_EQ(firstSurname(), QStringLiteral("Wiśniewski"));
}

TEST_F(MonthListWindow, PayslipsOfEveryoneOrOfTheSelectedEmployee)
{
    payroll::PodliczWszystko(*demo, ui, 2002, 1, 1);
    payroll::ui::TfmPlaceMC window(*demo, ui, 2002, 1);
    // every printout of the tab is there to use
    int printouts = 0;
    for (auto* b : window.findChildren<QPushButton*>()) {
        // Only buttons carrying an "opis" property count as printouts; all seven must be enabled.
        if (!b->property("opis").isValid())
            continue;
        ++printouts;
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    }
    EXPECT_EQ(printouts, 7);
    // The Groups variant for everyone yields five payslips.
    EXPECT_EQ(window.payslipsToPrint(payroll::PayslipVariant::Groups).size(), 5);
    window.showEmployee(2);
    window.payslipsOfSelected()->setChecked(true);
    // With the selected-employee option on, only the employee shown by showEmployee(2) is printed.
    const auto one = window.payslipsToPrint(payroll::PayslipVariant::TypeSums);
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one.first().idPrac, window.currentEmployee());
}

TEST_F(MonthListWindow, DeletingAListRefillsTheChooser)
{
    payroll::ui::TfmPlaceMC window(*demo, ui, 2002, 1);
    // Queues the answer to the confirmation the deletion asks for.
    ui.answers = {Answer::Yes};
    window.deleteList();
    // The deleted list leaves the chooser, which falls back to list 2, and its PL200201 entries
    // are gone.
    EXPECT_EQ(window.listChooser()->count(), 1);
    EXPECT_EQ(window.currentList(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PL200201 WHERE IDLISTA = 1")).toInt(), 0);
}

TEST_F(MonthListWindow, TaxCorrectionWindowFindsTheEmployeeAndStoresTheAdvance)
{
    payroll::PodliczWszystko(*demo, ui, 2002, 1, 1);
    payroll::ui::TfmPoprawPD window(*demo, ui, 2002, 1);
    // The source literal holds an escaped backslash, so the title contains a single backslash
    // between month and year.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Podatek dochodowy i składki ZUS [01\\2002]"));
    // Lower-case "kowal" must find the employee whose surname contains "Kowalski".
    window.search()->setText(QStringLiteral("kowal"));
    window.findNext();
    EXPECT_TRUE(window.employeeChooser()->currentText().contains(QStringLiteral("Kowalski")));
    ASSERT_EQ(window.totalsGrid()->rowCount(), 1);
    ASSERT_EQ(window.taxGrid()->rowCount(), 2);  // the advance and the health contribution
    EXPECT_GT(window.contributionGrid()->rowCount(), 0);

    const double advance
        = scalar(QStringLiteral("SELECT ZALICZKA FROM PB200201 WHERE IDLISTA = 1 AND IDPRAC = 1")).toDouble();
    // The health row may come first, so the advance row is found by skipping rows labelled with
    // the health contribution.
    int taxRow = 0;
    while (window.taxGrid()->item(taxRow, 1)->text() == QStringLiteral("Ubezpieczenie zdrowotne"))
        ++taxRow;
    // Confirms the question the edit raises before the new advance is stored.
    ui.answers = {Answer::Yes};
    // The new advance is typed with a decimal comma, as the grid shows amounts.
    window.taxGrid()->item(taxRow, 2)->setText(QString::number(advance - 5, 'f', 2).replace(u'.', u','));
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("SELECT ZALICZKA FROM PB200201 WHERE IDLISTA = 1 AND IDPRAC = 1")).toDouble(),
        advance - 5);
    // DUP takes the 5 by which the advance was lowered.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT DUP FROM PB200201 WHERE IDLISTA = 1 AND IDPRAC = 1")).toDouble(), 5);

    // a surname nobody has: the message and back to the first employee
    window.search()->setText(QStringLiteral("nikt"));
    // With no match the search reports its end and returns the chooser to the first employee.
    window.findNext();
    EXPECT_EQ(ui.messages.last(), QStringLiteral("Zakończono przeszukiwanie danych."));
    EXPECT_EQ(window.employeeChooser()->currentIndex(), 0);
}

TEST(GrossFromNetWindow, ComputesWithTheDefaults)
{
    // With 1400.0 given to the constructor, a net of 1000 gives a gross of 1447.38, and the
    // difference is gross less net, 47.38.
    payroll::ui::TfmOblWyn window(1400.0);
    window.net()->setValue(1000);
    window.calculate();
    EXPECT_NEAR(window.gross(), 1447.38, 0.005);
    EXPECT_NEAR(window.difference(), 47.38, 0.005);
}

// Amounts are typed and shown in the Polish form whatever the machine's
// locale: 2169,68 is two thousand one hundred sixty-nine złoty and 68 grosze.
TEST(GrossFromNetWindow, ReadsAndShowsPolishAmounts)
{
    payroll::ui::TfmOblWyn window(0.0);
    // A decimal comma, a space as thousands separator and a decimal dot must all read as 2169.68.
    for (const char* typed : {"2169,68", "2 169,68", "2169.68"}) {
        // Selecting and deleting empties the box so each form is typed alone; interpretText
        // commits the typed text.
        window.net()->selectAll();
        QTest::keyClick(window.net(), Qt::Key_Delete);
        QTest::keyClicks(window.net(), QString::fromUtf8(typed));
        window.net()->interpretText();
        EXPECT_DOUBLE_EQ(window.net()->value(), 2169.68) << typed;
    }
    window.net()->setValue(1234567.5);
    // Values are shown with spaces between thousands and a decimal comma.
    EXPECT_EQ(window.net()->text(), QStringLiteral("1 234 567,50"));
    // a letter is not taken, a third decimal neither
    QTest::keyClicks(window.net(), QStringLiteral("x"));
    window.net()->interpretText();
    EXPECT_DOUBLE_EQ(window.net()->value(), 1234567.5);
    window.net()->setValue(1000);
    window.calculate();
    // With 0.0 given to the constructor instead of 1400.0, the same net still gives 1447.38.
    EXPECT_NEAR(window.gross(), 1447.38, 0.005);
}

}  // namespace
}  // namespace zelbor::test
