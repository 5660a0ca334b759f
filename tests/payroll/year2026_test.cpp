// A whole year of 2026 through the month cycle of a company made from
// DEMO2026: every month generated and computed, the period closed and the
// month copied into the annual register, so that what one month leaves on
// the cards (the year's income, the pension base, the exempt revenue) is
// what the next month computes with. The figures are worked by hand in the
// comments: 9,76 + 1,5 + 2,45 = 13,71 % of the employee's contributions,
// health 9 % of the pay less them, costs 250 zł and the relief 300 zł,
// base and advance in whole złoty, 12 % to 120 000 zł and 32 % above.

#include "annual/annual_copy.h"
#include "app/company_creator.h"
#include "app/company_session.h"
#include "app/period_closing.h"
#include "db/period_tables.h"
#include "db/store.h"
#include "payroll/list_enrolment.h"
#include "payroll/list_generation.h"
#include "test_support.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

// The template's own people are 1 to 5; these join them on list 1.
enum Employee {
    Wisniewski = 3,  // the template's 24 000 zł
    Lewandowski = 5,  // the template's contract of mandate, 3 000 zł
    Threshold15 = 6,  // 15 000 zł: the year's income passes 120 000 zł in October
    Cap30 = 7,  // 30 000 zł: the threshold in May, the pension cap in October
    YouthLimit = 8,  // under 26, 10 000 zł: the relief's limit passed in September
    YouthAge = 9,  // 6 000 zł, 26 on 15 July 2026
    PpkBonus = 10,  // 8 000 zł with a bonus of 1 000 zł, in PPK
    QuarterTime = 11,  // a quarter of the minimum wage, 1 201,50 zł
    Sickness = 12,  // the minimum wage and 1 380,64 zł of sickness benefit
    Sixty = 13,  // a man of 60 on 10 April 2026, 6 000 zł
    BackFromLeave = 14,  // back from parental leave on 16 February 2026, 6 000 zł
};

struct Expected {
    int month;
    int idPrac;
    const char* what;
    const char* field;
    double value;
};

class Year2026 : public ::testing::Test
{
protected:
    static inline TemporaryProgramDirectory* home = nullptr;
    static inline ScriptedInteraction* ui = nullptr;
    static inline app::CompanySession* session = nullptr;
    static inline QStringList warnings;  // of every month's computation, "MM: text"

    static void SetUpTestSuite()
    {
        home = new TemporaryProgramDirectory;
        ui = new ScriptedInteraction;
        app::NewCompany company{QStringLiteral("ROK26"), QStringLiteral("Firma roku 2026"), QDate(2026, 12, 12)};
        company.szablon = app::TemplateSet::Demo2026;
        app::ZalozFirme(home->directory(), *ui, company);
        session = openCompany(*home, 0, QStringLiteral("ROK26")).release();
        hireEmployees();
        runTheYear();
    }

    static void TearDownTestSuite()
    {
        delete session;
        delete ui;
        delete home;
        session = nullptr;
    }

    static void addEmployee(int id, const char* surname, const char* sex, const QDate& born, double pay,
        const char* rozlicza = "W", const QDate& backFromLeave = QDate())
    {
        session->store().insert(QStringLiteral("KartaP"),
            {{QStringLiteral("IDPrac"), id}, {QStringLiteral("PRACOWNI"), id},
                {QStringLiteral("Nazwisko"), QString::fromUtf8(surname)},
                {QStringLiteral("Imie"), QStringLiteral("Jan")}, {QStringLiteral("Plec"), QString::fromLatin1(sex)},
                {QStringLiteral("DataUR"), born.toString(Qt::ISODate)},
                {QStringLiteral("DataZatr"), QStringLiteral("2020-01-01")}, {QStringLiteral("StalA"), pay},
                {QStringLiteral("Rok1"), 2025}, {QStringLiteral("KUmc1"), 250}, {QStringLiteral("ULmc1"), 300},
                {QStringLiteral("Rok2"), 2026}, {QStringLiteral("KUmc2"), 250}, {QStringLiteral("ULmc2"), 300},
                {QStringLiteral("Rozlicza"), QString::fromLatin1(rozlicza)}, {QStringLiteral("WspolGosp"), false},
                {QStringLiteral("PowrotUrlop"),
                    backFromLeave.isValid() ? QVariant(backFromLeave.toString(Qt::ISODate)) : QVariant()}});
    }

    static void hireEmployees()
    {
        addEmployee(Threshold15, "Próg", "M", QDate(1980, 1, 1), 15000);
        addEmployee(Cap30, "Limit", "M", QDate(1980, 1, 1), 30000);
        addEmployee(YouthLimit, "Młody", "M", QDate(2003, 3, 1), 10000, "P");
        addEmployee(YouthAge, "Urodziny", "K", QDate(2000, 7, 15), 6000, "P");
        addEmployee(PpkBonus, "Oszczędny", "K", QDate(1985, 1, 1), 8000);
        addEmployee(QuarterTime, "Ćwierć", "K", QDate(1985, 1, 1), 1201.50);
        addEmployee(Sickness, "Chory", "M", QDate(1985, 1, 1), 4806);
        addEmployee(Sixty, "Senior", "M", QDate(1966, 4, 10), 6000);
        addEmployee(BackFromLeave, "Mama", "K", QDate(1990, 1, 1), 6000, "W", QDate(2026, 2, 16));
        using payroll::TemplateItem;
        const TemplateItem pay{QStringLiteral("ZAS"), {}, {}};
        payroll::przypiszDoListy(
            *session, *ui, 1, {Threshold15, Cap30, YouthLimit, YouthAge, QuarterTime, Sixty, BackFromLeave}, {pay});
        // the PPK payments take the component's percentages (1,5 % and 2 %)
        payroll::przypiszDoListy(*session, *ui, 1, {PpkBonus},
            {pay, TemplateItem{QStringLiteral("NAG"), 1000.0, {}}, TemplateItem{QStringLiteral("PPP"), {}, {}},
                TemplateItem{QStringLiteral("PPK"), {}, {}}});
        payroll::przypiszDoListy(*session, *ui, 1, {Sickness}, {pay, TemplateItem{QStringLiteral("ZCH"), 1380.64, {}}});
    }

    static void runTheYear()
    {
        for (int month = 1; month <= 12; ++month) {
            const QDate paid(2026, month, QDate(2026, month, 1).daysInMonth());
            for (qint64 list : {1, 2}) {
                ui->answers.clear();
                if (month == 1)
                    ui->answers = {Answer::Yes};  // a new tax year: last year's figures cleared
                payroll::GenerationRequest request{list, paid};
                request.compute = true;
                const qsizetype before = ui->messages.size();
                payroll::GenerujListe(*session, *ui, request);
                for (qsizetype i = before; i < ui->messages.size(); ++i)
                    warnings << QStringLiteral("%1: %2").arg(month, 2, 10, QLatin1Char('0')).arg(ui->messages.at(i));
            }
            app::ZamknijOkres(*session);
            annual::AnnualCopy(*session, *ui, 2026, month).run(annual::YearToDate::WithMonth);
        }
    }

    // A total of the employee's row of a month (every list of the month).
    static double total(int month, int idPrac, const char* field)
    {
        auto& store = session->store();
        return store
            .scalar(QStringLiteral("SELECT SUM(COALESCE(%1, 0)) FROM %2 WHERE IDPRAC = ?")
                        .arg(QString::fromLatin1(field),
                            store.quotedTable(db::periodTableName(db::PeriodFamily::PB, 2026, month))),
                {idPrac})
            .toDouble();
    }

    // The amount of a component's entries of the month (PPK payments).
    static double entry(int month, int idPrac, const char* symbol)
    {
        auto& store = session->store();
        return store
            .scalar(QStringLiteral("SELECT SUM(PL.KwotaC) FROM %1 PL JOIN SKLADNIK S ON S.IDSkladnik = PL.IDSKLADNIK "
                                   "WHERE PL.IDPRAC = ? AND S.Symbol = ? AND PL.TypSkl NOT IN ('X', 'Y')")
                        .arg(store.quotedTable(db::periodTableName(db::PeriodFamily::PL, 2026, month))),
                {idPrac, QString::fromLatin1(symbol)})
            .toDouble();
    }

    template <size_t N>
    static void expectTotals(const Expected (&cases)[N])
    {
        for (const Expected& e : cases)
            EXPECT_NEAR(total(e.month, e.idPrac, e.field), e.value, 1e-9) << e.what;
    }

    static double card(int idPrac, const char* field)
    {
        return session->store()
            .scalar(QStringLiteral("SELECT %1 FROM KartaP WHERE IDPrac = ?").arg(QString::fromLatin1(field)), {idPrac})
            .toDouble();
    }
};

TEST_F(Year2026, TheThresholdMonthIsSplitAndTheNextTaxedAbove)
{
    const Expected cases[] = {
        // 15 000 zł: contributions 2 056,50; base 15 000 - 2 056,50 - 250 =
        // 12 693,50 -> 12 694 zł a month; 9 months make 114 246 zł
        {9, Threshold15, "September: 12 %", "ZALICZKA", 1223},  // 1 523,28 - 300
        {9, Threshold15, "September's income", "DOCHOP", 12694},
        // October: 5 754 zł at 12 % (690,48) and 6 940 zł at 32 % (2 220,80)
        {10, Threshold15, "October, the threshold month", "ZALICZKA", 2611},  // 2 911,28 - 300
        {11, Threshold15, "November: all at 32 %", "ZALICZKA", 3762},  // 4 062,08 - 300
        // 30 000 zł: base 30 000 - 4 113 - 250 = 25 637 zł; 4 months 102 548 zł
        {4, Cap30, "April: 12 %", "ZALICZKA", 2776},  // 3 076,44 - 300
        // May: 17 452 zł at 12 % (2 094,24), 8 185 zł at 32 % (2 619,20)
        {5, Cap30, "May, the threshold month", "ZALICZKA", 4413},
        {6, Cap30, "June: all at 32 %", "ZALICZKA", 7904},  // 8 203,84 - 300
        // the template's Wiśniewski: 24 000 - 3 290,40 - 250 -> 20 460 zł;
        // 5 months 102 300 zł; June: 17 700 zł at 12 %, 2 760 zł at 32 %
        {5, Wisniewski, "Wiśniewski in May", "ZALICZKA", 2155},
        {6, Wisniewski, "Wiśniewski in June", "ZALICZKA", 2707},  // 3 007,20 - 300
        {7, Wisniewski, "Wiśniewski in July", "ZALICZKA", 6247},  // 6 547,20 - 300
    };
    expectTotals(cases);
    // the cards after December: twelve months of income
    EXPECT_NEAR(card(Threshold15, "DochodyRok"), 12 * 12694, 1e-9);
    EXPECT_NEAR(card(Wisniewski, "DochodyRok"), 11 * 20460 + 21068, 1e-9);
}

TEST_F(Year2026, ThePensionCapMonthAndTheMonthAfter)
{
    const Expected cases[] = {
        // 30 000 zł: 9 months give 270 000 zł of the 282 600 zł cap; October
        // has 12 600 zł left: 1 229,76 and 189,00; sickness on the whole pay
        {9, Cap30, "September: the whole pay", "FEPR", 2928.00},
        {10, Cap30, "October: pension on 12 600 zł", "FEPR", 1229.76},
        {10, Cap30, "October: disability on 12 600 zł", "FRPR", 189.00},
        {10, Cap30, "October: sickness has no cap", "FCPR", 735.00},
        {10, Cap30, "October's pension base", "PODSTFE", 12600},
        // base 30 000 - 2 153,76 - 250 = 27 596 zł x 32 % = 8 830,72 - 300
        {10, Cap30, "October's advance", "ZALICZKA", 8531},
        {10, Cap30, "October's health: 9 % of 27 846,24", "UBZDR", 2506.16},
        {11, Cap30, "November: no pension", "FEPR", 0},
        {11, Cap30, "November: no disability", "FRPR", 0},
        {11, Cap30, "November: sickness", "FCPR", 735.00},
        // 30 000 - 735 - 250 = 29 015 zł x 32 % = 9 284,80 - 300
        {11, Cap30, "November's advance", "ZALICZKA", 8985},
        {11, Cap30, "November's health: 9 % of 29 265", "UBZDR", 2633.85},
        // Wiśniewski's cap in December: 264 000 zł so far, 18 600 zł left
        {12, Wisniewski, "December: pension on 18 600 zł", "FEPR", 1815.36},
        {12, Wisniewski, "December: disability on 18 600 zł", "FRPR", 279.00},
        {12, Wisniewski, "December: 21 068 zł x 32 % - 300", "ZALICZKA", 6442},
        {12, Wisniewski, "December's health: 9 % of 21 317,64", "UBZDR", 1918.59},
    };
    expectTotals(cases);
    EXPECT_NEAR(card(Cap30, "PodstFERrok"), 282600, 1e-9);
}

TEST_F(Year2026, TheYouthReliefEndsAtItsLimitAndOnTheBirthday)
{
    const Expected cases[] = {
        // 10 000 zł under 26: exempt, no income; health 9 % of 8 629 zł
        {8, YouthLimit, "August: exempt", "ZALICZKA", 0},
        {8, YouthLimit, "August: no income of the year", "DOCHOP", 0},
        {8, YouthLimit, "August's exempt revenue", "PRZYCHZW", 10000},
        {8, YouthLimit, "August's health", "UBZDR", 776.61},
        // September: 80 000 zł used, 5 528 zł exempt, 4 472 zł taxed with
        // its share of the contributions: 8 629 x 0,4472 = 3 858,89; base
        // 3 608,89 -> 3 609 zł x 12 % = 433,08 - 300 -> 133 zł
        {9, YouthLimit, "September: the limit crossed", "PRZYCHZW", 5528},
        {9, YouthLimit, "September's income", "DOCHOP", 3609},
        {9, YouthLimit, "September's advance", "ZALICZKA", 133},
        {9, YouthLimit, "September's health stays whole", "UBZDR", 776.61},
        // October: taxed as everyone: 8 629 - 250 = 8 379 zł x 12 % - 300
        {10, YouthLimit, "October: nothing exempt", "PRZYCHZW", 0},
        {10, YouthLimit, "October's advance", "ZALICZKA", 705},
        // 26 on 15 July: June's pay is exempt, July's (paid 31 July) is not
        {6, YouthAge, "June: exempt", "ZALICZKA", 0},
        {6, YouthAge, "June's exempt revenue", "PRZYCHZW", 6000},
        {7, YouthAge, "July: the worked example's 291 zł", "ZALICZKA", 291},
        {7, YouthAge, "July's income", "DOCHOP", 4927},
        {7, YouthAge, "July: nothing exempt", "PRZYCHZW", 0},
    };
    expectTotals(cases);
    // the cards: the exempt revenue kept apart from the income
    EXPECT_NEAR(card(YouthLimit, "PrzychZwRok"), 85528, 1e-9);
    EXPECT_NEAR(card(YouthLimit, "DochodyRok"), 3609 + 3 * 8379, 1e-9);
    EXPECT_NEAR(card(YouthAge, "PrzychZwRok"), 6 * 6000, 1e-9);
    EXPECT_NEAR(card(YouthAge, "DochodyRok"), 6 * 4927, 1e-9);
    // the clerk is told in the month each relief ends
    EXPECT_TRUE(warnings.filter(QStringLiteral("09: Ulga dla młodych: Młody Jan wykorzystuje")).size() == 1)
        << warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(
        warnings.filter(QStringLiteral("07: Ulga dla młodych: Urodziny Jan kończy 26 lat 2026-07-15")).size() == 1)
        << warnings.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Year2026, PpkFromThePensionBaseWithTheBonus)
{
    // 8 000 + 1 000 zł: 2 % is 180 zł, 1,5 % is 135 zł (not of the basic pay)
    EXPECT_NEAR(entry(3, PpkBonus, "PPK"), 180.00, 1e-9);
    EXPECT_NEAR(entry(3, PpkBonus, "PPP"), 135.00, 1e-9);
    // the employer's payment is taxable: 9 000 - 1 233,90 + 135 - 250 =
    // 7 651,10 -> 7 651 zł x 12 % = 918,12 - 300 -> 618 zł; health of 7 766,10
    EXPECT_NEAR(total(3, PpkBonus, "DOCHOP"), 7651, 1e-9);
    EXPECT_NEAR(total(3, PpkBonus, "ZALICZKA"), 618, 1e-9);
    EXPECT_NEAR(total(3, PpkBonus, "UBZDR"), 698.95, 1e-9);
    // paid out: 9 000 - 1 233,90 - 698,95 - 618 - 180
    EXPECT_NEAR(total(3, PpkBonus, "DOWYPLATY"), 6269.15, 1e-9);
}

TEST_F(Year2026, TheLabourFundBelowTheMinimumWageAndItsExemptions)
{
    const Expected cases[] = {
        {1, QuarterTime, "a quarter-time job below 4 806 zł: no Labour Fund", "FP", 0},
        {1, QuarterTime, "FGŚP is due: 0,10 % of 1 201,50", "FGSS", 1.20},
        {1, Lewandowski, "a contract of mandate of 3 000 zł: no Labour Fund", "FP", 0},
        {1, Lewandowski, "FGŚP on the mandate", "FGSS", 3.00},
        {1, 2, "the minimum wage itself: 2,45 % of 4 806", "FP", 117.75},
        // 60 on 10 April: charged through April, not from May
        {4, Sixty, "April: still charged", "FP", 147.00},
        {4, Sixty, "April: FGŚP", "FGSS", 6.00},
        {5, Sixty, "May: the month after the 60th birthday", "FP", 0},
        {5, Sixty, "May: no FGŚP either", "FGSS", 0},
        // back on 16 February: charged in February, 36 months free from March
        {2, BackFromLeave, "February: charged", "FP", 147.00},
        {3, BackFromLeave, "March: free", "FP", 0},
        {12, BackFromLeave, "December: free", "FGSS", 0},
    };
    expectTotals(cases);
}

TEST_F(Year2026, TheSicknessBenefitCarriesTaxButNoHealthContribution)
{
    // 4 806 zł less 658,91 of contributions: health 9 % of 4 147,09 only
    EXPECT_NEAR(total(6, Sickness, "UBZDR"), 373.24, 1e-9);
    // taxed with the pay: 4 806 - 658,91 + 1 380,64 - 250 = 5 277,73 ->
    // 5 278 zł x 12 % = 633,36 - 300 -> 333 zł
    EXPECT_NEAR(total(6, Sickness, "ZALICZKA"), 333, 1e-9);
    EXPECT_NEAR(total(6, Sickness, "ZASILKI"), 1380.64, 1e-9);
    EXPECT_NEAR(total(6, Sickness, "DOWYPLATY"), 4806 - 658.91 - 373.24 - 333 + 1380.64, 1e-9);
}

}  // namespace
}  // namespace zelbor::test
