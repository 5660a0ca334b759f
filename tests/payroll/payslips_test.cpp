/*
 * Tests payslips at three levels. calculationText turns an entry into its non-zero "x" terms in
 * the Polish number format. payslipStartsNewPage decides page breaks from an entry count and the
 * space already used. layoutPayslips lays Payslip values out as a paged reports::Document. The
 * fixture opens the computed DEMO January 2002, so payroll::payslips is checked against the
 * PB200201 totals and PL200201 entries of the same store, against a CP2002 working-time table
 * created in one test, and against refused calls.
 */
#include "app/company_session.h"
#include "common/number_format.h"
#include "db/store.h"
#include "payroll/list_computation.h"
#include "payroll/list_generation.h"
#include "payroll/payslips.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

using payroll::PayslipVariant;
using payroll::PrintOrder;

// The expected texts show the terms in a fixed order: KwotaA x ILOSC, then STALAIND x PROCIND,
// then STAWIND x ILEIND, joined by " + ". A zero STALAIND drops its term in the first case, and
// TypSkl "X" or "Y" gives no text even with amounts present.
TEST(PayslipCalculationText, ShowsTheNonZeroTermsOfAnEntry)
{
    struct Case {
        const char* what;
        QVariantMap entry;
        QString text;
    };
    // An invalid QVariant, unlike 0, models a field with no value.
    const QVariant empty;
    const Case cases[] = {
        {"amount times quantity and rate times count",
            {{"KwotaA", 100}, {"ILOSC", 2}, {"KwotaB", 200}, {"STALAIND", 0}, {"PROCIND", 0.5}, {"STAWIND", 10},
                {"ILEIND", 3}, {"KwotaPom", 30}},
            QStringLiteral("100,00 x 2,00 + 10,00 x 3,00")},
        {"a percentage of a constant, thousands grouped",
            {{"KwotaA", 0}, {"ILOSC", 0}, {"KwotaB", 0}, {"STALAIND", 2500}, {"PROCIND", 0.2}, {"KwotaPom", empty}},
            QStringLiteral("2 500,00 x 0,20")},
        {"all three terms",
            {{"KwotaA", 1}, {"ILOSC", 1}, {"KwotaB", 1}, {"STALAIND", 4}, {"PROCIND", 1}, {"STAWIND", 5}, {"ILEIND", 1},
                {"KwotaPom", 5}},
            QStringLiteral("1,00 x 1,00 + 4,00 x 1,00 + 5,00 x 1,00")},
        {"empty values give no term", {{"KwotaA", 100}, {"ILOSC", 2}, {"KwotaB", empty}, {"STALAIND", empty}},
            QString()},
        {"a tax entry has no calculation", {{"TypSkl", "X"}, {"KwotaA", 100}, {"ILOSC", 2}, {"KwotaB", 200}},
            QString()},
        {"an insurance entry neither", {{"TypSkl", "Y"}, {"STALAIND", 100}, {"PROCIND", 0.1}}, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(payroll::calculationText(c.entry), c.text) << c.what;
}

// The cases fit used < 790 - 15 * entries. Ten entries leave room below 640, so 639 fits and 640
// breaks. Fifty-two entries leave 10 on an empty page, while 53 would need 795.
TEST(PayslipPageFilling, StartsANewPageOnlyWhenTheSlipWouldNotFit)
{
    struct Case {
        int entries;
        int used;
        bool newPage;
    };
    const Case cases[] = {{10, 0, false}, {10, 639, false}, {10, 640, true}, {0, 789, false}, {0, 790, true},
        {52, 0, false}, {53, 0, true}};
    for (const Case& c : cases)
        EXPECT_EQ(payroll::payslipStartsNewPage(c.entries, c.used), c.newPage) << c.entries << " " << c.used;
}

// Synthetic payslips: every slip's name and its amount to pay must land on
// one page when the slip fits a page.
payroll::Payslip slipWith(int entries, const QString& name)
{
    payroll::Payslip slip;
    slip.employee = name;
    // The amount to pay depends on the entry count, so the 80-entry slip pays 1080 and the layout
    // test can find that line.
    slip.doWyplaty = 1000 + entries;
    payroll::PayslipSection section{QStringLiteral("A. Wynagrodzenie"), {}, 0};
    for (int i = 0; i < entries; ++i)
        section.lines.append({QStringLiteral("S%1").arg(i), QStringLiteral("Składnik"), QString(), 1.0});
    slip.sections << section;
    return slip;
}

// QStringList::contains matches whole strings, so the text must equal one printed string; the
// first matching page wins.
int pageWith(const reports::Document& doc, const QString& text)
{
    for (int p = 0; p < doc.pageCount(); ++p) {
        if (doc.texts(p).contains(text))
            return p;
    }
    return -1;
}

// Five 20-entry slips get distinct amounts 2000 to 2004 in place of 1020, so each pay line
// identifies its slip.
TEST(PayslipLayoutTest, KeepsAFittingSlipOnOnePage)
{
    QList<payroll::Payslip> slips;
    for (int i = 0; i < 5; ++i) {
        slips << slipWith(20, QStringLiteral("Pracownik %1").arg(i));
        slips.last().doWyplaty = 2000 + i;
    }
    slips << slipWith(80, QStringLiteral("Długi"));  // longer than a page: continues on the next
    const reports::Document doc = payroll::layoutPayslips(slips, PayslipVariant::Groups);
    EXPECT_EQ(doc.title, QStringLiteral("Odcinki dla pracowników"));
    EXPECT_EQ(doc.orientation, QPageLayout::Portrait);
    for (const auto& slip : slips.mid(0, 5)) {
        const int first = pageWith(doc, slip.employee);
        ASSERT_GE(first, 0);
        // The name and the amount to pay of every fitting slip must share a page.
        EXPECT_EQ(pageWith(doc, QStringLiteral("do wypłaty: ") + formatAmount(slip.doWyplaty)), first)
            << slip.employee.toStdString();
    }
    // two slips of 20 entries fill a page; the third starts the next
    EXPECT_EQ(pageWith(doc, QStringLiteral("Pracownik 0")), 0);
    EXPECT_EQ(pageWith(doc, QStringLiteral("Pracownik 1")), 0);
    EXPECT_EQ(pageWith(doc, QStringLiteral("Pracownik 2")), 1);
    // The long slip's pay line lands on a later page than its name, so that slip is split.
    EXPECT_GT(pageWith(doc, QStringLiteral("do wypłaty: ") + formatAmount(1080)), pageWith(doc, "Długi"));
    // The page number text on the last page carries the total count.
    EXPECT_TRUE(doc.texts(doc.pageCount() - 1).contains(QStringLiteral("Strona %1").arg(doc.pageCount())));

    // the slips with subtotals have no page-filling rule: the third slip
    // begins where the second ends
    const reports::Document sums = payroll::layoutPayslips(slips, PayslipVariant::TypeSums);
    // In the subtotal variant the third slip stays on page 0, unlike with Groups.
    EXPECT_EQ(pageWith(sums, QStringLiteral("Pracownik 2")), 0);

    // no slips: the title alone
    const reports::Document none = payroll::layoutPayslips({}, PayslipVariant::Groups);
    // An empty slip list still yields one page, carrying the title.
    EXPECT_EQ(none.pageCount(), 1);
    EXPECT_TRUE(none.texts(0).contains(QStringLiteral("Odcinki dla pracowników")));
}

// DEMO's list 1 of January 2002, computed.
class Payslips : public ::testing::Test
{
protected:
    // Members are initialised in declaration order, so home and ui exist before openDemoJanuary
    // uses them.
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    std::unique_ptr<app::CompanySession> demo = openDemoJanuary(home, ui);

    // `what` is spliced into the SQL text, so it must be a column name; only idPrac is bound as a
    // parameter.
    double total(const char* what, qint64 idPrac) const
    {
        return demo->store()
            .scalar(QStringLiteral("SELECT %1 FROM PB200201 WHERE IDLISTA = 1 AND IDPRAC = ?").arg(what), {idPrac})
            .toDouble();
    }
};

TEST_F(Payslips, ShowTheEmployeesOwnEntriesByGroupWithTheTotals)
{
    // The arguments are year, month, list, variant and print order; the symbol order yields
    // employees "1" to "5".
    const auto slips = payroll::payslips(*demo, 2002, 1, 1, PayslipVariant::Groups, PrintOrder::Symbol);
    ASSERT_EQ(slips.size(), 5);
    QStringList order;
    for (const auto& s : slips)
        order << s.pracowni;
    EXPECT_EQ(order, (QStringList{"1", "2", "3", "4", "5"}));

    const payroll::Payslip& kowalski = slips.first();
    EXPECT_EQ(kowalski.employee, QStringLiteral("Kowalski Jan"));
    EXPECT_EQ(kowalski.listName, QStringLiteral("Lista płac - umowy o pracę [01/2002]"));
    EXPECT_DOUBLE_EQ(kowalski.doWyplaty, total("DOWYPLATY", 1));
    EXPECT_DOUBLE_EQ(kowalski.brutto, total("BRUTTO", 1));
    EXPECT_DOUBLE_EQ(kowalski.zusPr, total("ZUSPR", 1));
    // The DEMO store has no CP2002 table, so the hours stay empty.
    EXPECT_TRUE(kowalski.nominalHours.isEmpty());  // no working-time table for 2002

    // only the employee's own entries: the employer's contributions are left out
    const int own = demo->store()
                        .scalar(QStringLiteral("SELECT COUNT(*) FROM PL200201 WHERE IDLISTA = 1 AND IDPRAC = 1 AND "
                                               "Pracownik"))
                        .toInt();
    const int all = demo->store()
                        .scalar(QStringLiteral("SELECT COUNT(*) FROM PL200201 WHERE IDLISTA = 1 AND IDPRAC = 1"))
                        .toInt();
    EXPECT_LT(own, all);
    // The slip's entry count must equal only the employee's own rows.
    EXPECT_EQ(kowalski.entryCount(), own);

    QStringList headings;
    QStringList names;
    for (const auto& s : kowalski.sections) {
        headings << s.heading;
        for (const auto& l : s.lines)
            names << l.name;
    }
    EXPECT_EQ(headings.first(), QStringLiteral("A. Wynagrodzenie zasadnicze i dodatki"));
    EXPECT_TRUE(headings.contains(QStringLiteral("X. Podatek dochodowy i ubezpieczenie zdrowotne")));
    EXPECT_TRUE(headings.contains(QStringLiteral("Y. Składki ZUS")));
    EXPECT_TRUE(names.contains(QStringLiteral("Ubezpieczenie zdrowotne")));
    // Comparing neighbouring first letters proves one heading per group letter.
    for (int i = 1; i < headings.size(); ++i)
        EXPECT_NE(headings.at(i).left(1), headings.at(i - 1).left(1)) << "one heading per group letter";

    // "wybranego": one employee only
    const auto one = payroll::payslips(*demo, 2002, 1, 1, PayslipVariant::Groups, PrintOrder::Name, 3);
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one.first().employee, QStringLiteral("Wiśniewski Piotr"));
}

TEST_F(Payslips, WorkingTimeComesFromTheWagePeriodRow)
{
    // The table is created here because the DEMO store lacks it.
    demo->store().exec(QStringLiteral("CREATE TABLE CP2002 (IDCP INTEGER PRIMARY KEY, IDPrac INTEGER, MC INTEGER, "
                                      "ROK INTEGER, Cpmc REAL, Cp1 REAL, Cp2 REAL, Cp3 REAL, Cp4 REAL, Cp5 REAL, "
                                      "Cp6 REAL, Cp7 REAL, Cp8 REAL, Cp9 REAL, Cp10 REAL, Cp11 REAL, Cp12 REAL, "
                                      "Ch1 REAL, Ch2 REAL, Ch3 REAL)"));
    // empty fields count as 0 in the sums
    demo->store().exec(
        QStringLiteral("INSERT INTO CP2002 VALUES (1, 2, 1, 2002, 176, 160, 8, NULL, 0, 0, 0, 0, 0, 0, 0, "
                       "0, 0, 8, NULL, 0)"));
    // This row is employee 1's but for month 2, so it must not feed January.
    demo->store().exec(QStringLiteral("INSERT INTO CP2002 VALUES (2, 1, 2, 2002, 160, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                                      "0, 0, 0, 0, 0)"));
    const auto slips = payroll::payslips(*demo, 2002, 1, 1, PayslipVariant::Groups, PrintOrder::Symbol);
    // In symbol order slips.at(1) is employee 2, whose row has Cpmc 176 and Ch1 8.
    EXPECT_EQ(slips.at(1).nominalHours, QStringLiteral("176,00"));
    EXPECT_EQ(slips.at(1).actualHours, QStringLiteral("168,00"));
    EXPECT_EQ(slips.at(1).sickHours, QStringLiteral("8,00"));
    // Employee 1 has no January row, so the actual hours stay empty.
    EXPECT_TRUE(slips.at(0).actualHours.isEmpty()) << "a row of another month is not this period's";

    const auto doc = payroll::layoutPayslips(slips, PayslipVariant::Groups);
    const QStringList texts = doc.texts(0);
    // The actual hours appear inside a longer printed string, so a substring search is used
    // instead of pageWith.
    EXPECT_TRUE(std::any_of(texts.cbegin(), texts.cend(),
        [](const QString& t) { return t.contains(QStringLiteral("rzecz. c.p.: 168,00")); }));
}

TEST_F(Payslips, SecondVariantGroupsByTypeWithSubtotals)
{
    // The trailing 1 keeps only employee 1's slip in the subtotal variant.
    const auto slips = payroll::payslips(*demo, 2002, 1, 1, PayslipVariant::TypeSums, PrintOrder::Symbol, 1);
    ASSERT_EQ(slips.size(), 1);
    double sumOfSections = 0;
    for (const auto& s : slips.first().sections) {
        double sum = 0;
        for (const auto& l : s.lines)
            sum += l.amount;
        // Each section's subtotal must equal the sum of its line amounts.
        EXPECT_DOUBLE_EQ(s.subtotal, sum) << s.heading.toStdString();
        sumOfSections += sum;
    }
    // The first section heading differs from the Groups variant's.
    EXPECT_EQ(slips.first().sections.first().heading, QStringLiteral("Z. Wynagrodzenie zasadnicze"));
    // Without a CP2002 table the hours stay empty in this variant too.
    EXPECT_TRUE(slips.first().nominalHours.isEmpty());
    EXPECT_GT(sumOfSections, 0);
}

TEST_F(Payslips, UnknownListAndRightsAreRefused)
{
    // List 9 does not exist in DEMO; the test only requires that the call is refused.
    EXPECT_NE(refusalOf([&] { payroll::payslips(*demo, 2002, 1, 9, PayslipVariant::Groups, PrintOrder::Name); }),
        QStringLiteral("<accepted>"));
    // The company opened with index 2 must also be refused for list 1.
    auto personnel = openCompany(home, 2);
    EXPECT_NE(refusalOf([&] { payroll::payslips(*personnel, 2002, 1, 1, PayslipVariant::Groups, PrintOrder::Name); }),
        QStringLiteral("<accepted>"));
}

}  // namespace
}  // namespace zelbor::test
