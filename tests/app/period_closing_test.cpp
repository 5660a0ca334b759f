/*
 * Checks ZamknijOkres, which moves a company's settlement period (PARAM's MCks and ROKks) and the
 * cost and pay months of every TabListy row forward by one, creating the new month's PA, PB and PL
 * tables. The PeriodClosing fixture opens DEMO as a level-0 user. setPeriods writes a known
 * starting state, and listPeriods reads the list months back in IdLista order for stable
 * comparison.
 */
#include "app/company_session.h"
#include "app/period_closing.h"
#include "common/error.h"
#include "db/table_creator.h"
#include "test_support.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

class PeriodClosing : public ::testing::Test
{
protected:
    TemporaryProgramDirectory home;
    // home is declared before demo, so it is already built when this initialiser calls openAs.
    std::unique_ptr<app::CompanySession> demo = openAs(0);

    std::unique_ptr<app::CompanySession> openAs(int level)
    {
        auto session = app::CompanySession::open(home.directory(), QStringLiteral("DEMO"));
        session->setUser({1, QStringLiteral("U"), QStringLiteral("Nowak"), QStringLiteral("Jan"), level});
        return session;
    }

    void setPeriods(int month, int year)
    {
        demo->store().exec(QStringLiteral("UPDATE PARAM SET MCks = ?, ROKks = ? WHERE Firma = 'DEMO'"), {month, year});
        // Every list row gets the same months, so each test knows what one step on must give.
        demo->store().exec(QStringLiteral("UPDATE TabListy SET MCkoszt = 12, ROKkoszt = 2000, MCpl = 1, ROKpl = 2001"));
    }

    QList<QList<int>> listPeriods() const
    {
        QList<QList<int>> rows;
        QSqlQuery q = demo->store().exec(
            QStringLiteral("SELECT MCkoszt, ROKkoszt, MCpl, ROKpl FROM TabListy ORDER BY IdLista"));
        while (q.next())
            rows.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt()});
        return rows;
    }
};

TEST_F(PeriodClosing, MovesThePeriodAndEveryListOneMonthOn)
{
    setPeriods(12, 2000);
    const app::Period period = app::ZamknijOkres(*demo);
    // December 2000 closes into January 2001; the lists go from cost 12/2000 and pay 1/2001 to
    // 1/2001 and 2/2001.
    EXPECT_EQ(period, (app::Period{1, 2001}));
    EXPECT_EQ(demo->settlementPeriod(), std::make_pair(1, 2001));
    for (const auto& row : listPeriods())
        EXPECT_EQ(row, (QList<int>{1, 2001, 2, 2001}));
    // Month tables are named by prefix, year and two-digit month.
    for (const char* table : {"PA200101", "PB200101", "PL200101"})
        EXPECT_TRUE(demo->store().tableExists(QString::fromLatin1(table))) << table;

    EXPECT_EQ(app::ZamknijOkres(*demo), (app::Period{2, 2001}));
}

TEST_F(PeriodClosing, KeepsRowsOfExistingMonthTables)
{
    setPeriods(12, 2000);
    db::TworzTabeleMC(demo->store(), 2001, 1);
    // A table for the target month already exists with one row; closing must reuse it, not
    // recreate it empty.
    demo->store().insert(QStringLiteral("PA200101"), {{QStringLiteral("IdLista"), 1}});
    app::ZamknijOkres(*demo);
    EXPECT_EQ(demo->store().scalar(QStringLiteral("SELECT COUNT(*) FROM PA200101")).toInt(), 1);
}

TEST_F(PeriodClosing, OnlyTheHighestLevelMayClose)
{
    setPeriods(12, 2000);
    for (int level : {1, 2}) {
        auto session = openAs(level);
        try {
            app::ZamknijOkres(*session);
            FAIL() << "level " << level;
        } catch (const Error& e) {
            // Levels 1 and 2 are refused with a message naming the menu entry, and the period read
            // through demo stays unchanged.
            EXPECT_TRUE(e.message().endsWith(QStringLiteral("<Zamknij okres>.")));
        }
    }
    EXPECT_EQ(demo->settlementPeriod(), std::make_pair(12, 2000));
}

TEST_F(PeriodClosing, AFailureChangesNothing)
{
    setPeriods(5, 2002);
    const auto before = listPeriods();
    // a list row the store refuses to change: the whole closing is undone
    plantFailure(demo->store(), QStringLiteral("refuse"), QStringLiteral("TabListy"), QStringLiteral("UPDATE"),
        QStringLiteral("NEW.IdLista = 2"), QStringLiteral("zablokowany"));
    EXPECT_EQ(refusalOf([&] { app::ZamknijOkres(*demo); }),
        QStringLiteral("Zapis odrzucony przez regułę danych (zablokowany). Nic nie zostało zmienione."));
    EXPECT_EQ(demo->settlementPeriod(), std::make_pair(5, 2002));
    EXPECT_EQ(listPeriods(), before);
    // Closing from 5/2002 would have made the June 2002 tables, so their absence shows that table
    // creation was undone as well.
    EXPECT_FALSE(demo->store().tableExists(QStringLiteral("PA200206")));
}

}  // namespace
}  // namespace zelbor::test
