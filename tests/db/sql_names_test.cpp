#include "db/period_tables.h"
#include "db/sql_names.h"

#include <gtest/gtest.h>

namespace zelbor::db {
namespace {

TEST(SqlNames, FileNamesBecomeTableNames)
{
    const QStringList known = {QStringLiteral("KartaP"), QStringLiteral("ListPrac"), QStringLiteral("PB200201")};
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"(SELECT * FROM "KartaP.db")", R"(SELECT * FROM "KartaP")"},
        {R"(SELECT * FROM "KARTAP.DB" K)", R"(SELECT * FROM "KARTAP" K)"},
        {R"(SELECT * FROM "DanePIT.DBF")", R"(SELECT * FROM "DanePIT")"},
        {"SELECT * FROM KartaP.db as K", "SELECT * FROM KartaP as K"},
        {"SELECT K.db FROM KartaP K", "SELECT K.db FROM KartaP K"},
        {"SELECT * FROM Other.db", "SELECT * FROM Other.db"},
        {"SELECT 'KartaP.db', \"KartaP.db\" FROM PB200201.db", "SELECT 'KartaP.db', \"KartaP\" FROM PB200201"},
        {"SELECT 1 -- \"KartaP.db\"\nFROM ListPrac.db", "SELECT 1 -- \"KartaP.db\"\nFROM ListPrac"},
        {"SELECT /* KartaP.db */ 1", "SELECT /* KartaP.db */ 1"},
        {"SELECT 'it''s \"KartaP.db\"'", "SELECT 'it''s \"KartaP.db\"'"},
        {R"(SELECT "Nazwisko" FROM "KartaP.db")", R"(SELECT "Nazwisko" FROM "KartaP")"},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(mapTableFileNames(QString::fromUtf8(input), known), QString::fromUtf8(expected)) << input;
}

TEST(PeriodTableNames, PrefixYearAndTwoDigitMonth)
{
    EXPECT_EQ(periodTableName(PeriodFamily::PA, 2000, 7), QStringLiteral("PA200007"));
    EXPECT_EQ(periodTableName(PeriodFamily::PB, 2000, 7), QStringLiteral("PB200007"));
    EXPECT_EQ(periodTableName(PeriodFamily::PL, 2000, 7), QStringLiteral("PL200007"));
    EXPECT_EQ(periodTableName(PeriodFamily::PA, 2000, 12), QStringLiteral("PA200012"));
    EXPECT_EQ(periodTableName(PeriodFamily::ROK, 2002), QStringLiteral("ROK2002"));
    EXPECT_EQ(periodTableName(PeriodFamily::CP, 2002, 5), QStringLiteral("CP2002"));
    EXPECT_EQ(periodTableName(PeriodFamily::ZLmc, 2002, 1), QStringLiteral("ZL200201"));
    EXPECT_EQ(periodTableName(PeriodFamily::ZLrok, 2002), QStringLiteral("ZL2002"));

    const auto pa = parsePeriodTableName(QStringLiteral("pa200007.db"));
    ASSERT_TRUE(pa);
    EXPECT_EQ(pa->family, PeriodFamily::PA);
    EXPECT_EQ(pa->year, 2000);
    EXPECT_EQ(pa->month, 7);
    ASSERT_TRUE(parsePeriodTableName(QStringLiteral("ZL2002")));
    EXPECT_EQ(parsePeriodTableName(QStringLiteral("ZL2002"))->family, PeriodFamily::ZLrok);
    EXPECT_EQ(parsePeriodTableName(QStringLiteral("ZL200201"))->family, PeriodFamily::ZLmc);
    EXPECT_FALSE(parsePeriodTableName(QStringLiteral("PA200013")));
    EXPECT_FALSE(parsePeriodTableName(QStringLiteral("ROK200201")));
    EXPECT_FALSE(parsePeriodTableName(QStringLiteral("PA2000")));
    EXPECT_FALSE(parsePeriodTableName(QStringLiteral("KartaP")));
}

}  // namespace
}  // namespace zelbor::db
