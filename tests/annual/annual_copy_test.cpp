/*
 * Tests the annual copy, which moves a computed month into the year tables and the loan fund, and
 * updates each employee's year-to-date figures in KartaP. taxScaleRate's choice of bracket is
 * tested too. The year tables are ROK, SK, PR and PS for each year, and the loan fund is KasaPR.
 * The fixture either computes DEMO's January through GenerujListe and PodliczWszystko, or builds a
 * month by hand with addList; copy then runs AnnualCopy for one month. The tests cover repeated
 * copies, lists declared in the following year, the year-to-date choice, a missing card, the
 * loan-fund-only run, the settlement period, rollback after a failing step, another session's
 * write lock and the refusals.
 */
#include "annual/annual_copy.h"
#include "app/company_session.h"
#include "db/store.h"
#include "db/table_creator.h"
#include "payroll/list_computation.h"
#include "payroll/list_generation.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

using annual::YearToDate;

TEST(TaxScaleRate, PicksTheBracketOfTheYearsIncome)
{
    // prog holds the five thresholds and proc the five rates, in the same order.
    annual::TaxScale scale;
    const double prog[] = {37024, 74048, 148096, 200000, 300000};
    const double proc[] = {0.19, 0.30, 0.40, 0.45, 0.50};
    std::copy(std::begin(prog), std::end(prog), scale.prog);
    std::copy(std::begin(proc), std::end(proc), scale.proc);
    struct Case {
        std::optional<double> income;
        bool joint;
        double rate;
    };
    // For a single person, income up to and including a threshold stays in that bracket: 37024
    // gives 0.19 and 37024.01 gives 0.30. No income counts as the lowest bracket. The joint cases
    // expect their own boundaries, for example 74048 still giving 0.19.
    const Case cases[] = {
        {std::nullopt, false, 0.19},
        {0, false, 0.19},
        {37024, false, 0.19},
        {37024.01, false, 0.30},
        {74048, false, 0.30},
        {148096.01, false, 0.45},
        {300000, false, 0.50},
        {300000.01, false, 0.50},  // above the fifth threshold: the highest rate
        {std::nullopt, true, 0.19},
        {74048, true, 0.19},
        {74048.01, true, 0.30},
        {148096, true, 0.30},
        {300000, true, 0.45},
        {300000.01, true, 0.50},
    };
    for (const Case& c : cases) {
        // A missing income prints as -1 in the failure message.
        EXPECT_DOUBLE_EQ(annual::taxScaleRate(scale, c.income, c.joint), c.rate)
            << c.income.value_or(-1) << (c.joint ? " joint" : "");
    }
}

class AnnualCopyTest : public ::testing::Test
{
protected:
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    std::unique_ptr<app::CompanySession> demo = openCompany(home);

    db::Store& store() const { return demo->store(); }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) const { return store().scalar(sql, params); }
    int count(const QString& table) const
    {
        // Returns -1 for a table that does not exist, so the tests can tell a year table that was
        // never created from an empty one.
        return store().tableExists(table) ? scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt() : -1;
    }

    // DEMO's two lists of January 2002 generated and computed: list 1 of
    // employment contracts, list 2 of civil contracts.
    void computeJanuary()
    {
        // The scripted answers, No then Yes, are set again before each list is generated and
        // computed.
        for (qint64 list : {1, 2}) {
            ui.answers = {Answer::No, Answer::Yes};
            payroll::GenerujListe(*demo, ui, {list, QDate(2002, 1, 31)});
            payroll::PodliczWszystko(*demo, ui, 2002, 1, list);
        }
    }

    void copy(int year, int month, YearToDate ytd = YearToDate::WithMonth)
    {
        // The AnnualCopy constructor can refuse, as the last test shows. run does the copy in the
        // chosen year-to-date mode.
        annual::AnnualCopy(*demo, ui, year, month).run(ytd);
    }

    // A month's tables with one list of the given periods; its employees
    // each get a totals row and a base-pay entry.
    void addList(int year, int month, qint64 list, std::pair<int, int> wagePeriod, std::pair<int, int> declared,
        const QList<std::pair<qint64, double>>& incomes)
    {
        // Creates the month's tables first. The suffix is the year followed by the zero-padded
        // month, so 2001 and 12 give "200112".
        db::TworzTabeleMC(store(), year, month);
        const QString suffix = QStringLiteral("%1%2").arg(year).arg(month, 2, 10, QLatin1Char('0'));
        // The PA header row carries the list's wage period (MCkoszt, ROKkoszt) and its declared
        // period (MCpl, ROKpl).
        store().insert(QStringLiteral("PA") + suffix,
            {{"IdLista", list}, {"Nazwa", "Lista"}, {"MCkoszt", wagePeriod.first}, {"ROKkoszt", wagePeriod.second},
                {"MCpl", declared.first}, {"ROKpl", declared.second}});
        // Each employee gets a PB totals row whose ZALICZKA is a tenth of the income, and one PL
        // entry of component 1 with the same periods.
        for (const auto& [idPrac, income] : incomes) {
            store().insert(QStringLiteral("PB") + suffix,
                {{"IDLISTA", list}, {"IDPRAC", idPrac}, {"BRUTTO", income}, {"PODSTAWA", income}, {"DOCHOP", income},
                    {"ZALICZKA", income / 10}, {"PodstFE", income}, {"ZUSPR", 0}, {"DOWYPLATY", income}});
            store().insert(QStringLiteral("PL") + suffix,
                {{"IDLISTA", list}, {"IDPRAC", idPrac}, {"IDSKLADNIK", 1}, {"ObliczWG", "A"}, {"TypSkl", "Z"},
                    {"KwotaC", income}, {"MCkoszt", wagePeriod.first}, {"ROKkoszt", wagePeriod.second},
                    {"MCpl", declared.first}, {"ROKpl", declared.second}, {"Pracownik", true}});
        }
    }

    double card(const char* field, qint64 idPrac) const
    {
        // Reads one column of the employee's KartaP row as a number.
        return scalar(QStringLiteral("SELECT %1 FROM KartaP WHERE IDPrac = ?").arg(field), {idPrac}).toDouble();
    }
};

TEST_F(AnnualCopyTest, CopiesTheMonthOnceAndSpreadsItIntoTheYearTables)
{
    computeJanuary();
    copy(2002, 1);
    copy(2002, 1);  // a second run replaces the month's rows

    // After two runs the year tables still match the month's row counts, so the second run
    // replaced the rows rather than adding to them.
    EXPECT_EQ(count("ROK2002"), count("PB200201"));
    EXPECT_EQ(count("SK2002"), count("PL200201"));
    // PR holds one row for each distinct pair of list and employee in PL.
    EXPECT_EQ(count("PR2002"), scalar("SELECT COUNT(*) FROM (SELECT DISTINCT IDLISTA, IDPRAC FROM PL200201)").toInt());
    EXPECT_EQ(count("PS2002"), 1);  // Wójcik's sick pay
    EXPECT_EQ(count("KasaPR"), 2);  // Nowak's contribution and repayment
    EXPECT_EQ(scalar("SELECT Splata FROM KasaPR WHERE IDSkladnik = 15").toDouble(), 150);

    // Kowalski on the employment list: wage types, tax, contributions, groups, OS totals
    auto pr = [&](const char* column, qint64 list = 1, qint64 idPrac = 1) {
        return scalar(
            QStringLiteral("SELECT %1 FROM PR2002 WHERE IDLISTA = ? AND IDPRAC = ?").arg(column), {list, idPrac});
    };
    // Kowalski's WynZW 4500 and WynDOD 2040 add up to P1 6540, the same figure that fills
    // PodstFERrok on his card.
    EXPECT_DOUBLE_EQ(pr("WynZW").toDouble(), 4500);
    EXPECT_DOUBLE_EQ(pr("WynDOD").toDouble(), 2040);
    EXPECT_DOUBLE_EQ(pr("FePR").toDouble(), 638.3);
    EXPECT_DOUBLE_EQ(pr("SG1").toDouble(), 4500);
    EXPECT_DOUBLE_EQ(pr("P1").toDouble(), 6540);
    // BruttoOS is expected to equal PB's PODSTAWA plus ZUSPR for the same list and employee.
    const double podstawa = scalar("SELECT PODSTAWA + ZUSPR FROM PB200201 WHERE IDLISTA = 1 AND IDPRAC = 1").toDouble();
    EXPECT_DOUBLE_EQ(pr("BruttoOS").toDouble(), podstawa);
    EXPECT_DOUBLE_EQ(pr("ZaliczkaOS").toDouble(), 535.5);
    EXPECT_TRUE(pr("BruttoBO").isNull());
    // the civil-contract list fills the BO half only
    const qint64 civil = scalar("SELECT IDPRAC FROM PB200201 WHERE IDLISTA = 2 LIMIT 1").toLongLong();
    // An employee on the civil list fills BruttoBO and leaves BruttoOS null.
    EXPECT_GT(pr("BruttoBO", 2, civil).toDouble(), 0);
    EXPECT_TRUE(pr("BruttoOS", 2, civil).isNull());

    // the card's year-to-date figures and the settlement period
    EXPECT_DOUBLE_EQ(card("DochodyRok", 1), 5214);
    // With January the only month, ZaliczkaRok equals ZaliczkaOS, 535.5, and the rate is the
    // lowest bracket. Srednia1 and Srednia2 read 1 and 2002, matching the settlement period.
    EXPECT_DOUBLE_EQ(card("ZaliczkaRok", 1), 535.5);
    EXPECT_DOUBLE_EQ(card("ProgPodatkowy", 1), 0.19);
    EXPECT_DOUBLE_EQ(card("PodstFERrok", 1), 6540);
    EXPECT_EQ(card("Srednia1", 1), 1);
    EXPECT_EQ(card("Srednia2", 1), 2002);
    EXPECT_EQ(demo->settlementPeriod(), std::make_pair(1, 2002));
}

TEST_F(AnnualCopyTest, MonthWithoutCivilListsLeavesTheBoColumnsEmptyAndUnknownTaxSymbolsOut)
{
    // Only list 1 is generated and computed, so the month has no civil list.
    ui.answers = {Answer::No, Answer::Yes};
    payroll::GenerujListe(*demo, ui, {1, QDate(2002, 1, 31)});
    payroll::PodliczWszystko(*demo, ui, 2002, 1, 1);
    // After PD is renamed to PX, PR's PD, R20, R50 and RADA columns all stay null.
    store().exec(QStringLiteral("UPDATE SKLPOD SET Symbol = 'PX' WHERE Symbol = 'PD'"));
    copy(2002, 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM PR2002 WHERE BruttoBO IS NOT NULL OR KuBO IS NOT NULL OR ZUSprBO IS NOT "
                     "NULL OR DochOpBO IS NOT NULL OR UbZdrBO IS NOT NULL OR ZaliczkaBO IS NOT NULL OR DoWyplatyBO "
                     "IS NOT NULL")
                  .toInt(),
        0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM PR2002 WHERE PD IS NOT NULL OR R20 IS NOT NULL OR R50 IS NOT NULL OR "
                     "RADA IS NOT NULL")
                  .toInt(),
        0);
    EXPECT_GT(scalar("SELECT COUNT(*) FROM PR2002 WHERE BruttoOS > 0").toInt(), 0);
}

TEST_F(AnnualCopyTest, DecemberListsDeclaredInJanuaryGoToBothYears)
{
    // A December 2001 list declared in January 2002 is copied into both years' ROK and PR tables.
    addList(2001, 12, 1, {12, 2001}, {1, 2002}, {{1, 1000}, {2, 2000}});
    copy(2001, 12);
    for (const char* table : {"ROK2001", "ROK2002", "PR2001", "PR2002"})
        EXPECT_EQ(count(table), 2) << table;

    addList(2002, 1, 1, {1, 2002}, {1, 2002}, {{1, 3000}});
    copy(2002, 1);
    // Copying January adds one row to ROK2002 and PR2002, beside December's two, and leaves
    // ROK2001 at 2.
    EXPECT_EQ(count("ROK2002"), 3);  // December's rows stay: their wage period is December
    EXPECT_EQ(count("PR2002"), 3);
    EXPECT_EQ(count("ROK2001"), 2);
    // the January card sums both rows declared in 2002
    EXPECT_DOUBLE_EQ(card("DochodyRok", 1), 4000);
    // Employee 1's card sums both rows declared in 2002: income 1000 + 3000 = 4000 and advances
    // 100 + 300 = 400.
    EXPECT_DOUBLE_EQ(card("ZaliczkaRok", 1), 400);
}

TEST_F(AnnualCopyTest, YearToDateWithOrWithoutTheCopiedMonth)
{
    addList(2002, 1, 1, {1, 2002}, {1, 2002}, {{1, 1000}});
    addList(2002, 2, 1, {2, 2002}, {2, 2002}, {{1, 2000}});
    copy(2002, 1);
    copy(2002, 2, YearToDate::WithMonth);
    // With the month included, February's copy gives 1000 + 2000 = 3000 and Srednia1 2.
    EXPECT_DOUBLE_EQ(card("DochodyRok", 1), 3000);
    EXPECT_DOUBLE_EQ(card("PodstFERrok", 1), 3000);
    EXPECT_EQ(card("Srednia1", 1), 2);
    copy(2002, 2, YearToDate::WithoutMonth);
    // Copying February again without the month leaves only January's 1000 and Srednia1 1.
    EXPECT_DOUBLE_EQ(card("DochodyRok", 1), 1000);
    EXPECT_DOUBLE_EQ(card("PodstFERrok", 1), 1000);
    EXPECT_EQ(card("Srednia1", 1), 1);
}

TEST_F(AnnualCopyTest, MissingCardIsReportedAndNoCardChanges)
{
    // Employee 99 has no card in KartaP.
    addList(2002, 1, 1, {1, 2002}, {1, 2002}, {{1, 1000}, {99, 500}});
    const int cards = count("KartaP");
    copy(2002, 1);
    EXPECT_TRUE(ui.messages.contains(QStringLiteral("Proszę sprawdzić czy istnieje kartoteka ID: 99")))
        << ui.messages.join(u'|').toStdString();
    // The number of cards is unchanged, and employee 1's DochodyRok reads his 1000.
    EXPECT_EQ(count("KartaP"), cards);
    EXPECT_DOUBLE_EQ(card("DochodyRok", 1), 1000);
}

TEST_F(AnnualCopyTest, LoanFundOnlyLeavesTheYearTablesAndThePeriodAlone)
{
    computeJanuary();
    // runLoanFundOnly fills KasaPR but creates no year table, and the period stays at December
    // 2001.
    annual::AnnualCopy(*demo, ui, 2002, 1).runLoanFundOnly();
    EXPECT_EQ(count("KasaPR"), 2);
    for (const char* table : {"ROK2002", "PR2002", "PS2002", "SK2002"})
        EXPECT_EQ(count(table), -1) << table;
    EXPECT_EQ(demo->settlementPeriod(), std::make_pair(12, 2001));
}

TEST_F(AnnualCopyTest, CopyingAnEarlierMonthSetsThePeriodBack)
{
    addList(2002, 1, 1, {1, 2002}, {1, 2002}, {{1, 1000}});
    copy(2002, 1);
    db::TworzTabeleMC(store(), 2001, 11);  // a month without lists
    // Copying November 2001 after January 2002 sets the period back to 11/2001. It creates PS2001
    // and leaves ROK2002's single row in place.
    copy(2001, 11);
    EXPECT_EQ(demo->settlementPeriod(), std::make_pair(11, 2001));
    EXPECT_TRUE(store().tableExists(QStringLiteral("PS2001")));  // the chosen year's breaks table
    EXPECT_EQ(count("ROK2002"), 1);
}

TEST_F(AnnualCopyTest, FailureInALateStepLeavesEverythingAsBefore)
{
    computeJanuary();
    const double income = card("DochodyRok", 1);
    // plantFailure makes inserts into KasaPR fail. The copy is refused, and every earlier step is
    // undone: no year tables, the card's income unchanged and the period back at December 2001.
    plantFailure(store(), QStringLiteral("awaria"), QStringLiteral("KasaPR"), QStringLiteral("INSERT"), QString(),
        QStringLiteral("awaria dysku"));
    EXPECT_NE(refusalOf([&] { copy(2002, 1); }), QStringLiteral("<accepted>"));
    for (const char* table : {"ROK2002", "PR2002", "PS2002", "SK2002"})
        EXPECT_EQ(count(table), -1) << table;
    EXPECT_EQ(count("KasaPR"), 0);  // the loan-fund step is the one that fails
    EXPECT_DOUBLE_EQ(card("DochodyRok", 1), income);
    EXPECT_EQ(demo->settlementPeriod(), std::make_pair(12, 2001));
}

TEST_F(AnnualCopyTest, AnotherUserWritingKeepsTheCopyOut)
{
    computeJanuary();
    // A second session on DEMO holds the write lock while the copy is attempted. The lock is
    // released with ROLLBACK only after refusalOf returns.
    auto other = app::CompanySession::open(home.directory(), QStringLiteral("DEMO"));
    holdWriteLock(other->store());
    const QString message = refusalOf([&] { copy(2002, 1); });
    other->store().exec(QStringLiteral("ROLLBACK"));
    EXPECT_TRUE(message.startsWith(QStringLiteral("Tabela wynagrodzeń jest zajęta przez innego użytkownika.")))
        << message.toStdString();
    EXPECT_FALSE(store().tableExists(QStringLiteral("ROK2002")));
}

TEST_F(AnnualCopyTest, RefusesAMonthWithoutListsAndUsersWithoutTheRight)
{
    // March 2002 has no lists, so the constructor refuses. openCompany(home, 2) opens a session
    // whose copy of a computed month is also refused.
    EXPECT_TRUE(refusalOf([&] { annual::AnnualCopy(*demo, ui, 2002, 3); }).startsWith(QStringLiteral("Brak list")));
    computeJanuary();
    auto personnel = openCompany(home, 2);
    EXPECT_NE(refusalOf([&] { annual::AnnualCopy(*personnel, ui, 2002, 1); }), QStringLiteral("<accepted>"));
}

}  // namespace
}  // namespace zelbor::test
