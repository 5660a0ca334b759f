/*
 * Checks the report of pay handed out in cash for DEMO's list 1 of January 2002: which employees
 * it lists, in what order, with what amounts, and when it refuses to build. The fixture generates
 * and computes the list once per test. The helpers read an employee's to-pay total straight from
 * PB200201 and the surname column from a finished report.
 */
#include "app/company_session.h"
#include "common/error.h"
#include "payroll/cash_statement.h"
#include "payroll/list_computation.h"
#include "payroll/list_generation.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

// DEMO's list 1 of January 2002, computed: Wiśniewski (3) and Kamińska (5)
// are paid in cash, the others by transfer.
class CashStatement : public ::testing::Test
{
protected:
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    std::unique_ptr<app::CompanySession> demo = [this] {
        auto session = openCompany(home);
        // GenerujListe uses these two answers, No then Yes, so they are queued before it is
        // called.
        ui.answers = {Answer::No, Answer::Yes};
        payroll::GenerujListe(*session, ui, {1, QDate(2002, 1, 31)});
        payroll::PodliczWszystko(*session, ui, 2002, 1, 1);
        return session;
    }();

    // Returns DOWYPLATY of one employee on list 1, the value the report's amount column is
    // compared with.
    double toPay(qint64 idPrac) const
    {
        return demo->store()
            .scalar(QStringLiteral("SELECT DOWYPLATY FROM PB200201 WHERE IDLISTA = 1 AND IDPRAC = ?"), {idPrac})
            .toDouble();
    }

    // Collects column 2 of the first line of each row in the first group. The report must have at
    // least one group, since first() is taken unchecked.
    static QStringList surnames(const reports::ListReport& r)
    {
        QStringList names;
        for (const auto& row : r.groups.first().rows)
            names << row.lines.first().at(2).toString();
        return names;
    }
};

TEST_F(CashStatement, ListsTheEmployeesPaidInCashInTheChosenOrder)
{
    const auto byName = payroll::cashPaymentsReport(*demo, 2002, 1, 1, payroll::PrintOrder::Name);
    EXPECT_EQ(byName.title, QStringLiteral("Zestawienie wynagrodzeń wypłacanych z kasy"));
    EXPECT_EQ(surnames(byName), (QStringList{QStringLiteral("Kamińska"), QStringLiteral("Wiśniewski")}));
    const auto& first = byName.groups.first().rows.first().lines.first();
    // Column 0 numbers the rows from 1. Column 4 carries the to-pay amount of employee 5, who
    // sorts first by name, and it is marked for summing.
    EXPECT_EQ(first.at(0).toInt(), 1);
    EXPECT_DOUBLE_EQ(first.at(4).toDouble(), toPay(5));
    EXPECT_TRUE(byName.columns.at(4).sum);

    const auto bySymbol = payroll::cashPaymentsReport(*demo, 2002, 1, 1, payroll::PrintOrder::Symbol);
    // Ordered by symbol, the same two employees swap places.
    EXPECT_EQ(surnames(bySymbol), (QStringList{QStringLiteral("Wiśniewski"), QStringLiteral("Kamińska")}));

    // an employee without a way of payment is not lost: the cash list takes him
    demo->store().exec(QStringLiteral("UPDATE KartaP SET Narachun = NULL WHERE IDPrac = 1"));
    // With Narachun cleared, employee 1 joins the two cash employees, making three.
    EXPECT_EQ(surnames(payroll::cashPaymentsReport(*demo, 2002, 1, 1, payroll::PrintOrder::Name)).size(), 3);
}

TEST_F(CashStatement, UnknownListAndRightsAreRefused)
{
    // An unknown list (9) and a session opened at level 2 are both refused, rather than given an
    // empty report.
    EXPECT_NE(refusalOf([&] { payroll::cashPaymentsReport(*demo, 2002, 1, 9, payroll::PrintOrder::Name); }),
        QStringLiteral("<accepted>"));
    auto personnel = openCompany(home, 2);
    EXPECT_NE(refusalOf([&] { payroll::cashPaymentsReport(*personnel, 2002, 1, 1, payroll::PrintOrder::Name); }),
        QStringLiteral("<accepted>"));
}

}  // namespace
}  // namespace zelbor::test
