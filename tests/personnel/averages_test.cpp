/*
 * Checks averages of pay. A rule in SRZASADY names a span of months, a per-month formula, and a
 * formula whose result goes to a card field. The fixture writes Kowalski's pay rows, a partial
 * working-day calendar and one rule. Each test then builds personnel::Averages, or the two windows
 * over it, and reads back three things: the positions per employee and month, the averages Oblicz
 * returns, and the StawH field of the card. Every expected value is traced by hand from the
 * fixture's amounts and working days.
 */
#include "app/company_session.h"
#include "app/ui/ui_fixture.h"
#include "db/store.h"
#include "db/table_creator.h"
#include "personnel/averages.h"
#include "personnel/ui/averages_window.h"
#include "personnel/ui/employee_card_window.h"
#include "test_support.h"

#include <QComboBox>
#include <QLabel>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

// Kowalski's pay in two year tables: September 1999 to April 2000, with
// January's and March's working days, March missing from the calendar.
class Averages : public ::testing::Test
{
protected:
    // The members below are built before this body runs, so demo is already open here. SRZASADY is
    // cleared only after Averages has been constructed, because that construction makes the
    // averages' tables.
    Averages()
    {
        auto& store = demo->store();
        db::TworzTabelePR(store, QStringLiteral("1999"));
        db::TworzTabelePR(store, QStringLiteral("2000"));
        // Each tuple holds year, month, the SG1 amount and DNI. September 1999 and April 2000 lie
        // outside the rule's span, and December and February have no row, so only four months give
        // positions.
        const std::tuple<int, int, double, double> months[] = {{1999, 9, 999, 0}, {1999, 10, 1000, 2},
            {1999, 11, 1100, 0}, {2000, 1, 1200, 1}, {2000, 3, 1300, 0}, {2000, 4, 1400, 0}};
        for (const auto& [year, month, amount, days] : months) {
            store.insert(QStringLiteral("PR%1").arg(year),
                {{QStringLiteral("IDPRAC"), 1}, {QStringLiteral("IDLISTA"), 1}, {QStringLiteral("ROKks"), year},
                    {QStringLiteral("MCks"), month}, {QStringLiteral("SG1"), amount}, {QStringLiteral("DNI"), days}});
        }
        personnel::Averages create(*demo, ui);  // the tables of the averages
        store.exec(QStringLiteral("DELETE FROM SRZASADY"));  // this fixture's rule alone
        // Only October, November and January get working days. The expected R of each position
        // equals these, not the DNI stored in the pay row: October has DNI 2 but R 21.
        store.exec(QStringLiteral("INSERT INTO DNIROB (ROK, MC, DniR1, DniR2) VALUES (1999, 10, 21, 21), "
                                  "(1999, 11, 20, 20), (2000, 1, 21, 21)"));
        // Every card starts at 5, so a card the computation writes can be told from one it leaves
        // alone.
        store.exec(QStringLiteral("UPDATE KartaP SET StawH = 5"));
        // The rule covers six months from October 1999 to March 2000. Each month's result is S/R,
        // and the employee's result from W/I is written into StawH.
        ruleId = store.insert(QStringLiteral("SRZASADY"),
            {{QStringLiteral("Opis"), QStringLiteral("Średnia dzienna")},
                {QStringLiteral("Wzor"), QStringLiteral("S/R")}, {QStringLiteral("IleMC"), 6},
                {QStringLiteral("OdMC"), 10}, {QStringLiteral("OdRok"), 1999}, {QStringLiteral("DoMC"), 3},
                {QStringLiteral("DoRok"), 2000}, {QStringLiteral("WzorKP"), QStringLiteral("W/I")},
                {QStringLiteral("PoleKP"), QStringLiteral("StawH")}});
    }

    double stawH(qint64 idPrac) const
    {
        return demo->store().scalar(QStringLiteral("SELECT StawH FROM KartaP WHERE IDPrac = ?"), {idPrac}).toDouble();
    }

    // Declared before demo, which is initialised from it; members are built in declaration order.
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    std::unique_ptr<app::CompanySession> demo = openCompany(home);
    qint64 ruleId = 0;
};

// October to March over two tables, ascending; a month not in the calendar
// gives R = 0 and its S/R gives 0; the average is over the months found.
TEST_F(Averages, TwoYearsAscendingAndTheEmployeesField)
{
    personnel::Averages averages(*demo, ui);
    // Oblicz returns averages keyed by employee id. positions lists one employee's months in
    // ascending order, across both year tables.
    const auto results = averages.Oblicz(ruleId);
    const auto positions = averages.positions(ruleId, 1);
    ASSERT_EQ(positions.size(), 4);
    // Traced: October is 1000 / 21 = 47.619, giving 47.62. November is 1100 / 20 = 55. January is
    // 1200 / 21 = 57.142, giving 57.14. March has no working days and gives 0.
    const std::tuple<int, int, double, double> expected[]
        = {{1999, 10, 21, 47.62}, {1999, 11, 20, 55.0}, {2000, 1, 21, 57.14}, {2000, 3, 0, 0.0}};
    for (int i = 0; i < 4; ++i) {
        const auto& [year, month, days, result] = expected[i];
        EXPECT_EQ(positions[i].value(QStringLiteral("Rok")).toInt(), year);
        EXPECT_EQ(positions[i].value(QStringLiteral("Mc")).toInt(), month);
        EXPECT_EQ(positions[i].value(QStringLiteral("R")).toDouble(), days);
        EXPECT_DOUBLE_EQ(positions[i].value(QStringLiteral("Wynik")).toDouble(), result) << i;
    }
    EXPECT_DOUBLE_EQ(results.value(1), 39.94);  // (47.62 + 55 + 57.14 + 0) / 4
    EXPECT_DOUBLE_EQ(stawH(1), 39.94);
    // Employee 2 has no pay row inserted, so it has no positions, and its StawH of 5 is
    // overwritten with 0.
    EXPECT_TRUE(averages.positions(ruleId, 2).isEmpty());
    EXPECT_DOUBLE_EQ(stawH(2), 0.0);  // nothing paid in the span

    // a hand correction recomputes the month, the others as they were, and the field
    const qint64 november = positions[1].value(QStringLiteral("IDZasadaPr")).toLongLong();
    // The Polish-formatted 2 100,00 is read as 2100. November becomes 2100 / 20 = 105, and the
    // average becomes (47.62 + 105 + 57.14 + 0) / 4 = 52.44, which is written to the card at once.
    EXPECT_DOUBLE_EQ(
        averages.savePosition(ruleId, 1, november, {{QStringLiteral("S"), QStringLiteral("2 100,00")}}), 52.44);
    EXPECT_DOUBLE_EQ(averages.positions(ruleId, 1)[1].value(QStringLiteral("Wynik")).toDouble(), 105.0);
    EXPECT_DOUBLE_EQ(averages.positions(ruleId, 1)[0].value(QStringLiteral("Wynik")).toDouble(), 47.62);
    EXPECT_DOUBLE_EQ(stawH(1), 52.44);
    // Unreadable text is refused, and the card keeps the previous average.
    EXPECT_EQ(refusalOf([&] {
        averages.savePosition(ruleId, 1, november, {{QStringLiteral("S"), QStringLiteral("dużo")}});
    }).isEmpty(),
        false);
    EXPECT_DOUBLE_EQ(stawH(1), 52.44);
}

TEST_F(Averages, FewerMonthsNoFieldAndBadRules)
{
    personnel::Averages averages(*demo, ui);
    // With IleMC 2 only the first two months of the span are taken. With PoleKP emptied, Oblicz
    // returns no averages and writes no card.
    demo->store().exec(QStringLiteral("UPDATE SRZASADY SET IleMC = 2, PoleKP = NULL"));
    EXPECT_TRUE(averages.Oblicz(ruleId).isEmpty());
    const auto positions = averages.positions(ruleId, 1);
    ASSERT_EQ(positions.size(), 2);  // the first two months of the span
    EXPECT_EQ(positions[1].value(QStringLiteral("Mc")).toInt(), 11);
    EXPECT_DOUBLE_EQ(stawH(1), 5.0);  // no field named: the cards stay

    // Each bad rule is refused with its own message.
    demo->store().exec(QStringLiteral("UPDATE SRZASADY SET PoleKP = 'Nieistniejace'"));
    EXPECT_EQ(refusalOf([&] { averages.Oblicz(ruleId); }), QStringLiteral("W kartotece nie ma pola Nieistniejace."));
    demo->store().exec(QStringLiteral("UPDATE SRZASADY SET PoleKP = NULL, PoleG = 'G13'"));
    EXPECT_EQ(refusalOf([&] { averages.Oblicz(ruleId); }), QStringLiteral("Nieznana grupa składników: G13."));
    // A span starting in 1998 needs a PR1998 table, which the fixture never creates.
    demo->store().exec(QStringLiteral("UPDATE SRZASADY SET PoleG = NULL, OdRok = 1998, DoRok = 1999"));
    EXPECT_EQ(refusalOf([&] { averages.Oblicz(ruleId); }),
        QStringLiteral("Brak tabeli wynagrodzeń z 1998 roku.\nProszę wybrać prawidłowy rok i spróbować jeszcze raz."));
    EXPECT_EQ(averages.positions(ruleId, 1).size(), 2);  // the refused run changed nothing
}

// TfmOblSR saves only what was edited and computes; TfmOblSR2 corrects a
// position in place and shows the employee's new value.
TEST_F(Averages, WindowsEditComputeAndCorrect)
{
    // The window starts with the one rule the fixture left in SRZASADY.
    personnel::ui::TfmOblSR window(*demo, ui);
    ASSERT_EQ(window.rule()->count(), 1);
    // Only IleMC is edited, so the stored row keeps WzorKP as W/I.
    window.edit(QStringLiteral("IleMC"), QStringLiteral("2"));
    ASSERT_TRUE(window.post());
    EXPECT_EQ(demo->store().scalar(QStringLiteral("SELECT IleMC || ' ' || WzorKP FROM SRZASADY")).toString(),
        QStringLiteral("2 W/I"));
    // An unreadable number makes post fail and leaves the stored 2.
    window.edit(QStringLiteral("IleMC"), QStringLiteral("dwa"));
    EXPECT_FALSE(window.post());
    EXPECT_EQ(demo->store().scalar(QStringLiteral("SELECT IleMC FROM SRZASADY")).toInt(), 2);
    // A second rule is added, so showRule(0) has to pick among two.
    window.newRule();
    window.edit(QStringLiteral("Opis"), QStringLiteral("Zła"));
    window.edit(QStringLiteral("PoleKP"), QStringLiteral("StawH"));
    ASSERT_TRUE(window.post());
    EXPECT_EQ(window.rule()->count(), 2);
    window.showRule(0);
    // With IleMC now 2, only October and November count.
    window.compute();
    EXPECT_DOUBLE_EQ(stawH(1), 51.31);  // (47.62 + 55) / 2

    personnel::ui::TfmOblSR2 corrections(*demo, ui, ruleId, 1);
    // The corrections window lists employee 1's positions for the rule, and its label shows the
    // field in Polish format.
    ASSERT_EQ(corrections.grid()->rowCount(), 2);
    EXPECT_EQ(corrections.fieldValue()->text(), QStringLiteral("51,31"));
    // Editing the S cell of the November row recomputes that row's Wynik as 105,00. The field
    // becomes (47.62 + 105) / 2 = 76.31 and is stored straight to the card.
    corrections.grid()->item(1, 0)->setText(QStringLiteral("2 100"));
    EXPECT_EQ(corrections.grid()->item(1, 3)->text(), QStringLiteral("105,00"));
    EXPECT_EQ(corrections.fieldValue()->text(), QStringLiteral("76,31"));
    EXPECT_DOUBLE_EQ(stawH(1), 76.31);

    // the card's "Średnie" opens the employee's positions
    personnel::ui::TfmKart card(*demo, ui);
    card.goToEmployee(1);
    // The averages window opens modally. The driver reads its employee box when it appears.
    ModalDriver driver;
    qint64 shown = 0;
    driver.onModal = [&](QWidget* w) {
        if (auto* averages = qobject_cast<personnel::ui::TfmOblSR2*>(w))
            shown = averages->employee()->currentData().toLongLong();
    };
    card.showAverages();
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace zelbor::test
