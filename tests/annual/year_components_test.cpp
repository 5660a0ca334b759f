/*
 * Checks YearComponents, which totals the components paid in a year from the annual register, and
 * the reports built on it. The fixture copies the computed January 2002 list 1 into ROK2002 once,
 * as each test's session is created. The tests cover how each total is named, the two tree layouts
 * with their printouts, the refusal for a year without a register, and the statement of lowered
 * health contributions.
 */
#include "annual/annual_copy.h"
#include "annual/reduced_health_statement.h"
#include "annual/year_components.h"
#include "app/company_session.h"
#include "common/number_format.h"
#include "db/store.h"
#include "payroll/list_computation.h"
#include "payroll/list_generation.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

// DEMO's January 2002 list 1 computed and copied to the annual register.
class YearComponentsTest : public ::testing::Test
{
protected:
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    // An immediately invoked lambda lets the copy run during member initialisation, after home and
    // ui, which are declared above it.
    std::unique_ptr<app::CompanySession> demo = [this] {
        auto session = openDemoJanuary(home, ui);
        annual::AnnualCopy(*session, ui, 2002, 1).run(annual::YearToDate::WithMonth);
        return session;
    }();
};

TEST_F(YearComponentsTest, TotalsNameEachEntryFromItsOwnCatalogue)
{
    // a tax item and a pay component with the same key must not share a name
    demo->store().exec(QStringLiteral("UPDATE SKLPOD SET Opis = 'Podatek wg skali' WHERE Symbol = 'PD'"));
    const annual::YearComponents year(*demo, 2002);
    EXPECT_EQ(year.caption(), QStringLiteral("Podsumowanie składnków wypłaconych w 2002"));
    // The arguments are a range of wage months, 1 to 12 here.
    const auto rows = year.rows(1, 12);
    QStringList kowalski;
    double total = 0;
    for (const auto& r : rows) {
        if (r.idPrac == 1) {
            kowalski << r.component;
            // The amounts of Kowalski's entries must add up to his KwotaC in the January list
            // table PL200201.
            total += r.amount;
        }
    }
    EXPECT_TRUE(kowalski.contains(QStringLiteral("A. Wynagrodzenie zasadnicze"))) << kowalski.join(u'|').toStdString();
    // Tax items carry the X. prefix; the second PD entry adds a health insurance suffix, so the
    // two are not merged under one name.
    EXPECT_TRUE(kowalski.contains(QStringLiteral("X. Podatek wg skali")));
    EXPECT_TRUE(kowalski.contains(QStringLiteral("X. Podatek wg skali (ubezp. zdr.)")));
    const double stored
        = demo->store().scalar(QStringLiteral("SELECT SUM(KwotaC) FROM PL200201 WHERE IDPRAC = 1")).toDouble();
    EXPECT_NEAR(total, stored, 1e-6);
    // Only January was copied, so a range starting at wage month 2 yields nothing.
    EXPECT_TRUE(year.rows(2, 12).isEmpty());  // nothing for wage months after January
}

TEST_F(YearComponentsTest, TreeInBothLayoutsAndItsPrintouts)
{
    const annual::YearComponents year(*demo, 2002);
    const auto rows = year.rows(1, 12);
    // Top nodes are employees, listed by surname and full first names, each with its components as
    // children.
    const auto byEmployee = annual::componentTree(rows, annual::TreeLayout::EmployeeComponents);
    QStringList employees;
    for (const auto& n : byEmployee)
        employees << n.text;
    EXPECT_EQ(employees,
        (QStringList{
            "Kamińska Ewa", "Kowalski Jan Marian", "Nowak Anna Maria", "Wiśniewski Piotr", "Wójcik Maria Ewa"}));
    // Node 1 is Kowalski; a leaf's row indexes the list given to componentTree, and its text ends
    // with the formatted amount.
    const auto& first = byEmployee.at(1).children.first();
    ASSERT_GE(first.row, 0);
    EXPECT_TRUE(first.text.endsWith(QStringLiteral(" --> ") + formatAmount(rows.at(first.row).amount)));

    const auto byComponent = annual::componentTree(rows, annual::TreeLayout::ComponentEmployees);
    const auto basePay = std::find_if(byComponent.cbegin(), byComponent.cend(),
        [](const annual::TreeNode& n) { return n.text == QStringLiteral("A. Wynagrodzenie zasadnicze"); });
    ASSERT_NE(basePay, byComponent.cend());
    // In the component layout each component is a top node with one child per employee paid it.
    EXPECT_EQ(basePay->children.size(), 5);  // every employee of the list

    const auto& kowalskiRow = rows.at(first.row);
    const auto perEmployee = annual::employeeComponentsReport(rows, kowalskiRow, 2002, 1, 12);
    EXPECT_EQ(perEmployee.title,
        QStringLiteral("Podsumowanie składników wypłaconych pracownikowi w okresie od 1 do 12 2002 roku"));
    EXPECT_EQ(perEmployee.groups.first().header, QStringLiteral("Kowalski Jan Marian"));
    // The per-employee report has one line for each leaf of that employee's node.
    EXPECT_EQ(perEmployee.groups.first().rows.size(), byEmployee.at(1).children.size());
    const auto perComponent = annual::componentEmployeesReport(rows, kowalskiRow, 2002, 1, 12);
    EXPECT_TRUE(perComponent.title.startsWith(QStringLiteral("Podsumowanie składnika w okresie od 1 do 12")));
    EXPECT_EQ(perComponent.groups.first().header, kowalskiRow.component);
}

TEST_F(YearComponentsTest, YearWithoutRegisterIsRefused)
{
    EXPECT_EQ(refusalOf([&] { annual::YearComponents(*demo, 2003); }), QStringLiteral("Brak tabeli z 2003 roku."));
}

TEST_F(YearComponentsTest, ReducedHealthStatementListsTheLoweredContributions)
{
    // Nowak's contribution lowered to his tax, as the computation does it
    demo->store().exec(QStringLiteral("UPDATE ROK2002 SET UbZDR = 100 WHERE IDPRAC = 2"));
    // Months 1 to 1 of 2002, ordered by symbol.
    const auto report = annual::reducedHealthContributionsReport(*demo, 2002, 1, 1, payroll::PrintOrder::Symbol);
    EXPECT_EQ(report.title, QStringLiteral("Zestawienie obniżonych składek ub. zdr."));
    const auto& rows = report.groups.first().rows;
    ASSERT_EQ(rows.size(), 1);
    const auto& nowak = rows.first().lines.first();
    EXPECT_EQ(nowak.at(2).toString(), QStringLiteral("Nowak"));
    EXPECT_DOUBLE_EQ(nowak.at(5).toDouble(), 254.02);  // 7,75 % of 3 277,62
    EXPECT_DOUBLE_EQ(nowak.at(6).toDouble(), 100);
    // Column 7 holds the month of the lowered contribution.
    EXPECT_EQ(nowak.at(7).toInt(), 1);

    // a year without register
    demo->store().exec(QStringLiteral("DROP TABLE ROK2002"));
    EXPECT_TRUE(refusalOf([&] {
        annual::reducedHealthContributionsReport(*demo, 2002, 1, 1, payroll::PrintOrder::Symbol);
    }).startsWith(QStringLiteral("Brak tabeli z 2002 roku.")));
}

}  // namespace
}  // namespace zelbor::test
