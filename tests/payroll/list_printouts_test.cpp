/*
 * Checks the cash-payment statement and the two payroll list printouts built from a computed
 * January 2002 list of the DEMO company. The fixture opens that company in a temporary program
 * directory. toPay reads an employee's stored amount to pay, so report cells can be matched
 * against the computation itself. Reports are inspected through their columns, groups, rows and
 * lines, and the layout step runs where page count or drawn text matters. Several tests change
 * stored rows directly before building a report, to reach ordering, empty and marked cases.
 */
#include "app/company_session.h"
#include "common/error.h"
#include "common/number_format.h"
#include "payroll/cash_statement.h"
#include "payroll/list_computation.h"
#include "payroll/list_generation.h"
#include "payroll/list_printout.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

// DEMO's list 1 of January 2002, computed: Wiśniewski (3) and Kamińska (5)
// are paid in cash, the others by transfer.
class ListPrintouts : public ::testing::Test
{
protected:
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    std::unique_ptr<app::CompanySession> demo = openDemoJanuary(home, ui);

    double toPay(qint64 idPrac) const
    {
        // Reads DOWYPLATY of list 1 for the given employee from the month's PB200201 table.
        return demo->store()
            .scalar(QStringLiteral("SELECT DOWYPLATY FROM PB200201 WHERE IDLISTA = 1 AND IDPRAC = ?"), {idPrac})
            .toDouble();
    }

    // Collects column 2 of the first line of each row in the first group, in print order; the cash
    // statement puts the surname there.
    static QStringList surnames(const reports::ListReport& r)
    {
        QStringList names;
        for (const auto& row : r.groups.first().rows)
            names << row.lines.first().at(2).toString();
        return names;
    }
};

TEST_F(ListPrintouts, ListsTheEmployeesPaidInCashInTheChosenOrder)
{
    // By name, Kamińska (5) comes before Wiśniewski (3). The first row is numbered 1, and its
    // column 4 holds her amount to pay, which that column also sums.
    const auto byName = payroll::cashPaymentsReport(*demo, 2002, 1, 1, payroll::PrintOrder::Name);
    EXPECT_EQ(byName.title, QStringLiteral("Zestawienie wynagrodzeń wypłacanych z kasy"));
    EXPECT_EQ(surnames(byName), (QStringList{QStringLiteral("Kamińska"), QStringLiteral("Wiśniewski")}));
    const auto& first = byName.groups.first().rows.first().lines.first();
    EXPECT_EQ(first.at(0).toInt(), 1);
    EXPECT_DOUBLE_EQ(first.at(4).toDouble(), toPay(5));
    EXPECT_TRUE(byName.columns.at(4).sum);

    // By symbol the order turns round: 3 comes before 5.
    const auto bySymbol = payroll::cashPaymentsReport(*demo, 2002, 1, 1, payroll::PrintOrder::Symbol);
    EXPECT_EQ(surnames(bySymbol), (QStringList{QStringLiteral("Wiśniewski"), QStringLiteral("Kamińska")}));

    // an employee without a way of payment is not lost: the cash list takes him
    demo->store().exec(QStringLiteral("UPDATE KartaP SET Narachun = NULL WHERE IDPrac = 1"));
    // Employee 1 now has no payment way recorded and joins the two cash employees, so the
    // statement has 3 rows.
    EXPECT_EQ(surnames(payroll::cashPaymentsReport(*demo, 2002, 1, 1, payroll::PrintOrder::Name)).size(), 3);
}

TEST_F(ListPrintouts, UnknownListAndRightsAreRefused)
{
    // List 9 does not exist for the month. Any refusal passes this check; only acceptance fails
    // it.
    EXPECT_NE(refusalOf([&] { payroll::cashPaymentsReport(*demo, 2002, 1, 9, payroll::PrintOrder::Name); }),
        QStringLiteral("<accepted>"));
    // A session opened at level 2 is refused the same report for list 1.
    auto personnel = openCompany(home, 2);
    EXPECT_NE(refusalOf([&] { payroll::cashPaymentsReport(*personnel, 2002, 1, 1, payroll::PrintOrder::Name); }),
        QStringLiteral("<accepted>"));
}

TEST_F(ListPrintouts, PayrollListHasARowPerEmployeeAndSumsEveryAmount)
{
    // Setting three amounts of employee 5 lets the test see them added into one cell: 40 + 2.5 +
    // 0.5 = 43 in column 13 of the last row by symbol.
    demo->store().exec(QStringLiteral("UPDATE PB200201 SET Zrodz = 40, Zwych = 2.5, Zpiel = 0.5 WHERE IDPRAC = 5"));
    const auto list = payroll::payrollListReport(*demo, 2002, 1, 1, payroll::PrintOrder::Symbol);
    EXPECT_EQ(list.title, QStringLiteral("Lista płac - umowy o pracę [01/2002]"));
    EXPECT_EQ(list.headerLines.first(), QStringLiteral("Lista płac - umowy o pracę [01/2002]   ID: 1"));
    EXPECT_EQ(list.orientation, QPageLayout::Landscape);
    // 17 columns in all, 14 of them summed. Column 4 opens a group of social insurance columns.
    ASSERT_EQ(list.columns.size(), 17);
    EXPECT_EQ(list.columns.at(4).group, QStringLiteral("Ubezpieczenia społeczne"));
    int summed = 0;
    for (const auto& c : list.columns)
        summed += c.sum ? 1 : 0;
    EXPECT_EQ(summed, 14);

    const auto& rows = list.groups.first().rows;
    ASSERT_EQ(rows.size(), 5);
    QStringList numbers;
    QStringList symbols;
    for (const auto& r : rows) {
        numbers << r.lines.first().at(0).toString();
        symbols << r.lines.first().at(1).toString();
    }
    // Row numbers carry a trailing dot and symbols are printed as they are; ordered by symbol,
    // both run from 1 to 5.
    EXPECT_EQ(numbers, (QStringList{"1.", "2.", "3.", "4.", "5."}));
    EXPECT_EQ(symbols, (QStringList{"1", "2", "3", "4", "5"}));
    const auto& kowalski = rows.first().lines.first();
    EXPECT_EQ(kowalski.at(2).toString(), QStringLiteral("Kowalski Jan"));
    // Kowalski Jan is row 1, with 6540 in column 3 and his amount to pay in the last column, 16.
    EXPECT_DOUBLE_EQ(kowalski.at(3).toDouble(), 6540);
    EXPECT_DOUBLE_EQ(kowalski.at(16).toDouble(), toPay(1));
    EXPECT_DOUBLE_EQ(rows.last().lines.first().at(13).toDouble(), 43);  // family, childcare and nursing benefits

    // by name the numbers still count 1, 2, 3 in print order
    const auto byName = payroll::payrollListReport(*demo, 2002, 1, 1, payroll::PrintOrder::Name);
    EXPECT_EQ(byName.groups.first().rows.first().lines.first().at(0).toString(), QStringLiteral("1."));
    // Numbering follows print order, so Kamińska Ewa, first by name, is numbered 1. even though
    // her symbol is 5.
    EXPECT_EQ(byName.groups.first().rows.first().lines.first().at(2).toString(), QStringLiteral("Kamińska Ewa"));

    // a list without employees: the headings and a sums row of zeros
    demo->store().exec(QStringLiteral("DELETE FROM PB200201 WHERE IDLISTA = 1"));
    // With every row of list 1 deleted, the report still has its group, now empty, and it lays out
    // on a single page.
    const auto empty = payroll::payrollListReport(*demo, 2002, 1, 1, payroll::PrintOrder::Name);
    EXPECT_TRUE(empty.groups.first().rows.isEmpty());
    EXPECT_EQ(reports::layoutList(empty).pageCount(), 1);
}

TEST_F(ListPrintouts, ExtendedListMarksALoweredHealthContributionAndSumsBothLines)
{
    // Nowak's health contribution lowered to his tax, as the computation does
    demo->store().exec(QStringLiteral("UPDATE PB200201 SET UbZDR = 100 WHERE IDLISTA = 1 AND IDPRAC = 2"));
    // The extended list gives each employee two lines, and sumEveryLine asks for a sums line under
    // each of them.
    const auto list = payroll::extendedPayrollListReport(*demo, 2002, 1, 1, payroll::PrintOrder::Symbol);
    EXPECT_TRUE(list.sumEveryLine);
    // the headings of both lines, word for word
    QStringList headings;
    for (const auto& c : list.columns)
        headings << QString(c.group + u'|' + c.title).replace(u'\n', u' ');
    const QString all = headings.join(u'#');
    for (const char* heading : {"Wynagr. pracow. brutto", "Podstawa funduszy społecznych",
             "Ubezpieczenia społeczne pracownika", "Ubezpieczenia społeczne pracodawcy", "Podstawa podatku dochod.",
             "Razem składki pracownika", "Odliczenia (w tym ubezp. zdr.)", "Podst. ubezpiecz. zdrowot.",
             "Należna składka na ubezp. zdr.", "Pobrana składka na ubezp. zdr.", "Fundusz Pracy", "FGŚP"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(heading))) << heading;
    const auto& rows = list.groups.first().rows;
    ASSERT_EQ(rows.size(), 5);
    ASSERT_EQ(rows.at(1).lines.size(), 2);
    const auto& first = rows.at(1).lines.at(0);
    const auto& second = rows.at(1).lines.at(1);
    // For Nowak, row 1 by symbol, column 3 of the first line must equal column 7 of the first line
    // plus column 7 of the second.
    const double podstawa = first.at(7).toDouble();
    const double zuspr = second.at(7).toDouble();
    EXPECT_DOUBLE_EQ(first.at(3).toDouble(), podstawa + zuspr);  // gross for tax
    const double due = second.at(9).toDouble();
    EXPECT_DOUBLE_EQ(due, 254.02);  // 7,75 % of the health base 3 277,62
    // Nowak's collected contribution of 100 (column 11) lies below the due 254.02, and column 10
    // carries the mark; Kowalski's row leaves it empty.
    EXPECT_EQ(second.at(10).toString(), QStringLiteral("ob. skł."));
    EXPECT_DOUBLE_EQ(second.at(11).toDouble(), 100);
    EXPECT_EQ(rows.at(0).lines.at(1).at(10).toString(), QString());  // Kowalski pays the full contribution

    // the sums row has a second line: the due contributions summed as well
    const reports::Document doc = reports::layoutList(list);
    // The due contributions of all five rows are added and formatted the way amounts are printed;
    // some bold text on the first page must match that sum.
    double dueSum = 0;
    for (const auto& r : rows)
        dueSum += r.lines.at(1).at(9).toDouble();
    const QString dueText = formatAmount(dueSum);
    const auto& ops = doc.pages.first().ops;
    EXPECT_TRUE(std::any_of(ops.cbegin(), ops.cend(), [&](const reports::DrawOp& op) {
        return op.font == reports::FontRole::Bold && op.text == dueText;
    })) << dueText.toStdString();
}

}  // namespace
}  // namespace zelbor::test
