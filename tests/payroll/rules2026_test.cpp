#include "app/company_creator.h"
#include "app/company_session.h"
#include "common/step_rounding.h"
#include "db/store.h"
#include "payroll/gross_from_net.h"
#include "payroll/list_computation.h"
#include "payroll/list_generation.h"
#include "payroll/ui/gross_from_net_window.h"
#include "test_support.h"

#include <QDoubleSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

// A company created from DEMO2026 with January 2026 generated and computed.
class Rules2026 : public ::testing::Test
{
protected:
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    std::unique_ptr<app::CompanySession> session;

    void SetUp() override
    {
        app::NewCompany company{QStringLiteral("NOWA"), QStringLiteral("Firma 2026"), QDate(2026, 12, 12)};
        company.szablon = app::TemplateSet::Demo2026;
        app::ZalozFirme(home.directory(), ui, company);
        session = openCompany(home, 0, QStringLiteral("NOWA"));
        EXPECT_EQ(session->settlementPeriod(), (std::pair<int, int>{12, 2025}));
        for (qint64 list : {1, 2}) {
            ui.answers = {Answer::No, Answer::Yes};
            payroll::GenerujListe(*session, ui, {list, QDate(2026, 1, 31)});
        }
        computeAll();
    }

    void computeAll()
    {
        for (qint64 list : {1, 2})
            payroll::PodliczWszystko(*session, ui, 2026, 1, list);
    }

    // The employee's totals row of January 2026.
    QVariantMap totals(int idPrac)
    {
        QSqlQuery q = session->store().exec(
            QStringLiteral("SELECT BRUTTO, FePR, FrPR, FcPR, UbZDR, ZALICZKA, DOWYPLATY, DOCHOP FROM PB202601 "
                           "WHERE IDPRAC = ?"),
            {idPrac});
        QVariantMap row;
        if (q.next()) {
            for (int i = 0; i < q.record().count(); ++i)
                row.insert(q.record().fieldName(i).toUpper(), q.value(i));
        }
        return row;
    }

    void setCard(int idPrac, const QString& field, double value)
    {
        session->store().exec(QStringLiteral("UPDATE KartaP SET %1 = ? WHERE IDPrac = ?").arg(field), {value, idPrac});
    }
};

struct Expected {
    int idPrac;
    const char* who;
    double brutto, fePR, frPR, fcPR, health, advance, net;
};

void expectTotals(const QVariantMap& row, const Expected& e)
{
    SCOPED_TRACE(e.who);
    ASSERT_FALSE(row.isEmpty());
    EXPECT_NEAR(row.value(QStringLiteral("BRUTTO")).toDouble(), e.brutto, 1e-9);
    EXPECT_NEAR(row.value(QStringLiteral("FEPR")).toDouble(), e.fePR, 1e-9);
    EXPECT_NEAR(row.value(QStringLiteral("FRPR")).toDouble(), e.frPR, 1e-9);
    EXPECT_NEAR(row.value(QStringLiteral("FCPR")).toDouble(), e.fcPR, 1e-9);
    EXPECT_NEAR(row.value(QStringLiteral("UBZDR")).toDouble(), e.health, 1e-9);
    EXPECT_NEAR(row.value(QStringLiteral("ZALICZKA")).toDouble(), e.advance, 1e-9);
    EXPECT_NEAR(row.value(QStringLiteral("DOWYPLATY")).toDouble(), e.net, 1e-9);
}

TEST_F(Rules2026, JanuaryOfEveryEmployeeOfTheTemplate)
{
    const Expected employees[] = {
        // 6 000 zł, PIT-2: 585,60 + 90,00 + 147,00; health 9 % of 5 177,40;
        // base 4 927 zł; 591,24 - 300 = 291,24 -> 291 zł
        {1, "the worked example", 6000, 585.60, 90.00, 147.00, 465.97, 291, 4420.43},
        // the minimum wage with PPK: the employer's 72,09 zł raises the
        // advance (176 zł instead of 168 zł) but no contribution; the
        // employee's 96,12 zł comes off the net pay
        {2, "minimum wage with PPK", 4806, 469.07, 72.09, 117.75, 373.24, 176, 3501.73},
        {3, "high salary, January", 24000, 2342.40, 360.00, 588.00, 1863.86, 2155, 16690.74},
        {4, "under 26: no tax, the whole health contribution", 5200, 507.52, 78.00, 127.40, 403.84, 0, 4083.24},
        // 3 000 zł: costs 20 % of 2 662,20; 12 % of 2 130 zł; no sickness
        {5, "contract of mandate", 3000, 292.80, 45.00, 0, 239.60, 256, 2166.60},
    };
    for (const Expected& e : employees)
        expectTotals(totals(e.idPrac), e);
    EXPECT_NEAR(totals(2).value(QStringLiteral("DOCHOP")).toDouble(), 3969, 1e-9);  // 4 806 + 72,09 - 658,91 - 250
}

TEST_F(Rules2026, TheCapAndTheThresholdCrossedWithinTheMonth)
{
    // the pension and disability base so far 264 000 zł: only 18 600 zł of
    // the cap of 282 600 zł is left this month; sickness has no cap
    setCard(3, QStringLiteral("PodstFERrok"), 264000);
    // the year's income so far 118 000 zł: 2 000 zł at 12 %, 18 460 zł at 32 %
    setCard(3, QStringLiteral("DochodyRok"), 118000);
    computeAll();
    const QVariantMap row = totals(3);
    EXPECT_NEAR(row.value(QStringLiteral("FEPR")).toDouble(), 1815.36, 1e-9);
    EXPECT_NEAR(row.value(QStringLiteral("FRPR")).toDouble(), 279.00, 1e-9);
    EXPECT_NEAR(row.value(QStringLiteral("FCPR")).toDouble(), 588.00, 1e-9);
    // O = 24 000 - 2 682,36 = 21 317,64; B = 21 068 zł; the tax 240 + 6 101,76
    EXPECT_NEAR(row.value(QStringLiteral("DOCHOP")).toDouble(), 21068, 1e-9);
    EXPECT_NEAR(row.value(QStringLiteral("ZALICZKA")).toDouble(), 6042, 1e-9);
}

TEST_F(Rules2026, GrossFromNetWithTheCompanysFigures)
{
    const payroll::GrossFromNetInput in = payroll::grossFromNetDefaults(*session);
    EXPECT_DOUBLE_EQ(in.rate, 0.12);
    EXPECT_DOUBLE_EQ(in.health, 0.09);
    EXPECT_DOUBLE_EQ(in.costs, 250);
    EXPECT_DOUBLE_EQ(in.relief, 300);
    EXPECT_NEAR(in.factor, 1.0 / (1.0 - 0.1371), 1e-12);
    payroll::GrossFromNetInput worked = in;
    worked.net = 4420.43;  // the worked example's net pay
    EXPECT_NEAR(payroll::grossFromNet(worked), 6000, 0.5);
    // the 2002 company keeps the window's defaults
    const payroll::GrossFromNetInput old = payroll::grossFromNetDefaults(*openCompany(home));
    EXPECT_DOUBLE_EQ(old.rate, payroll::GrossFromNetInput{}.rate);
    EXPECT_DOUBLE_EQ(old.health, 0);
}

// The window and the command line give one amount for one input: the
// window uses the company's figures whole where the clerk did not edit a
// box, and the amount is rounded once, by the step rounding.
TEST_F(Rules2026, GrossFromNetIsTheSameInTheWindow)
{
    const payroll::GrossFromNetInput in = payroll::grossFromNetDefaults(*session);
    for (double net : {4420.43, 5000.0, 6250.55, 7499.99}) {
        payroll::ui::TfmOblWyn window(0.0, nullptr, in);
        window.net()->setValue(net);
        window.calculate();
        payroll::GrossFromNetInput typed = in;
        typed.net = net;
        EXPECT_EQ(window.gross(), payroll::grossFromNet(typed)) << net;
        EXPECT_DOUBLE_EQ(window.gross(), R(0.01, window.gross())) << net;
    }
}

}  // namespace
}  // namespace zelbor::test
