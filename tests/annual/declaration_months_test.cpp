/*
 * Tests the annual declaration figures read from DEMO's January 2002 register. These cover the
 * month and year sums for each fund, employee counts, one employee's months, the PIT-4 values and
 * report, an employee's lists in a month with their component entries, and the yearly component
 * report. Fund::Personal and Fund::Civil split the sums by list kind, and their sums add up to
 * Fund::All. Most expected figures are queried from ROK2002, PR2002 and SK2002 through scalar, so
 * the tests check agreement with the register rather than fixed numbers, Kowalski's 6540 aside.
 */
#include "annual/component_report.h"
#include "annual/declaration_months.h"
#include "annual/pit_forms.h"
#include "app/company_session.h"
#include "common/amount_in_words.h"
#include "common/number_format.h"
#include "db/store.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

using annual::Fund;

// Reads a field of a result row as a number. A missing field reads 0.
double n(const QVariantMap& row, const char* name)
{
    return row.value(QString::fromLatin1(name)).toDouble();
}

// DEMO's January 2002 (list 1 employment, list 2 civil contracts) in the
// annual register.
class DeclarationMonths : public ::testing::Test
{
protected:
    QVariant scalar(const QString& sql) const { return demo->store().scalar(sql); }

    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    // Opens DEMO's January with both lists. The register tables ROK2002, PR2002 and SK2002,
    // queried below, must exist.
    std::unique_ptr<app::CompanySession> demo = openDemoJanuary(home, ui, {{1, 2}, true, false, true});
};

// The month rows are the register's sums; the funds split them by list
// kind; the footer is the sum of the months.
TEST_F(DeclarationMonths, SumsFollowTheRegisterAndTheFund)
{
    // The register holds a single declared month.
    const auto all = annual::declarationMonths(*demo, 2002, Fund::All);
    ASSERT_EQ(all.size(), 1);
    const QVariantMap& month = all.first();
    const int mc = month.value(QStringLiteral("MCpl")).toInt();
    // Sums are compared within 0.005, half of the smallest unit of an amount.
    EXPECT_NEAR(n(month, "BRUTTO"), scalar(QStringLiteral("SELECT TOTAL(BRUTTO) FROM ROK2002")).toDouble(), 0.005);
    EXPECT_NEAR(n(month, "ZALICZKA"), scalar(QStringLiteral("SELECT TOTAL(ZALICZKA) FROM ROK2002")).toDouble(), 0.005);
    EXPECT_NEAR(n(month, "WynDOD"), scalar(QStringLiteral("SELECT TOTAL(WynDOD) FROM PR2002")).toDouble(), 0.005);
    // The derived columns must match their parts: DochKuOS is DochOpOS plus KuOS, and ZasadBD is
    // ZASADNICZA minus WynDOD.
    EXPECT_DOUBLE_EQ(n(month, "DochKuOS"), n(month, "DochOpOS") + n(month, "KuOS"));
    EXPECT_DOUBLE_EQ(n(month, "ZasadBD"), n(month, "ZASADNICZA") - n(month, "WynDOD"));

    const QVariantMap personal = annual::declarationMonths(*demo, 2002, Fund::Personal).value(0);
    const QVariantMap civil = annual::declarationMonths(*demo, 2002, Fund::Civil).value(0);
    // Personal and civil BRUTTO add up to the whole. Employment lists carry no BO advance, and
    // civil lists carry no OS advance.
    EXPECT_NEAR(n(personal, "BRUTTO") + n(civil, "BRUTTO"), n(month, "BRUTTO"), 0.005);
    EXPECT_DOUBLE_EQ(n(personal, "ZaliczkaBO"), 0.0);
    EXPECT_DOUBLE_EQ(n(civil, "ZaliczkaOS"), 0.0);
    EXPECT_GT(n(civil, "ZaliczkaBO"), 0.0);

    const QVariantMap year = annual::declarationYear(*demo, 2002, Fund::All);
    EXPECT_NEAR(n(year, "DOWYPLATY"), n(month, "DOWYPLATY"), 0.005);
    // The count for all funds is the number of distinct IDPRAC in ROK2002. The personal fund
    // counts 5.
    EXPECT_EQ(annual::declarationEmployeeCount(*demo, 2002, mc, Fund::All),
        scalar(QStringLiteral("SELECT COUNT(DISTINCT IDPRAC) FROM ROK2002")).toInt());
    EXPECT_EQ(annual::declarationEmployeeCount(*demo, 2002, mc, Fund::Personal), 5);

    // one employee's record
    const auto kowalski = annual::employeeDeclarationMonths(*demo, 2002, Fund::All, 1);
    ASSERT_EQ(kowalski.size(), 1);
    EXPECT_DOUBLE_EQ(n(kowalski.first(), "BRUTTO"), 6540.0);
    // Kowalski has nothing on civil lists for the year.
    EXPECT_DOUBLE_EQ(n(annual::employeeDeclarationYear(*demo, 2002, Fund::Civil, 1), "BRUTTO"), 0.0);

    // A year without a ROK table is refused with a message naming the year.
    EXPECT_EQ(refusalOf([&] { annual::declarationMonths(*demo, 2003, Fund::All); }),
        QStringLiteral("Brak tabeli wynagrodzeń z 2003 roku.\nProszę wybrać prawidłowy rok i spróbować jeszcze raz."));
}

// PIT-4: row 1 from the employment halves (column c with or without the
// costs), the count, the tax to pay in words; every box has its value.
TEST_F(DeclarationMonths, Pit4IsFilledFromTheMonth)
{
    const QVariantMap month = annual::declarationMonths(*demo, 2002, Fund::All).value(0);
    // The request carries the month row, an employee count of 6 and costsInC false. Box b shows
    // the count as text.
    annual::Pit4Request request{month, 6, false};
    QVariantMap v = annual::pit4Values(*demo, request);
    // Every box of the PIT-4 form must have its value key.
    for (const annual::PitBox& b : annual::pitBoxes(annual::PitForm::Pit4))
        EXPECT_TRUE(v.contains(QString::fromLatin1(b.value))) << b.number;
    EXPECT_EQ(v.value(QStringLiteral("b")).toString(), QStringLiteral("6"));
    // With costsInC false, c is DochOpOS alone. Set to true further down, it becomes DochOpOS plus
    // KuOS.
    EXPECT_EQ(v.value(QStringLiteral("c")).toString(), formatAmount(n(month, "DochOpOS")));
    EXPECT_EQ(v.value(QStringLiteral("f")).toString(), formatAmount(n(month, "ZaliczkaOS")));
    EXPECT_EQ(v.value(QStringLiteral("zalBO")).toString(), formatAmount(n(month, "ZaliczkaBO")));
    EXPECT_EQ(v.value(QStringLiteral("doZaplaty")).toString(), formatAmount(n(month, "ZALICZKA")));
    EXPECT_EQ(v.value(QStringLiteral("slownie")).toString(), KwotaSlownie(n(month, "ZALICZKA")));
    request.costsInC = true;
    v = annual::pit4Values(*demo, request);
    EXPECT_EQ(v.value(QStringLiteral("c")).toString(), formatAmount(n(month, "DochOpOS") + n(month, "KuOS")));
    // The report has two pages by default. A third argument of 1 gives a single page.
    EXPECT_EQ(annual::pit4Report(*demo, request).pages.size(), 2);
    EXPECT_EQ(annual::pit4Report(*demo, request, 1).pages.size(), 1);
}

// TfmROKsz: the employee's lists of the month and the components of one;
// the yearly component report by either period.
TEST_F(DeclarationMonths, ListsOfAMonthAndTheComponentReport)
{
    // The first declared month in the register.
    const int mc = scalar(QStringLiteral("SELECT MIN(MCpl) FROM ROK2002")).toInt();
    const auto lists = annual::employeeMonthLists(*demo, 2002, mc, Fund::All, 1);
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(lists.first().value(QStringLiteral("IDLISTA")).toLongLong(), 1);
    // The list's MCks is expected to be 1.
    EXPECT_EQ(lists.first().value(QStringLiteral("MCks")).toInt(), 1);
    EXPECT_DOUBLE_EQ(n(lists.first(), "BRUTTO"), 6540.0);
    const auto entries = annual::listComponentEntries(*demo, 2002, 1, 1, 1);
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_FALSE(entries.first().value(QStringLiteral("Skladnik")).toString().isEmpty());
    // listComponentEntries for May 2002 returns nothing, because that month has no table.
    EXPECT_TRUE(annual::listComponentEntries(*demo, 2002, 5, 1, 1).isEmpty());  // no table of that month

    // By declared period, months 1 to 12. Each row's third value on its first line sums to
    // SK2002's KwotaC for the types listed in TabTypS.
    const auto report = annual::componentYearReport(*demo, 2002, 1, 12, annual::ComponentPeriod::Declaration);
    EXPECT_EQ(report.title,
        QStringLiteral("Podsumowanie list płac ujętych w deklaracjach roku 2002, za miesiące od 1 do 12"));
    double total = 0;
    for (const auto& group : report.groups) {
        for (const auto& row : group.rows)
            total += row.lines.first().at(2).toDouble();
    }
    EXPECT_NEAR(total,
        scalar(QStringLiteral("SELECT TOTAL(KwotaC) FROM SK2002 WHERE TypSkl IN (SELECT Symbol FROM TabTypS)"))
            .toDouble(),
        0.005);
    EXPECT_FALSE(report.groups.isEmpty());
    // By cost period from February onward the report is empty. A reversed range, 5 to 3, is
    // refused.
    EXPECT_TRUE(annual::componentYearReport(*demo, 2002, 2, 12, annual::ComponentPeriod::Cost).groups.isEmpty());
    EXPECT_EQ(refusalOf([&] { annual::componentYearReport(*demo, 2002, 5, 3, annual::ComponentPeriod::Cost); }),
        QStringLiteral("Nieprawidłowy zakres miesięcy: od 5 do 3."));
}

// A month paid on civil-contract lists only: zeros on the first page but
// the count of everybody paid.
TEST(DeclarationMonthsCivilOnly, Pit4FirstPageHasOnlyTheCount)
{
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    // Only list 2, the civil-contract list, is opened. The employment boxes read "0,00", b still
    // carries the count of everybody paid, and zalBO is not zero.
    auto demo = openDemoJanuary(home, ui, {{2}, true, false, true});
    const QVariantMap month = annual::declarationMonths(*demo, 2002, Fund::All).value(0);
    const int mc = month.value(QStringLiteral("MCpl")).toInt();
    const int count = annual::declarationEmployeeCount(*demo, 2002, mc, Fund::All);
    EXPECT_GT(count, 0);
    const QVariantMap v = annual::pit4Values(*demo, {month, count, false});
    EXPECT_EQ(v.value(QStringLiteral("b")).toString(), QString::number(count));
    for (const char* box : {"c", "d", "e", "f", "razem"})
        EXPECT_EQ(v.value(QString::fromLatin1(box)).toString(), QStringLiteral("0,00")) << box;
    EXPECT_NE(v.value(QStringLiteral("zalBO")).toString(), QStringLiteral("0,00"));
}

}  // namespace
}  // namespace zelbor::test
